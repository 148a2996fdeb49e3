#include "reservations/w_reservations.h"

void w_reservations::pb_add_clicked() {}
