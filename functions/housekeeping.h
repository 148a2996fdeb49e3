#pragma once

#include <QString>
#include <QtGlobal>

namespace rt {
class Decimal;
class Value;
} // namespace rt

// After a reservation save: clears the room's housekeeping row; a save that completes a
// check-out ends check-out mode and marks the room "To be cleaned".
void f_update_housekeeping();
// The row of the reservation window's list that holds the reservation, or 0 after a
// "SEARCH" message; only for the payments and charges windows (0 otherwise).
long f_find_reservation_row(long il_reservation_number);
// Deletes the reservation's own housekeeping row of the room, as the room may wait for
// cleaning after another guest, and commits; ROLLBACK and `errorTitle` with the database's
// text on a failure.
void f_delete_own_housekeeping(const rt::Value& room, const rt::Value& reservation,
                               const QString& errorTitle);
// Puts the reservation's balance due into row `row` of the reservation window's list. A
// balance above 0 first ends check-out mode and deletes the reservation's own housekeeping
// row.
void f_show_balance_due(long row, const rt::Decimal& balance, const rt::Value& room,
                        qint64 reservation, const QString& errorTitle);
