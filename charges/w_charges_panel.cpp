// The top panel: choosing a reservation, the name search and the list size switch.
#include "charges/d_charges_list.h"
#include "charges/w_charges.h"
#include "functions/row_helpers.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"

namespace {

// Both heights are in units before scaling, so they go through scaled() both when the current
// height is compared and when the new one is set.
constexpr int kListHeight = 800;
constexpr int kLargeListHeight = 1612;

// Multiplies in decimal and rounds to a whole unit before narrowing to int: with a factor of 1.25,
// 800 becomes 1000 and 1612 becomes 2015.
int scaled(int units) {
    return int((rt::Decimal(units) * gd_resize_factor).round(0).toLongLong());
}

} // namespace

void w_charges::enableSearch(bool on) {
    control(QStringLiteral("cb_search"))->setEnabled(on);
}

void w_charges::highlightList() {
    gd_datawindow = dw_list();
    f_highlight(*dw_list(), il_list_rownum, 0);
}

// Copies a list row into the members that saving and deleting work from. Rows count from 1 and the
// row must exist: both callers return on an empty list and raise a row below 1 to 1.
void w_charges::readListRow(long row) {
    rt::DataWindow* list = dw_list();
    il_reservation_number =
        list->getitemnumber(row, ChargesList::reservation_number).truncate(0).toLongLong();
    is_guest_name = list->getitemstring(row, ChargesList::guest_name);
    id_guest_charges = list->getitemdecimal(row, ChargesList::guest_charges);
    if (id_guest_charges.isNull())
        id_guest_charges = rt::Decimal(0);
    // New charges carry the reservation's date, which the list does not show.
    QDate date;
    if (sqlca.selectInto(QStringLiteral("SELECT reservation_date FROM reservations_tb "
                                        "WHERE reservation_number = ?"),
                         {il_reservation_number}, {&date}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Select"));
        // After a failed read the date is invalid, so the new reservation never keeps the date of
        // the one chosen before.
        date = QDate();
    } else {
        sqlca.commit();
    }
    idt_reservation_date = date;
}

// max() over no charges still returns one row, holding null, so a reservation without charges
// gives 0; charges 1, 2 and 5 give 5.
void w_charges::readHighestChargeNo() {
    rt::Value highest;
    if (sqlca.selectInto(
            QStringLiteral("SELECT max(charge_no) FROM charges_tb WHERE reservation_number = ?"),
            {il_reservation_number}, {&highest}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Charges Table Select"));
        highest = rt::Value();
    } else {
        sqlca.commit();
    }
    il_charge_no = highest.isNull() ? 0 : highest.toDecimal().truncate(0).toLongLong();
}

// The row is read first because the retrieve and readHighestChargeNo() both use the
// il_reservation_number it sets. Nothing is asked here about unsaved charges, so callers must
// settle them before the retrieve replaces them.
void w_charges::chooseReservation(long row) {
    gd_datawindow = dw_list();
    enableSearch(true);
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_list_rownum = row < 1 ? 1 : row;
    readListRow(il_list_rownum);
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(il_reservation_number);
    dw_detail()->selectrow(0, false);
    f_highlight(*list, il_list_rownum, 0);
    readHighestChargeNo();
}

void w_charges::dw_list_clicked(long row) {
    refusedRow_ = 0;
    rt::DataWindow* list = dw_list();
    const long chosen = row < 1 ? 1 : row;
    // Choosing the same reservation again reads its charges again: unsaved ones are asked
    // about first, as for any other choice.
    if (list->rowcount() >= 1 && chosen == list->getrow() && !confirmLeavingCharges())
        return;
    if (list->rowcount() >= 1 && chosen != list->getrow()) {
        // The move comes first, so that unsaved charges are asked about once.
        list->setrow(chosen);
        // The row has not moved when dw_list_rowfocuschanging refused it; the current reservation
        // and its charges then stay as they are.
        if (list->getrow() != chosen) {
            // Remembered so that a second attempt to move to the same row is refused without
            // repeating the question.
            if (row >= 1)
                refusedRow_ = chosen;
            return;
        }
    }
    chooseReservation(row);
}

void w_charges::dw_list_rowfocuschanged() {
    chooseReservation(dw_list()->getrow());
}

// Returns 1 to refuse the move and 0 to allow it. The remembered refusal counts once: it is
// cleared on either path, so a later try asks again.
int w_charges::dw_list_rowfocuschanging(long newRow) {
    if (refusedRow_ != 0 && newRow == refusedRow_) {
        refusedRow_ = 0;
        return 1;
    }
    refusedRow_ = 0;
    return confirmLeavingCharges() ? 0 : 1;
}

void w_charges::cb_search_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    gd_datawindow = list;
    istr_searchname.datawindow = list;
    istr_searchname.namefield = QStringLiteral("guest_name");
    enableSearch(false);
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
    enableSearch(true);
    // The search may have moved the list to another row, so the row number and the members read
    // from it are taken afresh.
    il_list_rownum = list->getrow();
    if (il_list_rownum < 1)
        il_list_rownum = 1;
    readListRow(il_list_rownum);
}

void w_charges::dw_list_doubleclicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    rt::UnitRect r = rt::unitGeometry(list);
    QWidget* hint = control(QStringLiteral("st_toggle_display"));
    // The present height tells which size is showing, so no flag is kept. With a factor of 1, 800
    // is not above 800 and grows to 1612; 1612 is above it and shrinks to 800.
    const bool large = r.height > scaled(kListHeight);
    r.height = scaled(large ? kListHeight : kLargeListHeight);
    rt::setUnitGeometry(list, r);
    list->raise();
    // large describes the list before the switch, so these texts return when it shrinks and hide
    // when it grows.
    control(QStringLiteral("st_3"))->setVisible(large);
    control(QStringLiteral("st_message"))->setVisible(large);
    rt::setText(hint, large ? QStringLiteral("Double-Click a Top Panel Row for Larger List")
                            : QStringLiteral("Double-Click any Row for its Detail Display"));
    list->scrolltorow(list->getrow());
}
