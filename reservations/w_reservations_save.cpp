// Select A Room and Save on the detail page's bar, and the save options they ask for.
#include "functions/date_helpers.h"
#include "functions/housekeeping.h"
#include "functions/recalculation.h"
#include "functions/room_availability.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/setup_check.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/uo_bartab_2.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/system.h"

#include <algorithm>

namespace {

using D = ReservationsDetail;

// The plain text of an amount's size, for messages.
QString plainAmount(const rt::Decimal& d) {
    return (d * rt::Decimal(-1)).toString();
}

} // namespace

void w_reservations::pb_select_clicked() {
    if (f_check_setup() == 1)
        return;
    rt::DataWindow& dw = dw_2();
    if (dw.rowcount() == 0)
        return;
    wf_accept_booking_dates();
    if (wf_validate_dates() == 1) {
        f_highlight(dw_1(), long(il_list_rownum), 0);
        return;
    }
    dw.accepttext();
    wf_detail_screen(QStringLiteral("Read"));
    istr_room_parms.reservation_number = il_reservation_number;
    istr_room_parms.room_number = il_room_number;
    istr_room_parms.arrival_date = idt_arrival_date;
    istr_room_parms.departure_date = idt_departure_date;
    istr_room_parms.check_in_time = itm_check_in_time;
    istr_room_parms.check_out_time = itm_check_out_time;
    istr_room_parms.rate_type = is_rate_type;
    istr_room_parms.occupancy = is_occupancy;
    istr_room_parms.season = is_season;
    istr_room_parms.room_rate = id_room_rate;
    istr_room_parms.add_flag = ib_add;

    // Without a room selection to open nothing changes.
    if (!rt::WindowRegistry::has(QStringLiteral("w_rooms_select")))
        return;
    const rt::Parm returned =
        rt::openWithParm(QStringLiteral("w_rooms_select"), rt::Parm::of(istr_room_parms), this);
    gs_current_window = QStringLiteral("w_reservations");
    // Closed without a value, the selection leaves the structure it was sent.
    if (const auto* p = returned.objectAs<gstr_room_parms>())
        istr_room_parms = *p;
    else if (const auto* m = rt::message.object<gstr_room_parms>())
        istr_room_parms = *m;
    if (istr_room_parms.room_number == 0)
        return;
    f_take_room_parms(*this, istr_room_parms);
    dw.accepttext();
    wf_detail_screen(QStringLiteral("Write"));
    if (auto* bar = control<uo_bartab_2>(QStringLiteral("uo_buttons_2")))
        bar->uof_get_agent_commissions();
    wf_calculate_detail();
}

int w_reservations::wf_save_reservation() {
    ib_save = true;
    const rt::Parm returned =
        rt::openWithParm(QStringLiteral("w_save_reservation"), rt::Parm::of(istr_save_specs), this);
    if (!ib_save)
        return 1;
    if (const auto* p = returned.objectAs<gstr_save_specs>())
        istr_save_specs = *p;
    else if (const auto* m = rt::message.object<gstr_save_specs>())
        istr_save_specs = *m;
    wf_detail_screen(QStringLiteral("Write"));
    return 0;
}

int w_reservations::writeDetail() {
    // Another terminal's write may get in the way of this one (a conflict): the whole
    // unit runs again, and then sees what that terminal committed.
    constexpr int attempts = 3;
    for (int attempt = 1;; ++attempt) {
        const SaveOutcome outcome = writeDetailOnce(attempt < attempts);
        if (outcome == SaveOutcome::Changed) {
            // Another terminal saved this reservation since it was read: it is read again
            // with the operator's typing kept and its figures worked out again from what
            // is stored, for them to check and save again. One deleted there leaves the
            // detail page for the list, read again.
            f_reread_changed(dw_2());
            if (dw_2().rowcount() == 0)
                backToListReadAgain();
            else
                wf_calculate_detail();
            return 1;
        }
        if (outcome != SaveOutcome::Retry)
            return outcome == SaveOutcome::Saved ? 0 : 1;
    }
}

void w_reservations::backToListReadAgain() {
    rebuildList();
    rt::DataWindow& list = dw_1();
    ii_last_tabpage = 2;
    selectTabPage(1);
    wf_resize_tabpage(1);
    gb_checkout = false;
    wf_set_controls();
    ib_add = false;
    il_list_rownum = std::min<qint64>(il_list_rownum, list.rowcount());
    if (il_list_rownum < 1 && list.rowcount() > 0)
        il_list_rownum = 1;
    f_highlight(list, long(il_list_rownum), 0);
    if (list.rowcount() > 0)
        wf_list_screen();
}

w_reservations::SaveOutcome w_reservations::writeDetailOnce(bool mayRetry) {
    rt::DataWindow& dw = dw_2();
    const QString title = QStringLiteral("WARNING! - SQL ERROR on Reservations Table Update");
    auto conflict = [mayRetry] {
        return mayRetry && sqlca.SQLFailure == rt::SqlDialect::Failure::Conflict;
    };
    // The room check, the row and everything stored with it are one unit: the saves of
    // all terminals run one after another, and none is kept in part.
    rt::Transaction::Unit unit(sqlca, QStringLiteral("rooms_tb"));
    if (unit.began() != 0) {
        if (conflict())
            return SaveOutcome::Retry;
        sqlErrorRollback(title);
        return SaveOutcome::Failed;
    }
    if (ib_add) {
        // Another terminal may have saved a reservation under this number since Add: the
        // room check below must not take that one for this.
        qint64 taken = 0;
        if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM reservations_tb WHERE "
                                            "reservation_number = ?"),
                             {il_reservation_number}, {&taken}) != 0) {
            if (conflict())
                return SaveOutcome::Retry;
            sqlErrorRollback(title);
            return SaveOutcome::Failed;
        }
        if (taken > 0) {
            const qint64 number = wf_next_reservation_number();
            if (number == 0)
                return SaveOutcome::Failed;
            il_reservation_number = number;
            dw.setitem(1, D::reservation_number, number);
        }
    }
    if (!gb_checkout) {
        const qint64 holder =
            f_room_held_by(il_room_number, idt_arrival_date, itm_check_in_time, idt_departure_date,
                           itm_check_out_time, il_reservation_number, sqlca);
        if (holder == -1) {
            if (conflict())
                return SaveOutcome::Retry;
            sqlErrorRollback(title);
            return SaveOutcome::Failed;
        }
        if (holder > 0) {
            sqlca.rollback();
            rt::MessageBox(QStringLiteral("ROOM ERROR"),
                           QStringLiteral("Room %1 is booked by Reservation %2 for part of this "
                                          "stay.\nNo Update was done")
                               .arg(il_room_number)
                               .arg(holder));
            return SaveOutcome::Failed;
        }
    }
    // Nor is a balance worked out from an amount of the reservation that cannot be read.
    if (!f_amounts_readable(il_reservation_number, QStringLiteral("UPDATE"))) {
        sqlca.rollback();
        return SaveOutcome::Failed;
    }
    auto notWritten = [&dw] {
        sqlca.rollback();
        if (dw.changedmeanwhile())
            return SaveOutcome::Changed;
        // The detail's own refusal has said why, and that nothing has been saved.
        if (!dw.toldrefusal())
            rt::MessageBox(QStringLiteral("UPDATE"), QStringLiteral("Update was not successful"));
        dw.setcolumn(D::reservation_date);
        dw.setFocus();
        return SaveOutcome::Failed;
    };
    dw.settransobject(sqlca);
    // The row keeps its status until the commit: a save that fails later can be repeated.
    if (dw.update(true, false) != 1)
        return notWritten();

    if (f_recalculate_table() == 1)
        return SaveOutcome::Failed;
    if (id_tax_amount > rt::Decimal(0))
        sqlca.execute(QStringLiteral("UPDATE reservations_tb SET company_taxname = (SELECT "
                                     "taxname FROM company_tb), company_taxnumber = (SELECT "
                                     "taxnumber FROM company_tb) WHERE reservation_number = ?"),
                      {il_reservation_number});
    else
        sqlca.execute(QStringLiteral("UPDATE reservations_tb SET company_taxname = NULL, "
                                     "company_taxnumber = NULL WHERE reservation_number = ?"),
                      {il_reservation_number});
    // The inverted name follows the name stored: where another terminal's name stands,
    // its save wrote the inverted name that goes with it.
    if (sqlca.SQLCode == 0)
        sqlca.execute(QStringLiteral("UPDATE reservations_tb SET inverted_guest_name = ? WHERE "
                                     "reservation_number = ? AND guest_name = ?"),
                      {f_invert_guestname(is_guest_name), il_reservation_number, is_guest_name});
    if (sqlca.SQLCode != 0) {
        if (conflict())
            return SaveOutcome::Retry;
        sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Reservations Table TaxName Update"));
        return SaveOutcome::Failed;
    }
    // The payments' amounts owing follow the rent just written.
    f_recalculate_payments_table(il_reservation_number);
    // A function above that failed has shown its message and undone the unit.
    if (!sqlca.writing())
        return SaveOutcome::Failed;
    if (unit.commit() != 0) {
        if (conflict())
            return SaveOutcome::Retry;
        sqlErrorRollback(title);
        return SaveOutcome::Failed;
    }
    dw.resetupdate();
    return SaveOutcome::Saved;
}

void w_reservations::pb_update_clicked() {
    rt::DataWindow& dw = dw_2();
    if (dw.rowcount() < 1 || f_save_refused_read_only())
        return;
    setredraw(false);
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    auto end = [this, before] {
        rt::setPointer(before);
        setredraw(true);
    };
    dw.accepttext();
    wf_accept_booking_dates();
    if (wf_validate_room() == 1 || wf_validate_name() == 1)
        return end();
    wf_detail_screen(QStringLiteral("Read"));
    if (wf_save_reservation() == 1) {
        end();
        dw.setFocus();
        return;
    }
    if (wf_calculate_detail() == 1)
        return end();
    if (!gb_checkout && id_balance_due < rt::Decimal(0))
        rt::MessageBox(QStringLiteral("WARNING"),
                       QStringLiteral("Payments exceed Balance Due by ") + gs_currency_sign +
                           plainAmount(id_balance_due) +
                           QStringLiteral("\nThis amount should be Refunded"));
    dw.accepttext();
    if (writeDetail() == 1)
        return end();

    setredraw(false);
    wf_enter_new_agent();
    // A check-out whose payment is not written stays on the detail page, still a check-out.
    if (gb_checkout && wf_checkout() == 1)
        return end();
    f_update_housekeeping();
    f_recalculate_payments_table(il_reservation_number);

    rt::DataWindow& list = dw_1();
    gb_skipevent = true;
    list.reset();
    list.settransobject(sqlca);
    list.retrieve();
    gb_skipevent = false;

    selectTabPage(1);
    ii_last_tabpage = 2;
    wf_set_controls();
    wf_resize_tabpage(1);
    ib_add = false;

    long row = 0;
    const rt::Decimal wanted(il_reservation_number);
    for (long r = 1, n = list.rowcount(); r <= n && row == 0; ++r)
        if (list.getitemnumber(r, 1) == wanted)
            row = r;
    il_list_rownum = row;
    // A filter may hide the saved reservation: the highlighted first row is then the one
    // in hand.
    if (row == 0 && list.rowcount() > 0) {
        il_list_rownum = 1;
        wf_list_screen();
    }
    f_highlight(list, long(il_list_rownum), 1);
    end();
}
