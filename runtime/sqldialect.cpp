/*
 * Supplies what the SQL dialects share: choosing a dialect by name, binding host values, reading
 * schema queries and running a SELECT through Qt's SQL classes. forDbms makes the object, and the
 * methods here call its virtual parts, such as columnsSql, viewSourceSql and errorText, for what
 * differs between databases. In selectCells the arguments pass through bind, and each row is
 * turned into Values and handed to the caller's sink.
 */
#include "runtime/sqldialect.h"

#include "runtime/postgresdialect.h"
#include "runtime/sqlitedialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace rt {

QVariant SqlDialect::bind(const Value& v) const {
    switch (v.type()) {
    case Value::Type::Null:
        // A null of text type, rather than a QVariant with no type at all.
        return QVariant(QMetaType::fromType<QString>());
    case Value::Type::String:
        return v.toString();
    case Value::Type::Long:
        return QVariant::fromValue<qlonglong>(v.toLong());
    case Value::Type::Decimal:
        // Goes as text, so that no digit is lost in a double on the way to the driver.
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

QString databaseNameOf(const QSqlDatabase& db) {
    const QString name = db.databaseName();
    // toLocalFile gives the path alone, decoded and without any options after a "?".
    if (db.driverName() == QLatin1String("QSQLITE") && name.startsWith(QLatin1String("file:")))
        return QUrl(name).toLocalFile();
    return name;
}

QStringList firstColumn(const QSqlDatabase& db, const QString& sql, const QStringList& parameters) {
    QStringList names;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return names;
    for (const QString& parameter : parameters)
        q.addBindValue(parameter);
    if (!q.exec())
        return names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList firstColumn(const QSqlDatabase& db, const QString& sql, const QString& parameter) {
    return firstColumn(db, sql, QStringList{parameter});
}

QStringList SqlDialect::columns(const QSqlDatabase& db, const QString& table) const {
    return firstColumn(db, columnsSql(), table);
}

// Only the first row counts. A query that fails gives the same empty text as a missing view, and
// viewState then answers Missing.
QString SqlDialect::viewSource(const QSqlDatabase& db, const QString& view) const {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(viewSourceSql()))
        return {};
    q.addBindValue(view);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString();
}

// Answers only Missing, Current or Different and leaves the last parameter alone; a dialect that
// wants Replaceable or Unknown has to override it.
SqlDialect::ViewState SqlDialect::viewState(const QSqlDatabase& db, const QString& view,
                                            const QString& select, QString*) const {
    // The statement without the words that name the view, in lower case and without
    // blanks: statements that differ only in their spacing compare equal.
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+view\\s+\\S+\\s+as\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blank(QStringLiteral("\\s"));
    QString kept = viewSource(db, view);
    if (kept.isEmpty())
        return ViewState::Missing;
    // A kept "CREATE VIEW v AS SELECT a FROM t" and a select of "select a from t" both come down
    // to "selectafromt", which is Current.
    return kept.remove(head).toLower().remove(blank) == select.toLower().remove(blank)
               ? ViewState::Current
               : ViewState::Different;
}

// Pairs with runsStatements() being false by default: a dialect that turns that on has to override
// this too.
bool SqlDialect::run(QSqlDatabase&, const QString&, const std::vector<Value>&, bool,
                     const CellSink&, long*, QSqlError* error) const {
    *error = QSqlError(QStringLiteral("This database runs statements through its driver."),
                       QString(), QSqlError::UnknownError);
    return false;
}

namespace {

// A row already read into values, for the drivers read through QSqlQuery.
class ValueCells : public SqlDialect::Cells {
public:
    std::vector<Value> values;
    int count() const override { return int(values.size()); }
    // Integer, Real and Text are not reported, so a reader that goes by kind fetches the cell
    // through value().
    Kind kind(int i) const override {
        return values[size_t(i)].isNull() ? Kind::Null : Kind::Other;
    }
    qint64 integer(int i) const override { return values[size_t(i)].toLong(); }
    double real(int i) const override { return values[size_t(i)].toDecimal().toDouble(); }
    QByteArrayView text(int) const override { return {}; }
    Value value(int i) const override { return values[size_t(i)]; }
};

} // namespace

bool SqlDialect::selectCells(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                             const CellSink& row, long* dbcode, QString* error) const {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < int(args.size()); ++i)
            q.bindValue(i, bind(args[size_t(i)]));
        ok = q.exec();
    }
    if (!ok) {
        *dbcode = q.lastError().nativeErrorCode().toLong();
        *error = errorText(q.lastError());
        return false;
    }
    // One set of cells serves the whole result: each row overwrites the last, so the sink must
    // copy what it wants to keep.
    ValueCells cells;
    cells.values.resize(size_t(q.record().count()));
    std::vector<Value>& values = cells.values;
    while (q.next()) {
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant v = q.value(i);
            // Tested first, since a null can still carry its column's type and would pass for a 0
            // or an empty text below.
            if (v.isNull())
                values[size_t(i)] = Value();
            else if (v.typeId() == QMetaType::Double)
                values[size_t(i)] = Decimal::fromDouble(v.toDouble(), 4);
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                values[size_t(i)] = Value(v.toLongLong());
            else
                values[size_t(i)] = Value(v.toString());
        }
        row(cells);
    }
    // next() returns false at the end and on an error alike, so lastError has to tell them apart.
    // The sink may already have seen rows by then.
    if (q.lastError().isValid()) {
        *dbcode = q.lastError().nativeErrorCode().toLong();
        *error = errorText(q.lastError());
        return false;
    }
    return true;
}

// A name not listed below falls through to SQLite, a misspelt one included; outer blanks and case
// do not matter, so " PG " gives PostgreSQL.
std::unique_ptr<SqlDialect> SqlDialect::forDbms(const QString& dbms) {
    const QString d = dbms.trimmed().toLower();
    if (d == QLatin1String("postgresql") || d == QLatin1String("postgres") ||
        d == QLatin1String("pg"))
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

} // namespace rt
