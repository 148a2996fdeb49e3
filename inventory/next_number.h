#pragma once

#include <QString>

// The next number of a key: the highest stored plus 1 (1 for an empty table), read on
// sqlca and not reserved. `table` and `column` are the caller's own constants. *ok is
// false when the read failed (sqlca holds the database's text).
// Stands in for the shared key-number helper until the inventory uses it.
long inventory_next_number(const char* table, const char* column, bool* ok);

// The next batch number of an item: its highest stored batch plus 1 (1 for its first).
long inventory_next_batch_number(long itemNo, bool* ok);
