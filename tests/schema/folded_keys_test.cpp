// A name is one name whatever its capitals, accented or not, on both databases: a second
// key that differs from a stored one only in case is refused as a duplicate key is.
#include "globals/globals.h"
#include "globals/schema/duplicatenames.h"
#include "globals/schema/schemadefinition.h"
#include "runtime/textfold.h"
#include "tests/schema/earlier_layout.h"
#include "tests/support/databasefile.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct KeyCase {
    const char* name;
    const char* insert; // with one row's values bound
    std::vector<rt::Value> first, second;
};

class FoldedKey : public LodvaneTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FoldedKey, ASecondKeyDifferingOnlyInCaseIsRefused) {
    const KeyCase& c = GetParam();
    const QString insert = QString::fromUtf8(c.insert);
    ASSERT_EQ(sqlca.execute(insert, c.first), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // The message a duplicate key gives.
    ASSERT_NE(sqlca.execute(insert, c.first), 0);
    const QString duplicate = sqlca.SQLErrText;
    sqlca.rollback();

    EXPECT_NE(sqlca.execute(insert, c.second), 0) << "stored as a second key";
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::KeyClash);
    // The server's words name the value; SQLite's are the duplicate key's own.
    if (!testdb::onPostgres()) {
        EXPECT_EQ(sqlca.SQLErrText, duplicate);
    }
    sqlca.rollback();
}

const KeyCase keyCases[] = {
    {"RateName", "INSERT INTO rate_type_tb (rate_type) VALUES (?)", {"Économie"}, {"économie"}},
    {"RateNamePlain", "INSERT INTO rate_type_tb (rate_type) VALUES (?)", {"Weekly"}, {"WEEKLY"}},
    {"Season", "INSERT INTO season_tb (season_name) VALUES (?)", {"Été"}, {"été"}},
    {"Occupancy", "INSERT INTO occupancy_tb (occupancy_type) VALUES (?)", {"Ärm"}, {"ärm"}},
    {"CardType", "INSERT INTO credit_card_tb (credit_card_name) VALUES (?)", {"Élan"}, {"éLAN"}},
    {"Agent",
     "INSERT INTO agents_tb (name, city) VALUES (?, ?)",
     {"Ågren Resor", "Umeå"},
     {"åGREN resor", "Lund"}},
};

INSTANTIATE_TEST_SUITE_P(Schema, FoldedKey, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rate row spelled otherwise than a stored one of its room is a second row of one key,
// and refused. The embedded database keeps each rate row's names as their lists spell
// them, on a room of its own too.
TEST_F(FoldedKey, ARateRowSpelledOtherwiseIsRefused) {
    ASSERT_EQ(sqlca.execute("INSERT INTO rate_type_tb (rate_type) VALUES ('Économie')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO occupancy_tb (occupancy_type) VALUES ('Single')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO season_tb (season_name) VALUES ('Été')"), 0);
    const QString insert =
        QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, "
                       "season_name, room_rate) VALUES (?, ?, ?, ?, ?)");
    ASSERT_EQ(sqlca.execute(insert, {1, "Économie", "Single", "Été", rt::Decimal(90)}), 0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    for (const std::vector<rt::Value>& row :
         {std::vector<rt::Value>{1, "économie", "SINGLE", "été", rt::Value()},
          std::vector<rt::Value>{1, "Économie", "Single", "ÉTÉ", rt::Value()}}) {
        EXPECT_NE(sqlca.execute(insert, row), 0) << "stored as a second key";
        if (testdb::onPostgres()) {
            EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::KeyClash);
        }
        sqlca.rollback();
    }
    if (!testdb::onPostgres()) {
        EXPECT_NE(sqlca.execute(insert, {2, "ÉCONOMIE", "Single", "Été", rt::Value()}), 0);
        sqlca.rollback();
        EXPECT_NE(sqlca.execute("UPDATE room_rate_tb SET season_name = 'été'"), 0);
        sqlca.rollback();
    }
    EXPECT_EQ(sqlca.execute("INSERT INTO room_rate_tb VALUES (2, 'Économie', 'Single', 'Été', 80)"),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    long rows = 0;
    sqlca.selectInto("SELECT count(*) FROM room_rate_tb", {}, {&rows});
    EXPECT_EQ(rows, 2);
}

// A stored key may change its own capitals; it may not take another's.
TEST_F(FoldedKey, AKeyRespelledStaysOneAndCannotBecomeAnothers) {
    ASSERT_EQ(sqlca.execute("INSERT INTO season_tb (season_name) VALUES ('Été'), ('Hiver')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_NE(
        sqlca.execute("UPDATE season_tb SET season_name = 'ÉTÉ' WHERE season_name = ?", {"hiver"}),
        0);
    EXPECT_EQ(sqlca.SQLFailure, rt::SqlDialect::Failure::KeyClash);
    sqlca.rollback();
    ASSERT_EQ(
        sqlca.execute("UPDATE season_tb SET season_name = 'ÉTÉ' WHERE season_name = ?", {"été"}), 0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    QStringList seasons;
    sqlca.selectRows("SELECT season_name FROM season_tb ORDER BY season_name", {},
                     [&seasons](std::vector<rt::Value>& v) { seasons << v[0].toString(); });
    EXPECT_EQ(seasons, (QStringList{"Hiver", "ÉTÉ"}));
}

bool hasTextKey(const schema::Table& t) {
    for (const schema::Column& c : t.columns)
        if (c.key && c.kind == schema::Kind::Text)
            return true;
    return false;
}

// The embedded database as the standard sqlite3 shell sees it.
class ShellReadsTheFile : public LodvaneTest {
protected:
    void SetUp() override {
        if (testdb::onPostgres())
            GTEST_SKIP() << "the embedded database's file";
        LodvaneTest::SetUp();
    }
    QString file() const { return dataPath(QStringLiteral("Lodvane.db")); }
    QString shell(const QString& sql) const { return dbfile::shell(file(), sql); }
    // Every row of the tables with a text key, as the shell reads them.
    QString rows() const {
        QString all;
        for (const schema::Table& t : schema::tables())
            if (hasTextKey(t))
                all += shell(QStringLiteral("SELECT '%1', rowid, * FROM %1 ORDER BY rowid")
                                 .arg(QLatin1String(t.name))) +
                       QLatin1Char('\n');
        return all;
    }
    // The indexes and triggers of the rate table, by name.
    QString rateTableChecks() const {
        return shell(QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM "
                                    "sqlite_master WHERE tbl_name = 'room_rate_tb' AND type IN "
                                    "('index', 'trigger') ORDER BY name)"));
    }
    // A start gives the rate table the checks against its lists alone, with no box, every row
    // kept and the file sound.
    void startKeepsTheListChecksAlone() {
        const QString before = rows();
        connectDatabase();
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('|').toStdString();
        sqlca.disconnect();
        EXPECT_EQ(rateTableChecks(), "room_rate_tb_list_insert room_rate_tb_list_update "
                                     "sqlite_autoindex_room_rate_tb_1");
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    }
};

// Seasons whose order without regard to case differs by the fold: SQLite's own NOCASE
// puts "Öland" between "Été" and "été", the fold puts it after both.
TEST_F(ShellReadsTheFile, KeysLodvaneWroteWithAccentsPassItsIntegrityCheck) {
    for (const char* season : {"Été", "Öland", "High", "ärm", "Zenith"})
        ASSERT_EQ(sqlca.execute("INSERT INTO season_tb (season_name) VALUES (?)", {season}), 0)
            << season;
    ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name) VALUES ('Ågren'), ('ålund'), ('Ohm')"),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) FROM season_tb WHERE season_name = 'Öland'")),
              "1");
    // The shell writes too, and the next start finds the layout as it was.
    EXPECT_EQ(shell(QStringLiteral("INSERT INTO season_tb VALUES ('Winter'); "
                                   "SELECT count(*) FROM season_tb")),
              "6");
    connectDatabase();
    EXPECT_TRUE(messages.shown().empty());
}

// Rate rows kept once by an index of their names' classes, as the version before this one
// kept them, are checked against their lists from the next start, every row kept; the
// shell is held to their lists' spellings too.
TEST_F(ShellReadsTheFile, RateRowsCheckedByAnIndexOfTheirOwnAreCheckedAgainstTheirLists) {
    ASSERT_EQ(sqlca.execute("INSERT INTO rate_type_tb VALUES ('Économie'), ('Weekly')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO occupancy_tb VALUES ('Single')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO season_tb VALUES ('Été')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO room_rate_tb VALUES (1, 'Économie', 'Single', 'Été', "
                            "90), (1, 'Weekly', 'Single', 'Été', 70), (2, 'Weekly', 'Single', "
                            "'Été', NULL)"),
              0);
    const schema::Table* rates = nullptr;
    for (const schema::Table& t : schema::tables())
        if (qstrcmp(t.name, "room_rate_tb") == 0)
            rates = &t;
    ASSERT_TRUE(rates);
    QStringList earlier = {QStringLiteral("DROP TRIGGER room_rate_tb_list_insert"),
                           QStringLiteral("DROP TRIGGER room_rate_tb_list_update")};
    earlier << sqlca.dialect().foldedKeySql(QStringLiteral("room_rate_tb"),
                                            schema::keyColumns(*rates),
                                            schema::keyColumns(*rates, true));
    for (const QString& sql : earlier)
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sql.toStdString();
    // A row whose occupancy its list no longer holds.
    ASSERT_EQ(sqlca.execute("INSERT INTO room_rate_tb VALUES (3, 'Weekly', 'Double', 'Été', 60)"),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    ASSERT_EQ(rateTableChecks(), "room_rate_tb_fold_ix room_rate_tb_key_insert "
                                 "room_rate_tb_key_update sqlite_autoindex_room_rate_tb_1");
    const QString before = rows();
    startKeepsTheListChecksAlone();

    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"),
                  {file(), QStringLiteral("INSERT INTO room_rate_tb VALUES (1, 'ÉCONOMIE', "
                                          "'Single', 'Été', 50)")});
    ASSERT_TRUE(sqlite3.waitForFinished(30000));
    EXPECT_NE(sqlite3.exitCode(), 0) << "the shell stored a second spelling";
    EXPECT_TRUE(sqlite3.readAllStandardError().contains("not spelled as in"));
    EXPECT_EQ(rows(), before);

    // A renamed season takes every rate row with it, the one of an unlisted occupancy too.
    connectDatabase();
    ASSERT_EQ(sqlca.execute("UPDATE season_tb SET season_name = 'Summer'"), 0);
    EXPECT_EQ(sqlca.execute("UPDATE room_rate_tb SET season_name = 'Summer' WHERE season_name = "
                            "'Été'"),
              0)
        << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(sqlca.SQLNRows, 4);
    ASSERT_EQ(sqlca.commit(), 0);
}

// The sqlite3 shell's NOCASE folds A-Z only; a name whose small letters are ASCII alone is
// kept once there as it is by the program, whatever characters spell it.
struct ShellCase {
    const char* name;
    const char* stored; // by Lodvane
    const char* put;    // by the shell
    bool refused;
};

class ShellKeepsAName : public ShellReadsTheFile,
                        public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellKeepsAName, OnceWhereItsSmallLettersAreAscii) {
    const ShellCase& c = GetParam();
    ASSERT_EQ(sqlca.execute("INSERT INTO rate_type_tb (rate_type) VALUES (?)",
                            {QString::fromUtf8(c.stored)}),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    QProcess sqlite3;
    sqlite3.start(
        QStringLiteral("sqlite3"),
        {file(),
         QStringLiteral("INSERT INTO rate_type_tb VALUES ('%1')").arg(QString::fromUtf8(c.put))});
    ASSERT_TRUE(sqlite3.waitForFinished(30000));
    const QByteArray said = sqlite3.readAllStandardError();
    EXPECT_EQ(sqlite3.exitCode() != 0, c.refused) << said.toStdString();
    if (c.refused) {
        EXPECT_TRUE(said.contains("UNIQUE constraint failed: rate_type_tb.rate_type"))
            << said.toStdString();
    }
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) FROM rate_type_tb")), c.refused ? "1" : "2");
}

const ShellCase shellCases[] = {
    {"DottedCapitalI", "İzmit", "izmit", true},
    {"DottedCapitalIPutInCapitals", "izmit", "İZMIT", true},
    {"KelvinSign", "\u212Aelvin Inn", "KELVIN INN", true},
    {"Capitals", "Weekly", "WEEKLY", true},
    // Two names to the program too.
    {"LongS", "Meſſe", "Messe", false},
    // Beyond ASCII the shell folds A-Z only: the next start renames such a name.
    {"AccentedCapital", "Économie", "économie", false},
};

INSTANTIATE_TEST_SUITE_P(Schema, ShellKeepsAName, ::testing::ValuesIn(shellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character is in the class of its small form, so that two texts the fold takes for
// one always meet (two characters of one small form share its class); and a class that is
// a text, which decides alone, is that small form. Worked out by SQLite.
TEST_F(ShellReadsTheFile, EveryCharacterIsInTheClassOfItsSmallForm) {
    // The classes other than a single character's length, which are texts.
    QHash<char32_t, QString> texts;
    const QString sql =
        QStringLiteral("SELECT i, typeof(k), k FROM (SELECT i, %1 AS k FROM (WITH RECURSIVE "
                       "c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1114111) "
                       "SELECT i FROM c) WHERE i NOT BETWEEN 55296 AND 57343) WHERE NOT "
                       "(typeof(k) = 'integer' AND k = 1)")
            .arg(sqlca.dialect().foldClass(QStringLiteral("char(i)")));
    ASSERT_EQ(sqlca.selectRows(sql, {},
                               [&texts](std::vector<rt::Value>& v) {
                                   EXPECT_EQ(v[1].toString(), "text") << v[0].toLong();
                                   texts.insert(char32_t(v[0].toLong()), v[2].toString());
                               }),
              0)
        << sqlca.SQLErrText.toStdString();
    int wrong = 0;
    for (char32_t c = 1; c < 0x110000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const char32_t small = rt::foldCase(c);
        const QString own = texts.value(c), ofSmall = texts.value(small);
        if ((own != ofSmall || (!own.isEmpty() && own != QString::fromUcs4(&small, 1))) &&
            ++wrong <= 10)
            ADD_FAILURE() << std::hex << "U+" << unsigned(c) << " in class '" << own.toStdString()
                          << "', its small form U+" << unsigned(small) << " in '"
                          << ofSmall.toStdString() << "' (none: its length)";
    }
    EXPECT_EQ(wrong, 0);
}

// The checks of the version before this one, which let "izmir tur" in beside "İzmir Tur":
// the next start makes this version's in their place and renames what they let in, and
// the start after it writes nothing.
TEST_F(ShellReadsTheFile, ChecksOfTheEarlierClassAreMadeAnewAndWhatTheyLetInRenamed) {
    for (const schema::Table& t : schema::tables()) {
        if (schema::keyColumns(t, true).isEmpty() || !schema::keyLists(t).isEmpty())
            continue;
        const QString name = QLatin1String(t.name);
        QStringList sql = {QStringLiteral("DROP INDEX %1_fold_ix").arg(name),
                           QStringLiteral("DROP TRIGGER %1_key_insert").arg(name),
                           QStringLiteral("DROP TRIGGER %1_key_update").arg(name)};
        sql << earlierKeyChecks(t);
        for (const QString& statement : sql)
            ASSERT_EQ(sqlca.executeImmediate(statement), 0) << statement.toStdString();
    }
    ASSERT_EQ(sqlca.commit(), 0);
    for (const char* agent : {"İzmir Tur", "izmir tur"})
        ASSERT_EQ(sqlca.execute("INSERT INTO agents_tb (name) VALUES (?)", {agent}), 0)
            << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();

    messages.expect("NAMES STORED TWICE");
    connectDatabase();
    ASSERT_EQ(sqlca.SQLCode, 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.log().constFirst().contains(
        QStringLiteral("Agents: \"izmir tur\" is now \"izmir tur (2)\"")))
        << messages.log().constFirst().toStdString();
    sqlca.disconnect();
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE instr(sql, 'ſ')")),
              "0");
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"),
                  {file(), QStringLiteral("INSERT INTO agents_tb (name) VALUES ('İZMIR TUR')")});
    ASSERT_TRUE(sqlite3.waitForFinished(30000));
    EXPECT_NE(sqlite3.exitCode(), 0) << "the shell stored a second spelling";
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");

    const QByteArray before = dbfile::digest(file());
    messages.clear();
    connectDatabase();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('|').toStdString();
    sqlca.disconnect();
    dbfile::expectUntouched(file(), before);
}

// A desk of the version before the rate rows were checked against their lists, started
// on a current database, puts its own checks back beside the lists' checks: the next start
// drops them, every row kept, and the start after it writes nothing.
TEST_F(ShellReadsTheFile, RateRowChecksAnEarlierDeskPutBackAreDropped) {
    ASSERT_EQ(sqlca.execute("INSERT INTO rate_type_tb VALUES ('Économie'), ('Weekly')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO occupancy_tb VALUES ('Single')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO season_tb VALUES ('Été')"), 0);
    ASSERT_EQ(sqlca.execute("INSERT INTO room_rate_tb VALUES (1, 'Économie', 'Single', 'Été', "
                            "90), (1, 'Weekly', 'Single', 'Été', 70)"),
              0);
    for (const schema::Table& t : schema::tables()) {
        if (qstrcmp(t.name, "room_rate_tb") != 0)
            continue;
        for (const QString& sql : earlierKeyChecks(t))
            ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sql.toStdString();
    }
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();
    ASSERT_EQ(rateTableChecks(), "room_rate_tb_fold_ix room_rate_tb_key_insert "
                                 "room_rate_tb_key_update room_rate_tb_list_insert "
                                 "room_rate_tb_list_update sqlite_autoindex_room_rate_tb_1");
    startKeepsTheListChecksAlone();

    const QByteArray file = dbfile::digest(this->file());
    connectDatabase();
    sqlca.disconnect();
    dbfile::expectUntouched(this->file(), file);
}

// A database made before names were folded by Unicode rules: its text keys ordered by
// SQLite's own NOCASE, names stored that now are one.
class EarlierKeys : public ShellReadsTheFile {
protected:
    void SetUp() override {
        ShellReadsTheFile::SetUp();
        if (IsSkipped())
            return;
        sqlca.disconnect();
        QStringList sql = earlierKeyTables();
        sql << QStringLiteral(
            "INSERT INTO rate_type_tb VALUES ('Économie'), ('économie'), ('Weekly');"
            "INSERT INTO season_tb VALUES ('Été'), ('été'), ('High');"
            "INSERT INTO occupancy_tb VALUES ('Single');"
            "INSERT INTO credit_card_tb VALUES ('Visa');"
            "INSERT INTO agents_tb (name, street) VALUES ('Ågren Resor', 'Storgatan 1');"
            "INSERT INTO room_rate_tb VALUES (1, 'économie', 'Single', 'High', 90), "
            "(1, 'Économie', 'Single', 'High', NULL), (1, 'Weekly', 'Single', 'Été', 70), "
            "(1, 'Weekly', 'Single', 'été', NULL), (2, 'Weekly', 'Single', 'High', 80.5)");
        ASSERT_EQ(shell(QStringLiteral("BEGIN;") + sql.join(QLatin1Char(';')) +
                        QStringLiteral(";COMMIT; SELECT count(*) FROM room_rate_tb")),
                  "5");
        before_ = rows();
    }
    QString before_;
};

TEST_F(EarlierKeys, AreBroughtToTheRuleOnceWithEveryRowKeptAndTheDuplicatesNamed) {
    messages.expect("NAMES STORED TWICE");
    connectDatabase();
    ASSERT_EQ(sqlca.SQLCode, 0) << sqlca.SQLErrText.toStdString();
    EXPECT_EQ(messages.log(),
              QStringList{
                  "NAMES STORED TWICE: Names that differ only in capitals (such as \"Été\" and "
                  "\"été\") are now one name, as they are on a shared database. These were stored "
                  "more than once: each later one now has a name of its own, and the prices, "
                  "reservations, charges and payments that named it follow it. Keep, rename or "
                  "delete them in their windows:\n\n"
                  "    Rate Types: \"économie\" is now \"économie (2)\"\n"
                  "    Season Names: \"été\" is now \"été (2)\"\n\n"
                  "This list is kept in " +
                  dataPath(QStringLiteral("Names renamed.txt")) + "."});
    // Another "été" is one too many now.
    EXPECT_NE(sqlca.execute("INSERT INTO season_tb (season_name) VALUES ('ÉTÉ')"), 0);
    sqlca.rollback();
    ASSERT_EQ(sqlca.execute("INSERT INTO season_tb (season_name) VALUES ('Öland')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    sqlca.disconnect();

    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    ASSERT_EQ(shell(QStringLiteral("DELETE FROM season_tb WHERE season_name = 'Öland'")), "");
    // Every row kept, the later spellings under their new names.
    for (const char* later : {"économie", "été"})
        for (const char* end : {"|", "\n"})
            before_.replace(QStringLiteral("|%1%2").arg(QString::fromUtf8(later), end),
                            QStringLiteral("|%1 (2)%2").arg(QString::fromUtf8(later), end));
    EXPECT_EQ(rows(), before_);
    // Once only.
    messages.clear();
    connectDatabase();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(sqlca.SQLCode, 0);
}

// A PostgreSQL database whose character type folds only A-Z would take "Émond" and
// "émond" as two names where every other database takes one: it is refused, saying why.
class UnfoldedServerDatabase : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        if (!testdb::onPostgres())
            GTEST_SKIP() << "a server's database";
        LodvaneTest::SetUp();
    }
};

TEST_F(UnfoldedServerDatabase, IsRefusedAtTheStartNamingWhy) {
    const QString name = QStringLiteral("lodvane_ascii_%1").arg(QCoreApplication::applicationPid());
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    {
        const QString server = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
        admin.setHostName(server.section(QLatin1Char(':'), 0, 0));
        admin.setPort(server.section(QLatin1Char(':'), 1).toInt());
        admin.setDatabaseName(QStringLiteral("postgres"));
        const QString user = qEnvironmentVariable("PGUSER");
        admin.setUserName(user.isEmpty() ? qEnvironmentVariable("USER") : user);
        admin.setPassword(qEnvironmentVariable("PGPASSWORD"));
        ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
        QSqlQuery q(admin);
        q.exec(QStringLiteral("SET client_min_messages = warning"));
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING "
                                          "'SQL_ASCII' LC_COLLATE 'C' LC_CTYPE 'C'")
                               .arg(name)))
            << q.lastError().text().toStdString();
    }
    sqlca.DBMS = QStringLiteral("PostgreSQL");
    sqlca.Database = name;
    sqlca.ServerName = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
    sqlca.UserID = admin.userName();
    sqlca.DBPass = admin.password();
    EXPECT_NE(sqlca.connect(), 0);
    EXPECT_TRUE(sqlca.SQLErrText.contains(QStringLiteral("Émond")))
        << sqlca.SQLErrText.toStdString();
    EXPECT_TRUE(sqlca.SQLErrText.contains(QStringLiteral("-E UTF8 -l C.UTF-8")))
        << sqlca.SQLErrText.toStdString();
    sqlca.disconnect();
    QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    admin.close();
    admin = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace
