#pragma once

#include "runtime/dw/datastore.h"

namespace rt {

// The WHERE term that finds column `c` of a stored row still holding `read`, the value
// read (not null), its arguments added to `args`. A text compares exactly, case and all:
// another connection's change of case alone is a change; a key is found through its
// index first.
QString storedValueTerm(const SqlDialect& dialect, const ColumnDef& c, const Value& read,
                        std::vector<Value>* args);

// A value stored in a form Lodvane writes differently (an import's or a database tool's:
// a time '11:00', a date with a time of day, more decimal places) reads as the value
// Lodvane knows, yet an UPDATE comparing the column with that value finds no row.
//
// After such an UPDATE of row `r` (`sql`, its WHERE's `whereArgs` arguments last in
// `args`) found no row: reads the row's changed columns again by its key, and where each
// still reads as the value read before, runs the UPDATE again comparing each with the
// form it is stored in, so that another connection's write in between still stops it.
// SQLNRows is then the rows written, 0 when the row is gone or a value has changed.
// False when a statement failed; `sql` is then the failed statement.
//
// A changed column that now holds a value Lodvane cannot read (a date stored as 'n/a')
// reads as empty, yet is no empty value to write over: nothing is written and its
// index is put in `*unreadable`, with the stored text in `*stored`.
bool updateAtStoredForms(Transaction& t, const DataObjectDef& def, const DataStore::Row& r,
                         QString* sql, std::vector<Value>* args, size_t whereArgs,
                         size_t* unreadable, QString* stored);

} // namespace rt
