/*
 * Gives each test its own settings folder and database, and takes them down again. SetUp points
 * LODVANE_HOME at the fixture's temporary folder before it writes settings or connects, so that
 * the settings file and the SQLite database land there. On PostgreSQL it makes a schema through a
 * separate administrative connection and writes the options that select it to the settings file.
 * TearDown disconnects sqlca before it drops that schema. A message script answers boxes from its
 * construction to its destruction, whatever the test does in between.
 */
#include "tests/support/harness.h"

#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/databasefiles.h"
#include "runtime/profile.h"
#include "runtime/ui/system.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <mutex>
#include <utility>

namespace testdb {

bool onPostgres() {
    return qEnvironmentVariable("LODVANE_TEST_DATABASE") == QLatin1String("postgres");
}

namespace {

// Shared by every test program on the server and left standing afterwards; the schemas inside it
// keep the tests apart.
const QString testDatabase = QStringLiteral("lodvane_test");

QString server() {
    return qEnvironmentVariable("LODVANE_TEST_PGSERVER");
}

// The login name stands in when PGUSER is unset or empty, as it does for PostgreSQL's own client
// programs.
QString user() {
    const QString u = qEnvironmentVariable("PGUSER");
    return u.isEmpty() ? qEnvironmentVariable("USER") : u;
}

// One administrative connection per test program, outside sqlca, that makes and drops
// the tests' schemas.
QSqlDatabase admin(const QString& database) {
    // The database is part of the connection's name, so that the one to "postgres" and the one to
    // the test database can exist side by side. The `false` keeps Qt from opening a known
    // connection by itself; the block below does that with fresh settings. The result may still be
    // closed, which callers find out with isOpen().
    const QString name = QStringLiteral("harness-admin-") + database;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase("QPSQL", name);
    if (!db.isOpen()) {
        QString host = server();
        // "dbhost:5433" becomes host "dbhost" and port 5433. Without a colon the whole text is the
        // host and the driver's default port stays.
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            db.setPort(host.mid(colon + 1).toInt());
            host = host.left(colon);
        }
        db.setHostName(host);
        db.setDatabaseName(database);
        db.setUserName(user());
        db.setPassword(qEnvironmentVariable("PGPASSWORD"));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    }
    return db;
}

// The test database and its citext extension, made once; test programs running side by
// side may race to make them, and the loser finds them made.
bool prepareTestDatabase(QString* error) {
    // Both live as long as the program: the work is done by the first call, and later calls report
    // that call's outcome without trying again.
    static std::once_flag once;
    static QString failure;
    std::call_once(once, [] {
        // On a new server the first round fails to connect and creates the database, and the
        // second connects and adds the extension. The result of CREATE DATABASE is not looked at,
        // because a program that lost the race fails there and still connects in its next round.
        for (int attempt = 0; attempt < 5; ++attempt) {
            QSqlDatabase db = admin(testDatabase);
            if (!db.isOpen()) {
                QSqlDatabase root = admin(QStringLiteral("postgres"));
                // Names fold by Unicode rules only under a UTF-8 character type, which a
                // server made without a locale (as pg_virtualenv makes one) does not give.
                QSqlQuery(root).exec(QStringLiteral("CREATE DATABASE ") + testDatabase +
                                     QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' "
                                                    "LOCALE 'C.UTF-8'"));
                QSqlDatabase::removeDatabase(QStringLiteral("harness-admin-") + testDatabase);
                continue;
            }
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"))) {
                failure.clear();
                return;
            }
            failure = q.lastError().text();
        }
        // No text yet means that no round got as far as the extension, so the connection's own
        // error is reported.
        if (failure.isEmpty())
            failure = admin(testDatabase).lastError().text();
    });
    *error = failure;
    return failure.isEmpty();
}

} // namespace

} // namespace testdb

// The installed function holds `this`, so the destructor must put the former answerer back before
// the object is gone. Nested scripts have to end in the reverse order of their making.
MessageScript::MessageScript() {
    previous_ = rt::SetMessageAnswerer([this](const rt::MessageRequest& r) { return answer(r); });
}

MessageScript::~MessageScript() {
    rt::SetMessageAnswerer(std::move(previous_));
}

void MessageScript::expect(const QString& titlePart, int answer, std::optional<bool> check) {
    script_.push_back({titlePart, answer, check});
}

void MessageScript::allow(const QString& titlePart, int answer) {
    standing_.push_back({titlePart, answer, {}});
}

QStringList MessageScript::log() const {
    QStringList l;
    for (const auto& r : shown_)
        l << r.title + QStringLiteral(": ") + r.text;
    return l;
}

// Looks at the front of the script first, then at the standing answers in the order they were
// added, and fails the test when neither fits.
int MessageScript::answer(const rt::MessageRequest& r) {
    shown_.push_back(r);
    shown_.back().checked = nullptr; // the caller's flag lives only during the call
    // Only the front entry is compared, which makes the script an order as well as a list. With
    // "Save" and then "Print" scripted, a "Print" box that comes first does not use up the second
    // entry; it needs a standing answer or fails the test.
    if (!script_.empty() && r.title.contains(script_.front().titlePart)) {
        int a = script_.front().answer;
        if (script_.front().check && r.checked)
            *r.checked = *script_.front().check;
        // The answer was copied out above because this destroys the entry.
        script_.pop_front();
        return a;
    }
    for (const Entry& e : standing_)
        if (r.title.contains(e.titlePart))
            return e.answer;
    // The failure is recorded without leaving the function, so the code that showed the box still
    // gets a button and runs on.
    ADD_FAILURE() << "unexpected message box: " << r.title.toStdString() << ": "
                  << r.text.toStdString();
    return r.defaultButton;
}

namespace {
// Whether SetUp installed the stand-in desktop below.
bool& ownOpener() {
    static bool own = false;
    return own;
}
} // namespace

void LodvaneTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    // An unset variable comes back as a null array and an empty one as an empty array; TearDown
    // relies on the difference to unset or restore it.
    oldHome_ = qgetenv("LODVANE_HOME");
    qputenv("LODVANE_HOME", dir_.path().toUtf8());
    // Set before the globals are initialized and the database is connected, so both run under the
    // fixed time.
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    // The desktop shows what it is handed, as on a machine with a browser: the offscreen
    // platform shows nothing. A fixture that installed its own keeps it.
    if (rt::DesktopOpener own = rt::setDesktopOpener([](const QUrl&) { return true; }))
        rt::setDesktopOpener(std::move(own));
    else
        ownOpener() = true;
    f_init_globals();
    if (testdb::onPostgres()) {
        ASSERT_FALSE(testdb::server().isEmpty())
            << "LODVANE_TEST_PGSERVER names no PostgreSQL server (host:port)";
        QString error;
        ASSERT_TRUE(testdb::prepareTestDatabase(&error)) << error.toStdString();
        // The process id keeps programs running side by side apart, and the counter keeps the
        // tests of one program apart: the third test of process 4711 gets "t4711_3".
        static std::atomic<int> counter{0};
        pgSchema_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        QSqlQuery q(testdb::admin(testdb::testDatabase));
        // Process ids come round again, so a schema of this name may be left from a program that
        // ended before its TearDown.
        ASSERT_TRUE(q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgSchema_)));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE SCHEMA %1").arg(pgSchema_)))
            << q.lastError().text().toStdString();
        // These must agree with what connectDatabase() gives sqlca, or a program start in the test
        // would work on another schema than the test does.
        setIni("Database", "DBMS", "PostgreSQL");
        setIni("Database", "DataBase", testdb::testDatabase);
        setIni("Database", "ServerName", testdb::server());
        setIni("Database", "UserID", testdb::user());
        setIni("Database", "DBPass", qEnvironmentVariable("PGPASSWORD"));
        setIni("Database", "DbParm", pgOptions());
    }
    if (connectOnSetUp())
        connectDatabase();
}

void LodvaneTest::TearDown() {
    if (sqlca.isConnected()) {
        // Uncommitted work, such as a trigger from refuseWrites(), goes here. The session has to
        // end before the schema is dropped below, since DROP SCHEMA would wait for locks it still
        // held.
        sqlca.rollback();
        sqlca.disconnect();
    }
    rt::Clock::fix(QDateTime());
    // Clears the flag for the next test as it reads it; an opener that the fixture installed
    // itself is left to the fixture.
    if (std::exchange(ownOpener(), false))
        rt::setDesktopOpener(nullptr);
    EXPECT_EQ(messages.pending(), 0) << "scripted message boxes never shown";
    // Empty on SQLite, and also when SetUp stopped before it had chosen a name.
    if (!pgSchema_.isEmpty()) {
        QSqlQuery q(testdb::admin(testdb::testDatabase));
        q.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgSchema_));
    }
    // A start protects the database its settings name: not a later test's.
    rt::ProtectDatabaseFile(QString());
    if (oldHome_.isNull())
        qunsetenv("LODVANE_HOME");
    else
        qputenv("LODVANE_HOME", oldHome_);
}

// A failed assertion ends only this function: the caller goes on, with the test already marked as
// failed.
void LodvaneTest::setIni(const QString& section, const QString& key, const QString& value) {
    ASSERT_EQ(rt::SetProfileString(dataPath(QStringLiteral("Lodvane.ini")), section, key, value),
              1);
}

QString LodvaneTest::dataPath(const QString& name) const {
    return dir_.path() + QLatin1Char('/') + name;
}

void LodvaneTest::connectDatabase() {
    if (testdb::onPostgres()) {
        sqlca.DBMS = QStringLiteral("PostgreSQL");
        sqlca.Database = testdb::testDatabase;
        sqlca.ServerName = testdb::server();
        sqlca.UserID = testdb::user();
        sqlca.DBPass = qEnvironmentVariable("PGPASSWORD");
        sqlca.DbParm = pgOptions();
    } else {
        sqlca.DBMS = QStringLiteral("SQLite");
        sqlca.Database = dataPath(QStringLiteral("Lodvane.db"));
    }
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
}

// `when` and `text` are pasted into the SQL as they are, so a single quote in `text` must come
// doubled. `when` may refer to the row as NEW or OLD, as far as the event has them.
long LodvaneTest::refuseWrites(const QString& name, const QString& event, const QString& table,
                               const QString& when, const QString& text) {
    if (!testdb::onPostgres())
        return sqlca.executeImmediate(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 "
                                                     "BEGIN SELECT RAISE(ABORT, '%5'); END")
                                          .arg(name, event, table, when, text));
    // PostgreSQL triggers call a function, which must exist before the trigger names it. NEW is
    // null for a DELETE, and a BEFORE trigger that returns null silently skips the row; COALESCE
    // hands back OLD instead, so deletes that do not meet `when` still happen.
    if (sqlca.executeImmediate(
            QStringLiteral("CREATE FUNCTION %1_refusal() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; "
                           "RETURN COALESCE(NEW, OLD); END $$")
                .arg(name, when, text)) != 0)
        return sqlca.SQLCode;
    return sqlca.executeImmediate(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                                 "EXECUTE FUNCTION %1_refusal()")
                                      .arg(name, event, table));
}

long LodvaneTest::listRateNames(const QString& rate, const QString& occupancy,
                                const QString& season) {
    // Each text serves twice: whole, it is the target of the INSERT, and cut up it gives the names
    // for the lookup. "season_tb (season_name)" yields the table "season_tb" before the space and
    // the column "season_name" between the brackets.
    const std::pair<const char*, QString> names[] = {{"rate_type_tb (rate_type)", rate},
                                                     {"occupancy_tb (occupancy_type)", occupancy},
                                                     {"season_tb (season_name)", season}};
    for (const auto& [list, name] : names) {
        const QString table = QString::fromLatin1(list).section(QLatin1Char(' '), 0, 0);
        const QString column = QString::fromLatin1(list).section(QLatin1Char('('), 1).chopped(1);
        // The name is bound twice, once as the value to insert and once to look for it. The first
        // failure ends the loop, so the lists after it are not touched.
        if (sqlca.execute(
                QStringLiteral("INSERT INTO %1 SELECT %4 WHERE NOT EXISTS (SELECT 1 "
                               "FROM %2 WHERE %3 = ?)")
                    .arg(QString::fromLatin1(list), table, column, sqlca.dialect().textParameter()),
                {name, name}) != 0)
            return sqlca.SQLCode;
    }
    return 0;
}

// Undoes refuseWrites() for the same `name`. On PostgreSQL the trigger goes first, because the
// function cannot be dropped while a trigger depends on it.
long LodvaneTest::dropRefusal(const QString& name, const QString& table) {
    if (!testdb::onPostgres())
        return sqlca.executeImmediate(QStringLiteral("DROP TRIGGER %1").arg(name));
    if (sqlca.executeImmediate(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table)) != 0)
        return sqlca.SQLCode;
    return sqlca.executeImmediate(QStringLiteral("DROP FUNCTION %1_refusal()").arg(name));
}

// Tables named without a schema are made and found in the test's own, which comes first; `public`
// follows for the citext type. The inner quotes keep both settings together as one value of
// `options`.
QString LodvaneTest::pgOptions() const {
    return QStringLiteral("options='-c search_path=%1,public -c client_min_messages=warning'")
        .arg(pgSchema_);
}

// Copies settings only: `other` still has to connect, and then has a session and transactions of
// its own.
void LodvaneTest::sameDatabase(rt::Transaction& other) {
    other.DBMS = sqlca.DBMS;
    other.Database = sqlca.Database;
    other.ServerName = sqlca.ServerName;
    other.UserID = sqlca.UserID;
    other.DBPass = sqlca.DBPass;
    other.LogID = sqlca.LogID;
    other.LogPass = sqlca.LogPass;
    other.DbParm = sqlca.DbParm;
    other.SSLMode = sqlca.SSLMode;
}

// On SQLite sqlca must hold no uncommitted write when this is called, since the file takes one
// writer at a time.
void LodvaneTest::elsewhere(const QString& sql, const std::vector<rt::Value>& args) {
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.execute(sql, args), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.commit(), 0);
    other.disconnect();
}

void LodvaneTest::fixClock(const QDateTime& at) {
    rt::Clock::fix(at);
}

// Throws away sqlca's uncommitted work on either database. On PostgreSQL the constraints
// payments_tb_ref and charges_tb_ref are dropped from the schema for good; on SQLite the change
// holds for sqlca's present connection only, and a new connection does not inherit it.
void LodvaneTest::withoutReservationReferences() {
    sqlca.rollback();
    if (testdb::onPostgres()) {
        for (const char* table : {"payments_tb", "charges_tb"})
            ASSERT_EQ(sqlca.executeImmediate(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %1_ref")
                                                 .arg(QLatin1String(table))),
                      0)
                << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
        return;
    }
    // Outside a transaction, where SQLite takes the setting.
    QSqlQuery q(sqlca.database());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_keys = OFF")))
        << q.lastError().text().toStdString();
}

// Asks sqlca for the process id of its own backend, then ends that backend from the administrative
// connection. Nothing here tells sqlca, whose settings and state stay as they were.
void LodvaneTest::dropConnection() {
    ASSERT_TRUE(testdb::onPostgres());
    qint64 pid = 0;
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT pg_backend_pid()"), {}, {&pid}), 0);
    QSqlQuery q(testdb::admin(testdb::testDatabase));
    // Success means only that the query ran: the server signals the backend and does not wait for
    // its end, hence the polling below.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)))
        << q.lastError().text().toStdString();
    // The backend is gone once the server no longer lists it.
    for (const QDeadlineTimer deadline(60000); !deadline.hasExpired(); QThread::msleep(20)) {
        QSqlQuery gone(testdb::admin(testdb::testDatabase));
        gone.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid));
        if (gone.next() && gone.value(0).toInt() == 0)
            return;
    }
    // Reached only when the backend was still listed, or could not be looked up, for a whole
    // minute.
    ADD_FAILURE() << "the server still lists the connection it ended";
}
