// DataStore: writing the changed rows back through parameterised statements.
#include "runtime/dw/datastore.h"
#include "runtime/dw/stored_form.h"

namespace rt {

// Builds and runs one DELETE, UPDATE or INSERT for a row and leaves its sort in kind: 0 nothing to
// write, 1 insert, 2 update, 3 delete. The row number is 1-based within buf and serves error
// reporting. False makes write stop at once.
bool DataStore::writeRow(const Row& r, Buffer buf, long row, bool remove, int* kind) {
    *kind = 0;
    const QString& table = def_.updateTable;
    auto fail = [this, buf, row](const QString& sql, const QString& text) {
        // An empty text leaves the transaction's own error in place; a failure found here has to
        // set the codes itself.
        if (!text.isEmpty()) {
            trans_->SQLCode = -1;
            trans_->SQLDBCode = -1;
            trans_->SQLErrText = text;
        }
        raiseDbError(buf, row, sql);
        return false;
    };

    QStringList where;
    std::vector<Value> whereArgs;
    // Deletes are matched by key alone. With KeyAndModified an update is also matched on the
    // original values of the columns it changes, so another user's change to one of them leaves no
    // row to hit.
    const bool changedToo =
        def_.updateWhere == DataObjectDef::UpdateWhere::KeyAndModified && !remove;
    for (const ColumnDef& c : def_.columns) {
        const size_t i = size_t(&c - def_.columns.data());
        if (!c.isKey && !(changedToo && c.isUpdatable && r.isModified(i)))
            continue;
        const Value& original = r.original(i);
        if (original.isNull()) {
            where << c.dbName + QStringLiteral(" IS NULL");
        } else if (!c.isKey && c.type.kind == ColumnType::Decimal) {
            // The value read was rounded to the column's places; the database may hold
            // more (SQLite keeps what it is given), which is still the value read.
            where << QStringLiteral("ROUND(%1, %2) = ROUND(CAST(? AS NUMERIC), %2)")
                         .arg(c.dbName)
                         .arg(c.type.size);
            whereArgs.push_back(original);
        } else {
            where << storedValueTerm(trans_->dialect(), c, original, &whereArgs);
        }
    }

    QString sql;
    std::vector<Value> args;
    if (remove || !r.isNew) {
        // Without a condition the statement would hit every row of the table, so it is refused
        // before any SQL is built.
        if (where.isEmpty())
            return fail(QString(), QStringLiteral("The data object has no key columns to update "
                                                  "table %1 by.")
                                       .arg(table));
        if (remove) {
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(u" AND "));
            *kind = 3;
        } else {
            QStringList sets;
            for (size_t i = 0; i < def_.columns.size(); ++i) {
                if (!def_.columns[i].isUpdatable || !r.isModified(i))
                    continue;
                sets << def_.columns[i].dbName + QStringLiteral(" = ?");
                args.push_back(r.values[i]);
            }
            if (sets.isEmpty())
                return true; // nothing of the update table changed
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, sets.join(u", "), where.join(u" AND "));
            *kind = 2;
        }
        // The SET placeholders precede the WHERE ones in the text, so their values must come
        // first: "SET name = ? WHERE id = ?" takes the new name, then the original id.
        args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    } else {
        QStringList cols, marks;
        for (size_t i = 0; i < def_.columns.size(); ++i) {
            // Nulls are left out so that the database's column defaults can apply: id 7 with a
            // null note gives "(id) VALUES (?)".
            if (!def_.columns[i].isUpdatable || r.values[i].isNull())
                continue;
            cols << def_.columns[i].dbName;
            marks << QStringLiteral("?");
            args.push_back(r.values[i]);
        }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, cols.join(u", "), marks.join(u", "));
        *kind = 1;
    }

    if (trans_->execute(sql, args) != 0)
        return fail(sql, QString());
    size_t unreadable = size_t(-1);
    QString stored;
    // Zero rows from an update matched on old values is not yet taken for a conflict:
    // updateAtStoredForms gets a second try first and may replace sql and args. The row count is
    // tested again below.
    if (*kind == 2 && changedToo && trans_->SQLNRows == 0 &&
        !updateAtStoredForms(*trans_, def_, r, &sql, &args, whereArgs.size(), &unreadable, &stored))
        return fail(sql, QString());
    if (unreadable != size_t(-1)) {
        refuseUpdate(buf, row, sql,
                     QStringLiteral("%1 is stored as '%2', which Lodvane cannot read: it "
                                    "is not written over.\nNothing has been saved.")
                         .arg(entryName(def_.columns[unreadable].name), stored));
        return false;
    }
    // A statement that succeeded without touching a row means the row no longer matches what was
    // read, so it counts as a failure. The flags record this, and whether it was a removal.
    if (*kind != 1 && trans_->SQLNRows == 0) {
        changedMeanwhile_ = true;
        removalRefused_ = remove;
        return fail(sql, rowChangedText());
    }
    return true;
}

// Rereads the rows with the last arguments and puts unsaved edits, added rows and removals back on
// top. All of these are collected before retrieve refills the store. Returns the row count, or the
// negative result of a failed retrieve.
long DataStore::rereadkeepingedits(QStringList* replaced) {
    std::vector<size_t> keys;
    for (size_t i = 0; i < def_.columns.size(); ++i)
        if (def_.columns[i].isKey)
            keys.push_back(i);
    // Takes the key as it was read, because the reread row is looked up by what the database
    // holds, not by a key typed since.
    auto keyOf = [&keys](const Row& r) {
        std::vector<Value> k;
        for (size_t i : keys)
            k.push_back(r.original(i));
        return k;
    };
    struct Edit {
        std::vector<Value> key;
        std::vector<size_t> columns;
        std::vector<Value> read, typed;
    };
    std::vector<Edit> edits;
    std::vector<std::vector<Value>> added, removed;
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        for (const Row& r : buffer(b)) {
            if (r.isNew) {
                if (r.anyModified())
                    added.emplace_back(r.values.begin(), r.values.end());
                continue;
            }
            if (!r.anyModified())
                continue;
            Edit e{keyOf(r), {}, {}, {}};
            for (size_t i = 0; i < r.values.size(); ++i) {
                if (!r.isModified(i))
                    continue;
                e.columns.push_back(i);
                e.read.push_back(r.original(i));
                e.typed.push_back(r.values[i]);
            }
            edits.push_back(std::move(e));
        }
    }
    for (const Row& r : deleted_)
        if (!r.isNew)
            removed.push_back(keyOf(r));

    const std::vector<Value> args = lastArgs_;
    const long rows = retrieve(args);
    if (rows < 0)
        return rows;
    // Gives the 1-based row in the primary buffer, or 0. Without the test for key columns, an
    // empty key would match the first row.
    auto find = [this, &keys](const std::vector<Value>& key) -> long {
        if (keys.empty())
            return 0;
        for (long row = 1; row <= rowcount(); ++row) {
            const Row& r = primary_[size_t(row - 1)];
            size_t k = 0;
            while (k < keys.size() && r.values[keys[k]] == key[k])
                ++k;
            if (k == keys.size())
                return row;
        }
        return 0;
    };
    for (const Edit& e : edits) {
        const long row = find(e.key);
        // An edit goes back only where the database still holds the value it was made on. Say 10
        // was read and 12 typed: a reread 10 becomes 12, a reread 12 needs nothing, and a reread
        // 11 stays while the column's name goes into replaced, once. A row not found reports all
        // its edited columns.
        for (size_t c = 0; c < e.columns.size(); ++c) {
            const int column = int(e.columns[c]) + 1;
            if (row > 0 && getitem(row, column) == e.read[c])
                setitem(row, column, e.typed[c]);
            else if ((row == 0 || !(getitem(row, column) == e.typed[c])) && replaced &&
                     !replaced->contains(def_.columns[e.columns[c]].name))
                replaced->append(def_.columns[e.columns[c]].name);
        }
    }
    for (const std::vector<Value>& values : added) {
        const long row = insertrow(0);
        for (size_t i = 0; row > 0 && i < values.size(); ++i)
            if (!(getitem(row, int(i) + 1) == values[i]))
                setitem(row, int(i) + 1, values[i]);
    }
    // Each key is looked up afresh, since a deletion shifts the rows after it. A row already gone
    // gives 0 and is skipped.
    for (const std::vector<Value>& key : removed)
        if (const long row = find(key); row > 0)
            deleterow(row);
    return rowcount();
}

// Names the entry to blame as well as the figure that overflows: entry Quantity and figure Total
// give "Quantity would make Total ...". When both are the same, or no entry is known, the sentence
// starts with "This would make".
QString DataStore::tooLargeFigureText(const QString& entry, const QString& figure,
                                      const Value& value, const ColumnType& type) {
    const QString size =
        QStringLiteral("%1 %2, more than the %3 digits before the decimal point the database "
                       "keeps.")
            .arg(figure,
                 value.toDecimal().toString(type.kind == ColumnType::Decimal ? type.size : 0, true))
            .arg(type.wholeDigits());
    return entry.isEmpty() || entry == figure ? QStringLiteral("This would make ") + size
                                              : entry + QStringLiteral(" would make ") + size;
}

QString DataStore::tooLargeText(const QString& entry, const QString& figure, const Value& value,
                                const ColumnType& type) {
    return tooLargeFigureText(entry, figure, value, type) +
           QStringLiteral("\nNothing has been saved.");
}

// Stops at the first value too large for its column, after refusing the update with a message. New
// rows have all updatable columns checked, existing rows only the modified ones, in line with what
// writeRow sends.
bool DataStore::numbersFit() {
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const std::vector<Row>& rows = buffer(b);
        for (size_t row = 0; row < rows.size(); ++row) {
            const Row& r = rows[row];
            if (!r.anyModified())
                continue;
            for (size_t i = 0; i < def_.columns.size(); ++i) {
                const ColumnDef& c = def_.columns[i];
                if (!c.isUpdatable || !(r.isNew || r.isModified(i)) ||
                    c.type.fitsStored(r.values[i]))
                    continue;
                // A worked-out figure is made too large by what was entered: of the numbers
                // entered in the row, the largest.
                const auto size = [&r](size_t e) {
                    const Decimal d = r.values[e].toDecimal();
                    return d < Decimal(0) ? -d : d;
                };
                // Only a column without a tab order looks for another entry to blame. Quantity
                // 5000 and price 20 making an amount of 100000 blames the quantity; sizes ignore
                // the sign, and if no entered number is found the column itself is named.
                size_t entry = i;
                for (size_t e = 0; c.tabOrder == 0 && e < def_.columns.size(); ++e) {
                    const ColumnDef& typed = def_.columns[e];
                    if (typed.tabOrder > 0 && typed.type.isNumber() && r.isModified(e) &&
                        !r.values[e].isNull() && (entry == i || size(e) > size(entry)))
                        entry = e;
                }
                refuseUpdate(b, long(row) + 1, QString(),
                             tooLargeText(entryName(def_.columns[entry].name), entryName(c.name),
                                          r.values[i], c.type));
                return false;
            }
        }
    }
    return true;
}

int DataStore::update(bool accept, bool resetflags) {
    return write(accept, resetflags, false);
}

// Writes the delete buffer alone, without accepting the text being edited; pending edits stay
// pending.
int DataStore::updatedeleted(bool resetflags) {
    return write(false, resetflags, true);
}

// Returns 1 when all rows were written, -1 otherwise. The first failing row ends the run before
// any flags are reset, so earlier statements may have run while their rows still count as changed.
// Deleting first lets a new row reuse the key of a deleted one.
int DataStore::write(bool accept, bool resetflags, bool removalsOnly) {
    changedMeanwhile_ = false;
    toldRefusal_ = false;
    if (accept && accepttext() != 1)
        return -1;
    if (!trans_ || def_.updateTable.isEmpty())
        return -1;
    if (updatestart && updatestart() == 1)
        return -1;

    // A number the database cannot keep is refused before anything is written: the
    // server would refuse it, or SQLite store it rounded as a floating-point number.
    if (!removalsOnly && marked_ && !numbersFit())
        return -1;
    // Deletions first, then the new and changed rows of the primary and filter buffers.
    // Work on copies: a dberror handler may change the store.
    long counts[4] = {0, 0, 0, 0};
    const std::vector<Row> deleted = deleted_;
    for (size_t i = 0; i < deleted.size(); ++i) {
        // A row that was added and deleted again was never in the database.
        if (deleted[i].isNew)
            continue;
        int kind = 0;
        if (!writeRow(deleted[i], Buffer::Delete, long(i) + 1, true, &kind))
            return -1;
        ++counts[kind];
    }
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        // Copies of the changed rows only: a long list with one change stays cheap.
        std::vector<std::pair<long, Row>> changed;
        const std::vector<Row>& rows = buffer(b);
        for (size_t i = 0; !removalsOnly && marked_ && i < rows.size(); ++i)
            if (rows[i].anyModified())
                changed.emplace_back(long(i) + 1, rows[i]);
        for (const auto& [row, r] : changed) {
            int kind = 0;
            if (!writeRow(r, b, row, false, &kind))
                return -1;
            ++counts[kind];
        }
    }
    // After a removals-only run the flags of edited rows must survive, or those edits would be
    // taken as saved.
    if (resetflags && removalsOnly)
        deleted_.clear();
    else if (resetflags)
        resetupdate();
    if (updateend)
        updateend(counts[1], counts[2], counts[3]);
    return 1;
}

} // namespace rt
