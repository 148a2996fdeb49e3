#pragma once

// The rate grid's and the quick rate setting's check before rates are written: 1 after
// a "SETUP CHECK" box has named the empty rate parameter tables, 0 when all three hold
// rows.
int f_check_rate_parameters();
