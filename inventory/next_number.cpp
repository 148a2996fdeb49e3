/*
 * Proposes the next key number and saves a new row under it, moving on when the number has been
 * taken. The proposal is only a reading of the current maximum; the number is settled when
 * inventory_update_numbered() writes the row.
 */
#include "inventory/next_number.h"

#include "functions/next_number.h"
#include "globals/globals.h"
#include "runtime/dw/datastore.h"

long inventory_next_number(const char* table, const char* column, bool* ok) {
    long highest = 0;
    const long code = sqlca.selectInto(
        QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(column), QLatin1String(table)),
        {}, {&highest});
    if (ok)
        *ok = code == 0;
    return highest + 1;
}

long inventory_next_batch_number(long itemNo, bool* ok) {
    long highest = 0;
    const long code = sqlca.selectInto(
        QStringLiteral("SELECT max(batch_no) FROM inventory_purchased_tb WHERE item_no = ?"),
        {itemNo}, {&highest});
    // Code 100, no row found, is accepted too: it is no failure for an item without batches, whose
    // first number is 0 + 1.
    if (ok)
        *ok = code == 0 || code == 100;
    return highest + 1;
}

bool inventory_update_numbered(rt::DataStore& dw, long row, int column, const QString& table,
                               const QString& dbColumn, qint64* written, const QStringList& scope,
                               const std::vector<rt::Value>& scopeValues) {
    dw.settransobject(sqlca);
    const qint64 shown = dw.getitemnumber(row, column).toLongLong();
    // A number below 1 was typed on purpose: it is written as it is or refused.
    if (shown < 1) {
        *written = shown;
        return dw.update(true, false) == 1;
    }
    *written = f_insert_next_number(
        table, dbColumn,
        [&dw, row, column](qint64 n) -> long {
            // The row is touched only when the number tried differs from the one it holds.
            if (dw.getitemnumber(row, column).toLongLong() != n)
                dw.setitem(row, column, rt::Value(n));
            if (dw.update(true, false) == 1)
                return 0;
            // An update can fail with SQLCode still 0; -1 keeps that from passing as success.
            return sqlca.SQLCode != 0 ? sqlca.SQLCode : -1;
        },
        scope, scopeValues, shown);
    return *written > 0;
}
