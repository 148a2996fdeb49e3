// A new reservation: the Add button of the list page's bar prepares one unsaved detail row
// with the next number and the defaults of a new stay.
#include "functions/row_helpers.h"
#include "functions/setup_check.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/uo_bartab_1.h"
#include "reservations/w_reservations.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

using D = ReservationsDetail;

// Ceiling for the numbers handed out; it stays below the signed 32-bit maximum of 2147483647.
constexpr qint64 kLargestNumber = 2000000000;

} // namespace

// Takes one more than the largest number on file and looks for a gap only once that passes the
// ceiling. It only reads: the number is not reserved, so until a row with it is stored another
// call can return the same one. Callers must treat 0 as no number.
qint64 w_reservations::wf_next_reservation_number() {
    rt::Value largest;
    if (sqlca.selectInto(QStringLiteral("SELECT MAX(reservation_number) FROM reservations_tb"), {},
                         {&largest}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Number"));
        return 0;
    }
    // MAX over an empty table is null, so the first reservation gets 1; with 41 as the largest the
    // next is 42.
    const qint64 next = largest.isNull() ? 1 : largest.toLong() + 1;
    if (next <= kLargestNumber)
        return next;
    // Past the largest number the numbers start again: the lowest one that is free.
    if (sqlca.selectInto(
            QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM reservations_tb WHERE "
                           "reservation_number = 1) THEN 1 ELSE (SELECT MIN(r.reservation_number "
                           "+ 1) FROM reservations_tb r WHERE r.reservation_number >= 1 AND NOT "
                           "EXISTS (SELECT 1 FROM reservations_tb s WHERE s.reservation_number = "
                           "r.reservation_number + 1)) END"),
            {}, {&largest}) == -1) {
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Number"));
        return 0;
    }
    // With 1, 2 and 4 on file the query gives 3. Number 1 has its own test because the search
    // looks only just after existing numbers and would miss a gap before the first one.
    const qint64 free = largest.isNull() ? 1 : largest.toLong();
    // A result above the ceiling means that no number from 1 up to it is free; that also returns
    // 0, but without a message.
    return free <= kLargestNumber ? free : 0;
}

// Add mode begins only after the setup check, the question and the number have all succeeded, so
// the early returns come before ib_add is set. Each of them turns redraw on again first, or the
// window would stay frozen.
void w_reservations::pb_add_clicked() {
    setredraw(false);
    if (f_check_setup() == 1) {
        setredraw(true);
        return;
    }
    setVisible(true);

    // The guest details copied from the highlighted reservation, or none. The list bar
    // carries the agent and commission rate of the new row.
    QString guest, street, city, state, country, zipcode, phone, email, id, note;
    auto* bar = control<uo_bartab_1>(QStringLiteral("uo_buttons_1"));
    // The answers are 1 for Yes, 2 for No and 3 for Cancel. An empty list has nothing to copy, so
    // the question is skipped and the preset No gives a blank guest.
    int reply = 2;
    if (dw_1().rowcount() >= 1) {
        reply = rt::MessageBox(QStringLiteral("NEW RESERVATION"),
                               QStringLiteral("Duplicate the Existing Detail Entries\nfrom the "
                                              "Highlighted Reservation?"),
                               rt::Question, rt::YesNoCancel, 1);
        setredraw(false);
    }
    if (reply == 3) {
        setredraw(true);
        f_highlight(dw_1(), il_list_rownum, 0);
        return;
    }
    if (reply == 1) {
        // The members are copied only after this call, and into locals, so later steps can change
        // them without altering the new row.
        wf_list_screen();
        guest = is_guest_name;
        street = is_street;
        city = is_city;
        state = is_state;
        country = is_country;
        zipcode = is_zipcode;
        phone = is_phone;
        email = is_email;
        id = is_id;
        note = is_note;
        // The agent comes with the terms it has now, when it is still on file.
        if (bar)
            bar->uof_get_agent();
    } else if (bar) {
        // Without copying, the bar's agent and rate are cleared, as they would otherwise pass from
        // earlier work into the new row.
        bar->is_agent_name = QStringLiteral("");
        bar->id_commission_rate = rt::Decimal(0);
    }
    const QString agent =
        bar && !bar->is_agent_name.isNull() ? bar->is_agent_name : QStringLiteral("");
    const rt::Decimal commissionRate = bar ? bar->id_commission_rate : rt::Decimal(0);

    // A number that cannot be read prepares no row: the list stays as it was.
    const qint64 number = wf_next_reservation_number();
    if (number == 0) {
        setredraw(true);
        f_highlight(dw_1(), il_list_rownum, 0);
        return;
    }

    is_rate_type = is_occupancy = is_season = QStringLiteral("");
    id_room_rent = rt::Decimal(0);
    // Set before the page changes, so the calls below already run in add mode. pb_delete_clicked
    // reads it too, to choose its question and to skip the search by reservation number.
    ib_add = true;
    selectTabPage(2);
    wf_resize_tabpage(2);
    wf_set_controls();

    rt::DataWindow& dw = dw_2();
    // Emptying the buffer first makes the inserted row number 1, the row that the setitem calls
    // below address.
    dw.reset();
    dw.insertrow(0);
    dw.setFocus();
    dw.setcolumn(1);
    il_reservation_number = number;
    il_room_number = 0;

    const QDate today = rt::today();
    const QString empty = QStringLiteral("");
    const rt::Decimal zero(0);
    // The position in this array is the column number, so the order must follow the detail columns
    // exactly. Locals that were never filled are null strings and go in as empty text. The stay
    // defaults to one night: added on 10 June, it runs from 10 to 11 June.
    const rt::Value values[] = {il_reservation_number,
                                today,
                                qint64(0),
                                QStringLiteral("No"),
                                guest.isNull() ? empty : guest,
                                street.isNull() ? empty : street,
                                city.isNull() ? empty : city,
                                zipcode.isNull() ? empty : zipcode,
                                state.isNull() ? empty : state,
                                country.isNull() ? empty : country,
                                phone.isNull() ? empty : phone,
                                email.isNull() ? empty : email,
                                qint64(1),
                                today,
                                today.addDays(1),
                                zero,
                                id.isNull() ? empty : id,
                                zero,
                                zero,
                                zero,
                                zero,
                                zero,
                                zero,
                                empty,
                                empty,
                                zero,
                                zero,
                                agent,
                                commissionRate,
                                zero,
                                empty,
                                zero,
                                zero,
                                empty,
                                note.isNull() ? empty : note,
                                gt_checkin_time,
                                gt_checkout_time,
                                QStringLiteral("No")};
    int column = 0;
    for (const rt::Value& v : values)
        dw.setitem(1, ++column, v);
    // Stops the build when a value is added or dropped without its column. Two values swapped in
    // place still pass, so their order has to be checked by hand.
    static_assert(std::size(values) == D::subtract_deposit);
    dw.accepttext();
    dw.setFocus();
    setredraw(true);
}
