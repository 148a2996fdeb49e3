#include "runtime/sqlitedialect.h"

#include "runtime/builtins.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/textfold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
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

// An existing file that this user may not change (an archived year, a read-only medium), as
// the address that opens it only to be read; empty for one the user may change. Known
// before anything touches the file, so that one the start refuses is left as it was found.
// Where no one may change it and no write-ahead log beside it holds what the file does not,
// SQLite is told it cannot change: it then makes nothing beside it, not even the journal
// files a read of a write-ahead log otherwise makes (with the file's mode, which would keep a
// later writable start from writing).
QString readOnlyAddress(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0)
        return {};
    const int why = errno;
    struct stat st {};
    const bool noOneWrites = why == EROFS || why == EPERM ||
                             (::stat(path.constData(), &st) == 0 && !(st.st_mode & 0222));
    QUrl address = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    address.setQuery(noOneWrites && QFileInfo(file + QStringLiteral("-wal")).size() == 0
                         ? QStringLiteral("immutable=1")
                         : QStringLiteral("mode=ro"));
    return address.toString(QUrl::FullyEncoded);
}

// An earlier version, refusing a read-only file, left the journal files it made beside it with
// that file's mode. Once the file is writable again its owner's journals must be too, or
// every start ends with "attempt to write a readonly database".
void letJournalsBeWritten(const QString& file) {
    for (const char* journal : {"-wal", "-shm"}) {
        const QByteArray path = QFile::encodeName(file + QLatin1String(journal));
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && !(st.st_mode & S_IWUSR))
            ::chmod(path.constData(), (st.st_mode & 07777) | S_IWUSR);
    }
}

} // namespace

QString SqliteDialect::configure(QSqlDatabase& db, const QString& database, const QString&,
                                 const QString&, const QString&, const QString&,
                                 const QString&) const {
    const QString file = sqliteDatabaseFile(database);
    const QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    db.setDatabaseName(file);
    db.setConnectOptions(options);
    if (file == QLatin1String(":memory:"))
        return {};
    // A new database is its owner's alone from its first byte (see keepOwnerOnly).
    if (!QFileInfo::exists(file)) {
        createOwnerOnly(file);
    } else if (const QString address = readOnlyAddress(file); !address.isEmpty()) {
        db.setDatabaseName(address);
        db.setConnectOptions(options + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        letJournalsBeWritten(file);
    }
    return {};
}

void SqliteDialect::keepOwnerOnly(const QSqlDatabase& db) const {
    // Guests, payments and password hashes: the database and its journal files are the
    // owner's alone; SQLite gives new journal files the database's mode. A file the start
    // only reads keeps the mode its owner gave it.
    const QString file = databaseNameOf(db);
    if (readOnly(db) || file == QLatin1String(":memory:"))
        return;
    for (const char* journal : {"", "-wal", "-shm", "-journal"})
        restrictToOwner(file + QLatin1String(journal));
}

bool SqliteDialect::prepare(QSqlDatabase& db, QString* error) const {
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
                     .arg(QDir::toNativeSeparators(databaseNameOf(db)));
        return false;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "year", 1, flags, nullptr, sqlDatePart<rt::year>, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "month", 1, flags, nullptr, sqlDatePart<rt::month>, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "day", 1, flags, nullptr, sqlDatePart<rt::day>, nullptr,
                            nullptr);
    sqlite3_create_function(handle, "monthname", 1, flags, nullptr, sqlMonthName, nullptr, nullptr);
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
bool SqliteDialect::selectCells(QSqlDatabase& db, const QString& sql,
                                const std::vector<Value>& args, const CellSink& row, long* dbcode,
                                QString* error) const {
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

bool SqliteDialect::readOnly(const QSqlDatabase& db) const {
    sqlite3* handle = sqliteHandle(db);
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

SqlDialect::Failure SqliteDialect::classify(const QSqlError& e) const {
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
        return e.databaseText().contains(QLatin1String("database is locked")) ? Failure::Conflict
                                                                              : Failure::Other;
    }
}

QString SqliteDialect::dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                                  const QTime& ifNoTime) const {
    // Dates and times are stored as ISO text; datetime() gives the bound form.
    const QString t = ifNoTime.isValid()
                          ? QStringLiteral("COALESCE(NULLIF(%1, ''), '%2')")
                                .arg(timeExpr, ifNoTime.toString(QStringLiteral("HH:mm:ss")))
                          : timeExpr;
    return QStringLiteral("datetime(%1 || ' ' || %2)").arg(dateExpr, t);
}

} // namespace rt
