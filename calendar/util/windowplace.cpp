#include "calendar/util/windowplace.h"

#include "calendar/calendarprogram.h"

#include <QWidget>
#include <algorithm>

void ClampWindowPlace(WindowPlace& p, const QRect& screen) {
    const int top = screen.top(), bottom = screen.top() + screen.height();
    const int left = screen.left(), right = screen.left() + screen.width();
    if (p.Top < top - 4)
        p.Top = top;
    else if (p.Top > bottom - 35)
        p.Top = bottom - 35;
    if (p.Left < left)
        p.Left = left;
    else if (p.Left > right - 35)
        p.Left = right - 35;
}

int CenterWindow(QWidget* w) {
    if (!w)
        return 0;
    QRect& screen = gCalendar.ScreenRect;
    if (screen.isEmpty())
        screen = QRect(0, 0, 1024, 768);
    const QSize size = w->frameGeometry().size();
    w->move((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    return 1;
}

void RestoreDialogPlace(QWidget* dialog, const WindowPlace& place, int margin) {
    if (!dialog)
        return;
    if (gCalendar.CenterDialogs) {
        CenterWindow(dialog);
        return;
    }
    const QRect& screen = gCalendar.ScreenRect;
    PutWindowArea(dialog, QPoint(std::min(place.Left, screen.left() + screen.width() - margin),
                                 std::min(place.Top, screen.top() + screen.height() - margin)));
}

void PutWindowArea(QWidget* w, const QPoint& at) {
    if (!w)
        return;
    // A move() of a window not yet made puts its frame there, and the window manager then puts
    // the area a title bar lower; a geometry is the area's own, shown or not. A window that
    // nothing has sized is still sized to its contents as it shows.
    const bool sized = w->testAttribute(Qt::WA_Resized);
    w->setGeometry(QRect(at, w->size()));
    w->setAttribute(Qt::WA_Resized, sized);
}

int GetWindowPlace(QWidget* w, WindowPlace& place) {
    if (!w)
        return 0;
    // The window's own area, without the window manager's frame: a window not yet shown is put
    // there, so what is stored is where it comes back (kept in the frame's place, it came back a
    // title bar higher each time).
    const QRect r = w->isMinimized() || w->isMaximized() ? w->normalGeometry() : w->geometry();
    place.Top = r.top();
    place.Left = r.left();
    place.Height = r.height();
    place.Width = r.width();
    return 1;
}
