/*
 * Works out which rooms are free for a stay, marks them in the database, and answers who holds a
 * single room. Both marking functions run through markRooms, which books every room, commits, and
 * then frees those that no stored reservation holds. It shares the condition built by heldDuring
 * with f_room_held_by, so marks and single checks follow one rule, while f_check_room_reserved
 * compares days alone. Values are bound by position, so the order in which args is filled must
 * match the question marks in the SQL.
 */
#include "functions/room_availability.h"

#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

#include <optional>

namespace {

// The rule by which a stored reservation holds its room at some moment of the stay from
// A to D: the condition on a reservations_tb row, its values appended to `args`.
QString heldDuring(const rt::SqlDialect& sql, const QDateTime& A, const QDateTime& D,
                   std::vector<rt::Value>& args) {
    // A stored stay without a time of day blocks the whole of its arrival and
    // departure days.
    const QString a = sql.dateTimeOf(QStringLiteral("arrival_date"),
                                     QStringLiteral("check_in_time"), QTime(0, 0, 0));
    // With the two defaults, a stay stored as 3 to 5 May without times runs from 3 May 00:00:00 to
    // 5 May 23:59:59.
    const QString d = sql.dateTimeOf(QStringLiteral("departure_date"),
                                     QStringLiteral("check_out_time"), QTime(23, 59, 59));
    // A missing moment still leaves the tests that do without it (A alone in test 3, D
    // alone in test 4), so the days come from whichever moments there are.
    const QDateTime later = !A.isValid() ? D : !D.isValid() ? A : std::max(A, D);
    const QDateTime earlier = !A.isValid() ? D : !D.isValid() ? A : std::min(A, D);
    // With neither moment valid both days are null, and since a comparison with null is not true,
    // no reservation matches.
    const rt::Value lastDay = later.isValid() ? rt::Value(later.date()) : rt::Value();
    const rt::Value firstDay = earlier.isValid() ? rt::Value(earlier.date()) : rt::Value();
    // lastDay serves the two <= tests and firstDay the two >= tests.
    for (const rt::Value& v : {lastDay, lastDay, firstDay, firstDay})
        args.push_back(v);
    // One pair for each of the five moment tests, in their order: same stay, inside the stored
    // stay, A within it, D within it, and around it. The bounds are inclusive. Against a stored
    // stay ending 5 May 11:00, a new one from 5 May 11:00 to 7 May meets test 3 and is held; from
    // 11:01 it meets none.
    for (const QDateTime& v : {A, D, A, D, A, A, D, D, A, D})
        args.emplace_back(v);
    // The day test in front only skips rows that no moment test could match.
    return QStringLiteral(
               "(arrival_date <= ? OR departure_date <= ?)"
               " AND (arrival_date >= ? OR departure_date >= ?)"
               " AND ((? = %1 AND ? = %2) OR (? >= %1 AND ? <= %2) OR (? >= %1 AND ? <= %2)"
               " OR (? >= %1 AND ? <= %2) OR (? <= %1 AND ? >= %2))")
        .arg(a, d);
}

// Rewrites the room marks in two separately committed units. Booked comes first, so if the second
// unit fails the rooms stay marked as taken instead of being offered by mistake. A reservation
// given in chosenFor does not count as holding its own room.
int markRooms(const QDate& arrivalDate, const QTime& arrivalTime, const QDate& departureDate,
              const QTime& departureTime, std::optional<qint64> chosenFor, rt::Transaction& trans) {
    // rooms_tb.status is shared by every terminal; the free-room lists read this
    // connection's own marks, written alongside it, and alone where the database may only
    // be read.
    const bool shared = !trans.readOnly();
    if (shared)
        trans.execute(QStringLiteral("UPDATE rooms_tb SET status = 'Booked'"));
    // When the shared table is skipped nothing has run yet, so SQLCode would still tell of some
    // earlier statement and is not asked.
    if (!shared || trans.SQLCode == 0)
        trans.execute(QStringLiteral("DELETE FROM room_marks_tb"));
    // SQLCode keeps the outcome of the last statement run, so a failure skips the steps after it
    // and reaches the one test below.
    if (trans.SQLCode == 0)
        trans.execute(QStringLiteral("INSERT INTO room_marks_tb (room_number, status) "
                                     "SELECT room_number, 'Booked' FROM rooms_tb "
                                     "WHERE room_number IS NOT NULL"));
    if (trans.SQLCode != 0)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Rooms Table Booked Status Update"), trans);
    if (f_commit(QStringLiteral("WARNING! - SQL ERROR on Rooms Table Booked Status Update"),
                 trans) != 0)
        return 1;

    std::vector<rt::Value> args;
    // Its question mark stands ahead of the held condition in the statement, so its value must go
    // in before heldDuring appends its own.
    if (chosenFor)
        args.emplace_back(*chosenFor);
    const QString held = heldDuring(trans.dialect(), rt::datetime(arrivalDate, arrivalTime),
                                    rt::datetime(departureDate, departureTime), args);
    // Reservations without a room are left out of the inner list because NOT IN is never true
    // against a list containing a null: a single one would keep every room Booked.
    const QString statement =
        QStringLiteral("UPDATE %4 SET status = 'Free' WHERE room_number NOT IN ("
                       " SELECT room_number FROM reservations_tb"
                       " WHERE room_number IS NOT NULL%1 AND %2)")
            .arg(chosenFor ? QStringLiteral(" AND reservation_number <> ?") : QString(), held);

    for (const char* table : {"rooms_tb", "room_marks_tb"}) {
        if (!shared && qstrcmp(table, "rooms_tb") == 0)
            continue;
        // arg filled only %1 and %2, so %4 is still in the text. It is replaced in a copy, which
        // leaves the placeholder there for the second table; the bound values are the same for
        // both.
        trans.execute(QString(statement).replace(QLatin1String("%4"), QLatin1String(table)), args);
        if (trans.SQLCode != 0)
            break;
    }
    // Catches a failure on either table. Both updates belong to one unit, so the shared status and
    // this connection's marks are rolled back together.
    if (trans.SQLCode != 0)
        return sqlErrorRollback(
            QStringLiteral("WARNING! - SQL ERROR on Rooms Table Free Status Update"), trans);
    return f_commit(QStringLiteral("WARNING! - SQL ERROR on Rooms Table Free Status Update"),
                    trans);
}

} // namespace

// For a stay that is already stored: its own row is passed over, so the room it has now comes out
// Free unless another reservation holds it.
int f_mark_room_status(const QDate& ldt_arrival_date, const QTime& ltm_arrival_time,
                       const QDate& ldt_departure_date, const QTime& ltm_departure_time,
                       qint64 ll_reservation_number, rt::Transaction& trans) {
    return markRooms(ldt_arrival_date, ltm_arrival_time, ldt_departure_date, ltm_departure_time,
                     ll_reservation_number, trans);
}

int f_mark_room_status(const QDate& ldt_arrival_date, const QTime& ltm_arrival_time,
                       const QDate& ldt_departure_date, const QTime& ltm_departure_time,
                       qint64 ll_reservation_number) {
    return f_mark_room_status(ldt_arrival_date, ltm_arrival_time, ldt_departure_date,
                              ltm_departure_time, ll_reservation_number, sqlca);
}

// No reservation is passed over here, so every stored stay with a room counts.
int f_mark_rooms_available(const QDate& ldt_arrival_date, const QTime& ltm_checkin_time,
                           const QDate& ldt_departure_date, const QTime& ltm_checkout_time,
                           rt::Transaction& trans) {
    return markRooms(ldt_arrival_date, ltm_checkin_time, ldt_departure_date, ltm_checkout_time,
                     std::nullopt, trans);
}

int f_mark_rooms_available(const QDate& ldt_arrival_date, const QTime& ltm_checkin_time,
                           const QDate& ldt_departure_date, const QTime& ltm_checkout_time) {
    return f_mark_rooms_available(ldt_arrival_date, ltm_checkin_time, ldt_departure_date,
                                  ltm_checkout_time, sqlca);
}

// Compares whole days and takes no reservation number, so a stay already stored counts against
// itself. The inner bounds are strict, which lets one guest arrive on the day another leaves:
// against a stored 3 to 5 May, 5 to 7 May is no clash, while 4 to 6 May is one by the third test.
bool f_check_room_reserved(qint64 ll_room_number, const QDate& ldt_arrival_date,
                           const QDate& ldt_departure_date) {
    const QDate& A = ldt_arrival_date;
    const QDate& D = ldt_departure_date;
    long ll_count = 0;
    sqlca.selectInto(
        QStringLiteral("SELECT count(*) FROM reservations_tb WHERE room_number = ? AND ("
                       "(? = arrival_date AND ? = departure_date)"
                       " OR (? > arrival_date AND ? < departure_date)"
                       " OR (? > arrival_date AND ? < departure_date)"
                       " OR (? > arrival_date AND ? < departure_date)"
                       " OR (? <= arrival_date AND ? >= departure_date))"),
        {ll_room_number, A, D, A, D, A, A, D, D, A, D}, {&ll_count});
    return ll_count != 0;
}

// Selects and scrolls to the room's row in a list. 1 means that nothing was selected, because the
// list is empty or the room or column is 0.
int f_find_room(rt::DataWindow& ld_datawindow, long ll_room_number, int li_column) {
    if (ld_datawindow.rowcount() < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No List Rows Available"));
        ld_datawindow.setFocus();
        return 1;
    }
    if (ll_room_number == 0 || li_column == 0)
        return 1;
    const long ll_end = ld_datawindow.rowcount();
    long ll_rownum = 1;
    for (; ll_rownum <= ll_end; ++ll_rownum) {
        const rt::Decimal n = ld_datawindow.getitemnumber(ll_rownum, li_column);
        // Any fraction is dropped before comparing, and a null cell matches no room.
        if (!n.isNull() && n.truncate(0) == rt::Decimal(ll_room_number))
            break;
    }
    // A room that is not in the list falls back to row 1 and still gives 0, so 0 does not prove
    // that the room was found.
    if (ll_rownum > ll_end)
        ll_rownum = 1;
    // Row 0 stands for all rows, so this clears the earlier selection before the new row is
    // selected.
    ld_datawindow.selectrow(0, false);
    ld_datawindow.scrolltorow(ll_rownum);
    ld_datawindow.selectrow(ll_rownum, true);
    ld_datawindow.setFocus();
    return 0;
}

// Gives the lowest number among the other reservations holding the room during the stay, 0 when
// there is none, and -1 when the read fails, which callers must not take for a holder.
qint64 f_room_held_by(qint64 ll_room_number, const QDate& ldt_arrival_date,
                      const QTime& ltm_arrival_time, const QDate& ldt_departure_date,
                      const QTime& ltm_departure_time, qint64 ll_reservation_number,
                      rt::Transaction& trans) {
    // Room and reservation come first because their question marks stand ahead of the held
    // condition.
    std::vector<rt::Value> args{ll_room_number, ll_reservation_number};
    const QString held =
        heldDuring(trans.dialect(), rt::datetime(ldt_arrival_date, ltm_arrival_time),
                   rt::datetime(ldt_departure_date, ltm_departure_time), args);
    rt::Value holder;
    if (trans.selectInto(QStringLiteral("SELECT MIN(reservation_number) FROM reservations_tb "
                                        "WHERE room_number = ? AND reservation_number <> ? AND ") +
                             held,
                         args, {&holder}) == -1)
        return -1;
    // MIN without grouping gives one row even when nothing matches, and its null then means that
    // the room is free.
    return holder.isNull() ? 0 : holder.toLong();
}
