#pragma once

#include <QtGlobal>

// After a reservation save: clears the room's housekeeping row; a save that completes a
// check-out ends check-out mode and marks the room "To be cleaned".
void f_update_housekeeping();
// The row of the reservation window's list that holds the reservation, or 0 after a
// "SEARCH" message; only for the payments and charges windows (0 otherwise).
long f_find_reservation_row(long il_reservation_number);
