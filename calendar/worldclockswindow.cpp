/*
 * Paints four analog clock faces in one window and keeps that window as a single instance behind
 * free functions. A timer calls Tick(), which asks for a repaint when the second has changed;
 * paintEvent() then derives each city's time from one UTC reading and passes it to
 * DrawClockFace(). The free functions reach the window through a guarded pointer:
 * OpenWorldClocks() creates it when there is none, and the others tolerate its absence.
 */
#include "calendar/worldclockswindow.h"

#include "calendar/clockmath.h"
#include "runtime/builtins.h"
#include "runtime/ui/fonts.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

// Turns null by itself when the widget is destroyed, so no function here has to reset it.
QPointer<WorldClocksWindow> gWorldClocks;

constexpr int kFaceTop = 25;
constexpr int kFaceSize = 75;

// A second or weekday of -1 leaves out the red hand or the day name.
void DrawClockFace(QPainter& p, const QRect& face, const CityTime& t, int second,
                   const QString& name, bool digital, int weekday) {
    const int left = face.left(), top = face.top(), size = face.width();
    const int c = size / 2;
    const QPoint centre(left + c, top + c);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(left, top, size, size));
    for (int a = 0; a < 360; a += 30)
        p.drawLine(ClockPoint(centre, a, c - 5), ClockPoint(centre, a, c - 1));

    const int hand = c - 2;
    // The day name sits right under the face; in digital mode the time takes that line and the day
    // moves 15 pixels down, from 105 to 120 for a face at 25.
    QRect weekdayRect(left, top + size + 5, size, 15);
    if (!name.isEmpty())
        p.drawText(QRect(left, top - 17, size, 15), Qt::AlignHCenter | Qt::AlignVCenter, name);
    if (digital) {
        p.drawText(weekdayRect, Qt::AlignCenter, ClockTimeText(t, second));
        weekdayRect.translate(0, 15);
    } else {
        const QRect label(left + c - 12, top + 10, 24, 15);
        // Filled before the hands are drawn, so they cross the label instead of being erased by
        // it.
        p.fillRect(label, Qt::white);
        p.drawText(label, Qt::AlignCenter, t.pm ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
    if (weekday >= 0)
        p.drawText(weekdayRect, Qt::AlignCenter, ClockWeekdayName(weekday));

    // For a 75 pixel face c is 37 and hand is 35: the hour hand is 17.5 long, the minute hand 31
    // and the second hand 35.
    p.drawLine(centre, ClockPoint(centre, HourHandAngle(t.hour, t.minute), hand * 0.5));
    p.drawLine(centre, ClockPoint(centre, MinuteHandAngle(t.minute), hand - 4));
    if (second >= 0) {
        p.setPen(QPen(QColor(255, 0, 0), 1));
        p.drawLine(centre, ClockPoint(centre, second * 6, hand));
    }
}

} // namespace

WorldClocksWindow::WorldClocksWindow(CalendarSettings& settings)
    : ClockWindow(settings, PlaceWorldClock, QStringLiteral("WorldTimeClass"),
                  QStringLiteral("World Clocks"), QSize(400, 142)),
      timer_(new QTimer(this)) {
    // The small dialog face: a city name such as "San Francisco" fits over its face.
    setFont(rt::makeFont(QStringLiteral("MS Sans Serif"), 8));
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
    // Four ticks a second show a new second within about a quarter of a second.
    timer_->start(250);
}

QRect WorldClocksWindow::FaceRect(int index) {
    // The last face, index 3, spans 305 to 380, which leaves the same 20 pixel margin in the 400
    // pixel width as on the left.
    return {20 + 95 * index, kFaceTop, kFaceSize, kFaceSize};
}

bool WorldClocksWindow::Tick() {
    const int second = rt::Clock::now().time().second();
    if (second == lastSecond_)
        return false;
    // The starting value 65535 is no real second, so the first tick repaints.
    lastSecond_ = second;
    update();
    return true;
}

void WorldClocksWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QDateTime utc = rt::Clock::now().toUTC();
    for (int i = 0; i < 4; ++i) {
        const WorldClockCity& city = s_.Cities[i];
        const CityTime t = CityLocalTime(city, utc);
        DrawClockFace(p, FaceRect(i), t, s_.Seconds ? t.second : -1, city.Location, s_.Digital != 0,
                      s_.Weekdays ? t.weekday : -1);
    }
}

int OpenWorldClocks(CalendarSettings& settings) {
    // The settings passed in are used only when a window is created; a later call shows the
    // existing one.
    if (!gWorldClocks)
        gWorldClocks = new WorldClocksWindow(settings);
    ShowClockWindow(gWorldClocks);
    return 1;
}

void SetWorldClocksOnTop(bool onTop) {
    if (gWorldClocks)
        gWorldClocks->SetOnTop(onTop);
}

int RefreshWorldClocks() {
    if (!gWorldClocks)
        return 0;
    gWorldClocks->update();
    return 1;
}

void CloseWorldClocksIfOpen() {
    if (gWorldClocks)
        gWorldClocks->close();
}

WorldClocksWindow* WorldClocksIfOpen() {
    return gWorldClocks.data();
}
