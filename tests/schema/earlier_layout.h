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
