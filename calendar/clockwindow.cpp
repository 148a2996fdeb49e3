/*
 * Opens a clock window at its saved place and keeps that place up to date in the live settings.
 * The window holds a reference to the record, which must outlive it. Nothing here saves the record
 * to the store.
 */
#include "calendar/clockwindow.h"

#include "calendar/calendarprogram.h"
#include "calendar/clockmath.h"
#include "calendar/util/windowplace.h"

#include <QCloseEvent>

ClockWindow::ClockWindow(CalendarSettings& settings, PlaceId place, const QString& className,
                         const QString& title, QSize size)
    : QWidget(nullptr), s_(settings), place_(place) {
    setObjectName(className);
    setWindowTitle(title);
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Show serves here as the stay-on-top flag, not as a show state.
    setWindowFlag(Qt::WindowStaysOnTopHint, s_.Places[place_].Show != 0);
    setFixedSize(size);
    PutWindowArea(this, ClockWindowPosition(s_.Places[place_], gCalendar.CenterDialogs,
                                            gCalendar.ScreenRect));
}

void ClockWindow::SetOnTop(bool onTop) {
    s_.Places[place_].Show = onTop ? 1 : 0;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Qt hides a widget when its window flags change, so one that was visible has to be shown
    // again.
    if (visible)
        show();
}

void ClockWindow::closeEvent(QCloseEvent* event) {
    GetWindowPlace(this, s_.Places[place_]);
    event->accept();
}

void ShowClockWindow(QWidget* window) {
    window->showNormal();
    window->raise();
    window->activateWindow();
}
