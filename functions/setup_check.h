#pragma once

#include <QStringList>

// 0 when every control table a reservation needs holds a row; otherwise 1, after one
// "SETUP CHECK" box has listed the empty ones.
int f_check_setup();
// The "SETUP CHECK" text that names the empty control tables, in the order given.
QString f_setup_check_text(const QStringList& ls_table_checked);
