#pragma once

#include <QDate>
#include <QString>

// The date the reservation variables hold when empty.
QDate reservationVariablesZeroDate();
// Stores the empty value in each of the 38 reservation variables.
void f_resvars_init();
