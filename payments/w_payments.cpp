/*
 * Runs the payments window's opening, closing, retrieval and balance display. open() recalculates
 * the stored balances and calls wf_retrieve_list_data(), which loads the list, copies the chosen
 * row into member variables, loads its payments and summary, and works out the amount due. That
 * amount, id_unpaid_list_balance, is before payments; the display methods subtract the payments to
 * get what is still owed. il_list_rownum and il_reservation_number say which reservation is meant,
 * so they must be set first. close() recalculates again and passes the new balance to the
 * reservation window if that opened this one.
 */
#include "payments/w_payments.h"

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
#include "payments/d_payments_detail.h"
#include "payments/d_payments_list.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;
using L = PaymentsList;
using D = PaymentsDetail;

constexpr rt::FontDef kArial11Bold{"Arial", 11, rt::Bold};
constexpr rt::FontDef kArial12Bold{"Arial", 12, rt::Bold};

rt::ControlDef label(const char* name, int x, int y, int width, int height, const char* text,
                     rt::FontDef font = kArial12Bold) {
    return {.kind = ControlKind::StaticText,
            .name = name,
            .x = x,
            .y = y,
            .width = width,
            .height = height,
            .text = text,
            .font = font,
            .textColor = rt::RGB(0, 0, 128),
            .backColor = rt::RGB(236, 251, 249),
            .border = rt::Border::Box,
            .enabled = false,
            .align = rt::Align::Center};
}

// The window's own controls, in creation order after the two-table window's.
const rt::ControlDef kOwnControls[] = {
    label("st_2", 197, 164, 594, 104, "Reservations"),
    label("st_3", 197, 1188, 622, 104, "Enter Payments"),
    label("st_message", 919, 1188, 2519, 104, ""),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 818,
     .y = 1928,
     .width = 832,
     .height = 80,
     .tabOrder = 90,
     .className = "uo_color_select"},
    label("st_toggle_display", 2592, 28, 873, 208, "", kArial11Bold),
    {.kind = ControlKind::DataWindow,
     .name = "dw_summary",
     .x = 2299,
     .y = 268,
     .width = 1189,
     .height = 896,
     .border = rt::Border::Lowered,
     .tabOrder = 30,
     .className = "d_balance_summary"},
    label("st_payment_message", 558, 2032, 1344, 100, "Click ADD to enter Payment or Refund",
          kArial11Bold),
};

struct Place {
    const char* name;
    int x, y, width, height, tab;
};

// Where the two-table window's controls stand here.
const Place kPlaces[] = {
    {"st_company", 1006, 28, 1376, 96, 0},     {"st_1", 1006, 144, 1376, 96, 0},
    {"dw_list", 192, 268, 2062, 896, 20},      {"dw_detail", 192, 1292, 3259, 616, 10},
    {"r_1", 142, 1948, 379, 188, 0},           {"cb_search", 169, 1976, 320, 132, 70},
    {"r_rectangle", 1929, 1948, 1577, 188, 0}, {"cb_add", 1961, 1976, 270, 132, 50},
    {"cb_delete", 2245, 1976, 293, 132, 60},   {"cb_update", 2551, 1976, 325, 132, 80},
    {"cb_help", 2889, 1976, 288, 132, 30},     {"cb_close", 3191, 1976, 274, 132, 40},
};

const QString kPrompt = QStringLiteral("Highlight a Reservation in the Top Panel and click Add");
const QString kNormalHint = QStringLiteral("Double-Click a Top Panel Row for Larger List");

rt::Decimal orZero(const rt::Decimal& d) {
    return d.isNull() ? rt::Decimal(0) : d;
}

} // namespace

w_payments::w_payments() {
    setWindowTitle(QStringLiteral("Enter Guest Payments Received"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

// Changes only position, size and tab order for the ancestor's controls, then the few texts,
// colours and data objects that differ here; whatever else a row holds is left as it was.
void w_payments::layout(Layout& rows) {
    for (const Place& p : kPlaces) {
        rt::ControlDef& row = rows[p.name];
        row.x = p.x;
        row.y = p.y;
        row.width = p.width;
        row.height = p.height;
        row.tabOrder = p.tab;
    }
    rows["st_1"].text = "Enter Guest Payments Received";
    rows["st_company"].textColor = rt::RGB(255, 255, 255);
    rows["st_company"].backColor = rt::RGB(0, 0, 196);
    rows["dw_list"].className = "d_payments_list";
    rows["dw_detail"].className = "d_payments_detail";
}

void w_payments::create() {
    // The ancestor's controls, dw_list and dw_detail among them, have to exist before handlers are
    // attached to them.
    w_two_table_ancestor::create();
    createControls(kOwnControls);
    // The two rectangles go behind the buttons that stand on them, so they cannot cover them.
    for (const char* r : {"r_1", "r_rectangle"})
        control(QString::fromLatin1(r))->lower();
    dw_list()->doubleclicked = [this](long, const QString&) {
        dw_list_doubleclicked();
    };
    dw_detail()->clicked = [this](long, const QString&) {
        dw_detail_clicked();
    };
    dw_detail()->rowfocuschanged = [this](long) {
        dw_detail_rowfocuschanged();
    };
    // A failed save is reported by the script that saved, in its own words.
    dw_detail()->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        return 1;
    };
}

rt::DataWindow* w_payments::dw_summary() const {
    return control<rt::DataWindow>(QStringLiteral("dw_summary"));
}

void w_payments::setMessage(const QString& text) {
    rt::setText(control(QStringLiteral("st_message")), text);
}

void w_payments::setEntryButtons(bool enabled) {
    control(QStringLiteral("cb_search"))->setEnabled(enabled);
    control(QStringLiteral("cb_add"))->setEnabled(enabled);
}

void w_payments::open() {
    gs_current_window = QStringLiteral("w_payments");
    f_set_windowcolor(*this);

    f_resize_window(this);
    for (const char* b : {"cb_search", "cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(b)));
    for (const char* s : {"st_company", "st_1", "st_toggle_display", "st_2", "st_3", "st_message",
                          "st_payment_message"})
        f_resize_static_text(control(QString::fromLatin1(s)));
    f_resize_datawindow(dw_list());
    f_resize_datawindow(dw_detail());
    f_resize_rectangle(control(QStringLiteral("r_1")));
    f_resize_rectangle(control(QStringLiteral("r_rectangle")));

    // Only the whole part of the resize factor counts: 1.75 gives 148 percent and 2.1 gives 296.
    const int widen = 148 * int(gd_resize_factor.truncate(0).toLongLong());
    dw_detail()->modify(
        QStringLiteral("payments_tb_payment_method.dddw.PercentWidth=%1").arg(widen));

    // The window this one was opened from is disabled while payments are entered; close() enables
    // it again.
    if (gb_reservation_call && gw_reservations) {
        gw_reservations->setWindowEnabled(false);
    } else if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main"))) {
        f_enable_window(*frame, QStringLiteral("Disable"));
    }

    rt::setText(control(QStringLiteral("st_toggle_display")), kNormalHint);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    setMessage(kPrompt);

    // The balances are brought up to date before they are shown.
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    if (f_recalculate_table() == 1)
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
    // Set before the retrieval, because readListRow() reads the row this number names.
    il_list_rownum = 1;
    wf_retrieve_list_data();
    rt::setPointer(before);

    setredraw(false);
    gb_skipevent = true;
    f_resize_dataobject(dw_list());
    f_resize_dataobject(dw_detail());
    f_resize_datawindow(dw_summary());
    gb_skipevent = false;
    setredraw(true);

    f_center_window(*this);
    // retrievePayments() leaves gd_datawindow as it was, so the list is made the working panel
    // here, with row 1 highlighted to match il_list_rownum.
    gd_datawindow = dw_list();
    f_highlight(*dw_list(), 1, 1);
}

int w_payments::close() {
    // Kept in a local because gb_reservation_call is cleared further down; it is null when the
    // reservation window did not open this one or gw_reservations is not set.
    ReservationWindowAccess* reservations = gb_reservation_call ? gw_reservations : nullptr;
    if (reservations) {
        reservations->setWindowEnabled(true);
        gs_current_window = QStringLiteral("w_reservations");
        reservations->selectTabPage(1);
        reservations->wf_set_controls();
    } else {
        if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
            f_enable_window(*frame, QStringLiteral("Enable"));
        gs_current_window = QStringLiteral("w_main");
    }

    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    // Comes before the balance is read below, so the reservation window gets the recalculated
    // figure.
    if (f_recalculate_table() == 1)
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));

    if (gb_reservation_call) {
        // Cleared even when there is no reservation window left, so the next opening from the
        // frame is not taken for a call from it.
        gb_reservation_call = false;
        if (reservations) {
            rt::Decimal stored;
            // When the read fails, id_balance_due keeps the value the reservation window already
            // had, and that value is used below.
            if (sqlca.selectInto(
                    QStringLiteral(
                        "SELECT balance_due FROM reservations_tb WHERE reservation_number = ?"),
                    {reservations->il_reservation_number}, {{&stored, 2}}) == 0)
                reservations->id_balance_due = stored;
            const rt::Decimal balance = reservations->id_balance_due;
            rt::DataWindow& list = reservations->dw_1();
            list.setitem(long(reservations->il_list_rownum), QStringLiteral("balance_due"),
                         balance);
            list.accepttext();
            // Exactly zero counts as paid: 0.00 stores PAID, while 25.00, an overpaid -10.00 or a
            // null balance does not.
            const bool paid = !balance.isNull() && balance == rt::Decimal(0);
            reservations->setCheckoutEnabled(!paid);
            // The stored status stands where the database may only be read.
            const QString title =
                QStringLiteral("WARNING! - SQL ERROR on Reservation Table Status Update");
            if (!sqlca.readOnly()) {
                // The new status is committed at once; if the statement fails, the transaction is
                // rolled back under the same title.
                if (sqlca.execute(QStringLiteral("UPDATE reservations_tb SET status = ? "
                                                 "WHERE reservation_number = ?"),
                                  {paid ? QStringLiteral("PAID") : QStringLiteral(""),
                                   reservations->il_reservation_number}) != 0)
                    sqlErrorRollback(title);
                else
                    f_commit(title);
            }
        }
    }

    f_recalculate_payments_table(il_reservation_number);
    rt::setPointer(before);
    return 0;
}

// Loads the list and then everything that hangs on its chosen row. readListRow() must come first
// because the later steps use il_reservation_number and the amounts it sets; the deposit rule is
// needed before the amount due, and both, with the payments, before wf_deposit_position(). When
// retrieve() returns less than 1, it stops and leaves the variables as they were.
void w_payments::wf_retrieve_list_data() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    if (list->retrieve() < 1)
        return;
    readListRow(true);
    retrievePayments();
    ib_message = false;
    ib_refund = false;
    ib_add = false;
    wf_update_screen();
    readDepositRule();
    workOutUnpaidBalance();
    retrieveSummary();
    wf_deposit_position();
}

// Reads the row that il_list_rownum names; missing numbers and amounts become 0. With all false,
// the taxes and the discount keep their earlier values.
void w_payments::readListRow(bool all) {
    const rt::DataWindow* list = dw_list();
    const long row = il_list_rownum;
    il_reservation_number = whole(list->getitemnumber(row, L::reservation_number));
    il_room_no = whole(list->getitemnumber(row, L::room_number));
    is_guest_name = list->getitemstring(row, L::guest_name);
    id_room_rent = orZero(list->getitemnumber(row, L::room_rent));
    id_guest_charges = orZero(list->getitemnumber(row, L::guest_charges));
    id_deposit_received = orZero(list->getitemnumber(row, L::deposit_received));
    checkStoredAmounts();
    if (!all)
        return;
    id_room_tax = orZero(list->getitemnumber(row, L::tax_amount));
    id_charges_tax = orZero(list->getitemnumber(row, L::charges_tax_amount));
    id_discount = orZero(list->getitemnumber(row, L::discount));
}

void w_payments::checkStoredAmounts() {
    // If reservation 1041 is unreadable, the first call tells the operator and remembers 1041; a
    // second call for it returns here. Choosing a readable 1042 resets the number to 0, so going
    // back to 1041 tells again.
    if (ib_unreadable && unreadableTold_ == il_reservation_number)
        return;
    ib_unreadable = !f_amounts_readable(il_reservation_number, QStringLiteral("PAYMENT"));
    unreadableTold_ = ib_unreadable ? il_reservation_number : 0;
}

void w_payments::readDepositRule() {
    QString rule;
    if (sqlca.selectInto(QStringLiteral("SELECT subtract_deposit FROM reservations_tb "
                                        "WHERE reservation_number = ?"),
                         {il_reservation_number}, {&rule}) == 0)
        is_subtract_deposit = rule;
}

void w_payments::workOutUnpaidBalance() {
    // Must agree with the balance_due expression in d_balance_summary. Rent 300, charges 50, taxes
    // 30 and 5 and discount 20 make 365; with the rule at Yes, a deposit of 100 brings it to 265.
    rt::Decimal due = id_room_rent + id_guest_charges + id_room_tax + id_charges_tax - id_discount;
    if (is_subtract_deposit == QLatin1String("Yes"))
        due -= id_deposit_received;
    id_unpaid_list_balance = orZero(due);
}

void w_payments::retrievePayments() {
    rt::DataWindow* detail = dw_detail();
    // The retrieval moves the lower panel's row focus; that chooses no panel to work in.
    const QPointer<rt::DataWindow> working = gd_datawindow;
    // The earlier value is put back rather than false, so a caller that has already set the flag
    // keeps it set.
    const bool skipping = gb_skipevent;
    gb_skipevent = true;
    detail->settransobject(sqlca);
    detail->retrieve(il_reservation_number);
    gb_skipevent = skipping;
    gd_datawindow = working;
    // Rows are sorted by payment_no, so row 1 holds the lowest number; without payments
    // il_payment_no is not touched.
    if (detail->rowcount() >= 1)
        il_payment_no = whole(detail->getitemnumber(1, D::payment_no));
}

bool w_payments::retrieveSummary() {
    dw_summary()->settransobject(sqlca);
    return dw_summary()->retrieve(il_reservation_number) >= 1;
}

rt::Decimal w_payments::wf_get_payment_summary() {
    // What is stored: an entry or a change not saved yet counts for nothing here.
    rt::Decimal total(0);
    const rt::DataWindow* detail = dw_detail();
    for (long row = 1; row <= detail->rowcount(); ++row) {
        // Column 0 asks for the status of the whole row. New rows are skipped, and the last
        // argument true below takes the amount as it was retrieved: with 100 stored, 50 changed to
        // 80 and a new row of 40, the total is 150.
        const rt::ItemStatus s = detail->getitemstatus(row, 0);
        if (s == rt::ItemStatus::New || s == rt::ItemStatus::NewModified)
            continue;
        const rt::Value amount = detail->getitem(row, D::payment_amount, rt::Buffer::Primary, true);
        if (!amount.isNull())
            total += amount.toDecimal();
    }
    return total;
}

// Puts the amount due less the stored payments into the chosen list row, 265 less 150 giving 115;
// a reservation with an unreadable amount gets null, not a figure worked out from it.
void w_payments::showStoredBalance() {
    rt::DataWindow* list = dw_list();
    list->setitem(il_list_rownum, L::balance_due,
                  ib_unreadable ? rt::Decimal::null()
                                : id_unpaid_list_balance - wf_get_payment_summary());
    list->accepttext();
}

void w_payments::showStoredSummary() {
    if (retrieveSummary())
        wf_deposit_position();
}

void w_payments::wf_deposit_position() {
    const rt::Decimal remainder = id_unpaid_list_balance - wf_get_payment_summary();
    rt::DataWindow* summary = dw_summary();
    // A remainder of exactly 0 switches the label to Paid; anything else, an overpayment included,
    // shows Due.
    const bool paid = !remainder.isNull() && remainder == rt::Decimal(0);
    summary->modify(paid ? QStringLiteral("balance_due_t.text='Total Balance Paid:'")
                         : QStringLiteral("balance_due_t.text='Total Balance Due:'"));
    // Not subtracted: the deposit stands under the total as information; otherwise
    // above it, among the amounts that make it up.
    const bool depositAfter = is_subtract_deposit == QLatin1String("No");
    const int totalY = depositAfter ? 700 : 788;
    const int depositY = depositAfter ? 788 : 700;
    // arg() replaces every %1 and then every %2, so each label moves together with its value. The
    // two lines only trade the places 700 and 788, the last two of d_balance_summary.
    summary->modify(QStringLiteral("balance_due_t.x=9 balance_due_t.y=%1 balance_due.x=690 "
                                   "balance_due.y=%1 deposit_received_t.x=9 "
                                   "deposit_received_t.y=%2 deposit_received.x=690 "
                                   "deposit_received.y=%2")
                        .arg(totalY)
                        .arg(depositY));
}

// Shows the new balance in the reservation window's list; without that window, or without a row
// for the reservation there, nothing is done. It subtracts id_payment_total, where
// showStoredBalance() subtracts only the stored payments.
void w_payments::wf_update_reservations_window() {
    if (!gw_reservations)
        return;
    const long row = f_find_reservation_row(long(il_reservation_number));
    if (row < 1)
        return;
    qint64 room = 0;
    sqlca.selectInto(
        QStringLiteral("SELECT room_number FROM reservations_tb WHERE reservation_number = ?"),
        {il_reservation_number}, {&room});
    // What is still owed after the payments in the lower panel, whether or not one was
    // just added.
    const rt::Decimal balance = id_unpaid_list_balance - id_payment_total;
    f_show_balance_due(row, balance, room, il_reservation_number,
                       QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
}

RT_REGISTER_WINDOW(w_payments);
