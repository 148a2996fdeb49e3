#pragma once

#include <QString>
#include <QtGlobal>

// Inside a save's unit of work, before anything is written for a reservation: true
// while the reservation is stored. When another terminal has deleted it, tells the
// operator under `title`, rolls the unit back and returns false, so that nothing is
// saved for a reservation that no longer exists. A failed read is shown the same way.
bool f_reservation_stored(qint64 reservation, const QString& title);
