/*
 * Sets one room rate on every row of the room rate table that matches a chosen rate type,
 * occupancy type and season. The form only collects the values: the handler reads them and runs
 * the UPDATE itself, without saving the form. The room rates grid is disabled while this window is
 * open, and is retrieved again after each update and on closing, so that it shows what the table
 * holds.
 */
#include "controls/w_quick_rates.h"

#include "controls/rate_dataobjects.h"
#include "controls/rate_parameters_check.h"
#include "controls/setup_windows.h"
#include "controls/w_room_rates.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

using namespace SetupWindows;
using namespace QuickRates;

namespace {

using rt::ControlKind;

const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 558,
     .y = 180,
     .width = 1458,
     .height = 96,
     .text = "Quick Setup for Room Rates",
     .font = kArial12Bold,
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::DataWindow,
     .name = "dw_quick_rates",
     .x = 155,
     .y = 364,
     .width = 1733,
     .height = 396,
     .border = rt::Border::Box,
     .tabOrder = 30,
     .className = "d_quick_rates"},
    {.kind = ControlKind::Rectangle,
     .name = "r_1",
     .x = 1943,
     .y = 464,
     .width = 443,
     .height = 192,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 0),
     .lineThickness = 12},
    notice("st_1", 155, 780, 1440, 404, kArial10Bold, rt::DefaultColor),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1650,
     .y = 860,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
};

const char* const kExplanation =
    "The Rate Fields for all Rooms in the Room Rate \nTable will be automatically set to the "
    "Room Rate \nyou enter here, on every row where their Rate \nParameters match the three "
    "Parameters you \nselect above for the Rate Name, Occupancy \nType, and Seasonal Categories.";

// The name serves to find the grid, to enable or disable it, and to restore gs_current_window on
// closing.
const QString kGrid = QStringLiteral("w_room_rates");

} // namespace

w_quick_rates::w_quick_rates() {
    setWindowTitle(QStringLiteral("Quick Set Up for Room Rates"));
    rt::setUnitGeometry(this, {9, 24, 2578, 1484});
}

// Reuses the common controls: Save becomes "Set Rate", and the Add and Delete buttons and the
// common DataWindow are hidden, because dw_quick_rates takes its place.
void w_quick_rates::layout(Layout& rows) {
    darkCompanyName(rows["st_company"], 558, 68);
    place(rows["cb_update"], 1979, 492, 366, 132);
    rows["cb_update"].text = "Set Rate";
    rows["cb_update"].tabOrder = 70;
    place(rows["r_rectangle"], 1733, 1004, 654, 192);
    place(rows["cb_help"], 1769, 1036, 288, 132);
    place(rows["cb_close"], 2071, 1036, 274, 132);
    rows["cb_close"].tabOrder = 40;
    rows.hide({"cb_delete", "cb_add", "dw_datawindow"});
}

void w_quick_rates::create() {
    // The ancestor builds the common controls first; this window's own are added to them.
    w_main_window_ancestor::create();
    createControls(kOwnControls);
}

rt::DataWindow* w_quick_rates::dw_quick_rates() const {
    return control<rt::DataWindow>(QStringLiteral("dw_quick_rates"));
}

void w_quick_rates::open() {
    w_main_window_ancestor::open();
    gs_current_window = QStringLiteral("w_quick_rates");
    f_set_windowcolor(*this);
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1", "st_2"})
        f_resize_static_text(control(st));
    f_resize_datawindow(dw_quick_rates());
    for (const char* r : {"r_1", "r_rectangle"})
        f_resize_rectangle(control(r));
    for (const char* cb : {"cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(cb));
    rt::DataWindow* form = dw_quick_rates();
    // The factor loses its decimals before the multiplication: 1.5 gives 85 and 2.3 gives 170. The
    // width applies to the drop-down lists of the three parameter columns.
    const int width = 85 * int(gd_resize_factor.truncate(0).toLongLong());
    for (const char* column : {"rate_type", "occupancy_type", "season_name"})
        form->modify(
            QStringLiteral("%1.dddw.PercentWidth=%2").arg(QLatin1String(column)).arg(width));
    f_center_window(*this);
    // Disables the grid, which close enables again; the two have to stay paired.
    enableWindow(kGrid, false);
    rt::setText(control("st_1"), QString::fromUtf8(kExplanation));
    form->settransobject(sqlca);
    // Has to run before clearRate, which sets a value in row 1.
    form->retrieve();
    clearRate();
}

// Only the rate goes back to 0. The three parameters stay, so the next combination can be entered
// by changing just what differs.
void w_quick_rates::clearRate() {
    rt::DataWindow* form = dw_quick_rates();
    form->setitem(1, room_rate, rt::Decimal(0));
    form->accepttext();
    form->setFocus();
}

int w_quick_rates::wf_check_parameters() {
    return f_check_rate_parameters();
}

void w_quick_rates::refreshGrid() {
    // Does nothing when no grid window is found.
    if (auto* grid = rt::find<w_room_rates>(kGrid)) {
        grid->dw_datawindow()->settransobject(sqlca);
        grid->dw_datawindow()->retrieve();
    }
}

void w_quick_rates::cb_update_clicked() {
    long ll_count = 0;
    // With no rate types set up there is nothing to choose from, so the click ends without a
    // message.
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM rate_type_tb"), {}, {&ll_count});
    if (ll_count < 1)
        return;
    if (wf_check_parameters() > 0)
        return;
    rt::DataWindow* form = dw_quick_rates();
    if (form->rowcount() < 1)
        return;
    // Takes in the field still being edited; otherwise a rate just typed could be missed by the
    // reads below.
    form->accepttext();
    const QString ls_rate_type = form->getitemstring(1, rate_type);
    const QString ls_occupancy_type = form->getitemstring(1, occupancy_type);
    const QString ls_season_name = form->getitemstring(1, season_name);
    const rt::Decimal ld_room_rate = form->getitemdecimal(1, room_rate);
    rt::setPointer(rt::Pointer::HourGlass);
    // Changes existing rows only and adds none. If 12 rooms share the three parameters, all 12
    // rows get the rate in one statement.
    sqlca.execute(QStringLiteral("UPDATE room_rate_tb SET room_rate = ? WHERE rate_type = ? "
                                 "AND occupancy_type = ? AND season_name = ?"),
                  {ld_room_rate, ls_rate_type, ls_occupancy_type, ls_season_name});
    // The rate is written at once; a refusal is told and undone.
    if (sqlca.SQLCode != 0)
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Room Rate Table Update"));
    else
        f_commit(QStringLiteral("WARNING! - SQL ERROR on Room Rate Table Update"));
    // Runs after a commit and after a rollback alike, so the grid is read from the table in both
    // cases.
    refreshGrid();
    rt::setPointer(rt::Pointer::Arrow);
    clearRate();
}

int w_quick_rates::close() {
    enableWindow(kGrid, true);
    // Run once more on closing, after the grid has been enabled.
    refreshGrid();
    // The grid is the active window again: its colour is stored under its own name.
    gs_current_window = kGrid;
    return 0;
}

RT_REGISTER_WINDOW(w_quick_rates);
