#pragma once

#include <QDate>
#include <QString>

// The date the reservation variables hold when empty.
QDate reservationVariablesZeroDate();
// Stores the empty value in each of the 38 reservation variables.
void f_resvars_init();
// "Read" copies row 1 of the open reservation window's list into the 35 listed
// variables (a null as the empty value) and gives 1 when its reservation number is
// below 1; any other action copies the variables into row 1. 0 otherwise; 1 when the
// reservation window is not open.
int f_resvars_read_write(const QString& ls_action);
