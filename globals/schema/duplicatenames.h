#pragma once

#include "globals/schema/schemadefinition.h"
#include "runtime/transaction.h"

#include <QStringList>

// Names stored more than once under the one rule of names (by an earlier version, or put
// in outside Lodvane) each get a name of their own.
namespace schema {

// Whether any table holds a key more than once without regard to case; false also when
// the database could not be read (sqlca says so). Reads only.
bool holdsDuplicateNames(rt::Transaction& t, bool* holds);
// Gives each later spelling of a name a name of its own that fits its column, such as
// "économie (2)", with every row that names it by that spelling following it. A rate row
// stored twice under names that are one gets a rate name, occupancy or season of its own,
// added to its list. `renamed` gets a line per name changed.
bool renameDuplicateNames(rt::Transaction& t, QStringList* renamed);
// The list each text key of `table` names an entry of, as "table.column", in the order of
// its text keys; none unless every one does (the rate rows' names).
QStringList keyLists(const Table& table);
// What the operator calls a table's records ("Rate Types", "Room Rates").
QString tableCaption(const Table& table);

} // namespace schema
