/*
 * Keeps the housekeeping table and the reservation window's list in step with saves, payments and
 * charges. The window is reached through gw_reservations, which may be null, and gb_checkout tells
 * whether a check-out is in progress. f_update_housekeeping and f_show_balance_due both remove a
 * reservation's own row through f_delete_own_housekeeping, which commits or rolls back by itself.
 */
#include "functions/housekeeping.h"

#include "functions/date_helpers.h"
#include "functions/reservationwindowaccess.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

void f_update_housekeeping() {
    ReservationWindowAccess* w = gw_reservations;
    if (!w)
        return;
    w->wf_detail_screen(QStringLiteral("Read"));
    const QString inverted = f_invert_guestname(w->is_guest_name);

    QString location;
    sqlca.selectInto(QStringLiteral("SELECT location FROM rooms_tb WHERE room_number = ?"),
                     {w->il_room_number}, {&location});
    // A failed lookup, an unknown room and a null location all end as an empty text, so a missing
    // location does not stop the room from being marked for cleaning.
    if (sqlca.SQLCode != 0 || location.isNull())
        location = QStringLiteral("");

    // The writes start afresh: a read left open would make them fail once another terminal
    // has written.
    if (sqlca.beginWrite() != 0) {
        // gb_checkout is left as it is here, so a check-out that could not start writing is still
        // pending at the next save.
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
        return;
    }
    // Outside a check-out only this reservation's row goes; a row left by another guest of the
    // same room stays. The helper finishes the transaction, hence the return without a commit.
    if (!gb_checkout) {
        f_delete_own_housekeeping(
            w->il_room_number, w->il_reservation_number,
            QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
        w->setCheckoutEnabled(true);
        return;
    }
    // The table keeps one row a room: the check-out replaces it.
    sqlca.execute(QStringLiteral("DELETE FROM housekeeping_tb WHERE room_number = ?"),
                  {w->il_room_number});
    w->setCheckoutEnabled(false);
    gb_checkout = false;
    // The insert is skipped after a failed delete, so the test below rolls back for a failure of
    // either statement.
    if (sqlca.SQLCode == 0)
        sqlca.execute(QStringLiteral("INSERT INTO housekeeping_tb (departure_date, check_out_time,"
                                     " room_number, location, guest_name, inverted_guest_name,"
                                     " reservation_number, room_status)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, 'To be cleaned')"),
                      {w->idt_departure_date, w->itm_check_out_time, w->il_room_number, location,
                       w->is_guest_name, inverted, w->il_reservation_number});
    // The room's row is replaced whole, or kept as it was.
    if (sqlca.SQLCode != 0)
        sqlErrorRollback(QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
    else
        f_commit(QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
}

long f_find_reservation_row(long il_reservation_number) {
    // Any other current window gets 0 without a message; for these two, a missing reservation
    // window leads to the same message as a number not found.
    if (gs_current_window != QLatin1String("w_payments") &&
        gs_current_window != QLatin1String("w_charges"))
        return 0;
    ReservationWindowAccess* w = gw_reservations;
    if (w) {
        const rt::DataStore& list = w->dw_1();
        const rt::Decimal wanted(il_reservation_number);
        const long rows = list.rowcount();
        for (long row = 1; row <= rows; ++row) {
            // Column 1 of the list has to hold the reservation number. A null there is passed over
            // before the comparison.
            const rt::Decimal number = list.getitemnumber(row, 1);
            if (!number.isNull() && number == wanted)
                return row;
        }
    }
    rt::MessageBox(QStringLiteral("SEARCH"),
                   QStringLiteral("No Rows found for this Reservation Number"));
    return 0;
}

void f_delete_own_housekeeping(const rt::Value& room, const rt::Value& reservation,
                               const QString& errorTitle) {
    // Where the database may only be read, the room's row stays as stored.
    if (sqlca.readOnly())
        return;
    // Commits on success, so a caller's open write transaction ends here too; nothing that must be
    // saved together with later statements should be pending.
    if (sqlca.execute(QStringLiteral("DELETE FROM housekeeping_tb WHERE room_number = ? AND "
                                     "reservation_number = ?"),
                      {room, reservation}) != 0)
        sqlErrorRollback(errorTitle);
    else
        f_commit(errorTitle);
}

void f_show_balance_due(long row, const rt::Decimal& balance, const rt::Value& room,
                        qint64 reservation, const QString& errorTitle) {
    ReservationWindowAccess* w = gw_reservations;
    if (!w)
        return;
    // A balance of 25.00 ends check-out mode, while 0.00, a credit or a null leaves the mode and
    // the housekeeping row alone.
    if (!balance.isNull() && balance > rt::Decimal(0)) {
        w->setCheckoutEnabled(true);
        gb_checkout = false;
        f_delete_own_housekeeping(room, reservation, errorTitle);
    }
    // The list gets the balance in every case, even after a failed delete, since the helper
    // returns no result.
    rt::DataWindow& list = w->dw_1();
    list.setitem(row, QStringLiteral("balance_due"), balance);
    list.accepttext();
}
