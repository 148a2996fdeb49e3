// The buttons of the payments window and the events of its lower panel.
#include "ancestor/help_program.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "main/globals.h"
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
    // A typed date or amount that is not one has been refused with its message.
    if (detail->accepttext() != 1)
        return;
    if (wf_check_credit_card() == 1)
        return;
    ib_message = true;
    if (wf_update_screen() == 1) {
        ib_message = false;
        return;
    }
    ib_message = false;
    if (wf_update_tables() == 1) {
        // What the database holds is shown again; the unsaved entry is gone.
        retrievePayments();
        ib_message = false;
        ib_refund = false;
        ib_add = false;
        wf_update_screen();
        if (retrieveSummary())
            wf_deposit_position();
        resetEntry();
        return;
    }
    resetEntry();
    wf_deposit_position();
    ib_refund = false;
    gb_skipevent = false;
    if (gb_reservation_call)
        wf_update_reservations_window();
    ib_add = false;
    if (gb_reservation_call && id_unpaid_list_balance - id_payment_total == rt::Decimal(0))
        rt::close(this);
}

void w_payments::storeAfterDelete() {
    // The remaining payments' running balance and statuses, and the reservation's
    // status and total, as the lower panel now shows them.
    if (dw_detail()->rowcount() < 1) {
        id_payment_total = rt::Decimal(0);
        is_status = QStringLiteral("");
    }
    wf_update_tables();
}

void w_payments::cb_delete_clicked() {
    rt::DataWindow* detail = dw_detail();
    if (gd_datawindow == dw_list()) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("The Focus is now on the Top Panel. \nClick a Lower Panel "
                                      "Row to Delete"));
        f_highlight(*dw_list(), il_list_rownum, 0);
        return;
    }
    if (detail->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       QStringLiteral("There are No Detail Rows to Delete"));
        gd_datawindow = dw_list();
        f_highlight(*dw_list(), il_list_rownum, 0);
        return;
    }
    detail->accepttext();
    if (f_delete(*detail) == 1)
        return;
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
    storeAfterDelete();
    if (gb_reservation_call)
        wf_update_reservations_window();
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
