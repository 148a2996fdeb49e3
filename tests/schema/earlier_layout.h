#pragma once

#include "globals/schema/schemadefinition.h"

#include <QStringList>

// The statements that give the tables with a text key the layout an earlier version made:
// the key in SQLite's own NOCASE order, without the checks that keep it unique without
// regard to case. For the sqlite3 shell, on a file without rows in those tables.
inline QStringList earlierKeyTables() {
    const auto dialect = rt::SqlDialect::forDbms(QStringLiteral("SQLite"));
    QStringList sql;
    for (const schema::Table& t : schema::tables())
        if (!schema::keyColumns(t, true).isEmpty())
            sql << QStringLiteral("DROP TABLE %1").arg(QLatin1String(t.name))
                << schema::createTableSql(t, *dialect).remove(QStringLiteral(" COLLATE BINARY"));
    return sql;
}

// The checks the version before this one made on a table's text keys (one of no list's
// names): its class took "ſ" for "s" and put "İ" beside no ASCII name, and its triggers let
// the column's NOCASE decide, which in the sqlite3 shell folds A-Z only.
inline QStringList earlierKeyChecks(const schema::Table& t) {
    const auto folded = [](const QString& e) {
        const QString ascii =
            QStringLiteral("replace(replace(%1, '\u212A', 'k'), '\u017F', 's')").arg(e);
        return QStringLiteral("CASE WHEN length(%1) = length(CAST(%1 AS BLOB)) THEN lower(%1) "
                              "WHEN length(%2) = length(CAST(%2 AS BLOB)) THEN lower(%2) "
                              "ELSE length(%1) END")
            .arg(e, ascii);
    };
    const QString table = QLatin1String(t.name);
    const QStringList text = schema::keyColumns(t, true);
    QStringList same, named, indexed, exact;
    for (const QString& k : schema::keyColumns(t)) {
        same << QStringLiteral("o.%1 = NEW.%1").arg(k);
        named << table + QLatin1Char('.') + k;
        if (!text.contains(k)) {
            indexed << k;
            continue;
        }
        same << folded(QStringLiteral("o.") + k) + QStringLiteral(" = ") +
                    folded(QStringLiteral("NEW.") + k);
        indexed << folded(k);
        exact << k + QStringLiteral(" COLLATE BINARY");
    }
    const QString raise =
        QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: %1'); END")
            .arg(named.join(QStringLiteral(", ")));
    const QString exists = QStringLiteral(" WHEN EXISTS (SELECT 1 FROM %1 o WHERE %2")
                               .arg(table, same.join(QStringLiteral(" AND ")));
    return {QStringLiteral("CREATE INDEX %1_fold_ix ON %1 (%2)")
                .arg(table, (indexed + exact).join(QStringLiteral(", "))),
            QStringLiteral("CREATE TRIGGER %1_key_insert BEFORE INSERT ON %1").arg(table) + exists +
                QStringLiteral(")") + raise,
            QStringLiteral("CREATE TRIGGER %1_key_update BEFORE UPDATE OF %2 ON %1")
                    .arg(table, schema::keyColumns(t).join(QStringLiteral(", "))) +
                exists + QStringLiteral(" AND o.rowid <> OLD.rowid)") + raise};
}
