#pragma once

// 0 when every control table a reservation needs holds a row; otherwise 1, after one
// "SETUP CHECK" box has listed the empty ones.
int f_check_setup();
