#pragma once

#include "runtime/value.h"

#include <QString>
#include <vector>

namespace rt {
class DataStore;
class DataWindow;
} // namespace rt

// What the set-up lists check before a save sends their changes: every row the save
// writes is checked, not only the current one. Keys compare without regard to case, as
// the database compares them.
namespace PendingRows {

// The rows a Save checks: the current row and every other row with a change, in row
// order.
std::vector<long> toCheck(const rt::DataStore& dw);
// A row never stored.
bool isNew(const rt::DataStore& dw, long row);
// A stored row whose key column now holds another value than the one retrieved (a
// change of case only is the same key).
bool renamed(const rt::DataStore& dw, long row, int column);
// A stored row whose key column now holds another text than the one retrieved, a change
// of case alone included: the rows that refer to it are to follow.
bool respelled(const rt::DataStore& dw, long row, int column);
// The value the row's column was retrieved with.
rt::Value retrieved(const rt::DataStore& dw, long row, int column);
// The key other rows refer to a stored row by: the one it was retrieved with. Null for a
// row never stored, which nothing refers to, whatever name was typed in it.
rt::Value storedKey(const rt::DataStore& dw, long row, int column);
// Whether a new or renamed row's key is taken, by a stored row of `table` or by another
// row of the list.
bool taken(const rt::DataStore& dw, long row, int column, const QString& table,
           const QString& dbColumn);
// SELECT count(*) FROM table WHERE column = value; 0 for a null value and when it cannot
// be read.
long countOf(const QString& table, const QString& column, const rt::Value& value);
// Makes the row current and highlighted with the cursor in `column`.
void showRow(rt::DataWindow& dw, long row, int column);
// Sends the list's changes and commits. On failure: ROLLBACK and the database's text
// in `error`; false.
bool save(rt::DataWindow& dw, QString* error);

} // namespace PendingRows
