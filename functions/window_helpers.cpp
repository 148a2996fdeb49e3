/*
 * Helpers that windows call on themselves for placement, colour, company text, enabling and a
 * pointer jog. They keep no state of their own: the colour lookup takes its key from
 * gs_current_window and the company text comes from gs_company_name, so both globals must be set
 * before the call.
 */
#include "functions/window_helpers.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "runtime/ui/window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

void f_center_window(rt::Window& w_window_name) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        rt::MessageBox(QStringLiteral("ERROR"),
                       QStringLiteral("Error Retrieving System Environment!"));
        rt::halt();
        return;
    }
    // The full screen size, with nothing taken off for taskbars. On a screen 4000 units wide, a
    // window of 1000 gets x = (4000 - 1000) * 0.5 = 1500.
    const QSize pixels = screen->size();
    rt::UnitRect r = rt::unitGeometry(&w_window_name);
    // Truncated toward zero: a window wider than the screen gets a negative x.
    r.x = int((rt::pixelsToUnitsX(pixels.width()) - r.width) * 0.5);
    r.y = int((rt::pixelsToUnitsY(pixels.height()) - r.height) * 0.5);
    rt::setUnitGeometry(&w_window_name, r);
}

void f_set_windowcolor(rt::Window& lw_windowname) {
    QString ls_color_code = QStringLiteral("");
    sqlca.selectInto(QStringLiteral("SELECT color_code FROM color_tb WHERE window_name = ?"),
                     {gs_current_window}, {&ls_color_code});
    if (sqlca.SQLCode != 0 || ls_color_code.isEmpty())
        return;
    // Text that is not a number converts to 0, which is then set as the colour.
    rt::setBackColor(&lw_windowname, ls_color_code.trimmed().toLong());
}

void f_company_name(QLabel* st_name) {
    if (st_name)
        st_name->setText(gs_company_name);
}

// The match is case-sensitive; any other text changes nothing.
void f_enable_window(rt::Window& lw_windowname, const QString& ls_state) {
    if (ls_state == QLatin1String("Enable")) {
        lw_windowname.setEnabled(true);
        lw_windowname.setFocus();
    } else if (ls_state == QLatin1String("Disable")) {
        lw_windowname.setEnabled(false);
    }
}

void f_movemouse() {
    // Read before the first move, which would otherwise lose the position to return to.
    const QPoint mouseloc = QCursor::pos();
    QCursor::setPos(500, 2200);
    QCursor::setPos(mouseloc);
}
