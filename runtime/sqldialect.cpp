#include "runtime/sqldialect.h"

#include "runtime/builtins.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/pgstatements.h"
#include "runtime/textfold.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>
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

namespace {

// The first column of what a query with one parameter gives; empty when it fails.
QStringList namesOf(const QSqlDatabase& db, const QString& sql, const QStringList& parameters) {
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

QStringList namesOf(const QSqlDatabase& db, const QString& sql, const QString& parameter) {
    return namesOf(db, sql, QStringList{parameter});
}

} // namespace

QStringList SqlDialect::columns(const QSqlDatabase& db, const QString& table) const {
    return namesOf(db, columnsSql(), table);
}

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
    return kept.remove(head).toLower().remove(blank) == select.toLower().remove(blank)
               ? ViewState::Current
               : ViewState::Different;
}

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
    ValueCells cells;
    cells.values.resize(size_t(q.record().count()));
    std::vector<Value>& values = cells.values;
    while (q.next()) {
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant v = q.value(i);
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
    if (q.lastError().isValid()) {
        *dbcode = q.lastError().nativeErrorCode().toLong();
        *error = errorText(q.lastError());
        return false;
    }
    return true;
}

namespace {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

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

// NOCASE and LIKE by the program's own rule for the same text (small letters as PostgreSQL makes
// them); SQLite's own fold only A-Z.
int sqlFoldedCompare(void*, int n1, const void* a, int n2, const void* b) {
    return compareFoldedUtf8(QByteArrayView(static_cast<const char*>(a), n1),
                             QByteArrayView(static_cast<const char*>(b), n2));
}

QByteArrayView textArgument(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QByteArrayView(t, sqlite3_value_bytes(v)) : QByteArrayView();
}

// like(pattern, text[, escape]): a null argument gives null.
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    char32_t escape = 0;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL)
            return;
        const QString e = QString::fromUtf8(textArgument(argv[2]));
        if (e.size() != 1 && !(e.size() == 2 && e.at(0).isHighSurrogate())) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.toUcs4().value(0);
    }
    sqlite3_result_int(ctx, likeFoldedUtf8(textArgument(argv[0]), textArgument(argv[1]), escape));
}

// The current row of a statement. A cell's kind is asked before its value: reading a
// cell in another form converts it in place.
class StatementCells : public SqlDialect::Cells {
public:
    explicit StatementCells(sqlite3_stmt* st) : st_(st), count_(sqlite3_column_count(st)) {}
    int count() const override { return count_; }
    Kind kind(int i) const override {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            return Kind::Null;
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        case SQLITE_TEXT:
            return Kind::Text;
        default:
            return Kind::Other;
        }
    }
    qint64 integer(int i) const override { return sqlite3_column_int64(st_, i); }
    double real(int i) const override { return sqlite3_column_double(st_, i); }
    QByteArrayView text(int i) const override {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        return QByteArrayView(p, p ? sqlite3_column_bytes(st_, i) : 0);
    }
    Value value(int i) const override {
        switch (sqlite3_column_type(st_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Value(qint64(sqlite3_column_int64(st_, i)));
        case SQLITE_FLOAT:
            return Decimal::fromDouble(sqlite3_column_double(st_, i), 4);
        default:
            return Value(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                  sqlite3_column_bytes(st_, i)));
        }
    }

private:
    sqlite3_stmt* st_;
    int count_;
};

class SqliteDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    QString configure(QSqlDatabase& db, const QString& database, const QString&, const QString&,
                      const QString&, const QString&, const QString&) const override {
        const QString file = sqliteDatabaseFile(database);
        // Guests, payments and password hashes: the database and its journal files are
        // the owner's alone. SQLite gives new journal files the database's mode.
        if (file != QLatin1String(":memory:")) {
            createOwnerOnly(file);
            for (const char* journal : {"-wal", "-shm", "-journal"})
                restrictToOwner(file + QLatin1String(journal));
        }
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        return {};
    }
    bool prepare(QSqlDatabase& db, QString* error) const override {
        sqlite3* handle = sqliteHandle(db);
        if (!handle) {
            *error = QStringLiteral("The SQLite driver gave no database handle.");
            return false;
        }
        // SQLite opens any file and finds out at the first read what it holds.
        if (sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
            SQLITE_NOTADB) {
            *error = QStringLiteral("The file %1 is not a database. Name the hotel's database "
                                    "in Lodvane.ini, or move this file away so that a new "
                                    "database is made.")
                         .arg(QDir::toNativeSeparators(db.databaseName()));
            return false;
        }
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function(handle, "year", 1, flags, nullptr, sqlDatePart<rt::year>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "month", 1, flags, nullptr, sqlDatePart<rt::month>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "day", 1, flags, nullptr, sqlDatePart<rt::day>, nullptr,
                                nullptr);
        sqlite3_create_function(handle, "monthname", 1, flags, nullptr, sqlMonthName, nullptr,
                                nullptr);
        if (sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, sqlFoldedCompare) !=
                SQLITE_OK ||
            sqlite3_create_function(handle, "like", 2, flags, nullptr, sqlLike, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_create_function(handle, "like", 3, flags, nullptr, sqlLike, nullptr, nullptr) !=
                SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(handle));
            return false;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // References are checked only where a connection asks for it.
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        return true;
    }
    // Long lists are read straight from SQLite: through QSqlQuery every value becomes a
    // QVariant first, which costs more than the query itself.
    bool selectCells(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                     const CellSink& row, long* dbcode, QString* error) const override {
        sqlite3* handle = sqliteHandle(db);
        if (!handle)
            return SqlDialect::selectCells(db, sql, args, row, dbcode, error);
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st, nullptr);
        for (int i = 0; rc == SQLITE_OK && i < int(args.size()); ++i) {
            const QVariant v = bind(args[size_t(i)]);
            if (v.isNull())
                rc = sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else
                rc = sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1,
                                       SQLITE_TRANSIENT);
        }
        if (rc == SQLITE_OK) {
            const StatementCells cells(st);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                row(cells);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            *dbcode = sqlite3_extended_errcode(handle);
            *error = QString::fromUtf8(sqlite3_errmsg(handle));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_OK;
    }
    QString beginWriteSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool failedStatementKeepsTransaction() const override { return true; }
    QString textType(int length, const QString&) const override {
        return QStringLiteral("varchar(%1) COLLATE NOCASE").arg(length);
    }
    // A cast keeps its column's collation: only an explicit one replaces it.
    QString exactText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS TEXT) COLLATE BINARY").arg(expr);
    }
    QString textKeyColumn(const QString& column) const override {
        return column + QStringLiteral(" COLLATE BINARY");
    }
    // The comparisons use the columns' NOCASE, Lodvane's own on its connections; the
    // classes of the text keys narrow them to an index, in binary order as the key's own.
    QStringList foldedKeySql(const QString& table, const QStringList& keys,
                             const QStringList& textKeys, const QStringList& lists) const override {
        if (!lists.isEmpty())
            return listedKeySql(table, textKeys, lists);
        QStringList same, named, indexed, exact;
        for (const QString& k : keys) {
            same << QStringLiteral("o.%1 = NEW.%1").arg(k);
            named << table + QLatin1Char('.') + k;
            if (!textKeys.contains(k)) {
                indexed << k;
                continue;
            }
            same << foldClass(QStringLiteral("o.") + k) + QStringLiteral(" = ") +
                        foldClass(QStringLiteral("NEW.") + k);
            indexed << foldClass(k);
            exact << textKeyColumn(k);
        }
        const QString raise =
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: %1'); END")
                .arg(named.join(QStringLiteral(", ")));
        const QString exists = QStringLiteral(" WHEN EXISTS (SELECT 1 FROM %1 o WHERE %2")
                                   .arg(table, same.join(QStringLiteral(" AND ")));
        return {QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                    .arg(foldIndex(table), table, (indexed + exact).join(QStringLiteral(", "))),
                QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2")
                        .arg(insertTrigger(table), table) +
                    exists + QStringLiteral(")") + raise,
                QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3")
                        .arg(updateTrigger(table), keys.join(QStringLiteral(", ")), table) +
                    exists + QStringLiteral(" AND o.rowid <> OLD.rowid)") + raise};
    }
    // Texts that are the same without regard to case have as many characters, and those
    // of ASCII alone (the Kelvin sign and the long s, which fold into it, taken as their
    // letters) are the same in lower case; the built-in lower() changes only A-Z. A text
    // of ASCII alone, the usual name, is known so by its length in bytes and goes first.
    QString foldClass(const QString& expr) const override {
        const QString ascii =
            QStringLiteral("replace(replace(%1, '\u212A', 'k'), '\u017F', 's')").arg(expr);
        return QStringLiteral("CASE WHEN length(%1) = length(CAST(%1 AS BLOB)) THEN lower(%1) "
                              "WHEN length(%2) = length(CAST(%2 AS BLOB)) THEN lower(%2) "
                              "ELSE length(%1) END")
            .arg(expr, ascii);
    }
    bool readOnly(const QSqlDatabase& db) const override {
        sqlite3* handle = sqliteHandle(db);
        return handle && sqlite3_db_readonly(handle, "main") == 1;
    }
    bool hasFoldedKeys(const QSqlDatabase& db, const QString& table,
                       const QStringList& lists) const override {
        return lists.isEmpty() ? hasObject(db, QStringLiteral("index"), foldIndex(table))
                               : hasObject(db, QStringLiteral("trigger"), listInsertTrigger(table));
    }
    // Copied aside, made anew with the key in binary order, copied back: the table keeps
    // its name throughout, so that the views naming it need no change. A table whose key
    // is in that order already gets its checks anew. The planner's statistics of a table
    // that had them are made again.
    QStringList refoldKeysSql(const QSqlDatabase& db, const QString& table, const QStringList& keys,
                              const QStringList& textKeys,
                              const QStringList& lists) const override {
        const QString read = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = '%1' "
                                            "AND tbl_name = ? AND sql IS NOT NULL");
        const QStringList made = namesOf(db, read.arg(QStringLiteral("table")), table);
        static const QRegularExpression primaryKey(QStringLiteral("PRIMARY\\s+KEY\\s*\\([^)]*\\)"),
                                                   QRegularExpression::CaseInsensitiveOption);
        const QStringList columns = this->columns(db, table);
        if (made.size() != 1 || columns.isEmpty())
            return {};
        QStringList sql;
        const bool checked = hasObject(db, QStringLiteral("trigger"), insertTrigger(table));
        if (checked) {
            sql << QStringLiteral("DROP TRIGGER %1").arg(insertTrigger(table))
                << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(updateTrigger(table));
            // Names checked against their lists need no index of their own.
            if (!lists.isEmpty())
                sql << QStringLiteral("DROP INDEX IF EXISTS %1").arg(foldIndex(table));
            sql << foldedKeySql(table, keys, textKeys, lists);
        } else if (!made[0].contains(primaryKey)) {
            // A table an earlier version made without its key has no index to reorder.
            sql << foldedKeySql(table, keys, textKeys, lists);
        } else {
            QStringList keyed;
            for (const QString& k : keys)
                keyed << (textKeys.contains(k) ? textKeyColumn(k) : k);
            QString create = made[0];
            create.replace(
                primaryKey,
                QStringLiteral("PRIMARY KEY (%1)").arg(keyed.join(QStringLiteral(", "))));
            const QString listed = columns.join(QStringLiteral(", "));
            sql << QStringLiteral("CREATE TEMPORARY TABLE lodvane_refold_tb (lodvane_rowid, %1)")
                       .arg(listed)
                << QStringLiteral("INSERT INTO temp.lodvane_refold_tb SELECT rowid, %1 FROM %2")
                       .arg(listed, table)
                << QStringLiteral("DROP TABLE main.%1").arg(table) << create
                << QStringLiteral(
                       "INSERT INTO main.%1 (rowid, %2) SELECT * FROM temp.lodvane_refold_tb")
                       .arg(table, listed)
                << QStringLiteral("DROP TABLE temp.lodvane_refold_tb");
            sql << namesOf(db, read.arg(QStringLiteral("index")), table)
                << namesOf(db, read.arg(QStringLiteral("trigger")), table)
                << foldedKeySql(table, keys, textKeys, lists);
        }
        if (!namesOf(db, QStringLiteral("SELECT tbl FROM sqlite_stat1 WHERE tbl = ? LIMIT 1"),
                     table)
                 .isEmpty())
            sql << QStringLiteral("ANALYZE main.%1").arg(table);
        return sql;
    }
    Failure classify(const QSqlError& e) const override {
        switch (e.nativeErrorCode().toInt()) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            return Failure::KeyClash;
        case SQLITE_CONSTRAINT:
        case SQLITE_CONSTRAINT_TRIGGER: // a key refused without regard to case
            return e.databaseText().contains(QLatin1String("UNIQUE constraint failed"))
                       ? Failure::KeyClash
                       : Failure::Other;
        case SQLITE_BUSY:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_BUSY_RECOVERY:
        case SQLITE_LOCKED:
            return Failure::Conflict;
        default:
            return e.databaseText().contains(QLatin1String("database is locked"))
                       ? Failure::Conflict
                       : Failure::Other;
        }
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
    QString holdsNumber(const QString& expr) const override {
        return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(expr);
    }

protected:
    QString columnsSql() const override {
        return QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    }
    QString viewSourceSql() const override {
        return QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?");
    }

private:
    // A row whose names are spelled as their lists spell them: in binary order, so that
    // the lists' own keys find them. The lists keep each name once without regard to case,
    // so such rows differing only in case cannot be. A change checks only the names it
    // changes: a row an earlier version left with a name its list no longer holds can
    // still follow a renamed one.
    static QStringList listedKeySql(const QString& table, const QStringList& textKeys,
                                    const QStringList& lists) {
        QStringList unlisted, changed;
        for (qsizetype i = 0; i < textKeys.size() && i < lists.size(); ++i) {
            const QString spelled = QStringLiteral("CAST(NEW.%1 AS TEXT) COLLATE BINARY");
            const QString missing = QStringLiteral(" NOT IN (SELECT %1 FROM %2)")
                                        .arg(lists[i].section(QLatin1Char('.'), 1),
                                             lists[i].section(QLatin1Char('.'), 0, 0));
            unlisted << spelled.arg(textKeys[i]) + missing;
            changed << QStringLiteral("(%1 IS NOT CAST(OLD.%2 AS TEXT) AND %1%3)")
                           .arg(spelled.arg(textKeys[i]), textKeys[i], missing);
        }
        const QString refuse =
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1: %2 not spelled as in %3'); END")
                .arg(table, textKeys.join(QStringLiteral(", ")), lists.join(QStringLiteral(", ")));
        return {
            QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3")
                    .arg(listInsertTrigger(table), table, unlisted.join(QStringLiteral(" OR "))) +
                refuse,
            QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4")
                    .arg(listUpdateTrigger(table), textKeys.join(QStringLiteral(", ")), table,
                         changed.join(QStringLiteral(" OR "))) +
                refuse};
    }
    bool hasObject(const QSqlDatabase& db, const QString& type, const QString& name) const {
        return !namesOf(db,
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND "
                                       "name = ?"),
                        {type, name})
                    .isEmpty();
    }
    static QString listInsertTrigger(const QString& table) {
        return table + QStringLiteral("_list_insert");
    }
    static QString listUpdateTrigger(const QString& table) {
        return table + QStringLiteral("_list_update");
    }
    static QString insertTrigger(const QString& table) {
        return table + QStringLiteral("_key_insert");
    }
    static QString updateTrigger(const QString& table) {
        return table + QStringLiteral("_key_update");
    }
    static QString foldIndex(const QString& table) { return table + QStringLiteral("_fold_ix"); }
};

// The first key of the lock that schema changes take on PostgreSQL (the second is the
// schema's): a number of Lodvane's own among the server's advisory locks.
constexpr int kSchemaLock = 581036;

class PostgresDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    QString configure(QSqlDatabase& db, const QString& database, const QString& server,
                      const QString& user, const QString& password, const QString& dbparm,
                      const QString& sslmode) const override {
        // Only libpq's own modes: the value joins the connection string, where anything
        // else could add options of its own.
        static const QStringList modes = {
            QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        const QString mode = sslmode.trimmed().toLower();
        if (!mode.isEmpty() && !modes.contains(mode))
            return QStringLiteral("SSLMode %1 is not one of %2.")
                .arg(sslmode.trimmed(), modes.join(QStringLiteral(", ")));
        db.setDatabaseName(database.trimmed());
        QString host = server.trimmed();
        const int colon = host.lastIndexOf(':');
        if (colon > 0 && !host.endsWith(QLatin1Char(']'))) {
            db.setPort(host.mid(colon + 1).toInt());
            host = host.left(colon);
        }
        db.setHostName(host);
        db.setUserName(user.trimmed());
        db.setPassword(password);
        // The SSL mode goes last, so that it is the one in force.
        QStringList options;
        if (!dbparm.trimmed().isEmpty())
            options << dbparm.trimmed();
        if (!mode.isEmpty())
            options << QStringLiteral("sslmode=") + mode;
        db.setConnectOptions(options.join(QLatin1Char(';')));
        // NUMERIC arrives as its exact text, never through a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        return {};
    }
    bool prepare(QSqlDatabase& db, QString* error) const override {
        QSqlQuery q(db);
        // Dates travel as ISO text in both directions.
        if (!q.exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"))) {
            *error = errorText(q.lastError());
            return false;
        }
        // The planner compiles statements it thinks large (every recalculation of the
        // totals) to machine code, which takes longer than running them: half a second
        // each on a hotel of 100,000 reservations.
        if (!q.exec(QStringLiteral("SET jit = off"))) {
            *error = errorText(q.lastError());
            return false;
        }
        // citext folds by the database's character type: one that folds only A-Z (the C
        // locale, SQL_ASCII) would take names the program and every other database take
        // for one as two.
        if (!q.exec(QStringLiteral("SELECT lower('ÉÅÖ') = 'éåö', current_setting('lc_ctype'), "
                                   "pg_encoding_to_char(encoding) FROM pg_database "
                                   "WHERE datname = current_database()")) ||
            !q.next()) {
            *error = errorText(q.lastError());
            return false;
        }
        if (!q.value(0).toBool()) {
            *error = QStringLiteral("The database %1 does not take a capital and a small accented "
                                    "letter for the same letter (its character type is %2, its "
                                    "encoding %3): \"Émond\" and \"émond\" would be two names "
                                    "on it. Make the hotel's database with a UTF-8 locale "
                                    "(CREATE DATABASE ... ENCODING 'UTF8' LOCALE 'C.UTF-8' "
                                    "TEMPLATE template0) and move its data there.\n\n"
                                    "With every terminal closed, make it under a new name and "
                                    "copy the whole database into it:\n"
                                    "    pg_dump -d %1 | psql -d NEW\n"
                                    "then name NEW in Lodvane.ini. Lodvane's first start there "
                                    "names any name stored twice. The README's \"Moving a "
                                    "database made without a UTF-8 locale\" says more.")
                         .arg(db.databaseName(), q.value(1).toString(), q.value(2).toString());
            return false;
        }
        return true;
    }
    QVariant read(const QSqlQuery& q, int column) const override {
        return shared(q.value(column), q.record().field(column).metaType().id());
    }
    bool runsStatements() const override { return true; }
    bool run(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args, bool savepoint,
             const CellSink& row, long* affected, QSqlError* error) const override {
        const QVariant h = db.driver()->handle();
        if (!db.isOpen() || !h.isValid() || qstrcmp(h.typeName(), "pg_conn*") != 0) {
            *error = QSqlError(QStringLiteral("Not connected to a database."), QString(),
                               QSqlError::ConnectionError);
            return false;
        }
        std::vector<QVariant> bound;
        bound.reserve(args.size());
        for (const Value& v : args)
            bound.push_back(bind(v));
        return statements_.run(*static_cast<pg_conn* const*>(h.data()), sql, bound, savepoint, row,
                               affected, error);
    }
    // A concurrent change to what the transaction read makes its COMMIT fail.
    QString beginWriteSql() const override {
        return QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE");
    }
    // Each statement reads what was committed before it began, so that what is read
    // after the wait for the lock includes the schema the connection waited for. The
    // lock is the schema's own: terminals on other schemas of the server do not wait.
    QStringList beginSchemaChangeSql() const override {
        return {QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"),
                QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(current_schema()))")
                    .arg(kSchemaLock)};
    }
    // A serializable transaction reads from the snapshot of its first query: a lock
    // taken before it makes the next transaction wait, then see the earlier one's rows.
    // The mode excludes itself and other writers of the table, not its readers.
    QString serializeSql(const QString& table) const override {
        return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
    }
    bool failedStatementKeepsTransaction() const override { return false; }
    // citext compares, sorts, groups and matches LIKE without regard to case, as the
    // embedded database's NOCASE columns do; the length limit is a CHECK.
    QString textType(int length, const QString& column) const override {
        return QStringLiteral("citext CHECK (char_length(%2) <= %1)").arg(length).arg(column);
    }
    QString exactText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
    }
    QString textParameter() const override { return QStringLiteral("CAST(? AS citext)"); }
    QString deferReferencesSql() const override {
        return QStringLiteral("SET CONSTRAINTS ALL DEFERRED");
    }
    // A view this program made or gave today's query carries a note of that query and of
    // the server's rewriting of it, which a look compares without making anything. Any
    // other view (an earlier version's, one changed by hand, one whose note was changed)
    // is compared by making today's query as a view of the connection's own that lives
    // only for the look, so that the server's rewriting of both compare; a start thus
    // writes nothing to the database.
    ViewState viewState(const QSqlDatabase& db, const QString& view, const QString& select,
                        QString* why) const override {
        const QVariant h = db.driver()->handle();
        const bool inTransaction =
            h.isValid() && qstrcmp(h.typeName(), "pg_conn*") == 0 &&
            PQtransactionStatus(*static_cast<pg_conn* const*>(h.data())) != PQTRANS_IDLE;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral(
                "SELECT COALESCE(obj_description(v.oid, 'pg_class') = ? || "
                "md5(pg_get_viewdef(v.oid)), false) "
                "FROM pg_class v JOIN pg_namespace s ON s.oid = v.relnamespace "
                "WHERE s.nspname = current_schema() AND v.relkind = 'v' AND v.relname = ?")))
            return unknown(q, why);
        q.addBindValue(viewNote(select));
        q.addBindValue(view);
        if (!q.exec())
            return unknown(q, why);
        if (!q.next())
            return ViewState::Missing;
        if (q.value(0).toBool())
            return ViewState::Current;
        q.finish();
        // Inside a transaction the look is undone by a savepoint, so that a failure leaves
        // the transaction as it was.
        if (inTransaction && !q.exec(QStringLiteral("SAVEPOINT lodvane_view_look")))
            return unknown(q, why);
        // A look that cannot be made tells nothing: the view is never taken as different.
        ViewState state = ViewState::Unknown;
        if (!q.exec(QStringLiteral("CREATE TEMPORARY VIEW lodvane_look_vw AS\n") + select) ||
            !q.prepare(QStringLiteral(
                "SELECT pg_get_viewdef(v.oid) = pg_get_viewdef('lodvane_look_vw'::regclass), "
                // The columns CREATE OR REPLACE VIEW keeps: each existing one in its place
                // with its name, type and collation.
                "NOT EXISTS (SELECT 1 FROM pg_attribute o WHERE o.attrelid = v.oid "
                "AND o.attnum > 0 AND NOT EXISTS (SELECT 1 FROM pg_attribute n "
                "WHERE n.attrelid = 'lodvane_look_vw'::regclass AND n.attnum = o.attnum "
                "AND n.attname = o.attname AND n.atttypid = o.atttypid "
                "AND n.atttypmod = o.atttypmod AND n.attcollation = o.attcollation)) "
                "FROM pg_class v JOIN pg_namespace s ON s.oid = v.relnamespace "
                "WHERE s.nspname = current_schema() AND v.relkind = 'v' AND v.relname = ?"))) {
            unknown(q, why);
        } else {
            q.addBindValue(view);
            if (!q.exec())
                unknown(q, why);
            else
                state = !q.next()             ? ViewState::Missing
                        : q.value(0).toBool() ? ViewState::Current
                        : q.value(1).toBool() ? ViewState::Replaceable
                                              : ViewState::Different;
        }
        q.finish();
        if (inTransaction) {
            q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT lodvane_view_look"));
            q.exec(QStringLiteral("RELEASE SAVEPOINT lodvane_view_look"));
        } else {
            q.exec(QStringLiteral("DROP VIEW IF EXISTS pg_temp.lodvane_look_vw"));
        }
        return state;
    }
    QString noteViewSql(const QString& view, const QString& select) const override {
        return QStringLiteral("DO $$ BEGIN EXECUTE format('COMMENT ON VIEW %I IS %L', '%1', "
                              "'%2' || md5(pg_get_viewdef('%1'::regclass))); END $$")
            .arg(view, viewNote(select));
    }
    bool mayMakeTemporary(const QSqlDatabase& db, QString* role, QString* database) const override {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT has_database_privilege(current_database(), "
                                   "'TEMPORARY'), quote_ident(current_user), "
                                   "quote_ident(current_database())")) ||
            !q.next())
            return true; // the statements that need it say why
        *role = q.value(1).toString();
        *database = q.value(2).toString();
        return q.value(0).toBool();
    }
    QString replaceViewSql(const QString& view, const QString& select) const override {
        return QStringLiteral("CREATE OR REPLACE VIEW %1 AS\n%2").arg(view, select);
    }
    QStringList viewsBuiltOn(const QSqlDatabase& db, const QString& view) const override {
        return namesOf(
            db,
            QStringLiteral(
                "SELECT DISTINCT CASE WHEN s.nspname = current_schema() THEN c.relname "
                "ELSE s.nspname || '.' || c.relname END FROM pg_depend d "
                "JOIN pg_rewrite r ON r.oid = d.objid "
                "JOIN pg_class c ON c.oid = r.ev_class "
                "JOIN pg_namespace s ON s.oid = c.relnamespace "
                "WHERE d.classid = 'pg_rewrite'::regclass "
                "AND d.refclassid = 'pg_class'::regclass "
                "AND d.refobjid = to_regclass(?) AND r.ev_class <> d.refobjid ORDER BY 1"),
            view);
    }
    QString addReferenceSql(const QString& table, const QString& name,
                            const QString& clause) const override {
        // NOT VALID: rows an older program left are not checked, every new one is.
        return QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE "
                              "conname = '%2' AND conrelid = '%1'::regclass) THEN ALTER TABLE "
                              "%1 ADD CONSTRAINT %2 %3 NOT VALID; END IF; END $$")
            .arg(table, name, clause);
    }
    bool hasConstraint(const QSqlDatabase& db, const QString& table,
                       const QString& name) const override {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT 1 FROM pg_constraint WHERE conname = ? AND "
                                      "conrelid = to_regclass(?)")))
            return false;
        q.addBindValue(name);
        q.addBindValue(table);
        return q.exec() && q.next();
    }
    QStringList withoutPrimaryKey(const QSqlDatabase& db,
                                  const QStringList& tables) const override {
        return namesOf(db,
                       QStringLiteral("SELECT c.relname FROM pg_class c "
                                      "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                      "WHERE n.nspname = current_schema() AND c.relkind = 'r' "
                                      "AND c.relname = ANY (string_to_array(?, ',')) "
                                      "AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
                                      "WHERE k.conrelid = c.oid AND k.contype = 'p') "
                                      "ORDER BY 1"),
                       tables.join(QLatin1Char(',')));
    }
    QStringList supportStatements() const override {
        auto datePart = [](const char* name, const char* field) {
            return QStringLiteral("CREATE OR REPLACE FUNCTION %1(date) RETURNS integer "
                                  "LANGUAGE sql IMMUTABLE STRICT "
                                  "AS 'SELECT CAST(extract(%2 FROM $1) AS integer)'")
                .arg(QLatin1String(name), QLatin1String(field));
        };
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), datePart("year", "year"),
                datePart("month", "month"), datePart("day", "day"),
                QStringLiteral("CREATE OR REPLACE FUNCTION monthname(date) RETURNS text "
                               "LANGUAGE sql IMMUTABLE STRICT "
                               "AS 'SELECT to_char($1, ''FMMonth'')'")};
    }
    // The server's report holds its severity, the message, then DETAIL, HINT, CONTEXT and
    // LINE lines and the error code: the user is shown the message and its detail.
    QString errorText(const QSqlError& e) const override {
        const QString full = SqlDialect::errorText(e);
        QStringList kept;
        for (QString line : full.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"})
                if (line.startsWith(QLatin1String(severity)))
                    line = line.mid(int(qstrlen(severity))).trimmed();
            if (line.startsWith(QLatin1String("DETAIL:")))
                line = line.mid(7).trimmed();
            else if (!kept.isEmpty())
                continue;
            if (!line.isEmpty())
                kept << line;
        }
        return kept.isEmpty() ? full : kept.join(QLatin1Char('\n'));
    }
    Failure classify(const QSqlError& e) const override {
        const QString state = e.nativeErrorCode();
        if (state == QLatin1String("23505"))
            return Failure::KeyClash;
        if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
            state == QLatin1String("55P03"))
            return Failure::Conflict;
        // Connection exceptions, a server shut down, and the client library's own words
        // for a connection that broke without a state.
        if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
            state == QLatin1String("57P02") || state == QLatin1String("57P03"))
            return Failure::Lost;
        const QString text = e.text();
        for (const char* words :
             {"server closed the connection", "no connection to the server",
              "terminating connection", "connection to server", "could not send data to server",
              "could not receive data from server"})
            if (text.contains(QLatin1String(words), Qt::CaseInsensitive))
                return Failure::Lost;
        return Failure::Other;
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
    QString viewSourceSql() const override {
        return QStringLiteral("SELECT pg_get_viewdef(c.oid) FROM pg_class c "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = current_schema() AND c.relkind = 'v' "
                              "AND c.relname = ?");
    }

private:
    // The connection's prepared statements.
    mutable PgStatements statements_;
    // A look that failed, with the server's words for it.
    ViewState unknown(const QSqlQuery& q, QString* why) const {
        if (why)
            *why = errorText(q.lastError());
        return ViewState::Unknown;
    }
    // The note of a view made from `select`, less the digest of the server's rewriting
    // that follows it.
    static QString viewNote(const QString& select) {
        return QStringLiteral("Made by Lodvane from the query %1; as the server keeps it ")
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(select.toUtf8(), QCryptographicHash::Md5).toHex()));
    }
    // The driver's typed values in the form the embedded database gives them.
    static QVariant shared(const QVariant& v, int fieldType) {
        if (v.isNull())
            return v;
        switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::Bool:
            return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QVariant::fromValue<qlonglong>(v.toLongLong());
        default:
            break;
        }
        if (fieldType == QMetaType::Double) {
            // NUMERIC as text: a whole value is a long and a fraction an exact decimal of
            // at most 4 places, as the embedded database's numeric columns read back.
            const QString s = v.toString();
            const int point = s.indexOf(QLatin1Char('.'));
            bool whole = true;
            for (int i = point + 1; point >= 0 && i < s.size(); ++i)
                whole = whole && s[i] == QLatin1Char('0');
            bool ok = false;
            const qlonglong n = QStringView(s).left(point < 0 ? s.size() : point).toLongLong(&ok);
            if (whole && ok)
                return QVariant::fromValue<qlonglong>(n);
            return QVariant::fromValue(Decimal::fromString(s).withScale(4));
        }
        return v;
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
