/*
 * Sets up the charges window, loads its two panels and hands the results back to its opener when
 * it closes. layout() adjusts the ancestor's controls, create() adds the window's own and wires
 * the grid events, and open() brings the stored totals up to date before reading the list and the
 * first reservation's charges. The global gb_reservation_call tells whether the frame or the
 * reservation window opened it: that opener is disabled in open() and enabled again in close(),
 * which also passes the new balance to the reservation window.
 */
#include "charges/w_charges.h"

#include "ancestor/help_program.h"
#include "charges/d_charges_list.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "functions/housekeeping.h"
#include "functions/recalculation.h"
#include "functions/reservationwindowaccess.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "reservations/d_reservations_list.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;

constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};
constexpr rt::FontDef kArial11Bold{"Arial", 11, rt::Bold};

// Controls added to those of the ancestor. The toggle label has no text here because open()
// supplies it.
const rt::ControlDef kOwnControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 197,
     .y = 184,
     .width = 594,
     .height = 104,
     .text = "Reservations",
     .font = kArial12Bold,
     .border = rt::Border::Box,
     .enabled = false},
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 197,
     .y = 1144,
     .width = 622,
     .height = 104,
     .text = "Enter Charges",
     .font = kArial12Bold,
     .border = rt::Border::Box,
     .enabled = false},
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 855,
     .y = 1144,
     .width = 2597,
     .height = 104,
     .text = "Highlight a Reservation in the Top Panel and click Add",
     .font = kArial12Bold,
     .border = rt::Border::Box,
     .enabled = false},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 814,
     .y = 2012,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_toggle_display",
     .x = 2569,
     .y = 32,
     .width = 873,
     .height = 208,
     .font = kArial11Bold,
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
};

constexpr const char* kSmallListHint = "Double-Click a Top Panel Row for Larger List";

// Does nothing when no w_main instance exists.
void setFrameEnabled(bool on) {
    if (QWidget* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(on);
}

} // namespace

w_charges::w_charges() {
    setWindowTitle(QStringLiteral("Enter Charges incurred by a Guest"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

// Overrides rows the ancestor already defines, found by control name; the window's own controls
// carry their places in kOwnControls.
void w_charges::layout(Layout& rows) {
    rows["dw_list"].className = "d_charges_list";
    rows["dw_detail"].className = "d_charges_detail";
    rows["st_1"].text = "Enter Guest Service Charges";
    rows["st_company"].textColor = rt::RGB(255, 255, 255);
    struct Place {
        const char* name;
        int x, y, width, height;
    };
    const Place places[] = {
        {"st_company", 992, 24, 1376, 100},     {"st_1", 992, 144, 1376, 96},
        {"dw_list", 197, 288, 3269, 800},       {"dw_detail", 197, 1248, 3264, 660},
        {"r_1", 375, 1956, 379, 188},           {"cb_search", 402, 1980, 320, 132},
        {"r_rectangle", 1701, 1956, 1577, 188}, {"cb_add", 1733, 1980, 270, 132},
        {"cb_delete", 2016, 1980, 293, 132},    {"cb_update", 2322, 1980, 325, 132},
        {"cb_help", 2661, 1980, 288, 132},      {"cb_close", 2962, 1980, 274, 132},
    };
    for (const Place& p : places) {
        rt::ControlDef& row = rows[p.name];
        row.x = p.x;
        row.y = p.y;
        row.width = p.width;
        row.height = p.height;
    }
}

void w_charges::create() {
    // The ancestor goes first, because the handlers below are attached to the two grids it
    // provides.
    w_two_table_ancestor::create();
    createControls(kOwnControls);
    rt::DataWindow* list = dw_list();
    // The handler's result goes back to the grid, so dw_list_rowfocuschanging() decides about the
    // move before it happens.
    list->rowfocuschanging = [this](long, long newRow) {
        return dw_list_rowfocuschanging(newRow);
    };
    list->doubleclicked = [this](long, const QString&) {
        dw_list_doubleclicked();
    };
    rt::DataWindow* detail = dw_detail();
    detail->clicked = [this](long, const QString&) {
        dw_detail_clicked();
    };
    detail->rowfocuschanged = [this](long) {
        dw_detail_rowfocuschanged();
    };
}

void w_charges::open() {
    gs_current_window = QStringLiteral("w_charges");
    f_set_windowcolor(*this);

    f_resize_window(this);
    for (const char* cb : {"cb_search", "cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(cb));
    for (const char* st : {"st_company", "st_1", "st_toggle_display", "st_2", "st_3", "st_message"})
        f_resize_static_text(control(st));
    f_resize_datawindow(dw_list());
    f_resize_datawindow(dw_detail());
    for (const char* r : {"r_1", "r_rectangle"})
        f_resize_rectangle(control(r));
    // The service list opens twice as wide as its column, scaled with the screen.
    const rt::Decimal width = (rt::Decimal(199) * gd_resize_factor).round(0);
    // The percentage grows with the resize factor: at 1 it is 199, at 1.25 it is 248.75, rounded
    // to 249.
    dw_detail()->modify(QStringLiteral("service_type.dddw.PercentWidth=%1").arg(width.toString()));

    // Only the opener is disabled. If the reservation call is set but its window is gone, neither
    // is touched.
    if (gb_reservation_call && gw_reservations)
        gw_reservations->setWindowEnabled(false);
    else if (!gb_reservation_call)
        setFrameEnabled(false);
    rt::setText(control(QStringLiteral("st_toggle_display")), QString::fromLatin1(kSmallListHint));
    // While this is false, choosing a service in the lower panel fills in its fee and tax.
    ib_update_flag = false;
    f_company_name(control<QLabel>(QStringLiteral("st_company")));

    // Runs before the list is read so that the top panel shows fresh totals. A result of 1 means
    // failure, and both panels then stay empty.
    if (f_recalculate_table() == 1) {
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
    } else {
        // Every stored charge is posted and carries its reservation's date; where the
        // database may only be read, as it stands.
        const QString title = QStringLiteral("WARNING! - SQL ERROR on Charges Table Update");
        if (!sqlca.readOnly()) {
            // A failure here is rolled back and reported, but the list is still loaded afterwards.
            if (sqlca.execute(
                    QStringLiteral(
                        "UPDATE charges_tb SET status = ?, reservation_date = (SELECT "
                        "reservations_tb.reservation_date FROM reservations_tb WHERE "
                        "reservations_tb.reservation_number = charges_tb.reservation_number)"),
                    {QStringLiteral("POSTED")}) != 0)
                sqlErrorRollback(title);
            else
                f_commit(title);
        }
        rt::DataWindow* list = dw_list();
        list->settransobject(sqlca);
        // The order matters: readListRow() sets the reservation number that the detail retrieve
        // takes as its argument. With no reservations the lower panel is not read.
        if (list->retrieve() >= 1) {
            il_list_rownum = 1;
            readListRow(1);
            readHighestChargeNo();
            dw_detail()->settransobject(sqlca);
            dw_detail()->retrieve(il_reservation_number);
        }
    }

    setredraw(false);
    // Resizing the grids may move their current row; the flag keeps dw_detail_rowfocuschanged()
    // from acting on that, and redraw stays off meanwhile.
    gb_skipevent = true;
    f_resize_dataobject(dw_list());
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    setredraw(true);
    f_center_window(*this);
    // With no charges the row number keeps its earlier value, 0 in a new window.
    if (dw_detail()->rowcount() >= 1)
        il_detail_rownum = 1;
    gd_datawindow = dw_list();
    f_highlight(*dw_list(), 1, 1);
}

// Returns 1, before anything has been changed, when the operator chooses to stay with unsaved
// charges; otherwise 0.
int w_charges::close() {
    if (!confirmLeavingCharges())
        return 1;
    // Taken before gb_reservation_call is cleared below, since the rest of the method still needs
    // to know who opened the window.
    ReservationWindowAccess* reservations = gb_reservation_call ? gw_reservations : nullptr;
    if (reservations) {
        reservations->setWindowEnabled(true);
        gs_current_window = QStringLiteral("w_reservations");
        reservations->selectTabPage(1);
        reservations->wf_set_controls();
    } else {
        setFrameEnabled(true);
        gs_current_window = QStringLiteral("w_main");
    }
    // Must come before the balance is selected below, or the reservation window would receive a
    // balance without the latest charges. A failure is reported but does not keep the window open.
    if (f_recalculate_table() == 1)
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
    if (!gb_reservation_call)
        return 0;
    // Cleared even when the reservation window is gone, so the next opening from the frame is not
    // taken for a reservation call.
    gb_reservation_call = false;
    if (!reservations)
        return 0;

    rt::Decimal balance = rt::Decimal::null();
    // The balance starts as null and stays so if the select fails; that null is then passed on
    // like any other value.
    if (sqlca.selectInto(
            QStringLiteral("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?"),
            {reservations->il_reservation_number}, {{&balance, 2}}) == -1)
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Select"));
    else
        sqlca.commit();
    reservations->id_balance_due = balance;
    rt::DataWindow& list = reservations->dw_1();
    // A filtered list may not show the reservation: then no row is written.
    if (reservations->il_list_rownum >= 1 && reservations->il_list_rownum <= list.rowcount()) {
        list.setitem(reservations->il_list_rownum, ReservationsList::balance_due, balance);
        list.accepttext();
    }
    // Check-out is disabled only for a balance of exactly zero; an unknown balance leaves it
    // enabled.
    reservations->setCheckoutEnabled(balance.isNull() || !balance.isZero());
    // A balance of -25.00 is reported as overpaid by 25.00: the sign is turned for the message.
    if (!balance.isNull() && balance < rt::Decimal(0))
        rt::MessageBox(QStringLiteral("OVERPAYMENT"),
                       QStringLiteral("Reservation Number ") +
                           QString::number(reservations->il_reservation_number) +
                           QStringLiteral(" is overpaid by ") + gs_currency_sign +
                           (-balance).toString() +
                           QStringLiteral("\n\nA Payment Refund can be issued"));
    return 0;
}

void w_charges::wf_update_reservations_window() {
    if (!gw_reservations)
        return;
    // A result below 1 means the reservation has no row in that window's list, so there is nothing
    // to refresh.
    const long row = f_find_reservation_row(long(il_reservation_number));
    if (row < 1)
        return;
    rt::Decimal balance = rt::Decimal::null();
    rt::Value room;
    if (sqlca.selectInto(QStringLiteral("SELECT balance_due, room_number FROM reservations_tb "
                                        "WHERE reservation_number = ?"),
                         {il_reservation_number}, {{&balance, 2}, &room}) == -1) {
        // After a failed read the list keeps the balance it showed before.
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Select"));
        return;
    }
    // A balance that ends no check-out needs no write: the read ends here.
    if (balance.isNull() || balance <= rt::Decimal(0))
        sqlca.commit();
    // For a balance above 0 the transaction of the read is still open here, so the call goes on
    // within it.
    f_show_balance_due(row, balance, room, il_reservation_number,
                       QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Delete"));
}

// An error while counting also gives 1, so cb_add_clicked() stops on an unreadable service table
// just as on an empty one.
int w_charges::wf_check_setup() {
    rt::Value count;
    if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM service_tb"), {}, {&count}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Service Table Select"));
        return 1;
    }
    // Ends the read before the message box, which may stay open for a long time and should not
    // hold a transaction.
    sqlca.commit();
    if (!count.isNull() && count.toLong() > 0)
        return 0;
    rt::MessageBox(QStringLiteral("SETUP CHECK"),
                   QStringLiteral("The Service Control Table has No Data. \n\nNo Service Charge "
                                  "entries can be made \nhere until Service Types and Fees have "
                                  "\nbeen entered into the Control Table. \n\nPlease click on the "
                                  "SETUP button on the \nMain Window and then on the button for "
                                  "\nSET UP SERVICES."));
    return 1;
}

void w_charges::cb_help_clicked() {
    f_run_help();
    // Gives the keyboard back to the reservation list instead of leaving it on the button.
    dw_list()->setFocus();
}

RT_REGISTER_WINDOW(w_charges);
