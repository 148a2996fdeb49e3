/*
 * Counts the reservation's rows on sqlca, so the caller's unit of work must be open on that
 * connection; after false the unit has ended and the caller must stop saving.
 */
#include "functions/reservation_guard.h"

#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"

bool f_reservation_stored(qint64 reservation, const QString& title) {
    qint64 stored = 0;
    if (sqlca.selectInto(QStringLiteral("SELECT count(*) FROM reservations_tb WHERE "
                                        "reservation_number = ?"),
                         {reservation}, {&stored}) != 0) {
        sqlErrorRollback(title);
        return false;
    }
    if (stored > 0)
        return true;
    // Rolled back before the message, so the unit is not held open while the box waits.
    sqlca.rollback();
    rt::MessageBox(title,
                   QStringLiteral("Reservation %1 has been deleted at another terminal since it "
                                  "was read here.\nNothing has been saved for it.")
                       .arg(reservation),
                   rt::Exclamation);
    return false;
}
