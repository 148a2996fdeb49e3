/*
 * Shows the room rate grid, saves the amounts typed into it and can have the whole rate table
 * generated afresh. The ancestor supplies the common controls, and this class adds its own buttons
 * and connects them. Save and Reset both stop first if wf_check_parameters() returns more than 0.
 * The text read in open() is kept in is_message, because close() needs it to decide which windows
 * to enable again.
 */
#include "controls/w_room_rates.h"

#include "controls/rate_dataobjects.h"
#include "controls/rate_parameters_check.h"
#include "controls/setup_windows.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/rate_table.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

using namespace SetupWindows;

namespace {

using rt::ControlKind;

// Compared as a whole with the opener's text, so both must be spelled alike; any other text takes
// the path for a closed hub.
const QString kNormalCall = QStringLiteral("Setup Normal Call");

constexpr rt::ControlDef button(const char* name, const char* text, int x, int width, int tab) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .x = x,
            .y = 1740,
            .width = width,
            .height = 132,
            .text = text,
            .font = kArial12Bold,
            .tabOrder = tab};
}

const rt::ControlDef kOwnControls[] = {
    notice("st_1", 242, 1652, 1655, 348, kArial10Bold, rt::DefaultColor),
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 1993,
     .y = 1708,
     .width = 1417,
     .height = 192,
     .backColor = kWhite,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    button("cb_quick", "Quick Setup", 2030, 498, 80),
    button("cb_search", "Search", 2542, 320, 30),
    button("cb_reset", "Reset Table", 2880, 494, 90),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 686,
     .y = 2044,
     .width = 832,
     .height = 80,
     .tabOrder = 100,
     .className = "uo_color_select"},
};

const char* const kInstructions =
    "Enter the Rates for each Room, for each of the\nRate, Occupancy and Seasonal Selection "
    "Categories.\nResetting the Table will recreate all the entries,\nbut will remove all Rate "
    "Amounts. Rows without\nRate Amounts will not be available for Reservations.";

} // namespace

w_room_rates::w_room_rates() {
    setWindowTitle(QStringLiteral("Set Up Room Rates"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
}

// Changes the ancestor's rows where this window differs. The lower frame spans x 2222 to 3209
// (2222 + 987), and the last button in it, cb_close, ends at 2898 + 274 = 3172.
void w_room_rates::layout(Layout& rows) {
    rows["dw_datawindow"].className = "d_room_rates";
    darkCompanyName(rows["st_company"], 1097, 48);
    place(rows["dw_datawindow"], 229, 192, 3182, 1416);
    place(rows["r_rectangle"], 2222, 1916, 987, 192);
    place(rows["cb_update"], 2258, 1948, 325, 132);
    rows["cb_update"].tabOrder = 70;
    place(rows["cb_help"], 2597, 1948, 288, 132);
    place(rows["cb_close"], 2898, 1948, 274, 132);
    rows["cb_close"].tabOrder = 40;
    // The rows come and go with the rooms and the rate parameters only.
    rows.hide({"cb_delete", "cb_add"});
}

// The ancestor's create() comes first, because dw_datawindow() has to exist before handlers can be
// attached to it.
void w_room_rates::create() {
    w_main_window_ancestor::create();
    createControls(kOwnControls);
    rt::DataWindow* dw = dw_datawindow();
    // Returning 1 keeps the DataWindow from showing its own error message; cb_update_clicked
    // reports a failed save instead.
    dw->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        return 1;
    };
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    on(QStringLiteral("cb_search"), rt::Event::Clicked, [this] { cb_search_clicked(); });
    on(QStringLiteral("cb_reset"), rt::Event::Clicked, [this] { cb_reset_clicked(); });
    on(QStringLiteral("cb_quick"), rt::Event::Clicked, [this] { cb_quick_clicked(); });
}

void w_room_rates::open() {
    // Read at once, since rt::message is shared and another window opened with a parameter could
    // replace it.
    is_message = rt::message.StringParm;
    enableWindow(QStringLiteral("w_main"), false);
    if (is_message == kNormalCall)
        enableWindow(QStringLiteral("w_setup"), false);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    gs_current_window = QStringLiteral("w_room_rates");
    f_set_windowcolor(*this);
    f_resize_window(this);
    for (const char* st : {"st_company", "st_1"})
        f_resize_static_text(control(st));
    for (const char* r : {"r_3", "r_rectangle"})
        f_resize_rectangle(control(r));
    for (const char* cb : {"cb_quick", "cb_search", "cb_reset", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(cb));
    f_center_window(*this);
    rt::setText(control("st_1"), QString::fromUtf8(kInstructions));
    // Raised just for the resizing; the flag is global, so it has to be down again before the
    // first row is highlighted.
    gb_skipevent = true;
    f_resize_datawindow(dw_datawindow());
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
    f_highlight(*dw_datawindow(), 1, RoomRates::room_rate);
}

// With the hub still open, control goes back to it and the frame stays disabled; otherwise the
// frame itself is enabled, because the hub is no longer there to return to.
int w_room_rates::close() {
    if (is_message == kNormalCall) {
        enableWindow(QStringLiteral("w_main"), false);
        enableWindow(QStringLiteral("w_setup"), true);
    } else {
        enableWindow(QStringLiteral("w_main"), true);
    }
    return 0;
}

// A result above 0 stops the caller before it touches the rates.
int w_room_rates::wf_check_parameters() {
    return f_check_rate_parameters();
}

void w_room_rates::dw_datawindow_clicked(long row) {
    f_highlight(*dw_datawindow(), row, RoomRates::room_rate);
}

void w_room_rates::dw_datawindow_rowfocuschanged() {
    f_highlight(*dw_datawindow(), dw_datawindow()->getrow(), RoomRates::room_rate);
}

// Writes the changed amounts and commits. The change flags are reset only when both succeed, so a
// failed update or commit does not by itself lose track of the changed rows.
void w_room_rates::cb_update_clicked() {
    if (wf_check_parameters() > 0)
        return;
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    const long ll_rownum = dw->getrow();
    dw->accepttext();
    dw->settransobject(sqlca);
    if (dw->rt::DataStore::update(true, false) == 1 && sqlca.commit() == 0) {
        dw->resetupdate();
        f_highlight(*dw, ll_rownum, RoomRates::room_rate);
        return;
    }
    // The rollback clears the database's text.
    const QString text = sqlca.SQLErrText;
    sqlca.rollback();
    if (f_reread_changed(*dw))
        return;
    rt::MessageBox(QStringLiteral("UPDATE"), text);
}

// Passes the grid and the column to search. The column name is this grid's own,
// room_rate_tb_room_number, where the rooms list uses room_number. The button stays off during the
// call, so it cannot start a second search.
void w_room_rates::cb_search_clicked() {
    istr_searchnumber.datawindow = dw_datawindow();
    istr_searchnumber.numberfield = QStringLiteral("room_rate_tb_room_number");
    QWidget* search = control(QStringLiteral("cb_search"));
    search->setEnabled(false);
    rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
    search->setEnabled(true);
}

void w_room_rates::cb_reset_clicked() {
    if (wf_check_parameters() > 0)
        return;
    if (rt::MessageBox(QStringLiteral("RESET TABLE"),
                       QStringLiteral("All Rate Entries in the Rates Table will be freshly "
                                      "regenerated. This will remove ALL the Rate Amounts in the "
                                      "Table. Do you wish to continue?"),
                       rt::Question, rt::YesNo) != 1)
        return;
    rt::setPointer(rt::Pointer::HourGlass);
    // The table is rebuilt before the grid is set up again; the other way round the grid could
    // only pick up the old rows.
    f_populate_rate_table(0);
    f_dw_constructor(*dw_datawindow());
    rt::setPointer(rt::Pointer::Arrow);
}

void w_room_rates::cb_quick_clicked() {
    // A window of its own: it disables this one while it is open.
    rt::open(QStringLiteral("w_quick_rates"));
}

RT_REGISTER_WINDOW(w_room_rates);
