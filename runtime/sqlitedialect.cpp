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
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
//
// Each cell is read through its sqlite3_value, taken once a row: every sqlite3_column_*
// call enters and leaves the connection's mutex and checks for a failed allocation, which
// on a list of a million cells costs a fifth of the read. The connection is used by one
// thread only (as every Qt SQL connection), so the unguarded value is safe to read.
class StatementCells : public SqlDialect::Cells {
public:
    explicit StatementCells(sqlite3_stmt* st)
        : st_(st), count_(sqlite3_column_count(st)), cells_(size_t(std::max(count_, 0))) {}
    // The statement stepped to its next row.
    void next() { std::fill(cells_.begin(), cells_.end(), nullptr); }
    int count() const override { return count_; }
    Kind kind(int i) const override {
        switch (sqlite3_value_type(cell(i))) {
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
    qint64 integer(int i) const override { return sqlite3_value_int64(cell(i)); }
    double real(int i) const override { return sqlite3_value_double(cell(i)); }
    QByteArrayView text(int i) const override {
        sqlite3_value* v = cell(i);
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QByteArrayView(p, p ? sqlite3_value_bytes(v) : 0);
    }
    Value value(int i) const override {
        sqlite3_value* v = cell(i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return Value(qint64(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Decimal::fromDouble(sqlite3_value_double(v), 4);
        default:
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                           sqlite3_value_bytes(v)));
        }
    }

private:
    sqlite3_value* cell(int i) const {
        if (i < 0 || i >= count_)
            return sqlite3_column_value(st_, i); // SQLite's null
        sqlite3_value*& v = cells_[size_t(i)];
        if (!v)
            v = sqlite3_column_value(st_, i);
        return v;
    }

    sqlite3_stmt* st_;
    int count_;
    mutable std::vector<sqlite3_value*> cells_; // of the current row, taken when first read
};

// Which files a database and its journal files are (none: not there) and, for a file read
// without locks, what a reading desk compares to know that the file changed: its size, its
// times and its header. Journal files by stat(): a descriptor of them opened and closed
// would drop the connection's locks; a read without locks holds none.
QByteArrayList standing(const QString& file, bool unlocked) {
    QByteArrayList marks;
    for (const char* journal : {"", "-wal", "-shm"}) {
        struct stat st {};
        QByteArray& mark = marks.emplace_back();
        const QByteArray path = QFile::encodeName(file + QLatin1String(journal));
        if (::stat(path.constData(), &st) != 0)
            continue;
        mark = QByteArray::number(qulonglong(st.st_dev)) + ':' +
               QByteArray::number(qulonglong(st.st_ino));
        if (!unlocked || *journal)
            continue;
        for (const qlonglong n :
             {qlonglong(st.st_size), qlonglong(st.st_mtim.tv_sec), qlonglong(st.st_mtim.tv_nsec),
              qlonglong(st.st_ctim.tv_sec), qlonglong(st.st_ctim.tv_nsec)})
            mark += ':' + QByteArray::number(n);
        // The header's change counter and sizes, where a save in rollback mode shows.
        char header[100] = {};
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            mark +=
                ':' +
                QByteArray(header, int(std::max<ssize_t>(::pread(fd, header, sizeof header, 0), 0)))
                    .toHex();
            ::close(fd);
        }
    }
    return marks;
}

// A descriptor that reads an event for each write to `file` from now on, by anyone on this
// machine: a save that keeps the file's size and lands in the same step of its clock (two
// seconds on FAT, cached on a network share) changes nothing that stat() shows. -1 where
// the system keeps no watch.
int watchWrites(const QString& file) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd >= 0 && ::inotify_add_watch(fd, QFile::encodeName(file).constData(),
                                       IN_MODIFY | IN_MOVE_SELF | IN_DELETE_SELF) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether this user may still read `file` and the journal files beside it: a connection
// keeps reading what it opened once their owner has made them theirs alone, which stat()
// of the file read with locks does not show.
bool stillReadable(const QString& file) {
    for (const char* journal : {"", "-wal", "-shm"})
        if (::faccessat(AT_FDCWD, QFile::encodeName(file + QLatin1String(journal)).constData(),
                        R_OK, AT_EACCESS) != 0 &&
            errno == EACCES)
            return false;
    return true;
}

bool written(int watch) {
    alignas(inotify_event) char events[4096];
    return watch >= 0 && ::read(watch, events, sizeof events) > 0;
}

// Whether a connection has the journal files beside `file` open: each holds a lock on the
// -shm file's byte that SQLite's unix files keep for it while they are open.
bool journalsInUse(const QString& file) {
    const int fd =
        ::open(QFile::encodeName(file + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Takes away the journal files beside `file` that were not there when `before` was noted
// (an open of this desk's made them), that are this user's and that no connection has open:
// a desk that stops leaves none of its own. Called with the desk's connection closed.
void dropJournalsMadeSince(const QString& file, const QByteArrayList& before) {
    const QByteArrayList now = standing(file, false);
    for (int i = 1; i < 3 && i < before.size(); ++i) {
        const QByteArray path = QFile::encodeName(file + (i == 1 ? "-wal" : "-shm"));
        struct stat st {};
        if (now[i].isEmpty() || now[i] == before[i] || ::stat(path.constData(), &st) != 0 ||
            st.st_uid != ::geteuid())
            continue;
        if (journalsInUse(file))
            return;
        ::unlink(path.constData());
    }
}

// The folder on the way to `file` (or to the file a link there leads to) that this user may
// not pass through; "" when none is found.
QString closedFolder(const QString& file) {
    for (const QString& path : {file, QFileInfo(file).symLinkTarget()}) {
        if (path.isEmpty())
            continue;
        const QStringList parts = QFileInfo(path).absolutePath().split(QLatin1Char('/'));
        QString folder;
        for (const QString& part : parts) {
            if (part.isEmpty())
                continue;
            folder += QLatin1Char('/') + part;
            if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), X_OK, AT_EACCESS) !=
                    0 &&
                errno == EACCES)
                return folder;
        }
    }
    return {};
}

bool isFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The address that opens `file` only to be read: beside the journal files of a desk that
// writes it (its owner's, open or left), SQLite reads them and writes none; without them it
// would make its own, this user's, which keep the owner's desk from saving. There the file
// is read without locks (as one that cannot change), and read anew once it changes.
QString readingAddress(const QString& file, bool unlocked) {
    QUrl address = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    address.setQuery(unlocked ? QStringLiteral("immutable=1")
                              : QStringLiteral("mode=ro&readonly_shm=1"));
    return address.toString(QUrl::FullyEncoded);
}

// Whether this user may not change the existing `file` (an archived year, a read-only
// medium, another user's database): known before anything touches it, so that a file the
// start refuses is left as it was found.
bool mayOnlyRead(const QString& file) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), W_OK, AT_EACCESS) != 0;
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

SqliteDialect::~SqliteDialect() {
    if (watch_ >= 0)
        ::close(watch_);
}

QString SqliteDialect::configure(QSqlDatabase& db, const QString& database, const QString&,
                                 const QString&, const QString&, const QString&,
                                 const QString&) const {
    const QString file = sqliteDatabaseFile(database);
    const QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    db.setDatabaseName(file);
    db.setConnectOptions(options);
    reading_.clear();
    if (file == QLatin1String(":memory:"))
        return {};
    // Through a link, SQLite's journal files are beside the file it leads to.
    const QString real = sqliteRealFile(file);
    // A folder on the way that its owner keeps to themselves hides whether the file is there:
    // no new database is made in its place.
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 && errno == EACCES) {
        const QString folder = closedFolder(file);
        return QStringLiteral("The database %1 may not be read by this user: its owner keeps the "
                              "folder %2 to themselves (%3). Nothing was changed.")
            .arg(QDir::toNativeSeparators(file),
                 QDir::toNativeSeparators(folder.isEmpty() ? QFileInfo(file).path() : folder),
                 QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    // A new database is its owner's alone from its first byte (see keepOwnerOnly).
    if (!QFileInfo::exists(file)) {
        createOwnerOnly(file);
    } else if (::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), R_OK, AT_EACCESS) != 0 &&
               errno == EACCES) {
        return QStringLiteral("The database %1 may not be read by this user: its owner keeps "
                              "it to themselves. Nothing was changed.")
            .arg(QDir::toNativeSeparators(file));
    } else if (mayOnlyRead(file)) {
        reading_ = real;
        lookAt(!(isFile(real + QStringLiteral("-wal")) && isFile(real + QStringLiteral("-shm"))));
        db.setDatabaseName(readingAddress(real, unlocked_));
        db.setConnectOptions(options + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        letJournalsBeWritten(real);
    }
    before_ = standing(real, false);
    return {};
}

void SqliteDialect::lookAt(bool unlocked) const {
    unlocked_ = unlocked;
    if (watch_ >= 0)
        ::close(watch_);
    // Watched before the look: a write between the two is told too.
    watch_ = unlocked ? watchWrites(reading_) : -1;
    seen_ = standing(reading_, unlocked);
}

bool SqliteDialect::readUnlocked(QSqlDatabase& db) const {
    // The owner's journal files went between the look and the open (its desk ended): what
    // SQLite made in their place is this desk's and goes, before the file is read without
    // locks.
    db.close();
    dropJournalsMadeSince(reading_, seen_);
    lookAt(true);
    db.setDatabaseName(readingAddress(reading_, true));
    return db.open();
}

bool SqliteDialect::outOfStep(const QSqlDatabase&) const {
    return !reading_.isEmpty() &&
           ((unlocked_ && written(watch_)) || standing(reading_, unlocked_) != seen_ ||
            !stillReadable(reading_));
}

void SqliteDialect::keepOwnerOnly(const QSqlDatabase& db) const {
    // Guests, payments and password hashes: the database and its journal files are the
    // owner's alone; SQLite gives new journal files the database's mode. A file the start
    // only reads keeps the mode its owner gave it.
    const QString file = sqliteRealFile(databaseNameOf(db));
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
    const char* firstRead = "SELECT count(*) FROM sqlite_master";
    int read = sqlite3_exec(handle, firstRead, nullptr, nullptr, nullptr);
    if (!reading_.isEmpty() && !unlocked_ && (read & 0xff) == SQLITE_CANTOPEN &&
        standing(reading_, false) == seen_) {
        // Read without them, the file would lack the saves they hold. Whether the desk
        // that keeps them is open, or ended without closing, cannot be told from here.
        *error = QStringLiteral("The database %1 has working files beside it (%2-wal, %2-shm), "
                                "kept by its owner's desk while it is open or left by one that "
                                "ended without closing, which this user may not read. It can "
                                "be read once the owner's desk has ended, or has been started "
                                "and ended again.")
                     .arg(QDir::toNativeSeparators(reading_), QFileInfo(reading_).fileName());
        db.close();
        return false;
    }
    if (!reading_.isEmpty() && !unlocked_ &&
        (read != SQLITE_OK || standing(reading_, false) != seen_)) {
        if (!readUnlocked(db) || !(handle = sqliteHandle(db))) {
            *error = QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN));
            return false;
        }
        read = sqlite3_exec(handle, firstRead, nullptr, nullptr, nullptr);
    }
    // The file cannot be read as it is (its -shm file cannot be made whole, past the
    // largest file allowed): said as it is, before any look at what it holds.
    if ((read & 0xff) == SQLITE_IOERR || (read & 0xff) == SQLITE_CANTOPEN) {
        const int why = sqlite3_system_errno(handle);
        QString reason = QString::fromUtf8(sqlite3_errmsg(handle));
        if (why)
            reason += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(why));
        *error = QStringLiteral("The database %1 could not be opened: %2. Nothing was changed.")
                     .arg(QDir::toNativeSeparators(databaseNameOf(db)), reason);
        const QString file = sqliteRealFile(databaseNameOf(db));
        db.close();
        dropJournalsMadeSince(file, before_);
        return false;
    }
    if (read == SQLITE_NOTADB) {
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
        StatementCells cells(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            cells.next();
            row(cells);
        }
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

QString SqliteDialect::failureText(const QSqlDatabase& db, const QSqlError& e) const {
    sqlite3* handle = sqliteHandle(db);
    // The driver gives no code for a failed COMMIT: the connection still holds it, extended
    // ("disk I/O error" in a write, as past the largest file allowed).
    int code = e.nativeErrorCode().toInt() & 0xff;
    if (!code && handle)
        code = sqlite3_errcode(handle) & 0xff;
    const QString file = QDir::toNativeSeparators(reading_);
    if (!reading_.isEmpty() && code == SQLITE_READONLY)
        return readOnlyText();
    // A read without locks met the file in the middle of its owner's change.
    if (!reading_.isEmpty() && unlocked_ && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
        return QStringLiteral("The database %1 was changed by its owner while Lodvane read it. "
                              "Read it again to see it as it is now.")
            .arg(file);
    // The system's reason ("File too large") where SQLite says only that a write failed.
    const QString text = errorText(e);
    const int why = handle && (code == SQLITE_IOERR || code == SQLITE_CANTOPEN)
                        ? sqlite3_system_errno(handle)
                        : 0;
    return why ? QStringLiteral("%1: %2").arg(text, QString::fromLocal8Bit(std::strerror(why)))
               : text;
}

QStringList SqliteDialect::missingStatisticsSql(const QSqlDatabase& db,
                                                const QStringList& tables) const {
    // Only where the hotel keeps statistics: then a table with rows has some.
    if (firstColumn(db,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ?"),
                    QStringLiteral("sqlite_stat1"))
            .isEmpty())
        return {};
    const QStringList kept =
        firstColumn(db, QStringLiteral("SELECT DISTINCT tbl FROM sqlite_stat1"), QStringList());
    QStringList sql;
    for (const QString& table : tables)
        if (!kept.contains(table) &&
            !firstColumn(db, QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(table),
                         QStringList())
                 .isEmpty())
            sql << QStringLiteral("ANALYZE main.%1").arg(table);
    return sql;
}

QString SqliteDialect::readOnlyText() const {
    const QString named =
        reading_.isEmpty() ? QString() : QLatin1Char(' ') + QDir::toNativeSeparators(reading_);
    return QStringLiteral("The database%1 is open only to be read: this user may not change it. "
                          "Nothing was saved.")
        .arg(named);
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
