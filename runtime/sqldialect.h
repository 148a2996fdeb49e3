#pragma once

#include "runtime/value.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

// Everything that differs between the embedded SQLite database and a shared
// PostgreSQL server sits here.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // Picks the dialect from the settings' DBMS value: empty, blank or "SQLite" gives
    // SQLite; "PostgreSQL"/"Postgres"/"PG" gives PostgreSQL.
    static std::unique_ptr<SqlDialect> forDbms(const QString& dbms);

    virtual QString name() const = 0;
    virtual QString qtDriver() const = 0;
    // Sets up `db` from the transaction's settings before it is opened.
    virtual void configure(QSqlDatabase& db, const QString& database, const QString& server,
                           const QString& user, const QString& password,
                           const QString& dbparm) const = 0;
    // Called right after open: pragmas, SQL functions.
    virtual bool prepare(QSqlDatabase& db, QString* error) const = 0;
    // A host value as the driver should bind it.
    virtual QVariant bind(const Value& v) const;
    // Runs a SELECT and hands every row's values to `row` (one vector, reused), typed as
    // the database gives them: whole numbers as longs, fractions as decimals of 4 places,
    // everything else as text. Returns false with the database's code and text.
    using RowSink = std::function<void(std::vector<Value>& values)>;
    virtual bool selectRows(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                            const RowSink& row, long* dbcode, QString* error) const;
    // Starts a transaction that holds the right to write from its first statement, so
    // that what it reads stays true until it ends.
    virtual QString beginWriteSql() const = 0;
    // Whether a failed statement leaves the transaction usable without a savepoint.
    virtual bool failedStatementKeepsTransaction() const = 0;
    // The text type of the schema (case-insensitive comparison).
    virtual QString textType(int length) const = 0;
    // The column names of a table or view in their order; empty when it does not exist.
    QStringList columns(const QSqlDatabase& db, const QString& table) const;

    // The moment that a date and a time of day give together, comparable with a bound
    // date-time; null when either is null, unless `ifNoTime` stands in for a missing time.
    virtual QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                               const QTime& ifNoTime = QTime()) const = 0;

protected:
    // A query with one parameter, the table name, giving its column names in order.
    virtual QString columnsSql() const = 0;
};

} // namespace rt
