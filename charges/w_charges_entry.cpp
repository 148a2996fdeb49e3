// The lower panel: adding a charge, the current charge row and the service look-up.
#include "charges/d_charges_detail.h"
#include "charges/w_charges.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

using D = ChargesDetail;

// Appends a charge with neutral values and puts the operator on its service field; nothing is
// written to the database here. The text being edited is accepted first, so that the new row does
// not lose it.
void w_charges::cb_add_clicked() {
    rt::DataWindow* detail = dw_detail();
    detail->accepttext();
    if (wf_check_setup() == 1)
        return;
    if (dw_list()->rowcount() < 1) {
        rt::MessageBox(QStringLiteral("ADD SERVICE CHARGE"),
                       QStringLiteral("Found No Reservations to Charge"));
        return;
    }
    enableSearch(false);
    // Row 0 asks for a row at the end; the call returns the number it got.
    il_detail_rownum = detail->insertrow(0);
    // The counter moves on in memory only: from 4, this charge gets 5 and the next one 6, saved or
    // not.
    ++il_charge_no;
    detail->setitem(il_detail_rownum, D::reservation_number, il_reservation_number);
    detail->setitem(il_detail_rownum, D::reservations_tb_guest_name, is_guest_name);
    detail->setitem(il_detail_rownum, D::charge_no, il_charge_no);
    // An empty service leaves the amount and tax at 0 until dw_detail_itemchanged() fills them
    // from the chosen service.
    detail->setitem(il_detail_rownum, D::service_type, QStringLiteral(""));
    detail->setitem(il_detail_rownum, D::charge_date, rt::today());
    detail->setitem(il_detail_rownum, D::charge_amount, rt::Decimal(0));
    detail->setitem(il_detail_rownum, D::charges_tb_status, QStringLiteral(""));
    // The column is hidden, but it is written with the row, so it needs its value here.
    detail->setitem(il_detail_rownum, D::charges_tb_reservation_date, idt_reservation_date);
    detail->setitem(il_detail_rownum, D::charges_tb_charge_tax_rate, rt::Decimal(0));
    detail->setitem(il_detail_rownum, D::charges_tb_charge_tax_amount, rt::Decimal(0));
    detail->accepttext();
    f_highlight(*detail, il_detail_rownum, D::service_type);
}

void w_charges::dw_detail_clicked() {
    rt::DataWindow* detail = dw_detail();
    gd_datawindow = detail;
    if (detail->rowcount() < 1)
        return;
    // A click outside the rows gives no row number and falls back to the first row.
    il_detail_rownum = detail->getclickedrow();
    if (il_detail_rownum < 1)
        il_detail_rownum = 1;
    f_highlight(*detail, il_detail_rownum, D::charge_date);
}

void w_charges::dw_detail_rowfocuschanged() {
    rt::DataWindow* detail = dw_detail();
    gd_datawindow = detail;
    // The panel has already become the current grid; only the row number and highlight are skipped
    // while open() resizes or when there are no charges.
    if (gb_skipevent || detail->rowcount() < 1)
        return;
    il_detail_rownum = detail->getrow();
    if (il_detail_rownum < 1)
        il_detail_rownum = 1;
    f_highlight(*detail, il_detail_rownum, D::charge_date);
}

int w_charges::dw_detail_itemchanged(long row, const QString& column, const QString& data) {
    // Its result is not used. Every path below returns 0, so a failed look-up does not reject the
    // operator's choice.
    w_two_table_ancestor::dw_detail_itemchanged(row, column, data);
    rt::DataWindow* detail = dw_detail();
    // Only a new service brings its fee and tax; what the operator typed elsewhere stays.
    if (ib_update_flag || detail->definition().columnNumber(column) != D::service_type)
        return 0;
    if (row < 1 || row > detail->rowcount())
        return 0;
    // The chosen value reaches the row after this handler: the event's text is the service.
    is_service_type = data;
    rt::Decimal fee = rt::Decimal::null();
    rt::Decimal rate = rt::Decimal::null();
    const long code = sqlca.selectInto(
        QStringLiteral("SELECT service_fee, tax_percentage FROM service_tb WHERE service_type = ?"),
        {is_service_type}, {{&fee, 2}, {&rate, 2}});
    if (code == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Service Table Select"));
        return 0;
    }
    sqlca.commit();
    // Any other nonzero code means no fee was read: the row keeps its amounts.
    if (code != 0)
        return 0;
    id_service_charge = fee;
    id_charge_tax_rate = rate;
    // The rate is a percentage: a fee of 19.99 at 7.5 gives 19.99 * 0.075 = 1.49925, stored as
    // 1.50. If fee or rate is null, the tax is null too, not 0.
    id_charge_tax_amount = fee.isNull() || rate.isNull()
                               ? rt::Decimal::null()
                               : (fee * (rate / rt::Decimal(100))).round(2);
    // Uses the event's row, already checked against the row count, rather than il_detail_rownum.
    detail->setitem(row, D::charge_amount, id_service_charge);
    detail->setitem(row, D::charges_tb_charge_tax_rate, id_charge_tax_rate);
    detail->setitem(row, D::charges_tb_charge_tax_amount, id_charge_tax_amount);
    return 0;
}
