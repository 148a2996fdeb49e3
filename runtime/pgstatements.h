#pragma once

#include "runtime/sqldialect.h"

#include <QByteArray>
#include <QHash>
#include <QSqlError>
#include <QString>
#include <vector>

struct pg_conn;

namespace rt {

// Statements on a PostgreSQL connection sent straight through libpq, beside the Qt driver
// that opened it. Through QSqlQuery every statement with host values is prepared,
// executed and deallocated (three round trips, planned each time), and every cell of its
// result becomes a QVariant; here a text is prepared once per connection and its rows
// are read where libpq keeps them.
class PgStatements {
public:
    // Runs `sql` (`?` placeholders) with `args` as the driver binds them. With
    // `savepoint`, the statement runs inside a savepoint sent in the same round trip, and
    // a failure rolls back to it so that the transaction stays usable. `row` (may be
    // empty) sees every row; `affected` gets the rows a write touched.
    bool run(pg_conn* conn, const QString& sql, const std::vector<QVariant>& args, bool savepoint,
             const SqlDialect::CellSink& row, long* affected, QSqlError* error);

    // The text with `?` placeholders outside quotes and comments numbered `$1`, `$2` ...
    static QByteArray numbered(const QString& sql, int* count);

private:
    struct Prepared {
        QByteArray name;
        QByteArray text;
        int params = 0;
        bool ready = false;
    };
    Prepared& prepared(const QString& sql);

    // The connection (and its server process) the names below were prepared on.
    pg_conn* conn_ = nullptr;
    int backend_ = 0;
    QHash<QString, Prepared> prepared_;
    int next_ = 0;
};

} // namespace rt
