#pragma once

#include "runtime/transaction.h"

// Creates the tables and views in a database that has none yet. Runs inside the
// connection's first transaction; returns false with the database's message on sqlca.
bool f_install_schema(rt::Transaction& t);
