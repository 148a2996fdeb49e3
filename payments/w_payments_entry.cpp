// Payments and refunds of the payments window: starting an entry, the running balance
// and statuses, the card check, and storing.
#include "functions/card_number.h"
#include "functions/date_helpers.h"
#include "functions/next_number.h"
#include "functions/recalculation.h"
#include "functions/reservation_guard.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "payments/d_payments_detail.h"
#include "payments/w_payments.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

using D = PaymentsDetail;

// A null amount counts as zero, so a payment row without an amount adds nothing to the running
// total.
rt::Decimal orZero(const rt::Decimal& d) {
    return d.isNull() ? rt::Decimal(0) : d;
}

// Digits only: what the expiry's month and year must be.
bool digitsOnly(const QString& text) {
    // Empty text is refused here because the loop below would find no wrong character in it and
    // accept it.
    if (text.isEmpty())
        return false;
    // Only the characters 0 to 9 pass; QChar::isDigit would also accept the digits of other
    // scripts.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// One digit anywhere is enough, so spaces and mask characters may stand beside it. The card check
// uses this to refuse a number made up of mask characters alone.
bool hasDigit(const QString& text) {
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// Shared by three failures in writePayments: beginning the unit, updating the reservation row and
// committing.
const QString kStatusUpdateError =
    QStringLiteral("WARNING! - SQL ERROR on Reservation Table Status Update");

} // namespace

// Walks the rows in panel order and writes into each what is still owing after it. With 500 due
// and payments of 200, 300 and 50, the rows get 300 PARTPD, 0 PAID and -50 OVERPD, and 550 is
// returned. id_unpaid_list_balance must be current before the call, because every figure is taken
// from it.
rt::Decimal w_payments::wf_get_payment_total() {
    rt::DataWindow* detail = dw_detail();
    const long rows = detail->rowcount();
    if (rows < 1)
        return rt::Decimal(0);
    rt::Decimal total(0);
    for (long row = 1; row <= rows; ++row) {
        // Text still being edited is taken over first, so that the amount read next is the one on
        // the screen.
        detail->accepttext();
        total += orZero(detail->getitemnumber(row, D::payment_amount));
        const rt::Decimal owing = id_unpaid_list_balance - total;
        if (owing == rt::Decimal(0)) {
            detail->setitem(row, D::amount_owing, rt::Decimal(0));
            detail->setitem(row, D::status, QStringLiteral("PAID"));
        } else {
            detail->setitem(row, D::amount_owing, owing);
            detail->setitem(row, D::status,
                            owing > rt::Decimal(0) ? QStringLiteral("PARTPD")
                                                   : QStringLiteral("OVERPD"));
        }
        detail->accepttext();
    }
    return total;
}

// Works out the amount due, then the running payments, and returns 0 when a save may go on and 1
// when it must stop. An empty panel and an unreadable amount also give 1. Only cb_update_clicked
// acts on the result; the calls that just refresh the panel ignore it.
int w_payments::wf_update_screen() {
    QString rule;
    sqlca.selectInto(QStringLiteral("SELECT subtract_deposit FROM reservations_tb "
                                    "WHERE reservation_number = ?"),
                     {il_reservation_number}, {&rule});
    // Rent 400, charges 50, room tax 40, charges tax 5 and a discount of 20 give 475 due. If the
    // reservation's rule is Yes and a deposit of 100 was received, 375 remains.
    rt::Decimal due = id_room_rent + id_guest_charges + id_room_tax + id_charges_tax - id_discount;
    if (rule == QLatin1String("Yes"))
        due -= id_deposit_received;
    id_unpaid_list_balance = orZero(due);

    rt::DataWindow* detail = dw_detail();
    rt::DataWindow* list = dw_list();
    // Called ahead of the early returns, so it also runs for a reservation without payments or
    // with an unreadable amount.
    showStoredBalance();
    // No running balance is worked out from an amount that cannot be read: the payments
    // show as stored.
    if (ib_unreadable)
        return 1;
    // With no row left there is nothing the refund flag could refer to, so it is dropped.
    if (detail->rowcount() < 1) {
        ib_refund = false;
        return 1;
    }

    // The pending refund is the row the entry appended.
    const long refundRow = detail->rowcount();
    rt::Decimal refund;
    if (ib_refund) {
        refund = orZero(detail->getitemnumber(refundRow, D::payment_amount));
        // A refund of zero ends this save: the flag is cleared, the highlight goes back to the top
        // panel and 1 is returned before any total is worked out.
        if (refund == rt::Decimal(0)) {
            detail->selectrow(0, false);
            f_highlight(*list, il_list_rownum, 0);
            ib_refund = false;
            return 1;
        }
        // A refund may be typed as a positive amount.
        if (refund > rt::Decimal(0))
            refund = -refund;
        // The sign is settled before the totals are added up. A typed 80 becomes -80 and lowers
        // the payment total; an amount already negative is kept.
        detail->setitem(refundRow, D::payment_amount, refund);
        detail->accepttext();
    }

    id_payment_total = wf_get_payment_total();
    const rt::Decimal balance = id_unpaid_list_balance - id_payment_total;
    // The last row's status reflects all payments together, so it serves as the reservation's
    // status when writePayments stores it.
    is_status = detail->getitemstring(detail->rowcount(), D::status);

    // The total already contains the negative refund, so adding its size back gives the payments
    // before it. With 200 paid and a refund of -250 the total is -50, and 250 > 200 is refused. A
    // refund of exactly 200 passes.
    if (ib_refund && -refund > id_payment_total + -refund) {
        rt::MessageBox(QStringLiteral("REFUND ERROR"),
                       QStringLiteral("Refunds exceed Payments. Update was not done."));
        f_highlight(*detail, refundRow, D::payment_amount);
        return 1;
    }
    // ib_message is set only while cb_update_clicked saves. At other times the figures are
    // refreshed without message boxes, and an overpaid reservation can still be displayed.
    if (!ib_message)
        return 0;

    const rt::Decimal overpayment = id_payment_total > id_unpaid_list_balance
                                        ? id_payment_total - id_unpaid_list_balance
                                        : rt::Decimal(0);
    const QString guest = f_invert_guestname(is_guest_name);
    const QString clause =
        rule == QLatin1String("Yes")
            ? QStringLiteral(" for Room Rental, plus any Charges, less any Deposits and "
                             "Discounts, cannot be accepted.")
            : QStringLiteral(" for Room Rental, plus any Charges, less any Discounts, cannot be "
                             "accepted.");
    // Payment in full is only reported: 0 lets the save continue.
    if (balance == rt::Decimal(0)) {
        rt::MessageBox(QStringLiteral("PAYMENT"),
                       QStringLiteral("This Reservation has been paid in full."));
        detail->selectrow(0, false);
        f_highlight(*list, il_list_rownum, 0);
        return 0;
    }
    // An overpayment stops the save. With 300 due and payments of 350 the balance is -50, the
    // message names 50.00, and the last row's amount is highlighted for correction.
    if (balance < rt::Decimal(0)) {
        const QString money = QStringLiteral("###,##0.00");
        rt::MessageBox(QStringLiteral("OVERPAYMENT"),
                       QStringLiteral("These Payments will overpay Reservation No. ") +
                           QString::number(il_reservation_number) + QStringLiteral("\nfor ") +
                           guest + QStringLiteral(" by ") + gs_currency_sign +
                           rt::string(overpayment, money) +
                           QStringLiteral("\n\nPayments totalling more than the outstanding "
                                          "amount of ") +
                           gs_currency_sign + rt::string(id_unpaid_list_balance, money) + clause);
        f_highlight(*detail, detail->rowcount(), D::payment_amount);
        return 1;
    }
    return 0;
}

// Checks every row, stored ones included, and stops at the first error with its message and the
// field highlighted. It returns 1 for an error or an empty panel and 0 when all rows pass. It must
// run before saveDetail, which masks the card numbers.
int w_payments::wf_check_credit_card() {
    rt::DataWindow* detail = dw_detail();
    const long rows = detail->rowcount();
    if (rows < 1)
        return 1;
    detail->accepttext();
    // The result is always 1, so a check can show its message, mark the field and leave the method
    // in one statement.
    auto fail = [detail](long row, int column, const QString& text) {
        rt::MessageBox(QStringLiteral("ERROR"), text + QStringLiteral("\nNo Update was done"));
        f_highlight(*detail, row, column);
        return 1;
    };
    const QString expiryError = QStringLiteral("Credit Card Expiry Date Error.");
    const QString monthError = QStringLiteral("Credit Card Expiry Date Month Error.");
    const QString yearError = QStringLiteral("Credit Card Expiry Date Year Error.");
    for (long row = 1; row <= rows; ++row) {
        const QString method = detail->getitemstring(row, D::payment_method);
        const QString number = detail->getitemstring(row, D::credit_card_number).trimmed();
        if (method.isEmpty())
            return fail(row, D::payment_method, QStringLiteral("Payment Method Error."));
        // A method is a card when credit_card_tb has a row with that name; adding a name there
        // brings the card checks below to that method.
        qint64 cards = 0;
        sqlca.selectInto(
            QStringLiteral("SELECT count(*) FROM credit_card_tb WHERE credit_card_name = ?"),
            {method}, {&cards});
        if (cards < 1) {
            // Cash, refunds and any method that is not a card carry no card data; a row
            // that already holds none (empty or null) is left as it was stored.
            for (const int column : {D::credit_card_number, D::credit_card_expiry_date})
                if (!detail->getitemstring(row, column).isEmpty())
                    detail->setitem(row, column, QStringLiteral(""));
            detail->accepttext();
            continue;
        }
        // The typed number is checked before it is masked for storing.
        // A masked number stands only for the card the stored payment already holds.
        const rt::ItemStatus state = detail->getitemstatus(row, 0);
        // A new row has no stored number, so it is compared with an empty one. For a row read from
        // the database the last argument asks for the value as it was read, not as it has been
        // edited since.
        const QString stored =
            state == rt::ItemStatus::New || state == rt::ItemStatus::NewModified
                ? QString()
                : detail->getitem(row, D::credit_card_number, rt::Buffer::Primary, true).toString();
        if (number.isEmpty() || !hasDigit(number) || !f_card_mask_allowed(number, stored))
            return fail(row, D::credit_card_number, QStringLiteral("Credit Card Number Error."));
        const QString expiry = detail->getitemstring(row, D::credit_card_expiry_date).trimmed();
        // Separators are refused too: 0527 passes, 05/27 does not.
        if (!digitsOnly(expiry))
            return fail(row, D::credit_card_expiry_date, expiryError);
        // The first two characters are the month, so 1327 gives the month error. A lone 5 passes
        // as a month but is refused below for its length.
        const QString month = expiry.left(2);
        if (!digitsOnly(month) || month.toInt() < 1 || month.toInt() > 12)
            return fail(row, D::credit_card_expiry_date, monthError);
        // Four digits are month and two-digit year, such as 0527; six are month and full year,
        // such as 052027. Other lengths, such as 05202, get the general expiry error.
        if (expiry.size() == 4) {
            if (digitsOnly(expiry.right(2)))
                continue;
            return fail(row, D::credit_card_expiry_date, yearError);
        }
        if (expiry.size() != 6)
            return fail(row, D::credit_card_expiry_date, expiryError);
        if (!digitsOnly(expiry.right(4)))
            return fail(row, D::credit_card_expiry_date, yearError);
    }
    return 0;
}

// Masks the changed rows, then writes the panel. It returns false on failure and leaves the
// rollback and the message to writePayments, whose unit it runs in. The update flags are kept set,
// so rows of a unit that is undone still count as unsaved.
bool w_payments::saveDetail() {
    rt::DataWindow* detail = dw_detail();
    detail->settransobject(sqlca);
    // Card numbers are kept as their last four digits only, expiries with the year whole,
    // in the rows the operator changed: a stored row in an older form stays as it is.
    for (long row = 1; row <= detail->rowcount(); ++row) {
        if (detail->getitemstatus(row, 0) == rt::ItemStatus::NotModified)
            continue;
        const QString number = detail->getitemstring(row, D::credit_card_number);
        // The field is set only when masking changes it, so a number already in masked form is not
        // written again.
        if (!number.isEmpty() && f_mask_card_number(number) != number)
            detail->setitem(row, D::credit_card_number, f_mask_card_number(number));
        const QString expiry = detail->getitemstring(row, D::credit_card_expiry_date);
        if (f_card_expiry(expiry) != expiry)
            detail->setitem(row, D::credit_card_expiry_date, f_card_expiry(expiry));
    }
    // Finds the first row that is not in the database yet; the loop ends as soon as added is no
    // longer 0.
    long added = 0;
    for (long row = 1; row <= detail->rowcount() && added == 0; ++row) {
        const rt::ItemStatus s = detail->getitemstatus(row, 0);
        if (s == rt::ItemStatus::New || s == rt::ItemStatus::NewModified)
            added = row;
    }
    // Without a new row no number is needed: changed rows are stored under the numbers they have.
    if (added == 0)
        return detail->update(true, false) == 1;
    // The new row goes under the next number still free: another terminal may have
    // stored one since the entry started.
    const qint64 number =
        f_insert_next_number(QStringLiteral("payments_tb"), QStringLiteral("payment_no"),
                             [detail, added](qint64 n) -> long {
                                 // The number offered here replaces the one appendEntry put in the
                                 // row when the entry began.
                                 detail->setitem(added, D::payment_no, n);
                                 if (detail->update(true, false) == 1)
                                     return 0;
                                 // An update can fail without a database error code; -1 keeps such
                                 // a failure from being taken for the 0 of success.
                                 return sqlca.SQLCode != 0 ? sqlca.SQLCode : -1;
                             },
                             {QStringLiteral("reservation_number")}, {il_reservation_number});
    if (number <= 0)
        return false;
    // The number actually stored may differ from the one taken at the start of the entry, so the
    // window's current number follows it.
    il_payment_no = number;
    return true;
}

// Returns 0 when everything is stored, 1 when nothing was, and 2 when the rows were read again
// after another terminal's change. On 2 cb_update_clicked keeps the entry for another try; on 1 it
// shows the stored payments again. The reading again waits until writePayments has returned and
// its unit has ended.
int w_payments::wf_update_tables() {
    const int result = writePayments();
    // A payment another terminal changed meanwhile: read again once the unit is over.
    if (result != 0 && f_reread_changed(*dw_detail()))
        return 2;
    return result;
}

// Expects id_payment_total and is_status as wf_update_screen has just left them, and stores them
// with the reservation after the payment rows.
int w_payments::writePayments() {
    // The payments, the reservation's totals and balance, and the payments' statuses are
    // one unit: all of it is stored or none.
    rt::Transaction::Unit unit(sqlca);
    if (unit.began() != 0)
        return sqlErrorRollback(kStatusUpdateError);
    if (!f_reservation_stored(il_reservation_number, QStringLiteral("UPDATE ERROR")))
        return 1;
    if (!saveDetail()) {
        // The payment's own failure: the database's words, or the runtime's.
        const QString reason = sqlca.SQLErrText;
        // The error text is copied before this because the rollback is itself a database operation
        // and may replace it.
        sqlca.rollback();
        // No message is shown for a row changed elsewhere; wf_update_tables deals with that case
        // through f_reread_changed.
        if (dw_detail()->changedmeanwhile())
            return 1;
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("Detail Update was not successful") +
                           (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
        return 1;
    }
    if (!f_figure_fits(QStringLiteral("Guest Payments"), id_payment_total,
                       f_entry_name(*dw_detail(), QStringLiteral("payment_amount")))) {
        sqlca.rollback();
        return 1;
    }
    if (sqlca.execute(QStringLiteral("UPDATE reservations_tb SET status = ?, guest_payments = ? "
                                     "WHERE reservation_number = ?"),
                      {is_status, id_payment_total, il_reservation_number}) != 0)
        return sqlErrorRollback(kStatusUpdateError);
    // Runs after the reservation's new payment total is written and inside the same unit, so it
    // works with that total and is undone together with it.
    if (f_recalculate_table() == 1)
        return 1;
    f_recalculate_payments_table(il_reservation_number);
    // A recalculation that failed has shown its message and undone the unit.
    if (!sqlca.writing())
        return 1;
    if (unit.commit() != 0)
        return sqlErrorRollback(kStatusUpdateError);
    // Only after the commit do the rows count as stored. Clearing the flags earlier would make a
    // later save pass over rows whose unit was undone.
    dw_detail()->resetupdate();
    return 0;
}

// Payment numbers are counted within a reservation, so the same number under another reservation
// is no clash. Returns 1, after a message, when the number is taken.
int w_payments::wf_payment_exists() {
    qint64 used = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM payments_tb "
                                    "WHERE reservation_number = ? AND payment_no = ?"),
                     {il_reservation_number, il_payment_no}, {&used});
    if (used < 1)
        return 0;
    rt::MessageBox(QStringLiteral("NEW PAYMENT NO"), QStringLiteral("Payment # ") +
                                                         QString::number(il_payment_no) +
                                                         QStringLiteral(" has already been used."));
    return 1;
}

bool w_payments::takeNextPaymentNumber() {
    // MAX over no rows is null, which a plain integer could not tell from a number. The first
    // payment therefore gets 1, and a highest number of 4 gives 5.
    rt::Value highest;
    sqlca.selectInto(
        QStringLiteral("SELECT MAX(payment_no) FROM payments_tb WHERE reservation_number = ?"),
        {il_reservation_number}, {&highest});
    il_payment_no = (highest.isNull() ? 0 : highest.toLong()) + 1;
    // Checked before the row is added, so that a refused number leaves no empty row.
    return wf_payment_exists() == 0;
}

// Adds the entry to the panel only; nothing reaches the database until Save. il_payment_no must
// already be set by takeNextPaymentNumber.
long w_payments::appendEntry(const QString& method, const rt::Decimal& amount,
                             const rt::Decimal& owing) {
    rt::DataWindow* detail = dw_detail();
    // The new row becomes current; it is no row the operator chose.
    const bool skipping = gb_skipevent;
    // Inserting moves the row focus. Without the flag dw_detail_rowfocuschanged would read
    // il_payment_no from the still empty row and lose the number set just below.
    gb_skipevent = true;
    const long row = detail->insertrow(0);
    // The earlier value is put back rather than false, so a caller that had already silenced the
    // events keeps them silenced.
    gb_skipevent = skipping;
    detail->setitem(row, D::reservation_number, il_reservation_number);
    detail->setitem(row, D::payment_no, il_payment_no);
    detail->setitem(row, D::payment_date, rt::today());
    detail->setitem(row, D::payment_method, method);
    detail->setitem(row, D::payment_amount, amount);
    detail->setitem(row, D::amount_owing, owing);
    // A starting value only: the next wf_get_payment_total replaces it with PAID, PARTPD or
    // OVERPD.
    detail->setitem(row, D::status, QStringLiteral("OWING"));
    detail->accepttext();
    return row;
}

// Proposes a cash payment of everything still unpaid, which the operator can change before saving.
// With 500 due and 200 paid, the new row starts at 300.
void w_payments::wf_enter_payment() {
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("ADD PAYMENT")))
        return;
    const QString guest = f_invert_guestname(is_guest_name);
    id_payment_total = wf_get_payment_total();
    const rt::Decimal unpaid = id_unpaid_list_balance - id_payment_total;
    // A refund flag left over from before would make wf_update_screen turn this payment negative.
    ib_refund = false;
    if (unpaid <= rt::Decimal(0)) {
        rt::MessageBox(QStringLiteral("ADD PAYMENT"),
                       QStringLiteral("Reservation ") + QString::number(il_reservation_number) +
                           QStringLiteral(" for ") + guest +
                           QStringLiteral("\n has been paid in full.") +
                           QStringLiteral("\n\nAdditional payments cannot be accepted."));
        dw_detail()->selectrow(0, false);
        gd_datawindow = dw_list();
        f_highlight(*dw_list(), il_list_rownum, 0);
        return;
    }
    if (!takeNextPaymentNumber())
        return;
    const long row = appendEntry(QStringLiteral("Cash"), unpaid, unpaid);
    setMessage(QStringLiteral("Please Update Detail Row before adding another Payment"));
    f_highlight(*dw_detail(), row, D::payment_method);
    setEntryButtons(false);
}

// Proposes giving back everything paid so far: payments of 350 start the refund at -350. The
// amount owing is then the whole balance again, as if nothing had been paid.
void w_payments::wf_enter_refund() {
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("ADD PAYMENT")))
        return;
    id_payment_total = wf_get_payment_total();
    if (!takeNextPaymentNumber())
        return;
    const long row = appendEntry(QStringLiteral("Refund"), id_payment_total * rt::Decimal(-1),
                                 id_unpaid_list_balance);
    setMessage(QStringLiteral("Please Update Detail Row before making another Entry"));
    f_highlight(*dw_detail(), row, D::payment_method);
    setEntryButtons(false);
    // Set only once the row exists, because wf_update_screen takes the last row for the refund.
    // Set earlier, a refused number would leave the flag pointing at a stored payment.
    ib_refund = true;
}
