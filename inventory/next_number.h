#pragma once

#include <QString>

#include "runtime/value.h"

#include <QStringList>
#include <vector>

namespace rt {
class DataStore;
}

// The number proposed for a new key: the highest stored plus 1 (1 for an empty table),
// read on sqlca and not reserved; the save takes it through inventory_update_numbered.
// `table` and `column` are the caller's own constants. *ok is false when the read failed
// (sqlca holds the database's text).
long inventory_next_number(const char* table, const char* column, bool* ok);

// The next batch number of an item: its highest stored batch plus 1 (1 for its first).
long inventory_next_batch_number(long itemNo, bool* ok);

// Sends the store's changes on sqlca with its new row `row` under the number its column
// `column` holds, or, when another terminal stored that number meanwhile, under the
// next free one of `dbColumn` in `table` (within `scope`); the row then holds the number
// written, also in *written. The change flags stay for the caller to reset after its
// COMMIT. False when the update failed: sqlca holds the database's text and nothing is
// rolled back here.
bool inventory_update_numbered(rt::DataStore& dw, long row, int column, const QString& table,
                               const QString& dbColumn, qint64* written,
                               const QStringList& scope = {},
                               const std::vector<rt::Value>& scopeValues = {});
