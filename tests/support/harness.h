#pragma once

#include "runtime/messagebox.h"
#include "runtime/transaction.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Records every message box and answers it from a script. A box that the test did not
// script fails the test (and is answered with its default button).
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    // The next box whose title contains `titlePart` (empty: any box) gets `answer`; a box
    // with a check box gets it set to `check` when one is given.
    void expect(const QString& titlePart, int answer = 1, std::optional<bool> check = {});
    // Boxes whose title contains `titlePart` are answered with `answer` for the rest of
    // the test, without failing it.
    void allow(const QString& titlePart, int answer = 1);
    const std::vector<rt::MessageRequest>& shown() const { return shown_; }
    // Texts of every box shown, "title: text", for assertions.
    QStringList log() const;
    // Scripted boxes that never came.
    int pending() const { return int(script_.size()); }
    void clear() { shown_.clear(); }

private:
    int answer(const rt::MessageRequest& r);
    struct Entry {
        QString titlePart;
        int answer;
        std::optional<bool> check;
    };
    std::deque<Entry> script_;
    std::vector<Entry> standing_;
    std::vector<rt::MessageRequest> shown_;
    rt::MessageAnswerer previous_;
};

// The database the tests run on: the embedded SQLite file, or, with
// LODVANE_TEST_DATABASE=postgres, a schema of its own per test in one test database on
// the PostgreSQL server that $LODVANE_TEST_PGSERVER names (host:port, with the role and
// password of $PGUSER/$PGPASSWORD).
namespace testdb {
bool onPostgres();
}

// Each test on a fresh data folder ($LODVANE_HOME), settings file and database, with
// sqlca connected, the globals reset and the clock fixed at 2026-12-14 10:00:00. On
// PostgreSQL the settings file's [Database] section names the test's own schema, so
// that the program's start finds it as it would find the SQLite file.
class LodvaneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `key=value` into Lodvane.ini in the data folder.
    void setIni(const QString& section, const QString& key, const QString& value);
    QString dataPath(const QString& name) const;
    // Connects sqlca to the data folder's Lodvane.db; SetUp does it unless
    // connectOnSetUp() returns false.
    void connectDatabase();
    // Makes every later `event` ("INSERT", "DELETE", "UPDATE", "UPDATE OF column") on
    // `table` whose row meets `when` fail with `text`, on either database; uncommitted.
    // Returns sqlca's SQLCode.
    static long refuseWrites(const QString& name, const QString& event, const QString& table,
                             const QString& when = QStringLiteral("1 = 1"),
                             const QString& text = QStringLiteral("refused by test"));
    static long dropRefusal(const QString& name, const QString& table);
    // Puts a rate row's rate, occupancy and season in their lists where they are not there
    // yet: a rate row names only what its lists hold. Uncommitted; returns sqlca's SQLCode.
    static long listRateNames(const QString& rate, const QString& occupancy, const QString& season);
    // Copies sqlca's connection settings into another transaction (a second terminal).
    static void sameDatabase(rt::Transaction& other);
    // Another terminal's write, committed on a connection of its own.
    static void elsewhere(const QString& sql, const std::vector<rt::Value>& args = {});
    // The PostgreSQL server ends sqlca's connection, as a server restart does.
    static void dropConnection();
    // The database as an earlier version made it, whose payments and charges may name a
    // reservation that is gone (such rows are kept on the server; a new file refuses them).
    static void withoutReservationReferences();
    virtual bool connectOnSetUp() const { return true; }
    void fixClock(const QDateTime& at);

    QTemporaryDir dir_;
    MessageScript messages;
    QByteArray oldHome_;
    QString pgSchema_;
    // The connection options that choose the test's own schema.
    QString pgOptions() const;
};
