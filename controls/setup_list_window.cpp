/*
 * Carries the behaviour shared by list windows that open over the set-up hub. A derived window can
 * place the common controls through placeCommon() and supplies its own through ownControls(),
 * which create() builds after the ancestor's. openOverHub() then scales and centres the window and
 * disables the hub, so it needs the controls to exist. close() enables the hub again, so the two
 * belong together.
 */
#include "controls/setup_list_window.h"

#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"

using namespace SetupWindows;

namespace {

// In the order of buttonX: its third value, for instance, places cb_update.
const char* const kButtons[] = {"cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"};

void place(rt::ControlDef& row, const rt::UnitRect& r) {
    SetupWindows::place(row, r.x, r.y, r.width, r.height);
}

} // namespace

SetupListWindow::SetupListWindow(const QString& title, const rt::UnitRect& geometry) {
    setWindowTitle(title);
    rt::setBackColor(this, kLightBlue);
    rt::setUnitGeometry(this, geometry);
}

void SetupListWindow::placeCommon(Layout& rows, const rt::UnitRect& company,
                                  const rt::UnitRect& list, const rt::UnitRect& frame,
                                  const std::array<int, 5>& buttonX, int buttonY) {
    place(rows["st_company"], company);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = kDarkBlue;
    place(rows["dw_datawindow"], list);
    place(rows["r_rectangle"], frame);
    // Only the position changes; the buttons keep the size they already have in the layout.
    for (size_t i = 0; i < buttonX.size(); ++i) {
        rows[kButtons[i]].x = buttonX[i];
        rows[kButtons[i]].y = buttonY;
    }
    rows["cb_add"].text = "Add";
}

void SetupListWindow::create() {
    w_main_window_ancestor::create();
    createControls(ownControls());
    // Save and Delete tell the list's failures in their own words.
    dw_datawindow()->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        return 1;
    };
}

void SetupListWindow::openOverHub(const QString& name, std::initializer_list<const char*> texts) {
    f_resize_window(this);
    for (const char* st : texts)
        f_resize_static_text(control(st));
    f_resize_rectangle(control("r_rectangle"));
    for (const char* cb : kButtons)
        f_resize_command_button(control(cb));
    f_center_window(*this);
    gs_current_window = name;
    enableWindow(QStringLiteral("w_setup"), false);
    // The flag is up while the list is resized, so that code testing it can pass over the events
    // this raises. Afterwards it is set to false, whatever it was before.
    gb_skipevent = true;
    f_resize_datawindow(dw_datawindow());
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
}

int SetupListWindow::close() {
    enableWindow(QStringLiteral("w_setup"), true);
    return 0;
}

void SetupListWindow::cb_add_clicked() {
    // The flag goes up only once the ancestor's Add has returned, so code run by that call still
    // sees the earlier value.
    w_main_window_ancestor::cb_add_clicked();
    ib_add = true;
}
