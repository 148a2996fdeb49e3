/*
 * Shows a world map with the night side dark, in one window held by gSunClock. The timer or
 * RequestRecompute sets recompute_; the next paint then draws a plain map, shades it for the
 * current time and keeps it in picture_, which other paints reuse. Apart from OpenSunClock, the
 * free functions do not create a window.
 */
#include "calendar/sunclockwindow.h"

#include "calendar/sunmath.h"
#include "runtime/builtins.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace {

// Turns null by itself when the window is destroyed, so OpenSunClock then builds a new one instead
// of using a stale pointer.
QPointer<SunClockWindow> gSunClock;

// Longitude east, latitude north, in degrees.
struct LonLat {
    double lon, lat;
};

// Each outline is a ring: drawPolygon joins the last point to the first, so the start is not
// repeated.
const std::vector<std::vector<LonLat>>& Continents() {
    static const std::vector<std::vector<LonLat>> outlines = {
        {{-168, 66},
         {-140, 70},
         {-95, 72},
         {-80, 63},
         {-60, 55},
         {-55, 47},
         {-70, 42},
         {-81, 25},
         {-97, 26},
         {-97, 18},
         {-83, 9},
         {-78, 8},
         {-105, 22},
         {-117, 32},
         {-125, 42},
         {-124, 49},
         {-140, 60},
         {-165, 60}},
        {{-78, 8},
         {-60, 10},
         {-35, -6},
         {-40, -22},
         {-58, -38},
         {-68, -55},
         {-75, -48},
         {-72, -18},
         {-81, -5}},
        {{-10, 36}, {-9, 43},  {0, 50},   {5, 60},   {25, 71},  {60, 70},  {100, 78}, {140, 72},
         {180, 67}, {170, 60}, {140, 55}, {135, 35}, {120, 22}, {105, 10}, {100, 14}, {90, 22},
         {78, 8},   {70, 22},  {57, 25},  {50, 30},  {35, 30},  {27, 37},  {10, 44},  {0, 38}},
        {{-17, 21},
         {-6, 35},
         {10, 37},
         {32, 31},
         {43, 12},
         {51, 12},
         {40, -15},
         {35, -25},
         {20, -35},
         {12, -17},
         {9, 4},
         {-8, 4},
         {-17, 14}},
        {{114, -22}, {130, -12}, {142, -11}, {153, -26}, {147, -38}, {135, -35}, {115, -34}},
        {{-50, 60}, {-20, 70}, {-20, 82}, {-60, 82}, {-73, 78}},
        {{-180, -72}, {180, -72}, {180, -90}, {-180, -90}},
    };
    return outlines;
}

} // namespace

QImage SunClockWindow::WorldMap() {
    QImage map(400, 200, QImage::Format_RGB32);
    map.fill(QColor(70, 120, 190));
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 110, 50), 1));
    p.setBrush(QColor(110, 170, 80));
    for (const auto& outline : Continents()) {
        // Both scales are linear: {-168, 66} lands at x 13.3, y 26.7. ColumnLongitude and
        // RowLatitude use the same scales, so the shading fits the land.
        QPolygonF poly;
        for (const LonLat& c : outline)
            poly << QPointF((c.lon + 180) / 360 * 400, (90 - c.lat) / 180 * 200);
        p.drawPolygon(poly);
    }
    return map;
}

SunClockWindow::SunClockWindow(CalendarSettings& settings)
    : ClockWindow(settings, PlaceSunClock, QStringLiteral("SunClockClass"),
                  QStringLiteral("Sun Clock"), QSize(400, 200)),
      timer_(new QTimer(this)) {
    picture_ = WorldMap();
    connect(timer_, &QTimer::timeout, this, &SunClockWindow::RequestRecompute);
    // In 200 seconds the sun moves about 0.83 degrees, a little less than one map column of 0.9
    // degrees.
    timer_->start(200000);
}

void SunClockWindow::RequestRecompute() {
    recompute_ = true;
    update();
}

void SunClockWindow::paintEvent(QPaintEvent*) {
    if (isMinimized())
        return; // a due recomputation waits for the window to come back
    QPainter p(this);
    if (recompute_) {
        // ShadeMap changes the pixels it is given, so shading picture_ again would darken the
        // night twice.
        QImage map = WorldMap();
        ShadeMap(map, SunPositionAt(rt::Clock::now().toSecsSinceEpoch()));
        picture_ = map;
        recompute_ = false;
    }
    p.drawImage(0, 0, picture_);
}

int OpenSunClock(CalendarSettings& settings) {
    if (!gSunClock)
        gSunClock = new SunClockWindow(settings);
    ShowClockWindow(gSunClock);
    return 1;
}

void SetSunClockOnTop(bool onTop) {
    if (gSunClock)
        gSunClock->SetOnTop(onTop);
}

void CloseSunClockIfOpen() {
    if (gSunClock)
        gSunClock->close();
}

SunClockWindow* SunClockIfOpen() {
    return gSunClock.data();
}
