/*
 * Runs statements, queries, cursors and units of work through the global sqlca, on SQLite or
 * PostgreSQL as the test run is set up. Calls return 0 for success, 100 for no row and -1 for
 * failure, and leave the details in sqlca's fields, which the next call may overwrite. A write
 * opens a transaction that lasts until commit or rollback, while a Unit holds back the commits
 * made inside it until its own. Where the state of the database itself matters, a second
 * connection or a child process joins in.
 */
#include "globals/globals.h"
#include "tests/support/childlines.h"
#include "tests/support/harness.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

using rt::Decimal;

class Sqlca : public LodvaneTest {
protected:
    // The table is committed here, so a rollback in a test undoes that test's rows and not the
    // table. The type of name comes from the dialect, because it must compare without letter case
    // on both databases: a later test finds O'Brien as o'brien.
    void SetUp() override {
        LodvaneTest::SetUp();
        ASSERT_EQ(sqlca.executeImmediate(
                      QStringLiteral("CREATE TABLE t (k integer PRIMARY KEY, name %1, "
                                     "amount numeric(15,2), cost numeric(15,4), d date)")
                          .arg(sqlca.dialect().textType(20, QStringLiteral("name")))),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Counts within sqlca's own transaction, so rows not yet committed are included. A failed
    // query leaves -1, which no test expects.
    long count() {
        long n = -1;
        EXPECT_EQ(sqlca.selectInto("SELECT count(*) FROM t", {}, {&n}), 0);
        return n;
    }
};

TEST_F(Sqlca, ConnectCreatesTheDatabaseInTheDataFolder) {
    EXPECT_TRUE(sqlca.isConnected());
    // The connection is checked for both databases, the file only for SQLite.
    if (testdb::onPostgres())
        GTEST_SKIP() << "the server keeps the database";
    EXPECT_TRUE(QFileInfo::exists(dataPath("Lodvane.db")));
}

TEST_F(Sqlca, StatementsOpenATransactionThatRollbackUndoes) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (?, ?)", {1, "Smith"}), 0);
    EXPECT_EQ(sqlca.SQLNRows, 1);
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count(), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (?, ?)", {2, "Jones"}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Nothing is open after the commit, so this rollback must succeed and leave Jones in place.
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count(), 1);
}

TEST_F(Sqlca, SelectIntoNoRowGives100AndKeepsHostVariables) {
    // The starting text shows whether the variable was touched: with no row found it has to stay.
    QString name = "unchanged";
    EXPECT_EQ(sqlca.selectInto("SELECT name FROM t WHERE k = ?", {99}, {&name}), 100);
    EXPECT_EQ(sqlca.SQLCode, 100);
    EXPECT_EQ(name, "unchanged");
}

TEST_F(Sqlca, SelectIntoTwoRowsIsAnError) {
    sqlca.execute("INSERT INTO t (k, name) VALUES (1, 'a'), (2, 'b')");
    QString name = "unchanged";
    // The first row must not reach the variable before a second one is ruled out, so name keeps
    // its text although rows were found.
    EXPECT_EQ(sqlca.selectInto("SELECT name FROM t", {}, {&name}), -1);
    EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
    EXPECT_EQ(name, "unchanged");
}

TEST_F(Sqlca, UpdateTouchingNoRowSucceeds) {
    // Touching no row is a success and not 100. A caller who needs to know looks at SQLNRows.
    EXPECT_EQ(sqlca.execute("UPDATE t SET name = ? WHERE k = ?", {"x", 42}), 0);
    EXPECT_EQ(sqlca.SQLNRows, 0);
    EXPECT_EQ(sqlca.execute("DELETE FROM t WHERE k = ?", {42}), 0);
}

TEST_F(Sqlca, FailedStatementLeavesTheTransactionUsable) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (1, 'kept')"), 0);
    EXPECT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (1, 'duplicate')"), -1);
    EXPECT_NE(sqlca.SQLDBCode, 0);
    EXPECT_TRUE(sqlca.SQLErrText.contains("UNIQUE", Qt::CaseInsensitive))
        << sqlca.SQLErrText.toStdString();
    // SQLFailure sorts the error into a kind that does not depend on the database's wording: a
    // duplicate key is KeyClash, an unknown table is Other.
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::KeyClash);
    EXPECT_EQ(sqlca.execute("INSERT INTO nowhere VALUES (1)"), -1);
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::Other);
    // A statement without host values and a query after the failures.
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE t2 (k integer)"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (2, 'also kept')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Row 1, written before the failures, and row 2, written after them, are kept by the one
    // commit.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(sqlca.execute("INSERT INTO t2 (k) VALUES (1)"), 0);
}

TEST_F(Sqlca, NullsAndTypesRoundTrip) {
    // nullptr and Decimal::null() both store NULL. The amount has 15 digits, as many as
    // numeric(15,2) holds.
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name, amount, cost, d) VALUES (?, ?, ?, ?, ?)",
                            {1, nullptr, Decimal::fromString("1234567890123.45"),
                             Decimal::fromString("0.1235"), QDate(2009, 12, 31)}),
              0);
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name, amount) VALUES (?, ?, ?)",
                            {2, "O'Brien", Decimal::null()}),
              0);
    // Starts with a text so that the NULL shows: a row that is found overwrites the variable even
    // with null, unlike a query that finds no row.
    QString name = "x";
    Decimal amount, cost;
    QDate d;
    // The 2 beside amount asks for two decimal places, while cost is taken without such a number.
    ASSERT_EQ(sqlca.selectInto("SELECT name, amount, cost, d FROM t WHERE k = ?", {1},
                               {&name, {&amount, 2}, &cost, &d}),
              0);
    EXPECT_TRUE(name.isNull());
    EXPECT_EQ(amount.toString(), "1234567890123.45");
    EXPECT_EQ(cost.toString(), "0.1235");
    EXPECT_EQ(d, QDate(2009, 12, 31));
    // A host value needs no doubling of its apostrophe. amount still holds the large sum from
    // before, so null here shows that it was overwritten.
    ASSERT_EQ(sqlca.selectInto("SELECT amount FROM t WHERE name = ?", {"o'brien"}, {&amount}), 0);
    EXPECT_TRUE(amount.isNull());
    // Money summed in SQL shows no floating-point residue.
    sqlca.execute("UPDATE t SET amount = 0.10 WHERE k = 1");
    sqlca.execute("UPDATE t SET amount = 0.20 WHERE k = 2");
    // In binary floating point 0.1 + 0.2 gives 0.30000000000000004. Rounding and the two places
    // asked for bring it back to 0.30.
    ASSERT_EQ(sqlca.selectInto("SELECT ROUND(SUM(amount), 2) FROM t", {}, {{&amount, 2}}), 0);
    EXPECT_EQ(amount.toString(), "0.30");
}

TEST_F(Sqlca, CursorFetchesUntil100) {
    sqlca.execute("INSERT INTO t (k, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    // The host value is given at open(), not here. With 2 the cursor starts at the second row.
    rt::Cursor c = sqlca.declare("SELECT k, name FROM t WHERE k >= ? ORDER BY k");
    ASSERT_EQ(c.open({2}), 0);
    long k = 0;
    QString name;
    QStringList seen;
    // The loop ends at any result but 0, so the check behind it is needed to tell the end of the
    // rows, 100, from an error.
    while (c.fetch({&k, &name}) == 0)
        seen << QString::number(k) + name;
    EXPECT_EQ(sqlca.SQLCode, 100);
    c.close();
    EXPECT_EQ(seen, QStringList({"2b", "3c"}));
}

TEST_F(Sqlca, ConnectFailureReportsTheDatabaseText) {
    sqlca.disconnect();
    // SQLite cannot create a file in a folder that does not exist, and a server has no database of
    // that name, so connecting fails on either.
    sqlca.Database = dataPath("no/such/folder/x.db");
    EXPECT_EQ(sqlca.connect(), -1);
    EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
    // A blank password would be found in nearly any message, so the check is made only where there
    // is a real one.
    if (!sqlca.DBPass.trimmed().isEmpty()) {
        EXPECT_FALSE(sqlca.SQLErrText.contains(sqlca.DBPass)) << "the password is never shown";
    }
    // Without a connection a statement fails with -1 like any other error.
    EXPECT_EQ(sqlca.execute("SELECT 1"), -1);
}

TEST_F(Sqlca, SqlDateFunctionsMatchTheOriginalEngine) {
    long y = 0, m = 0;
    QString name;
    // Neither SQLite nor PostgreSQL has these functions built in, so the query works only if they
    // were added for the connection or its database.
    ASSERT_EQ(sqlca.selectInto("SELECT year(?), month(?), monthname(?)",
                               {QDate(2009, 5, 17), QDate(2009, 5, 17), QDate(2009, 5, 17)},
                               {&y, &m, &name}),
              0);
    EXPECT_EQ(y, 2009);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(name, "May");
}

TEST_F(Sqlca, ExecuteEachRunsTheStatementPerRowAndStopsAtTheFirstFailure) {
    const QString insert = "INSERT INTO t (k, name, amount) VALUES (?, ?, ?)";
    EXPECT_EQ(sqlca.executeEach(insert, {{1, "a", Decimal::fromString("1.50")},
                                         {2, "b", Decimal::fromString("2.25")},
                                         {3, "c", rt::Value()}}),
              0);
    // The count covers the whole list, not just the last row.
    EXPECT_EQ(sqlca.SQLNRows, 3);
    Decimal sum;
    ASSERT_EQ(sqlca.selectInto("SELECT sum(amount) FROM t", {}, {{&sum, 2}}), 0);
    // 1.50 and 2.25 make 3.75, since SUM passes over the null in the third row.
    EXPECT_EQ(sum, Decimal::fromString("3.75"));

    // Key 2 exists: the fourth row is written, the duplicate fails, the last is not tried.
    EXPECT_EQ(sqlca.executeEach(insert, {{4, "d", 1}, {2, "dup", 1}, {5, "e", 1}}), -1);
    EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
    // Three rows from the first call and key 4 from the second. The rows written before the
    // failure stay in the open transaction, so the caller has to roll back to be rid of them.
    EXPECT_EQ(count(), 4);
    // An empty list runs nothing and succeeds. It also sets SQLNRows to 0, so the number from an
    // earlier call does not linger.
    EXPECT_EQ(sqlca.executeEach(insert, {}), 0);
    EXPECT_EQ(sqlca.SQLNRows, 0);
}

TEST_F(Sqlca, SelectRowsHandsOverTypedValues) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name, amount, cost, d) VALUES "
                            "(1, 'Smith', 12.5, 0.1235, '2009-12-31'), (2, NULL, 0.1, NULL, NULL)"),
              0);
    QStringList rows;
    // The function is called once for each row with that row's cells, in the order of the columns.
    ASSERT_EQ(sqlca.selectRows("SELECT k, name, amount, cost, d FROM t WHERE k >= ? ORDER BY k",
                               {1},
                               [&rows](std::vector<rt::Value>& v) {
                                   QStringList cells;
                                   for (const rt::Value& c : v)
                                       cells << (c.isNull() ? QStringLiteral("null")
                                                            : QString::number(int(c.type())) + ":" +
                                                                  c.toString());
                                   rows << cells.join(' ');
                               }),
              0);
    EXPECT_EQ(sqlca.SQLNRows, 2);
    // Long 2, String 1, Decimal 3 (four places from the stored binary value).
    EXPECT_EQ(rows, QStringList({"2:1 1:Smith 3:12.5000 3:0.1235 1:2009-12-31",
                                 "2:2 null 3:0.1000 null null"}));

    // The function must not be called for a query that fails, and the failure must not end the
    // transaction the rows above were written in.
    EXPECT_EQ(sqlca.selectRows("SELECT x FROM nowhere", {},
                               [](std::vector<rt::Value>&) { ADD_FAILURE(); }),
              -1);
    EXPECT_TRUE(sqlca.SQLErrText.contains("nowhere")) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (3)"), 0) << "the transaction goes on";
}

TEST_F(Sqlca, BeginWriteCommitsWhatIsOpenAndItsOwnWorkEndsWithItsRollback) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
    // Commits key 1, which was still open, and starts anew. The rollback below can therefore undo
    // only key 2, which leaves one row.
    ASSERT_EQ(sqlca.beginWrite(), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), 0);
    EXPECT_EQ(count(), 2) << "the transaction reads its own writes";
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(sqlca.beginWrite(), 0);
    ASSERT_EQ(sqlca.execute("DELETE FROM t"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count(), 0);
}

TEST_F(Sqlca, BeginWriteKeepsOtherWritersOutUntilItEnds) {
    if (sqlca.dialect().name() != QLatin1String("SQLite"))
        GTEST_SKIP() << "the lock of a SQLite file";
    // The connection's name is kept outside the inner block because it is needed again after the
    // block, when the connection is removed.
    const QString other = QStringLiteral("other-writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        db.setDatabaseName(dataPath("Lodvane.db"));
        // With no waiting time a locked file is refused at once, so the test does not sit out a
        // timeout.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(db.open());
        // BEGIN IMMEDIATE takes SQLite's write lock without writing anything. Where it succeeds it
        // is rolled back at once, so that the probe does not keep the lock itself.
        auto tryWrite = [&db] {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return false;
            q.exec(QStringLiteral("ROLLBACK"));
            return true;
        };
        // No statement follows before the probe, so the lock must come from beginWrite() and not
        // from a first write.
        ASSERT_EQ(sqlca.beginWrite(), 0);
        EXPECT_FALSE(tryWrite());
        ASSERT_EQ(sqlca.rollback(), 0);
        EXPECT_TRUE(tryWrite());
        db.close();
    }
    // Qt wants no QSqlDatabase object left for a connection that is removed, hence the block above
    // that ends db first.
    QSqlDatabase::removeDatabase(other);
}

namespace {

// A check the database makes only at COMMIT: a row of c needs its row in p.
void deferredCheck() {
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE p (k integer PRIMARY KEY)"), 0);
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE c (k integer REFERENCES p (k) DEFERRABLE "
                                     "INITIALLY DEFERRED)"),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    // SQLite checks foreign keys only when told to and ignores this setting inside a transaction,
    // so it has to follow the commit. PostgreSQL needs no such switch.
    if (sqlca.dialect().name() == QLatin1String("SQLite")) { // outside any transaction
        ASSERT_TRUE(QSqlQuery(sqlca.database()).exec("PRAGMA foreign_keys = ON"));
    }
}

} // namespace

TEST_F(Sqlca, AFailedCommitKeepsNothingAndTheNextWorkHasItsOwnTransaction) {
    deferredCheck();
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
    // p has no row 7. The check is deferred, so the INSERT succeeds and the error comes at the
    // commit, which then has to drop the row in t as well.
    ASSERT_EQ(sqlca.execute("INSERT INTO c (k) VALUES (7)"), 0);
    EXPECT_EQ(sqlca.commit(), -1);
    EXPECT_FALSE(sqlca.SQLErrText.trimmed().isEmpty());
    EXPECT_EQ(count(), 0) << "nothing of the failed commit is kept";
    // Not left in the server's autocommit: a rollback still undoes the next statement.
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), 0);
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count(), 0);
}

// What a Unit keeps, with functions inside it that commit or roll back on their own.
struct UnitCase {
    const char* name;
    bool innerRollsBack;
    bool nested;
    long unitCommit;
    long rowsKept;
};

class SqlcaUnit : public Sqlca, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(SqlcaUnit, FunctionsThatCommitBecomeOneUnit) {
    const UnitCase& c = GetParam();
    deferredCheck();
    {
        // From here to the end of the block, commits on sqlca are held back. began() tells whether
        // the unit could start.
        rt::Transaction::Unit unit(sqlca);
        ASSERT_EQ(unit.began(), 0);
        ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
        EXPECT_EQ(sqlca.commit(), 0) << "held for the unit";
        // Filled only in the nested cases. Being declared after unit it is destroyed before it, so
        // the inner unit ends first.
        std::optional<rt::Transaction::Unit> inner;
        if (c.nested)
            inner.emplace(sqlca);
        ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), 0);
        if (c.innerRollsBack) {
            ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), -1);
            // Kept aside before the rollback, because the refused statement below must report this
            // first cause and not an error of its own.
            const QString reason = sqlca.SQLErrText;
            // A rollback by an inner function undoes the whole unit, row 1 included, although that
            // row's commit returned 0.
            sqlca.rollback();
            EXPECT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (3)"), -1)
                << "nothing more is written in a unit undone";
            EXPECT_EQ(sqlca.SQLErrText, reason);
        }
        // A function that commits in an undone unit is told so with -1, and so it does not take
        // its work as kept.
        EXPECT_EQ(sqlca.commit(), c.innerRollsBack ? -1 : 0);
        if (inner) {
            // The inner commit ends nothing: the rows become lasting only with the outermost one.
            EXPECT_EQ(inner->commit(), c.innerRollsBack ? -1 : 0);
        }
        EXPECT_EQ(unit.commit(), c.unitCommit);
        if (c.unitCommit != 0) {
            EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
        }
    }
    EXPECT_EQ(count(), c.rowsKept);
    // The unit ended: the next work commits on its own.
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (9)"), 0);
    // Were the unit still holding commits back, the rollback that follows would take row 9 away
    // and the count would be one short.
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(count(), c.rowsKept + 1);
}

// Where nothing is undone, rows 1 and 2 are kept. After an inner rollback no row is left and the
// outer commit returns -1, nested or not.
INSTANTIATE_TEST_SUITE_P(Cases, SqlcaUnit,
                         ::testing::Values(UnitCase{"Kept", false, false, 0, 2},
                                           UnitCase{"KeptNested", false, true, 0, 2},
                                           UnitCase{"UndoneInside", true, false, -1, 0},
                                           UnitCase{"UndoneInsideNested", true, true, -1, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Sqlca, AUnitLeftWithoutCommitKeepsNothing) {
    {
        rt::Transaction::Unit unit(sqlca);
        ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
        // Held back by the unit, so it keeps nothing. Leaving the block without unit.commit()
        // rolls the row back.
        sqlca.commit();
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Sqlca, AUnitWhoseCommitFailsKeepsNothing) {
    deferredCheck();
    {
        rt::Transaction::Unit unit(sqlca);
        ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
        ASSERT_EQ(sqlca.execute("INSERT INTO c (k) VALUES (7)"), 0);
        // Returns 0 because nothing is really committed yet. The missing row in p is noticed only
        // when the unit commits, so that result is the one a caller must check.
        EXPECT_EQ(sqlca.commit(), 0);
        EXPECT_EQ(unit.commit(), -1);
        EXPECT_FALSE(sqlca.SQLErrText.trimmed().isEmpty());
    }
    EXPECT_EQ(count(), 0);
}

// Another program writes the file while this connection sits in a read transaction.
TEST_F(Sqlca, BeginWriteEndsAReadTransactionThatAnotherWriterOutdated) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count(), 1); // a read transaction stays open
    rt::Transaction other;
    // Points the second connection at the database sqlca uses, which has to happen before it
    // connects.
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.execute("INSERT INTO t (k) VALUES (2)"), 0);
    ASSERT_EQ(other.commit(), 0);
    other.disconnect();
    ASSERT_EQ(sqlca.beginWrite(), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute("UPDATE t SET name = 'seen'"), 0) << sqlca.SQLErrText.toStdString();
    // The work starts from the current state, so the UPDATE reaches both row 1 and the row 2 that
    // the other connection committed.
    EXPECT_EQ(sqlca.SQLNRows, 2);
    ASSERT_EQ(sqlca.commit(), 0);
}

// Reads leave no transaction open: another program's committed write is seen at the next
// read, and a plain write after it goes through.
TEST_F(Sqlca, AReadLeavesNoTransactionOpenAndTheNextReadSeesAnotherProgramsWrite) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k, name) VALUES (1, 'before')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    QString name;
    ASSERT_EQ(sqlca.selectInto("SELECT name FROM t WHERE k = 1", {}, {&name}), 0);
    long rows = 0;
    // The second way to read is tried as well, since neither may leave a transaction behind.
    ASSERT_EQ(sqlca.selectRows("SELECT k FROM t", {}, [&rows](std::vector<rt::Value>&) { ++rows; }),
              0);
    // Having only read since its commit, sqlca must not count as writing.
    EXPECT_FALSE(sqlca.writing());
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    ASSERT_EQ(other.execute("UPDATE t SET name = 'after' WHERE k = 1"), 0)
        << other.SQLErrText.toStdString();
    ASSERT_EQ(other.commit(), 0) << other.SQLErrText.toStdString();
    other.disconnect();
    // The same text as before the other connection's write, so an answer held over from the first
    // read would show as "before".
    ASSERT_EQ(sqlca.selectInto("SELECT name FROM t WHERE k = 1", {}, {&name}), 0);
    EXPECT_EQ(name, "after");
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.SQLErrText.toStdString();
}

// The server ends this connection (as a restart does) in the middle of a unit of work.
class SqlcaLost : public Sqlca {
protected:
    // Needs the table from Sqlca::SetUp(), and a server that can end a connection, which a SQLite
    // file has not.
    void SetUp() override {
        Sqlca::SetUp();
        if (!testdb::onPostgres())
            GTEST_SKIP() << "a server connection";
    }
};

TEST_F(SqlcaLost, AStatementSaysTheConnectionWasLostAndTheNextUnitConnectsAgain) {
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
    dropConnection();
    EXPECT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), -1);
    EXPECT_TRUE(sqlca.SQLErrText.startsWith("The database connection was lost.\n"))
        << sqlca.SQLErrText.toStdString();
    // The text must be longer than the fixed first line, so the server's own message follows it.
    EXPECT_GT(sqlca.SQLErrText.size(), QString("The database connection was lost.\n").size())
        << "with the server's words";
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::Lost);
    // Row 1 was never committed and went with the connection, so a commit that returned 0 would
    // promise what is lost.
    EXPECT_EQ(sqlca.commit(), -1) << "the work before the loss is not claimed as kept";
    EXPECT_FALSE(sqlca.SQLErrText.isEmpty());
    // Ends the failed work and succeeds although there is no transaction left on the server. After
    // it, beginWrite() can connect again.
    ASSERT_EQ(sqlca.rollback(), 0);
    ASSERT_EQ(sqlca.beginWrite(), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (3)"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // Only row 3 is there: rows 1 and 2 belonged to the lost connection.
    EXPECT_EQ(count(), 1);
}

TEST_F(SqlcaLost, ALostConnectionInsideAUnitFailsItsCommitThenAReadConnectsAgain) {
    {
        rt::Transaction::Unit unit(sqlca);
        ASSERT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (1)"), 0);
        dropConnection();
        EXPECT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (2)"), -1);
        // Must fail too. Connecting again inside the unit would let row 3 be kept without row 1,
        // which is half a unit.
        EXPECT_EQ(sqlca.execute("INSERT INTO t (k) VALUES (3)"), -1);
        EXPECT_TRUE(sqlca.SQLErrText.startsWith("The database connection was lost."));
        EXPECT_EQ(unit.commit(), -1);
        // The commit repeats the true cause, so a caller who looks only at the end still learns
        // that the connection was lost.
        EXPECT_TRUE(sqlca.SQLErrText.startsWith("The database connection was lost."));
    }
    // A plain read outside the unit connects again by itself, and finds nothing of the unit's
    // work.
    EXPECT_EQ(count(), 0);
}

// A program that ends through exit() with its database open (Qt's X connection lost) ends
// with the status it gave, not a crash in its connection's cleanup.
TEST_F(Sqlca, AnExitWithTheDatabaseOpenEndsCleanly) {
    // The same test runs twice, in this process and in a child. The variable is set only for the
    // child and sends it into this branch.
    if (qEnvironmentVariableIsSet("LODVANE_SQLCA_EXIT")) {
        ASSERT_EQ(count(), 0);
        // exit() runs the destructors of static objects but not those of this function's locals,
        // so the database is still open when cleanup starts. Status 3 differs from the 0 and 1 a
        // test program ends with by itself.
        std::exit(3);
    }
    QProcessEnvironment env =
        childOnThisDatabase("LODVANE_SQLCA_EXIT_DB", "LODVANE_SQLCA_EXIT_PARM");
    // Without this the child would take the parent's path and start a child of its own.
    env.insert(QStringLiteral("LODVANE_SQLCA_EXIT"), QStringLiteral("1"));
    QProcess child;
    // The name must stay that of this very test, or the child would run something else.
    ASSERT_TRUE(
        startChildTest(child, QStringLiteral("Sqlca.AnExitWithTheDatabaseOpenEndsCleanly"), env));
    ASSERT_TRUE(child.waitForFinished(60000));
    // A crash during cleanup shows here as CrashExit, before the status is compared.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 3) << child.readAll().toStdString();
}
