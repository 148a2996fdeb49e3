/*
 * Decides, from row states and from the difference between current and retrieved values, which
 * rows of a list need checking before a save, and then performs the save. The checks change
 * nothing; save() sends the changes and ends in either a commit or a rollback. Renamed and taken
 * keys are judged by one rule, in sameKey(), while respelled() compares the values as they stand.
 */
#include "controls/pending_rows.h"

#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/textfold.h"

namespace PendingRows {

namespace {

// Blanks at the ends do not count, so "Visa " equals "VISA". Two nulls are the same key; a null
// and a text are not.
bool sameKey(const rt::Value& a, const rt::Value& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return rt::sameText(a.toString().trimmed(), b.toString().trimmed());
}

} // namespace

std::vector<long> toCheck(const rt::DataStore& dw) {
    std::vector<long> rows;
    for (long row = 1; row <= dw.rowcount(); ++row) {
        // Column 0 asks for the state of the whole row.
        const rt::ItemStatus s = dw.getitemstatus(row, 0);
        if (row == dw.getrow() || s == rt::ItemStatus::NewModified ||
            s == rt::ItemStatus::DataModified)
            rows.push_back(row);
    }
    return rows;
}

bool isNew(const rt::DataStore& dw, long row) {
    const rt::ItemStatus s = dw.getitemstatus(row, 0);
    return s == rt::ItemStatus::New || s == rt::ItemStatus::NewModified;
}

rt::Value retrieved(const rt::DataStore& dw, long row, int column) {
    return dw.getitem(row, column, rt::Buffer::Primary, true);
}

rt::Value storedKey(const rt::DataStore& dw, long row, int column) {
    return isNew(dw, row) ? rt::Value() : retrieved(dw, row, column);
}

bool renamed(const rt::DataStore& dw, long row, int column) {
    return !isNew(dw, row) && !sameKey(dw.getitem(row, column), retrieved(dw, row, column));
}

bool respelled(const rt::DataStore& dw, long row, int column) {
    return !isNew(dw, row) && dw.getitem(row, column) != retrieved(dw, row, column);
}

bool taken(const rt::DataStore& dw, long row, int column, const QString& table,
           const QString& dbColumn) {
    const rt::Value key = dw.getitem(row, column);
    if (key.isNull())
        return false;
    for (long other = 1; other <= dw.rowcount(); ++other)
        if (other != row && sameKey(dw.getitem(other, column), key))
            return true;
    // The table still holds the keys as last saved, so a stored row's own unchanged key would be
    // counted here too; ask only about new or renamed rows.
    return countOf(table, dbColumn, key) > 0;
}

long countOf(const QString& table, const QString& column, const rt::Value& value) {
    if (value.isNull())
        return 0;
    long count = 0;
    sqlca.selectInto(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column),
                     {value}, {&count});
    return sqlca.SQLCode == 0 ? count : 0;
}

void showRow(rt::DataWindow& dw, long row, int column) {
    f_highlight(dw, row, column);
}

bool save(rt::DataWindow& dw, QString* error) {
    dw.settransobject(sqlca);
    // The update leaves the change flags standing until the commit succeeds, so a failed commit
    // does not make the rows look saved.
    if (dw.rt::DataStore::update(true, false) == 1 && sqlca.commit() == 0) {
        dw.resetupdate();
        return true;
    }
    // The rollback clears the database's text.
    *error = sqlca.SQLErrText;
    sqlca.rollback();
    // A row another terminal changed meanwhile has been told, and read again.
    if (f_reread_changed(dw))
        error->clear();
    // False with an empty error means the user has already been told.
    return false;
}

} // namespace PendingRows
