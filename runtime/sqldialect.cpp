#include "runtime/sqldialect.h"

#include "runtime/builtins.h"
#include "runtime/datafolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace rt {

QVariant SqlDialect::bind(const Value& v) const {
    switch (v.type()) {
    case Value::Type::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Value::Type::String:
        return v.toString();
    case Value::Type::Long:
        return QVariant::fromValue<qlonglong>(v.toLong());
    case Value::Type::Decimal:
        return v.toDecimal().toString();
    case Value::Type::Date:
    case Value::Type::Time:
    case Value::Type::DateTime:
        return v.toString(); // ISO text compares correctly in both databases
    case Value::Type::Boolean:
        return v.toBool() ? 1 : 0;
    }
    return {};
}

QStringList SqlDialect::columns(const QSqlDatabase& db, const QString& table) const {
    QStringList names;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(columnsSql()))
        return names;
    q.addBindValue(table);
    if (!q.exec())
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

namespace {

// The SQL functions the original engine had built in that SQLite lacks. Each takes an
// ISO date text and gives null for anything else.
QDate dateArgument(sqlite3_value* v) {
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QDate::fromString(QString::fromUtf8(t).left(10), Qt::ISODate) : QDate();
}

template <int (*part)(const QDate&)>
void sqlDatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QDate d = dateArgument(argv[0]);
    if (d.isValid())
        sqlite3_result_int(ctx, part(d));
    else
        sqlite3_result_null(ctx);
}

void sqlMonthName(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QDate d = dateArgument(argv[0]);
    if (d.isValid())
        sqlite3_result_text(ctx, monthName(d.month()).toUtf8().constData(), -1, SQLITE_TRANSIENT);
    else
        sqlite3_result_null(ctx);
}

class SqliteDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    void configure(QSqlDatabase& db, const QString& database, const QString&, const QString&,
                   const QString&, const QString&) const override {
        QString file = database.trimmed();
        if (file.isEmpty())
            file = QStringLiteral("Lodvane.db");
        if (QFileInfo(file).isRelative())
            file = dataFile(file);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    bool prepare(QSqlDatabase& db, QString* error) const override {
        QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
            *error = QStringLiteral("The SQLite driver gave no database handle.");
            return false;
        }
        sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(handle, "year", 1, flags, nullptr, sqlDatePart<rt::year>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "month", 1, flags, nullptr, sqlDatePart<rt::month>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "day", 1, flags, nullptr, sqlDatePart<rt::day>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "monthname", 1, flags, nullptr, sqlMonthName, nullptr,
                                nullptr);
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        return true;
    }
    bool failedStatementKeepsTransaction() const override { return true; }
    QString textType(int length) const override {
        return QStringLiteral("varchar(%1) COLLATE NOCASE").arg(length);
    }
    QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                       const QTime& ifNoTime) const override {
        // Dates and times are stored as ISO text; datetime() gives the bound form.
        const QString t = ifNoTime.isValid()
                              ? QStringLiteral("COALESCE(NULLIF(%1, ''), '%2')")
                                    .arg(timeExpr, ifNoTime.toString(QStringLiteral("HH:mm:ss")))
                              : timeExpr;
        return QStringLiteral("datetime(%1 || ' ' || %2)").arg(dateExpr, t);
    }

protected:
    QString columnsSql() const override {
        return QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    }
};

class PostgresDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    void configure(QSqlDatabase& db, const QString& database, const QString& server,
                   const QString& user, const QString& password,
                   const QString& dbparm) const override {
        db.setDatabaseName(database.trimmed());
        QString host = server.trimmed();
        int colon = host.lastIndexOf(':');
        if (colon > 0) {
            db.setPort(host.mid(colon + 1).toInt());
            host = host.left(colon);
        }
        db.setHostName(host);
        db.setUserName(user.trimmed());
        db.setPassword(password);
        db.setConnectOptions(dbparm.trimmed());
    }
    bool prepare(QSqlDatabase&, QString*) const override { return true; }
    bool failedStatementKeepsTransaction() const override { return false; }
    QString textType(int length) const override {
        return QStringLiteral("varchar(%1) COLLATE case_insensitive").arg(length);
    }
    QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                       const QTime& ifNoTime) const override {
        const QString t = ifNoTime.isValid()
                              ? QStringLiteral("COALESCE(%1, TIME '%2')")
                                    .arg(timeExpr, ifNoTime.toString(QStringLiteral("HH:mm:ss")))
                              : timeExpr;
        return QStringLiteral("(%1 + %2)").arg(dateExpr, t);
    }

protected:
    QString columnsSql() const override {
        return QStringLiteral("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ? "
                              "ORDER BY ordinal_position");
    }
};

} // namespace

std::unique_ptr<SqlDialect> SqlDialect::forDbms(const QString& dbms) {
    const QString d = dbms.trimmed().toLower();
    if (d == QLatin1String("postgresql") || d == QLatin1String("postgres") ||
        d == QLatin1String("pg"))
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

} // namespace rt
