// Every table keeps its primary key on a shared database: a start finding one without it
// names it and stops, and a hotel moved from a database that folds only A-Z reaches one
// that folds every letter with every row and every key.
#include "globals/globals.h"
#include "globals/schema/schemadefinition.h"
#include "tests/schema/serverconnection.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

class ServerKeys : public LodvaneTest {
protected:
    void SetUp() override {
        if (!testdb::onPostgres())
            GTEST_SKIP() << "a server's catalog: an SQLite table keeps the key it was made with";
        LodvaneTest::SetUp();
    }
    // A start of the program on the database sqlca names.
    long start() {
        sqlca.disconnect();
        return sqlca.connect();
    }
    // Changes the test's tables outside sqlca, which holds nothing meanwhile.
    QString inSchema(const QString& sql) const {
        if (sqlca.isConnected())
            sqlca.disconnect();
        return ServerConnection(sqlca.Database, pgSchema_).run(sql);
    }
    // Lodvane's tables that the server keeps without a primary key.
    static QStringList withoutKey() {
        QStringList names;
        for (const schema::Table& table : schema::tables())
            names << QLatin1String(table.name);
        QStringList missing;
        EXPECT_EQ(sqlca.selectRows(
                      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = "
                      "c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r' "
                      "AND NOT EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conrelid = c.oid "
                      "AND k.contype = 'p') ORDER BY 1",
                      {},
                      [&](std::vector<rt::Value>& v) {
                          if (names.contains(v[0].toString()))
                              missing << v[0].toString();
                      }),
                  0);
        return missing;
    }
};

struct MissingKey {
    const char* name;
    const char* table;
    const char* drop;   // the key's constraint, with what hangs on it
    const char* insert; // rows that the key would refuse, if any
    const char* shown;  // how the box names the table
    const char* twice;  // the names it shows as stored more than once
    const char* keep;   // deletes all but one of each
    const char* later;  // a row the key, once made, refuses
};

class StartWithoutKey : public ServerKeys, public ::testing::WithParamInterface<MissingKey> {};

TEST_P(StartWithoutKey, IsRefusedNamingTheTableUntilTheKeyIsMade) {
    const MissingKey& c = GetParam();
    ASSERT_EQ(inSchema(QString::fromUtf8(c.drop)), QString());
    ASSERT_EQ(inSchema(QString::fromUtf8(c.insert)), QString());
    const qint64 rows =
        ServerConnection(sqlca.Database, pgSchema_)
            .value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(c.table)))
            .toLongLong();

    EXPECT_NE(start(), 0) << "started on a table without its key";
    const QString text = sqlca.SQLErrText;
    EXPECT_TRUE(text.contains(QStringLiteral("These tables have no primary key")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n    ") + QString::fromUtf8(c.shown)))
        << text.toStdString();
    EXPECT_EQ(text.contains(QString::fromUtf8(c.twice)), true) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("stored more than once")), *c.twice != 0)
        << text.toStdString();
    const int then = int(text.indexOf(QStringLiteral("Then make the keys with\n    ")));
    ASSERT_GE(then, 0) << text.toStdString();
    const QString statements = text.mid(then + 28);
    EXPECT_EQ(statements.count(QStringLiteral("ALTER TABLE")), 1) << text.toStdString();

    // Nothing changed: no key made, no row touched.
    sqlca.disconnect();
    {
        const ServerConnection look(sqlca.Database, pgSchema_);
        EXPECT_EQ(
            look.value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(c.table)))
                .toLongLong(),
            rows);
        // Kept as the box says, the key made as it says.
        if (*c.keep) {
            ASSERT_EQ(look.run(QString::fromUtf8(c.keep)), QString());
        }
        ASSERT_EQ(look.run(statements), QString());
    }
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(withoutKey(), QStringList());
    EXPECT_NE(sqlca.execute(QString::fromUtf8(c.later)), 0) << "a second row of one key";
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::KeyClash);
    sqlca.rollback();
}

const MissingKey missingKeys[] = {
    {"RateNamesStoredTwice", "rate_type_tb",
     "ALTER TABLE rate_type_tb DROP CONSTRAINT rate_type_tb_pkey",
     "INSERT INTO rate_type_tb (rate_type) VALUES ('Émeraude'), ('émeraude'), ('Standard')",
     "rate_type_tb (Rate Types)", "Rate Types:\n    Émeraude\n    émeraude",
     "DELETE FROM rate_type_tb WHERE rate_type::text = 'émeraude'",
     "INSERT INTO rate_type_tb (rate_type) VALUES ('ÉMERAUDE')"},
    {"RateRowsStoredTwice", "room_rate_tb",
     "ALTER TABLE room_rate_tb DROP CONSTRAINT room_rate_tb_pkey",
     "INSERT INTO room_rate_tb VALUES (1, 'Émeraude', 'Single', 'Été', 90), "
     "(1, 'émeraude', 'single', 'été', NULL), (2, 'émeraude', 'Single', 'Été', 80)",
     "room_rate_tb (Room Rates)",
     "Room Rates:\n    Émeraude / Single / Été\n    émeraude / single / été",
     "DELETE FROM room_rate_tb WHERE rate_type::text = 'émeraude' AND room_number = 1",
     "INSERT INTO room_rate_tb VALUES (2, 'ÉMERAUDE', 'SINGLE', 'ÉTÉ', 70)"},
    {"NumberKeyDroppedByHand", "reservations_tb",
     "ALTER TABLE reservations_tb DROP CONSTRAINT reservations_tb_pkey CASCADE",
     "INSERT INTO reservations_tb (reservation_number, guest_name) VALUES (7, 'Ng')",
     "reservations_tb", "", "",
     "INSERT INTO reservations_tb (reservation_number, guest_name) VALUES (7, 'Ng')"},
};

INSTANTIATE_TEST_SUITE_P(Schema, StartWithoutKey, ::testing::ValuesIn(missingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// A hotel on a database made with the C locale (SQL_ASCII), where "Émeraude" and
// "émeraude" were two names, moved by the commands the refusal gives: every row arrives,
// the start names the names stored twice, and once one of each is kept every key is made.
class MoveFromAsciiDatabase : public ServerKeys {
protected:
    void SetUp() override {
        ServerKeys::SetUp();
        if (IsSkipped())
            return;
        for (const char* tool : {"pg_dump", "psql"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        const QString pid = QString::number(QCoreApplication::applicationPid());
        ascii_ = QStringLiteral("lodvane_ascii_move_") + pid;
        utf8_ = QStringLiteral("lodvane_utf8_move_") + pid;
        dropDatabases();
    }
    void TearDown() override {
        if (testdb::onPostgres()) {
            if (sqlca.isConnected())
                sqlca.disconnect();
            dropDatabases();
        }
        LodvaneTest::TearDown();
    }
    void dropDatabases() {
        const ServerConnection root(QStringLiteral("postgres"));
        for (const QString& db : {ascii_, utf8_})
            if (!db.isEmpty())
                root.run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
    }
    // `command` in a shell with the test server's address and role; its output.
    QString shell(const QString& command, int* exitCode = nullptr) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString server = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
        env.insert(QStringLiteral("PGHOST"), server.section(QLatin1Char(':'), 0, 0));
        env.insert(QStringLiteral("PGPORT"), server.section(QLatin1Char(':'), 1));
        env.insert(QStringLiteral("PGUSER"), ServerConnection::user());
        env.insert(QStringLiteral("PGOPTIONS"),
                   QStringLiteral("-c search_path=%1,public -c client_min_messages=warning")
                       .arg(pgSchema_));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
        p.waitForFinished(120000);
        if (exitCode)
            *exitCode = p.exitCode();
        return QString::fromUtf8(p.readAll());
    }
    // Row counts of every table, in order.
    static QStringList counts(const ServerConnection& db) {
        QStringList n;
        for (const schema::Table& table : schema::tables())
            n << QStringLiteral("%1 %2").arg(
                QLatin1String(table.name),
                db.value(QStringLiteral("SELECT count(*) FROM %1").arg(table.name)));
        return n;
    }
    QString ascii_, utf8_;
};

TEST_F(MoveFromAsciiDatabase, KeepsEveryRowAndMakesEveryKeyOnceOneOfEachNameIsKept) {
    // The earlier hotel: today's tables, made on a database that folds only A-Z.
    const ServerConnection root(QStringLiteral("postgres"));
    ASSERT_EQ(root.run(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING "
                                      "'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'")
                           .arg(ascii_)),
              QString());
    {
        const ServerConnection earlier(ascii_);
        ASSERT_EQ(earlier.run(QStringLiteral("CREATE EXTENSION citext")), QString());
    }
    int exitCode = -1;
    const QString copied = shell(QStringLiteral("pg_dump --schema-only -n %1 -d %2 | psql -q "
                                                "-v ON_ERROR_STOP=1 -d %3")
                                     .arg(pgSchema_, sqlca.Database, ascii_),
                                 &exitCode);
    ASSERT_EQ(exitCode, 0) << copied.toStdString();
    QStringList before;
    {
        const ServerConnection earlier(ascii_, pgSchema_);
        ASSERT_EQ(earlier.run(QStringLiteral(
                      "INSERT INTO rooms_tb (room_number, location) VALUES (1, 'Mer'), (2, 'Parc');"
                      "INSERT INTO rate_type_tb VALUES ('Émeraude'), ('émeraude'), ('Standard');"
                      "INSERT INTO occupancy_tb VALUES ('Single');"
                      "INSERT INTO season_tb VALUES ('Été'), ('Hiver');"
                      "INSERT INTO room_rate_tb VALUES (1, 'Émeraude', 'Single', 'Été', 90), "
                      "(1, 'émeraude', 'Single', 'Été', 95), (1, 'Standard', 'Single', 'Hiver', "
                      "60), (2, 'émeraude', 'Single', 'Hiver', 70);"
                      "INSERT INTO reservations_tb (reservation_number, guest_name, rate_type) "
                      "VALUES (1, 'Émond, Luc', 'émeraude');"
                      "INSERT INTO payments_tb (reservation_number, payment_no, "
                      "payment_amount) VALUES (1, 1, 50)")),
                  QString());
        before = counts(earlier);
    }

    // The whole database copied into a new one, as the box says (here by the server's own
    // role, which owns both).
    sqlca.Database = ascii_;
    EXPECT_NE(start(), 0);
    EXPECT_TRUE(sqlca.SQLErrText.contains(QStringLiteral(" -d %1 | psql ").arg(ascii_)))
        << sqlca.SQLErrText.toStdString();
    EXPECT_TRUE(sqlca.SQLErrText.contains(QStringLiteral(" -d NEW\n")))
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(root.run(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LOCALE 'C.UTF-8' "
                                      "TEMPLATE template0")
                           .arg(utf8_)),
              QString());
    const QString load =
        shell(QStringLiteral("pg_dump -d %1 | psql -q -d %2").arg(ascii_, utf8_), &exitCode);
    EXPECT_EQ(exitCode, 0) << load.toStdString();

    // Every row arrives; the keys of the names stored twice could not be made, and the
    // start says so instead of working on without them.
    sqlca.Database = utf8_;
    EXPECT_NE(start(), 0);
    const QString text = sqlca.SQLErrText;
    EXPECT_TRUE(text.contains(QStringLiteral("Rate Types:\n    Émeraude\n    émeraude")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Room Rates:\n    Émeraude / Single / Été\n    émeraude / "
                                     "Single / Été\n")))
        << text.toStdString();
    const int then = int(text.indexOf(QStringLiteral("Then make the keys with\n    ")));
    ASSERT_GE(then, 0) << text.toStdString();
    sqlca.disconnect();
    {
        const ServerConnection moved(utf8_, pgSchema_);
        EXPECT_EQ(counts(moved), before);
    }

    // One of each kept, by the README's commands, and the keys made as the box says.
    const QString kept = shell(
        QStringLiteral("psql -q -v ON_ERROR_STOP=1 -d %1 -c \"DELETE FROM room_rate_tb WHERE "
                       "rate_type::text = 'émeraude' AND room_number = 1\" -c \"UPDATE "
                       "room_rate_tb SET rate_type = 'Émeraude' WHERE rate_type::text = "
                       "'émeraude'\" -c \"DELETE FROM rate_type_tb WHERE rate_type::text = "
                       "'émeraude'\" -c \"%2\"")
            .arg(utf8_, text.mid(then + 28).replace(QLatin1String("\n    "), QLatin1String(" "))),
        &exitCode);
    ASSERT_EQ(exitCode, 0) << kept.toStdString();
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(withoutKey(), QStringList());
    EXPECT_NE(sqlca.execute("INSERT INTO rate_type_tb VALUES ('ÉMERAUDE')"), 0);
    sqlca.rollback();
    long n = 0;
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM room_rate_tb WHERE rate_type = 'ÉMERAUDE'", {},
                               {&n}),
              0);
    EXPECT_EQ(n, 2);
    ASSERT_EQ(sqlca.selectInto("SELECT count(*) FROM payments_tb", {}, {&n}), 0);
    EXPECT_EQ(n, 1);
}

} // namespace
