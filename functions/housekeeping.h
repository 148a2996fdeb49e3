#pragma once

#include <QtGlobal>

// After a reservation save: clears the room's housekeeping row; a save that completes a
// check-out ends check-out mode and marks the room "To be cleaned".
void f_update_housekeeping();
