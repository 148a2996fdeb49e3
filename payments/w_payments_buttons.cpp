// The buttons of the payments window and the events of its lower panel.
#include "ancestor/help_program.h"
#include "functions/recalculation.h"
#include "functions/reservation_guard.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "payments/d_payments_detail.h"
#include "payments/w_payments.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

using D = PaymentsDetail;

const QString kPrompt = QStringLiteral("Highlight a Reservation in the Top Panel and click Add");

} // namespace

void w_payments::resetEntry() {
    setMessage(kPrompt);
    dw_detail()->selectrow(0, false);
    gd_datawindow = dw_list();
    f_highlight(*dw_list(), il_list_rownum, 0);
    setEntryButtons(true);
}

void w_payments::showStoredAgain() {
    // What the database holds is shown again; the unsaved entry is gone.
    retrievePayments();
    ib_message = false;
    ib_refund = false;
    ib_add = false;
    wf_update_screen();
    showStoredSummary();
    resetEntry();
}

void w_payments::cb_update_clicked() {
    rt::DataWindow* detail = dw_detail();
    if (detail->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("There are No Detail Rows to Update"));
        ib_add = false;
        gd_datawindow = dw_list();
        f_highlight(*dw_list(), il_list_rownum, 0);
        return;
    }
    // Nor is a payment that cannot be stored counted towards the balance first.
    if (f_save_refused_read_only()) {
        showStoredAgain();
        return;
    }
    // Nothing typed matters for a reservation deleted at another terminal meanwhile.
    if (!f_reservation_stored(il_reservation_number, QStringLiteral("UPDATE ERROR")))
        return;
    // Nor can its totals be worked out while it holds an amount that cannot be read.
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("UPDATE")))
        return;
    // A typed date or amount that is not one has been refused with its message.
    if (detail->accepttext() != 1)
        return;
    if (wf_check_credit_card() == 1)
        return;
    // Another terminal may have changed these payments since they were read: the totals
    // and messages count what is stored now, with this desk's changes on top; a change
    // both made to one value is refused before anything is written.
    detail->settransobject(sqlca);
    const int told = f_reread_keeping(*detail, false);
    if (told < 0) {
        // The panel's own database errors are left to Save: the reason is told here.
        const QString reason = sqlca.SQLErrText;
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("Detail Update was not successful\n\n") + reason);
        return;
    }
    showStoredSummary();
    if (told > 0) {
        wf_update_screen();
        return;
    }
    ib_message = true;
    if (wf_update_screen() == 1) {
        ib_message = false;
        return;
    }
    ib_message = false;
    const int failed = wf_update_tables();
    if (failed == 2) {
        // Read again with the entry kept: the totals follow what is stored now.
        wf_update_screen();
        showStoredSummary();
        return;
    }
    if (failed == 1) {
        showStoredAgain();
        return;
    }
    resetEntry();
    showStoredBalance();
    wf_deposit_position();
    ib_refund = false;
    gb_skipevent = false;
    if (gb_reservation_call)
        wf_update_reservations_window();
    ib_add = false;
    if (gb_reservation_call && id_unpaid_list_balance - id_payment_total == rt::Decimal(0))
        rt::close(this);
}

bool w_payments::storeAfterDelete() {
    // The stored payments as the database now holds them, with their running amount owing
    // and status, and the reservation's status and payment total. An entry not yet saved
    // counts for nothing here: Save checks and stores it. Nothing is worked out from an
    // amount that cannot be read.
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("DELETE")))
        return false;
    struct Payment {
        qint64 number;
        rt::Decimal amount;
    };
    std::vector<Payment> payments;
    const QString entry = f_entry_name(*dw_detail(), QStringLiteral("payment_amount"));
    const bool read =
        sqlca.selectRows(QStringLiteral("SELECT payment_no, payment_amount FROM "
                                        "payments_tb WHERE reservation_number = ? "
                                        "ORDER BY payment_no"),
                         {il_reservation_number}, [&payments](std::vector<rt::Value>& v) {
                             payments.push_back({v[0].toLong(), v[1].toDecimal()});
                         }) != -1;
    if (!read)
        return false;
    rt::Decimal total(0);
    QString status = QStringLiteral("");
    for (const Payment& p : payments) {
        total += p.amount.isNull() ? rt::Decimal(0) : p.amount;
        const rt::Decimal owing = id_unpaid_list_balance - total;
        if (!f_figure_fits(QStringLiteral("Amount Owing"), owing, entry))
            return false;
        status = owing == rt::Decimal(0)  ? QStringLiteral("PAID")
                 : owing > rt::Decimal(0) ? QStringLiteral("PARTPD")
                                          : QStringLiteral("OVERPD");
        if (sqlca.execute(QStringLiteral("UPDATE payments_tb SET amount_owing = ?, status = ? "
                                         "WHERE reservation_number = ? AND payment_no = ?"),
                          {owing, status, il_reservation_number, p.number}) != 0)
            return false;
    }
    if (!f_figure_fits(QStringLiteral("Guest Payments"), total, entry))
        return false;
    storedTotal_ = total;
    return sqlca.execute(QStringLiteral("UPDATE reservations_tb SET status = ?, guest_payments = ? "
                                        "WHERE reservation_number = ?"),
                         {status, total, il_reservation_number}) == 0;
}

void w_payments::cb_delete_clicked() {
    if (!detailRowToDelete(il_list_rownum))
        return;
    rt::DataWindow* detail = dw_detail();
    // The removal, the payments' statuses, the reservation's payment total and its
    // balance are one unit.
    if (f_delete(*detail, [this] { return storeAfterDelete() && f_recalculate_table() == 0; }) == 1)
        return;
    // A removal is stored only when every amount left can be read.
    ib_unreadable = false;
    if (detail->rowcount() > 0) {
        ib_message = false;
    } else {
        detail->selectrow(0, false);
        gd_datawindow = dw_list();
        f_highlight(*dw_list(), il_list_rownum, 0);
        is_status = QStringLiteral("");
    }
    wf_update_screen();
    setMessage(kPrompt);
    setEntryButtons(true);
    ib_refund = false;
    ib_add = false;
    if (gb_reservation_call) {
        // The reservation window shows what is stored, not an entry still waiting.
        const rt::Decimal shown = id_payment_total;
        id_payment_total = storedTotal_;
        wf_update_reservations_window();
        id_payment_total = shown;
    }
}

void w_payments::cb_add_clicked() {
    if (dw_list()->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("ADD PAYMENT"),
                       QStringLiteral("Found No Reservations to Pay"));
        return;
    }
    gd_datawindow = dw_detail();
    const rt::Parm answer = rt::openWithParm(QStringLiteral("w_payment_refund"));
    const QString ls_payment_select = answer.kind == rt::Parm::String ? answer.string : QString();
    if (ls_payment_select.isEmpty()) {
        gd_datawindow = dw_list();
        f_highlight(*dw_list(), il_list_rownum, 0);
        return;
    }
    if (ls_payment_select == QLatin1String("Payment"))
        wf_enter_payment();
    else if (ls_payment_select == QLatin1String("Refund"))
        wf_enter_refund();
    ib_add = true;
}

void w_payments::cb_close_clicked() {
    rt::close(this);
}

void w_payments::cb_help_clicked() {
    f_run_help();
    dw_list()->setFocus();
}

void w_payments::dw_detail_clicked() {
    rt::DataWindow* detail = dw_detail();
    gd_datawindow = detail;
    if (detail->rowcount() < 1)
        return;
    const long row = detail->getclickedrow();
    if (row < 1)
        return;
    ii_column = detail->getcolumn();
    il_payment_no = whole(detail->getitemnumber(row, D::payment_no));
    f_highlight(*detail, row, ii_column);
}

void w_payments::dw_detail_rowfocuschanged() {
    rt::DataWindow* detail = dw_detail();
    gd_datawindow = detail;
    if (gb_skipevent)
        return;
    if (detail->rowcount() < 1)
        return;
    const long row = detail->getrow();
    if (row < 1)
        return;
    ii_column = detail->getcolumn();
    il_payment_no = whole(detail->getitemnumber(row, D::payment_no));
    f_highlight(*detail, row, ii_column);
}
