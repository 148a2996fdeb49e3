/*
 * Shows the list of guarded windows so that their access levels can be changed, on a window made
 * of its ancestor's controls and a few of its own. The constructor sets the window's title, size
 * and colour, layout() places the ancestor's controls, create() adds the extra ones and the
 * database error handler, and open() scales everything and fills in the texts. create() must come
 * before open(), which looks the added controls up by name. While the window is open w_setup is
 * disabled; close() goes back to it.
 */
#include "controls/w_access.h"

#include "ancestor/help_program.h"
#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"

using namespace SetupWindows;

namespace {

using rt::ControlKind;

// Positions are in the same units as the window's 2926 by 1520: st_access ends at 1435 + 1362 =
// 2797, inside the right edge. st_note and st_access have no text here because open() sets it.
const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_title",
     .x = 709,
     .y = 40,
     .width = 1509,
     .height = 112,
     .text = "Maintain Security Access Table",
     .font = {"Arial", 14, rt::Bold},
     .textColor = rt::WindowText,
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_note",
     .x = 1435,
     .y = 392,
     .width = 1362,
     .height = 484,
     .font = kArial10Bold,
     .textColor = rt::WindowText,
     .backColor = kPaleBlue,
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1691,
     .y = 900,
     .width = 832,
     .height = 80,
     .tabOrder = 50,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_access",
     .x = 1435,
     .y = 204,
     .width = 1362,
     .height = 164,
     .font = kArial12Bold,
     .textColor = kWhite,
     .backColor = rt::RGB(0, 0, 166),
     .border = rt::Border::ShadowBox,
     .enabled = false,
     .align = rt::Align::Center},
};

} // namespace

w_access::w_access() {
    setWindowTitle(QStringLiteral("Maintain and Update Access Table"));
    setResizable(false);
    rt::setUnitGeometry(this, {0, 0, 2926, 1520});
    rt::setBackColor(this, kLightBlue);
}

void w_access::layout(Layout& rows) {
    rt::ControlDef& dw = rows["dw_datawindow"];
    dw.className = "d_access";
    place(dw, 96, 200, 1280, 980);
    dw.tabOrder = 10;
    // The frame spans 1618 to 2610 across and 988 to 1180 down, so the three buttons left visible,
    // at 1020, stand inside it.
    place(rows["r_rectangle"], 1618, 988, 992, 192);
    rows.placeButtons(1020, {{"cb_update", 1655, 70},
                             {"cb_help", 1993, 20},
                             {"cb_close", 2295, 30},
                             {"cb_add", 549, 40},
                             {"cb_delete", 832, 60}});
    // The list of guarded windows is fixed.
    rows.hide({"cb_add", "cb_delete", "st_company"});
    place(rows["st_company"], 311, 20, 1362, 88);
}

void w_access::create() {
    // The ancestor goes first: r_rectangle, looked up below, is not in kOwnControls and has to
    // exist by then. Lowering it keeps the frame from covering the buttons.
    w_main_window_ancestor::create();
    createControls(kOwnControls);
    control(QStringLiteral("r_rectangle"))->lower();
    // The list has no vertical scroll bar (the wheel and the arrow keys scroll it): a bar
    // would push the access level's column behind a horizontal one.
    dw_datawindow()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A failed write or read is told with the database's own text (f_update then says
    // "Update Failed").
    // A row changed meanwhile is told by Save, with what to do.
    dw_datawindow()->dberror = [this](long, const QString& text, const QString&, rt::Buffer, long) {
        if (!dw_datawindow()->changedmeanwhile())
            rt::MessageBox(QStringLiteral("DATABASE ERROR"), text, rt::StopSign);
        return 1;
    };
}

void w_access::open() {
    enableWindow(QStringLiteral("w_setup"), false);
    f_resize_window(this);
    for (const char* st : {"st_title", "st_note", "st_access"})
        f_resize_static_text(control(QString::fromLatin1(st)));
    f_resize_datawindow(dw_datawindow());
    f_resize_rectangle(control(QStringLiteral("r_rectangle")));
    for (const char* cb : {"cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(cb)));
    // Centring has to follow the resizing, since the position depends on the final size.
    f_center_window(*this);
    gs_current_window = QStringLiteral("w_access");
    f_set_windowcolor(*this);
    rt::setText(control(QStringLiteral("st_access")),
                QStringLiteral("There are 3 Security Levels for\naccess to Strategic Windows"));
    rt::setText(control(QStringLiteral("st_note")),
                QStringLiteral("  The Access Code is the Security Clearance \n  Level that is "
                               "given to each staff member. \n  It can be used to restrict "
                               "access to sensitive \n  areas of the system. \n\n  The most "
                               "sensitive Window should have \n  the Highest of the 3 security "
                               "settings."));
}

int w_access::close() {
    w_main_window_ancestor::close();
    // The way back to w_setup, which open() disabled. The 0 returned does not depend on what the
    // ancestor's close() gave.
    returnTo(QStringLiteral("w_setup"));
    return 0;
}

void w_access::cb_help_clicked() {
    f_run_help();
}

RT_REGISTER_WINDOW(w_access);
