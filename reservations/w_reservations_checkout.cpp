// Guest Check Out: the window's check-out mode, and the payment that completes it at Save.
#include "functions/card_number.h"
#include "functions/date_helpers.h"
#include "functions/next_number.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/d_reservations_list.h"
#include "reservations/uo_bartab_2.h"
#include "reservations/w_reservations.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

using D = ReservationsDetail;

} // namespace

// Check-out mode stays on when this ends, except for a one-night stay from today and after Cancel,
// which both clear gb_checkout. The branches between them settle the departure date and time, in
// the members and in the detail row alike.
void w_reservations::cb_checkout_clicked() {
    gb_checkout = true;
    selectTabPage(2);
    // The tab handler is called directly, with page 2 selected and page 1 recorded as the last
    // one, as if the user had come from the list.
    ii_last_tabpage = 1;
    tab_1_clicked();
    const QString ls_name = f_invert_guestname(is_guest_name);
    const QDate today = rt::today();
    // emptyDate() stands for a missing date and may itself be valid, so both tests are needed.
    // With an unknown departure date no branch below applies and the dates stay as they are.
    auto known = [](const QDate& d) {
        return d.isValid() && d != emptyDate();
    };
    rt::DataWindow& dw = dw_2();
    // This test has to come first: a departure tomorrow would otherwise reach the question about
    // changing the date. On 10 June it matches a stay from 10 to 11 June, the same dates
    // pb_add_clicked gives a new row.
    if (idt_arrival_date == today && idt_departure_date == today.addDays(1)) {
        // A stay booked for one night from today is checked out as an ordinary save.
        gb_checkout = false;
        wf_set_controls();
        dw.setFocus();
        return;
    }
    // A guest leaving on the booked day keeps the date and gets the present time. If arrival is
    // today as well, departure moves to tomorrow so the stay counts one night, and the check-out
    // time is left alone.
    if (idt_departure_date == today) {
        if (idt_arrival_date == today)
            idt_departure_date = today.addDays(1);
        else
            itm_check_out_time = rt::now();
        dw.setitem(1, D::departure_date, idt_departure_date);
        dw.setitem(1, D::check_out_time, itm_check_out_time);
        dw.accepttext();
    } else if (known(idt_departure_date)) {
        const QString ls_message1 = QStringLiteral(
            "The Departure Date is not for today. If you wish to \nchange it to the present date "
            "and time, the number of \ndays will change, and the total Room Charge will be "
            "\nadjusted accordingly when SAVE is clicked.");
        const int li_reply = rt::MessageBox(
            QStringLiteral("CHECK OUT - Reservation %1 for %2")
                .arg(il_reservation_number)
                .arg(ls_name),
            ls_message1 + QStringLiteral("\n\nDo you wish to change to the present Date/Time?"),
            rt::Question, rt::YesNoCancel, 1);
        if (li_reply == 1) {
            // On 10 June, a stay from 7 to 14 June becomes 7 to 10 June. One from 10 to 14 June
            // becomes 9 to 10 June, as arrival moves back a day to leave one night. An arrival
            // that is later or unknown matches neither case, and both dates are kept.
            if (known(idt_arrival_date) && idt_arrival_date < today) {
                idt_departure_date = today;
                itm_check_out_time = rt::now();
            } else if (idt_arrival_date == today) {
                idt_arrival_date = today.addDays(-1);
                idt_departure_date = today;
                itm_check_out_time = rt::now();
            }
            dw.setitem(1, D::arrival_date, idt_arrival_date);
            dw.setitem(1, D::departure_date, idt_departure_date);
            dw.setitem(1, D::check_out_time, itm_check_out_time);
            dw.accepttext();
        } else if (li_reply == 3) {
            // Only Cancel leaves check-out mode. No falls through with the booked dates unchanged
            // and the mode still on.
            gb_checkout = false;
            if (auto* bar = control<uo_bartab_2>(QStringLiteral("uo_buttons_2")))
                bar->pb_cancel_clicked();
            return;
        }
    }
    dw.setFocus();
}

// Returns 0 once the payment is committed, and 1 when no payment method was chosen or the commit
// fails. The detail is read first because the balance and reservation date stored with the payment
// come from the window's members.
int w_reservations::wf_checkout() {
    wf_detail_screen(QStringLiteral("Read"));
    QString ls_card_name, ls_card_number, ls_card_expiry, ls_payment_method;
    const long found = sqlca.selectInto(
        QStringLiteral("SELECT credit_card_name, credit_card_number, credit_card_expiry_date, "
                       "payment_method FROM checkout_tb WHERE reservation_number = ?"),
        {il_reservation_number},
        {&ls_card_name, &ls_card_number, &ls_card_expiry, &ls_payment_method});
    if (found == -1)
        return sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on CheckOut Table Read"));
    // A result of 100 means no row was found. A missing row and an empty method are treated alike:
    // the read is ended by the rollback and the reservation stays unpaid.
    if (found == 100 || ls_payment_method.isEmpty()) {
        sqlca.rollback();
        rt::MessageBox(QStringLiteral("CHECK OUT"),
                       QStringLiteral("No Payment Method was chosen for Reservation %1.\nNo "
                                      "Payment was entered")
                           .arg(il_reservation_number),
                       rt::Exclamation);
        return 1;
    }
    // The payment records the name of the card instead of the general word, and this must precede
    // the refund suffix, which is added to whichever name results.
    if (ls_payment_method == QLatin1String("Card"))
        ls_payment_method = ls_card_name;
    // A negative balance means the guest has overpaid. With -25 and the method Cash, the payment
    // is stored as "Cash Refund" with the amount -25, while the message shows 25 in parentheses.
    if (id_balance_due < rt::Decimal(0)) {
        ls_payment_method += QStringLiteral(" Refund");
        rt::MessageBox(QStringLiteral("PAYMENT REFUND"),
                       QStringLiteral("The Balance Due is ") + gs_currency_sign +
                           QStringLiteral("(") + (id_balance_due * rt::Decimal(-1)).toString() +
                           QStringLiteral(")") +
                           QStringLiteral("\nA Refund for this overpayment \nhas been entered "
                                          "into Payments."));
    }

    // The payment, the reservation paid and the used card row: all of it, or none.
    if (sqlca.beginWrite() != 0)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Payments Table CheckOut Update"));
    // Payment numbers are taken within this one reservation; the same parameter serves the sum and
    // the delete below.
    const std::vector<rt::Value> scope{il_reservation_number};
    const qint64 paymentNo = f_insert_next_number(
        QStringLiteral("payments_tb"), QStringLiteral("payment_no"),
        [&](qint64 n) {
            // The whole balance becomes the payment, so nothing is left owing. The card number
            // goes through f_mask_card_number before it reaches this table.
            return sqlca.execute(
                QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                               "payment_date, payment_amount, amount_owing, status, "
                               "reservation_date, payment_method, credit_card_number, "
                               "credit_card_expiry_date) VALUES (?, ?, ?, ?, 0, 'PAID', ?, ?, ?, "
                               "?)"),
                {il_reservation_number, n, rt::today(), id_balance_due, idt_reservation_date,
                 ls_payment_method, f_mask_card_number(ls_card_number), ls_card_expiry});
        },
        {QStringLiteral("reservation_number")}, scope);
    // Zero means no payment row was inserted, so the unit is rolled back before the reservation
    // can be marked as paid.
    if (paymentNo == 0)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Payments Table CheckOut Update"));
    // Summed after the insert and inside the same unit, so the new payment is included: 100 paid
    // earlier and a balance of 50 give 150, while 200 paid and a balance of -25 give 175.
    rt::Decimal total;
    if (sqlca.selectInto(QStringLiteral("SELECT SUM(payment_amount) FROM payments_tb WHERE "
                                        "reservation_number = ?"),
                         scope, {{&total, 2}}) == -1)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Payments Table CheckOut Update"));
    sqlca.execute(QStringLiteral("UPDATE reservations_tb SET status = 'PAID', guest_payments = ?, "
                                 "balance_due = 0 WHERE reservation_number = ?"),
                  {total, il_reservation_number});
    if (sqlca.SQLCode != 0)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Reservation Table Status Update"));
    // The payment choice serves one check-out only. Left in place, it would be found again by the
    // next one for this reservation, which would then not ask for a method.
    sqlca.execute(QStringLiteral("DELETE FROM checkout_tb WHERE reservation_number = ?"), scope);
    if (sqlca.SQLCode != 0)
        return sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on CheckOut Table Update"));
    // The list row is touched only after the commit succeeds, so a failed check-out leaves the
    // displayed balance as it was.
    if (f_commit(QStringLiteral("WARNING! - SQL ERROR on Payments Table CheckOut Update")) != 0)
        return 1;
    dw_1().setitem(long(il_list_rownum), ReservationsList::balance_due, id_balance_due);
    dw_1().accepttext();
    return 0;
}
