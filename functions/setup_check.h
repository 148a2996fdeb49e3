#pragma once

#include <QStringList>
#include <initializer_list>
#include <optional>

// 0 when every control table a reservation needs holds a row; otherwise 1, after one
// "SETUP CHECK" box has listed the empty ones.
int f_check_setup();
// The "SETUP CHECK" text that names the empty control tables, in the order given.
QString f_setup_check_text(const QStringList& ls_table_checked);
// A control table by its name in the database and in the SETUP CHECK text.
struct ControlTable {
    const char* table;
    const char* name;
};
// The names of the tables that hold no row, in the order given. A table that cannot be
// counted (a lost connection) is a failure, not an empty table: the database's message
// is shown and the result is empty (nullopt).
std::optional<QStringList> f_empty_control_tables(std::initializer_list<ControlTable> tables);
