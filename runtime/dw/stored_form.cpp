/*
 * Builds WHERE terms that match a column against a value read earlier, and retries an UPDATE
 * against the text the database really holds. The retry selects the row by its key, compares each
 * modified column with its original value, then swaps the WHERE clause and its trailing arguments.
 * Terms and arguments are built side by side, because each placeholder takes its argument by
 * position.
 */
#include "runtime/dw/stored_form.h"

namespace rt {

QString storedValueTerm(const SqlDialect& dialect, const ColumnDef& c, const Value& read,
                        std::vector<Value>* args) {
    args->push_back(read);
    if (c.type.kind != ColumnType::Text)
        return c.dbName + QStringLiteral(" = ?");
    const QString exact = dialect.exactText(c.dbName) + QStringLiteral(" = ?");
    if (!c.isKey)
        return exact;
    // This term has two placeholders, so the same value is added a second time.
    args->push_back(read);
    return c.dbName + QStringLiteral(" = ? AND ") + exact;
}

bool updateAtStoredForms(Transaction& t, const DataObjectDef& def, const DataStore::Row& r,
                         QString* sql, std::vector<Value>* args, size_t whereArgs,
                         size_t* unreadable, QString* storedText) {
    QStringList keys, read;
    std::vector<Value> keyArgs;
    std::vector<size_t> changed;
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const ColumnDef& c = def.columns[i];
        if (c.isKey) {
            const Value& key = r.original(i);
            keys << (key.isNull() ? c.dbName + QStringLiteral(" IS NULL")
                                  : storedValueTerm(t.dialect(), c, key, &keyArgs));
        } else if (c.isUpdatable && r.isModified(i)) {
            changed.push_back(i);
            // Column k of `changed` fills two cells: 2k as it reads and 2k + 1 as text, so the
            // second changed column is in cells 2 and 3.
            read << c.dbName << QStringLiteral("CAST(%1 AS TEXT)").arg(c.dbName);
        }
    }
    if (keys.isEmpty() || changed.empty())
        return true;

    // Each changed column as it reads and as the text of its stored form.
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(read.join(u", "), def.updateTable, keys.join(u" AND "));
    // Stays false when no row comes back, so a deleted row ends like a changed one.
    bool same = false;
    std::vector<Value> stored;
    if (t.selectCells(select, keyArgs, [&](const SqlDialect::Cells& cells) {
            same = true;
            stored.clear();
            for (size_t k = 0; k < changed.size(); ++k) {
                const size_t i = changed[k];
                bool readable = true;
                const Value now = def.columns[i].type.coerce(cells.value(int(2 * k)), &readable);
                // Only the first unreadable column is reported, which needs the caller to pass in
                // size_t(-1).
                if (!readable && *unreadable == size_t(-1)) {
                    *unreadable = i;
                    *storedText = cells.value(int(2 * k + 1)).toString();
                }
                same = same && readable && now == r.original(i);
                stored.push_back(cells.value(int(2 * k + 1)));
            }
        }) != 0) {
        *sql = select;
        return false;
    }
    if (!same) {
        t.SQLNRows = 0; // nothing written
        return true;
    }

    std::vector<Value> storedArgs = std::move(keyArgs);
    for (size_t k = 0; k < changed.size(); ++k) {
        const QString& column = def.columns[changed[k]].dbName;
        if (stored[k].isNull()) {
            // NULL never equals a bound value, so it gets a term without an argument.
            keys << column + QStringLiteral(" IS NULL");
        } else {
            keys << t.dialect().exactText(column) + QStringLiteral(" = ?");
            storedArgs.push_back(stored[k]);
        }
    }
    *sql = sql->left(sql->indexOf(QLatin1String(" WHERE "))) + QStringLiteral(" WHERE ") +
           keys.join(u" AND ");
    // The SET values stay in front: 5 arguments with `whereArgs` 2 keep the first 3.
    args->resize(args->size() - whereArgs);
    args->insert(args->end(), storedArgs.begin(), storedArgs.end());
    return t.execute(*sql, *args) == 0;
}

} // namespace rt
