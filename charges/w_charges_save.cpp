// Saving and deleting charges, and the question before unsaved charges would be lost.
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "charges/w_charges.h"
#include "functions/date_helpers.h"
#include "functions/next_number.h"
#include "functions/recalculation.h"
#include "functions/reservation_guard.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

#include <vector>

using D = ChargesDetail;

namespace {

bool isNewRow(const rt::DataWindow& dw, long row) {
    const rt::ItemStatus s = dw.getitemstatus(row, 0);
    return s == rt::ItemStatus::New || s == rt::ItemStatus::NewModified;
}

void recalculate() {
    if (f_recalculate_table() == 1)
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
}

} // namespace

bool w_charges::wf_unsaved_charges() const {
    const rt::DataWindow* detail = dw_detail();
    if (detail->modifiedcount() > 0 || detail->deletedcount() > 0)
        return true;
    for (long row = 1; row <= detail->rowcount(); ++row)
        if (isNewRow(*detail, row))
            return true;
    return false;
}

bool w_charges::confirmLeavingCharges() {
    if (!wf_unsaved_charges())
        return true;
    const int answer =
        rt::MessageBox(QStringLiteral("SAVE CHARGES"),
                       QStringLiteral("Charges have not been saved.\nSave them now?"), rt::Question,
                       rt::YesNoCancel);
    if (answer == 1)
        return wf_save();
    if (answer == 2) {
        // Dropped: the panel shows what is stored again.
        dw_detail()->settransobject(sqlca);
        dw_detail()->retrieve(il_reservation_number);
        readHighestChargeNo();
        return true;
    }
    return false;
}

void w_charges::showGuestCharges() {
    if (il_list_rownum < 1 || il_list_rownum > dw_list()->rowcount())
        return;
    dw_list()->setitem(il_list_rownum, ChargesList::guest_charges, id_guest_charges);
    dw_list()->accepttext();
}

void w_charges::showStoredGuestCharges() {
    rt::Decimal stored = rt::Decimal::null();
    if (sqlca.selectInto(QStringLiteral("SELECT guest_charges FROM reservations_tb WHERE "
                                        "reservation_number = ?"),
                         {il_reservation_number}, {{&stored, 2}}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Select"));
        return;
    }
    sqlca.commit();
    id_guest_charges = stored.isNull() ? rt::Decimal(0) : stored;
    showGuestCharges();
}

int w_charges::wf_validate_fields() {
    rt::DataWindow* detail = dw_detail();
    int error = 0;
    const long rows = detail->rowcount();
    for (il_detail_rownum = 1; il_detail_rownum <= rows; ++il_detail_rownum) {
        const QString service = detail->getitemstring(il_detail_rownum, D::service_type);
        const rt::Decimal amount = detail->getitemdecimal(il_detail_rownum, D::charge_amount);
        const QDate date = detail->getitemdate(il_detail_rownum, D::charge_date);
        if (service.isEmpty()) {
            error = 1;
            rt::MessageBox(QStringLiteral("ERROR"),
                           QStringLiteral("Missing Service Type detected."));
        }
        if (amount.isNull() || amount.isZero()) {
            error = 2;
            rt::MessageBox(QStringLiteral("ERROR"),
                           QStringLiteral("Missing Charge Amount detected."));
        }
        // A cleared date is no date at all: its year is outside every range.
        if (!f_validate_date(date.isValid() ? date : QDate(1, 1, 1))) {
            error = 3;
            break;
        }
        if (error > 0)
            break;
    }
    const int focus[] = {0, D::service_type, D::charge_amount, D::charge_date};
    if (error > 0) {
        f_highlight(*detail, il_detail_rownum, focus[error]);
        return 1;
    }
    return 0;
}

bool w_charges::wf_update_tables() {
    if (writeCharges())
        return true;
    // A charge another terminal changed meanwhile: read again once the unit is over.
    if (f_reread_changed(*dw_detail()))
        readHighestChargeNo();
    return false;
}

bool w_charges::totalsFit() {
    // Nothing is worked out from an amount that cannot be read.
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("UPDATE")))
        return false;
    // The reservation's totals and balance as the recalculation will work them out from
    // these charges: each must fit the database as each charge does.
    rt::Decimal balance, charges, tax;
    if (sqlca.selectInto(QStringLiteral("SELECT balance_due, guest_charges, charges_tax_amount "
                                        "FROM reservations_tb WHERE reservation_number = ?"),
                         {il_reservation_number}, {{&balance, 2}, {&charges, 2}, {&tax, 2}}) != 0)
        return true; // the Save's own statements say why they fail
    const auto orZero = [](const rt::Decimal& d) {
        return d.isNull() ? rt::Decimal(0) : d;
    };
    const QString entry = f_entry_name(*dw_detail(), QStringLiteral("charge_amount"));
    return f_figure_fits(QStringLiteral("Guest Charges"), id_guest_charges, entry) &&
           f_figure_fits(QStringLiteral("Charges Tax"), id_charge_tax_total, entry) &&
           f_figure_fits(QStringLiteral("Balance Due"),
                         orZero(balance) + id_guest_charges - orZero(charges) +
                             id_charge_tax_total - orZero(tax),
                         entry);
}

bool w_charges::writeCharges() {
    rt::DataWindow* detail = dw_detail();
    detail->settransobject(sqlca);
    // The charges, the reservation's totals and balance, and its payments' statuses are
    // one unit: all of it is stored or none.
    rt::Transaction::Unit unit(sqlca);
    if (unit.began() != 0) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Charges Table Insert"));
        return false;
    }
    if (!f_reservation_stored(il_reservation_number, QStringLiteral("UPDATE ERROR")))
        return false;
    if (!totalsFit()) {
        sqlca.rollback();
        return false;
    }
    // New charges take the next free number of their reservation: another terminal may
    // have taken the one shown.
    std::vector<long> inserted;
    bool written = true;
    for (long row = 1; row <= detail->rowcount() && written; ++row) {
        if (!isNewRow(*detail, row))
            continue;
        const qint64 number = f_insert_next_number(
            QStringLiteral("charges_tb"), QStringLiteral("charge_no"),
            [&](qint64 n) {
                return sqlca.execute(
                    QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                                   "service_type, charge_date, charge_amount, status, "
                                   "reservation_date, charge_tax_rate, charge_tax_amount) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {detail->getitem(row, D::reservation_number), n,
                     detail->getitem(row, D::service_type), detail->getitem(row, D::charge_date),
                     detail->getitem(row, D::charge_amount),
                     detail->getitem(row, D::charges_tb_status),
                     detail->getitem(row, D::charges_tb_reservation_date),
                     detail->getitem(row, D::charges_tb_charge_tax_rate),
                     detail->getitem(row, D::charges_tb_charge_tax_amount)});
            },
            {QStringLiteral("reservation_number")}, {detail->getitem(row, D::reservation_number)});
        if (number == 0) {
            rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Charges Table Insert"),
                           sqlca.SQLErrText, rt::Information);
            written = false;
            break;
        }
        detail->setitem(row, D::charge_no, number);
        detail->setitemstatus(row, 0, rt::Buffer::Primary, rt::ItemStatus::NotModified);
        inserted.push_back(row);
    }
    // The rows written before a failure are new again: nothing of them was kept.
    auto unsaved = [detail, &inserted] {
        for (long row : inserted)
            detail->setitemstatus(row, 0, rt::Buffer::Primary, rt::ItemStatus::NewModified);
        return false;
    };
    if (written && detail->update(true, false) == 1) {
        if (sqlca.execute(QStringLiteral("UPDATE reservations_tb SET guest_charges = ?, "
                                         "charges_tax_amount = ? WHERE reservation_number = ?"),
                          {id_guest_charges, id_charge_tax_total, il_reservation_number}) != 0) {
            sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Update"));
            return unsaved();
        }
        if (f_recalculate_table() == 1)
            return unsaved();
        f_recalculate_payments_table(il_reservation_number);
        // A recalculation that failed has shown its message and undone the unit.
        if (!sqlca.writing())
            return unsaved();
        if (unit.commit() != 0) {
            sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Charges Table Update"));
            return unsaved();
        }
        detail->resetupdate();
        return true;
    }
    sqlca.rollback();
    unsaved();
    // A charge changed meanwhile is told once the unit is over; any other failure has
    // been shown with its reason.
    if (detail->changedmeanwhile())
        return false;
    rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Detail Update was not successful"));
    detail->setcolumn(D::charge_date);
    detail->setFocus();
    return false;
}

bool w_charges::wf_save() {
    rt::DataWindow* detail = dw_detail();
    ib_update_flag = true;
    gd_datawindow = detail;
    const long rows = detail->rowcount();
    if (rows < 1) {
        rt::MessageBox(QStringLiteral("UPDATE"),
                       QStringLiteral("There are No Detail Rows to Update"));
        highlightList();
        ib_update_flag = false;
        return false;
    }
    // Nothing is posted on the screen that cannot be stored.
    if (f_save_refused_read_only()) {
        ib_update_flag = false;
        return false;
    }
    rt::Decimal charges(0);
    id_charge_tax_total = rt::Decimal(0);
    id_service_charge = rt::Decimal(0);
    if (detail->accepttext() < 0 || wf_validate_fields() == 1 ||
        f_amount_checksize(*detail, D::charge_amount) != 1) {
        ib_update_flag = false;
        return false;
    }
    for (il_detail_rownum = 1; il_detail_rownum <= rows; ++il_detail_rownum) {
        id_service_charge = detail->getitemdecimal(il_detail_rownum, D::charge_amount);
        if (id_service_charge.isNull())
            id_service_charge = rt::Decimal(0);
        charges += id_service_charge;
        id_charge_tax_rate =
            detail->getitemdecimal(il_detail_rownum, D::charges_tb_charge_tax_rate);
        id_charge_tax_amount =
            id_charge_tax_rate.isNull()
                ? rt::Decimal(0)
                : (id_service_charge * (id_charge_tax_rate / rt::Decimal(100))).round(2);
        detail->setitem(il_detail_rownum, D::charges_tb_charge_tax_amount, id_charge_tax_amount);
        id_charge_tax_total += id_charge_tax_amount;
        detail->setitem(il_detail_rownum, D::charges_tb_status, QStringLiteral("POSTED"));
    }
    detail->accepttext();
    const rt::Decimal stored = id_guest_charges;
    id_guest_charges = charges;
    const bool written = wf_update_tables();
    if (written)
        showGuestCharges();
    else
        id_guest_charges = stored;
    detail->selectrow(0, false);
    // A save refused with a message that asks for an entry again leaves the keyboard there.
    const QWidget* keyboard = focusWidget();
    if (written || !keyboard || (keyboard != detail && !detail->isAncestorOf(keyboard)))
        highlightList();
    ib_update_flag = false;
    enableSearch(true);
    // A stored save recalculated inside its own unit; a second pass would change nothing.
    if (!written) {
        recalculate();
        showStoredGuestCharges();
    }
    if (gb_reservation_call)
        wf_update_reservations_window();
    return written;
}

void w_charges::cb_update_clicked() {
    wf_save();
}

void w_charges::deleteUnsavedRow(long row) {
    rt::DataWindow* detail = dw_detail();
    if (rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Confirm: Delete this row?"),
                       rt::Question, rt::YesNo) == 1) {
        detail->deleterow(row);
        il_detail_rownum = row > detail->rowcount() ? detail->rowcount() : row;
    } else {
        il_detail_rownum = row;
    }
    if (il_detail_rownum >= 1)
        f_highlight(*detail, il_detail_rownum, D::service_type);
    enableSearch(true);
}

void w_charges::cb_delete_clicked() {
    if (!detailRowToDelete(il_list_rownum))
        return;
    rt::DataWindow* detail = dw_detail();
    long row = detail->getrow();
    if (row >= 1 && isNewRow(*detail, row)) {
        deleteUnsavedRow(row);
        return;
    }
    if (row >= 1 && wf_unsaved_charges()) {
        // Deleting writes the panel: the other charges are saved or dropped first.
        const rt::Value charge = detail->getitem(row, D::charge_no);
        if (!confirmLeavingCharges())
            return;
        row = detail->find(QStringLiteral("charge_no = %1").arg(charge.toString()), 1,
                           detail->rowcount());
        if (row < 1)
            return;
        gb_skipevent = true;
        detail->setrow(row);
        gb_skipevent = false;
        gd_datawindow = detail;
    }
    il_detail_rownum = row < 1 ? il_detail_rownum : row;
    id_service_charge = row >= 1 ? detail->getitemdecimal(row, D::charge_amount) : rt::Decimal(0);
    const rt::Decimal remaining = id_guest_charges.isNull() || id_service_charge.isNull()
                                      ? rt::Decimal::null()
                                      : id_guest_charges - id_service_charge;
    // The charge's removal, the reservation's totals and balance, and its payments'
    // statuses are one unit: all of it is stored or none.
    const auto totals = [this, &remaining] {
        // Nothing is worked out from an amount that cannot be read, the charge removed
        // aside.
        if (!f_amounts_readable(il_reservation_number, QStringLiteral("DELETE")))
            return false;
        if (sqlca.execute(QStringLiteral("UPDATE reservations_tb SET guest_charges = ? WHERE "
                                         "reservation_number = ?"),
                          {remaining, il_reservation_number}) != 0 ||
            f_recalculate_table() == 1)
            return false;
        f_recalculate_payments_table(il_reservation_number);
        // A recalculation that failed has shown its message and undone the unit.
        return sqlca.writing();
    };
    if (f_delete(*detail, totals) == 1) {
        showStoredGuestCharges();
        f_highlight(*detail, il_detail_rownum, D::service_type);
        enableSearch(true);
        return;
    }
    id_guest_charges = remaining;
    showGuestCharges();
    if (gb_reservation_call)
        wf_update_reservations_window();
    if (detail->rowcount() >= 1)
        f_highlight(*detail, il_detail_rownum, D::charge_date);
    enableSearch(true);
}
