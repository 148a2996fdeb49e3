// Statements on a PostgreSQL connection sent straight through the client library.
#include "globals/globals.h"
#include "runtime/pgstatements.h"
#include "tests/support/harness.h"

namespace {

// One text to number: numbered and count are what must come out for sql. The name ends up in the
// test's own name, so it has to be unique and made of letters and digits.
struct Numbering {
    const char* name;
    const char* sql;
    const char* numbered;
    int count;
};

class PgNumbering : public ::testing::TestWithParam<Numbering> {};

TEST_P(PgNumbering, OnlyPlaceholdersOutsideQuotesAndCommentsAreNumbered) {
    // Starts at -1, which no case expects, so a call that left count unset would fail even where 0
    // is right.
    int count = -1;
    // The text goes in as a QString and comes back as bytes. The Utf8 case therefore also checks
    // that the two-byte letter is encoded again unchanged and does not shift the place where $1 is
    // put.
    EXPECT_EQ(rt::PgStatements::numbered(QString::fromUtf8(GetParam().sql), &count),
              QByteArray(GetParam().numbered));
    EXPECT_EQ(count, GetParam().count);
}

// In Quoted, the ? in '?', in 'it''s ?' and in the quoted name all stay, so the last one becomes
// $1 and the count is 1. A line comment ends at the line break, a block comment at its closing
// mark, and dollar quotes may carry a tag. In Unterminated the open quote reaches to the end of
// the text, so the ? behind it is left alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, PgNumbering,
    ::testing::Values(Numbering{"None", "SELECT 1", "SELECT 1", 0},
                      Numbering{"InOrder", "UPDATE t SET a = ? WHERE b = ? AND c=?",
                                "UPDATE t SET a = $1 WHERE b = $2 AND c=$3", 3},
                      Numbering{"Quoted", "SELECT '?', 'it''s ?', \"odd?name\" FROM t WHERE k = ?",
                                "SELECT '?', 'it''s ?', \"odd?name\" FROM t WHERE k = $1", 1},
                      Numbering{"Comments", "SELECT ? -- a ? here\n, /* and ? */ ?",
                                "SELECT $1 -- a ? here\n, /* and ? */ $2", 2},
                      Numbering{"DollarQuoted", "SELECT $$ ? $$, $body$ ? $body$, ?",
                                "SELECT $$ ? $$, $body$ ? $body$, $1", 1},
                      Numbering{"Unterminated", "SELECT ? WHERE x = 'open ?",
                                "SELECT $1 WHERE x = 'open ?", 1},
                      Numbering{"Utf8", "SELECT 'Zoë?' || ?", "SELECT 'Zoë?' || $1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

class PgStatementsOnServer : public LodvaneTest {
protected:
    // The base class sets up first. A skip raised in SetUp keeps the test body from running, so
    // the tests below can rely on PostgreSQL's catalogs.
    void SetUp() override {
        LodvaneTest::SetUp();
        if (!testdb::onPostgres())
            GTEST_SKIP() << "PostgreSQL only";
    }
};

// The text is prepared once, however often and with whatever values it runs; the
// connection's prepared statements say so.
TEST_F(PgStatementsOnServer, AStatementWithHostValuesIsPreparedOncePerConnection) {
    // The same text runs three times below and only the host value changes, which is the case
    // where preparing once pays.
    const QString select = QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = ?");
    for (const char* name : {"pg_class", "nothing such", "pg_type"}) {
        long n = -1;
        ASSERT_EQ(sqlca.selectInto(select, {QString::fromLatin1(name)}, {&n}), 0)
            << sqlca.SQLErrText.toStdString();
        // The catalog lists itself and pg_type, so those names are found once each. The first
        // letter n tells "nothing such", which is found nowhere.
        EXPECT_EQ(n, name[0] == 'n' ? 0 : 1);
    }
    ASSERT_EQ(sqlca.executeImmediate(QStringLiteral("CREATE TABLE t (k integer, name text)")), 0);
    // No row matches, yet each run must return 0. The second run repeats the text exactly, so it
    // can use the statement prepared by the first.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE t SET k = k WHERE name = ?"),
                                {QStringLiteral("nothing such")}),
                  0);
    long prepared = -1;
    // The view lists the prepared statements of the asking session only, so sqlca itself has to
    // ask. The patterns stop before the placeholder, because the server holds the text with $1 in
    // place of ?. This query does not count itself: it begins with the same SELECT but names
    // another table.
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                              "WHERE statement LIKE ? OR statement LIKE ?"),
                               {QStringLiteral("SELECT count(*) FROM pg_class WHERE relname%"),
                                QStringLiteral("UPDATE t SET k = k WHERE name%")},
                               {&prepared}),
              0);
    // One for the SELECT run three times and one for the UPDATE run twice. It would be 5 if each
    // run left a statement of its own.
    EXPECT_EQ(prepared, 2);
    // A statement that failed to prepare is not taken as prepared: it fails again with
    // its own error, and the transaction goes on.
    for (int i = 0; i < 2; ++i) {
        // The second round matters most: had the failed text been remembered as prepared, the
        // error would speak of an unknown statement and not of the table.
        EXPECT_EQ(sqlca.execute(QStringLiteral("UPDATE nowhere SET k = ?"), {1}), -1);
        EXPECT_TRUE(sqlca.SQLErrText.contains(QLatin1String("nowhere")))
            << sqlca.SQLErrText.toStdString();
    }
    long one = 0;
    // PostgreSQL refuses further queries in a failed transaction until a rollback, so this success
    // shows that the two failures did no harm. The ? has no column to take a type from, and the 1
    // must still arrive in a long.
    EXPECT_EQ(sqlca.selectInto(QStringLiteral("SELECT ?"), {1}, {&one}), 0);
    EXPECT_EQ(one, 1);
}

// A read outside a transaction runs on its own and leaves none open, as the server shows
// another connection; a write opens one that lasts until it ends.
TEST_F(PgStatementsOnServer, AReadOutsideATransactionLeavesNoneOpen) {
    ASSERT_EQ(sqlca.executeImmediate(QStringLiteral("CREATE TABLE t (k integer)")), 0);
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO t (k) VALUES (0)")), 0);
    // Commits the table and the row with k = 0, so that the rollbacks in the loop cannot take them
    // away and the first case starts with no transaction open.
    ASSERT_EQ(sqlca.commit(), 0);
    long pid = 0;
    // Has to run on sqlca, since it names the server process whose state the other connection
    // looks up.
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT pg_backend_pid()"), {}, {&pid}), 0);
    // A second connection has to look, because a session that asks about itself is running a query
    // at that moment and would show as active.
    rt::Transaction other;
    sameDatabase(other);
    ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    // before runs ahead of the read, or nothing where it is null. state is what the server must
    // show once the read is over.
    const struct {
        const char* before;
        const char* state;
    } cases[] = {
        {nullptr, "idle"},
        {"SELECT k FROM nowhere", "idle"}, // a failed read leaves nothing to roll back
        {"INSERT INTO t (k) VALUES (1)", "idle in transaction"},
    };
    for (const auto& c : cases) {
        // The result is not checked, as one of these statements is meant to fail.
        if (c.before)
            sqlca.execute(QString::fromLatin1(c.before));
        // Two rounds with the same text, so that both a first run and a repeat are checked for
        // what they leave open.
        for (int i = 0; i < 2; ++i) {
            long rows = 0;
            ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT count(*) FROM t WHERE k >= ?"), {0},
                                       {&rows}),
                      0)
                << sqlca.SQLErrText.toStdString();
            QString state;
            ASSERT_EQ(other.selectInto(QStringLiteral("SELECT state FROM pg_stat_activity "
                                                      "WHERE pid = ?"),
                                       {qint64(pid)}, {&state}),
                      0);
            EXPECT_EQ(state, QLatin1String(c.state)) << (c.before ? c.before : "after a commit");
        }
        // Ends the transaction opened by the INSERT. In the other cases nothing is open, and
        // rollback() must still return 0.
        ASSERT_EQ(sqlca.rollback(), 0);
    }
    long rows = -1;
    ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT count(*) FROM t WHERE k >= ?"), {0}, {&rows}),
              0);
    // Only the committed row with k = 0 counts. The inserted k = 1 would make it 2.
    EXPECT_EQ(rows, 1) << "the rollback undid the write";
    other.disconnect();
}

// Values the server keeps in forms SQLite lacks arrive as SQLite gives them: times to the
// second, truth values and whole numbers as integers, fractions as exact decimals.
TEST_F(PgStatementsOnServer, CellsArriveInTheFormBothDatabasesShare) {
    QStringList cells;
    // Each column is one conversion. 10:30:15.25 loses its fraction, 3.00 has none and so becomes
    // the whole number 3, and 1e3 becomes 1000. The -0.125 goes in as a host value with three
    // places and comes back as a decimal printed with four, -0.1250.
    ASSERT_EQ(sqlca.selectRows(QStringLiteral("SELECT CAST('10:30:15.25' AS time), "
                                              "CAST('2026-12-14 10:00:00.5' AS timestamp), "
                                              "true, false, CAST(3.00 AS numeric(5,2)), "
                                              "CAST(? AS numeric(9,3)), CAST(2.5 AS float8), "
                                              "CAST(NULL AS integer), CAST('1e3' AS float8)"),
                               {rt::Decimal::fromString("-0.125")},
                               [&cells](std::vector<rt::Value>& v) {
                                   // Each cell is written as type number and text, so a right
                                   // value of the wrong type fails too. Null is told apart first
                                   // and written without a type.
                                   for (const rt::Value& c : v)
                                       cells << (c.isNull() ? QStringLiteral("null")
                                                            : QString::number(int(c.type())) + ":" +
                                                                  c.toString());
                               }),
              0)
        << sqlca.SQLErrText.toStdString();
    // String 1, Long 2, Decimal 3.
    EXPECT_EQ(cells, QStringList({"1:10:30:15", "1:2026-12-14 10:00:00", "2:1", "2:0", "2:3",
                                  "3:-0.1250", "3:2.5000", "null", "2:1000"}));
}

} // namespace
