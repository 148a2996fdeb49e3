/*
 * Shows the title picture in a single topmost window and closes it on a click, a key or a call.
 * RegisterSplashClass must have stored the picture's size before a SplashBox is built, as the
 * constructor fixes its size from it; ShowSplash sees to that when it has not happened yet.
 * `splash` tells whether a window is open, and is cleared as soon as closing starts, before the
 * object is deleted.
 */
#include "calendar/util/splash.h"

#include "calendar/calendarprogram.h"
#include "calendar/util/messages.h"
#include "calendar/util/pictures.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kTitlePicture = 1000;
QSize pictureSize;
// WA_DeleteOnClose deletes the window, so this is a guarded pointer that turns null with it.
QPointer<SplashBox> splash;

} // namespace

SplashBox::SplashBox()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashBox"));
    setWindowTitle(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pictureSize);
    // Taken once; the fixed size keeps it right.
    client_ = rect();
}

void SplashBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DrawPicture(p, kTitlePicture, client_);
}

void SplashBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        CloseSplash();
}

void SplashBox::keyPressEvent(QKeyEvent* event) {
    // Combinations with Alt leave the window open.
    if (!(event->modifiers() & Qt::AltModifier))
        CloseSplash();
}

void SplashBox::closeEvent(QCloseEvent* event) {
    // Also reached when the window manager closes the window. Deletion comes later, and until then
    // ShowSplash would otherwise raise a window that is going away.
    splash = nullptr;
    QWidget::closeEvent(event);
}

int PicSize(int bitmap, QRect& rect) {
    const QPixmap pm = CalendarBitmap(bitmap);
    if (pm.isNull())
        return ShowErrorById(60010, {QStringLiteral("PicSize"), bitmap, 0});
    rect = QRect(0, 0, pm.width(), pm.height());
    return 1;
}

int DrawPicture(QPainter& painter, int bitmap, const QRect& box) {
    const QPixmap pm = CalendarBitmap(bitmap);
    if (pm.isNull())
        return ShowErrorById(60010, {QStringLiteral("DrawPicture"), bitmap, 0});
    painter.drawPixmap(box.topLeft(), pm);
    return 1;
}

int RegisterSplashClass() {
    QRect r;
    if (!PicSize(kTitlePicture, r))
        return 0;
    pictureSize = r.size();
    splash = nullptr;
    return 1;
}

int ShowSplash() {
    if (pictureSize.isEmpty() && !RegisterSplashClass())
        return 0;
    if (splash) {
        splash->showNormal();
        splash->raise();
        splash->activateWindow();
        splash->setFocus();
        return 1;
    }
    splash = new SplashBox;
    // Centred in whole pixels; a picture wider or taller than the screen starts at its
    // edge.
    const QRect& screen = gCalendar.ScreenRect;
    // On a 1920 x 1080 screen the 470 x 180 picture goes to (725, 450).
    splash->move(qMax(0, (screen.width() - pictureSize.width()) / 2),
                 qMax(0, (screen.height() - pictureSize.height()) / 2));
    splash->show();
    splash->raise();
    splash->activateWindow();
    // Paints at once instead of waiting for the event loop, which a busy caller may not reach for
    // a while.
    splash->repaint();
    return 1;
}

void CloseSplash() {
    if (SplashBox* box = splash.data()) {
        // Cleared first, so SplashWindow() gives nullptr while close() runs; `box` still holds the
        // window.
        splash = nullptr;
        box->close();
    }
}

SplashBox* SplashWindow() {
    return splash.data();
}
