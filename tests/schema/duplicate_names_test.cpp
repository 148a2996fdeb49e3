// A hotel an earlier version kept on SQLite may hold one name under two spellings ("Été"
// and "été"). Its first start gives each later spelling a name of its own, with what named
// that spelling following it, tells the operator and keeps the list; none is stored twice
// afterwards, and one put in outside Lodvane is dealt with at the next start.
#include "globals/globals.h"
#include "globals/schema/renamednote.h"
#include "globals/schema/schemadefinition.h"
#include "runtime/wholefile.h"
#include "tests/schema/earlier_layout.h"
#include "tests/support/childlines.h"
#include "tests/support/databasefile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

const char* const kLongAgent = "Agence de voyages des Îles d'Été SA";
const char* const kLongAgentUpper = "AGENCE DE VOYAGES DES ÎLES D'ÉTÉ SA";

// The file as an earlier version left it: text keys in SQLite's own NOCASE order, under
// which the accented spellings are two names.
class EarlierHotel : public LodvaneTest {
protected:
    void SetUp() override {
        if (testdb::onPostgres())
            GTEST_SKIP() << "the embedded database's file";
        LodvaneTest::SetUp();
        sqlca.disconnect();
        QStringList sql = earlierKeyTables();
        sql << QStringLiteral(
                   "INSERT INTO rate_type_tb VALUES ('Économie'), ('économie'), ('Weekly');"
                   "INSERT INTO season_tb VALUES ('Été'), ('été'), ('High');"
                   "INSERT INTO occupancy_tb VALUES ('Single');"
                   "INSERT INTO agents_tb (name, city) VALUES ('Agence Été', 'Nice'), "
                   "('AGENCE ÉTÉ', 'Lyon'), ('%1', 'Sète'), ('%2', 'Agde');"
                   "INSERT INTO room_rate_tb VALUES (1, 'Économie', 'Single', 'High', 100), "
                   "(1, 'économie', 'Single', 'High', 90), (1, 'Économie', 'Single', 'Été', 110), "
                   "(1, 'économie', 'Single', 'été', 95), (2, 'Weekly', 'Single', 'Été', 70), "
                   "(2, 'Weekly', 'Single', 'été', 60);"
                   "INSERT INTO reservations_tb (reservation_number, guest_name, rate_type, "
                   "season, agent_name, commission_amount) VALUES "
                   "(1, 'Ann', 'Économie', 'Été', 'Agence Été', 25), "
                   "(2, 'Bob', 'Économie', 'High', 'Agence Été', 25), "
                   "(3, 'Cy', 'économie', 'été', 'AGENCE ÉTÉ', 30), "
                   "(4, 'Di', 'Weekly', 'High', '%2', 40)")
                   .arg(QString::fromUtf8(kLongAgent).replace("'", "''"),
                        QString::fromUtf8(kLongAgentUpper).replace("'", "''"));
        ASSERT_EQ(shell(QStringLiteral("BEGIN;") + sql.join(QLatin1Char(';')) +
                        QStringLiteral(";COMMIT; SELECT count(*) FROM room_rate_tb")),
                  "6");
    }
    QString file() const { return dataPath(QStringLiteral("Lodvane.db")); }
    QString shell(const QString& sql) const { return dbfile::shell(file(), sql); }
    // The first start, its box answered.
    void start() {
        messages.expect(QStringLiteral("NAMES STORED TWICE"));
        connectDatabase();
        ASSERT_EQ(sqlca.SQLCode, 0) << sqlca.SQLErrText.toStdString();
    }
    static QString one(const QString& sql, const QString& name) {
        QString out;
        sqlca.selectRows(sql, {name}, [&out](std::vector<rt::Value>& v) {
            QStringList cells;
            for (const rt::Value& c : v)
                cells << c.toString();
            out = cells.join(QLatin1Char('/'));
        });
        sqlca.commit();
        return out;
    }
};

// What stands under a name after the first start: its own rows, never another
// spelling's, and what named the later spelling under that spelling's new name.
struct Holding {
    const char* name;
    const char* sql; // one name bound
    const char* bound;
    const char* expected;
};

class NamesAfterTheFirstStart : public EarlierHotel,
                                public ::testing::WithParamInterface<Holding> {};

TEST_P(NamesAfterTheFirstStart, HoldOnlyTheirOwnRows) {
    start();
    const Holding& h = GetParam();
    EXPECT_EQ(one(QString::fromUtf8(h.sql), QString::fromUtf8(h.bound)),
              QString::fromUtf8(h.expected));
}

const char* const kRates =
    "SELECT count(*), CAST(sum(room_rate) AS INTEGER) FROM room_rate_tb WHERE rate_type = ?";
const char* const kSeasonRates =
    "SELECT count(*), CAST(sum(room_rate) AS INTEGER) FROM room_rate_tb WHERE season_name = ?";
const char* const kStatement = "SELECT count(*), CAST(sum(commission_amount) AS INTEGER) FROM "
                               "agent_statement_vw WHERE agent_name = ?";

const Holding holdings[] = {
    {"KeptRateName", kRates, "Économie", "2/210"},
    {"RenamedRateName", kRates, "économie (2)", "2/185"},
    {"RenamedRateNameListed", "SELECT count(*) FROM rate_type_tb WHERE rate_type = ?",
     "ÉCONOMIE (2)", "1"},
    {"KeptSeason", kSeasonRates, "Été", "2/180"},
    {"RenamedSeason", kSeasonRates, "été (2)", "2/155"},
    {"ReservationFollowsRateName",
     "SELECT count(*), min(guest_name) FROM reservations_tb WHERE rate_type = ?", "économie (2)",
     "1/Cy"},
    {"KeptAgentsStatement", kStatement, "Agence Été", "2/50"},
    {"RenamedAgentsStatement", kStatement, "AGENCE ÉTÉ (2)", "1/30"},
    {"RenamedAgentKeepsItsAddress", "SELECT city FROM agents_tb WHERE name = ?", "agence été (2)",
     "Lyon"},
    {"LongNameFitsItsColumn", kStatement, "AGENCE DE VOYAGES DES ÎLES D'ÉT (2)", "1/40"},
};

INSTANTIATE_TEST_SUITE_P(Schema, NamesAfterTheFirstStart, ::testing::ValuesIn(holdings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EarlierHotel, TheRenamedNamesAreToldKeptInAFileAndNoneIsStoredTwiceAgain) {
    start();
    const QStringList lines = {
        "Rate Types: \"économie\" is now \"économie (2)\"",
        "Season Names: \"été\" is now \"été (2)\"",
        "Agents: \"AGENCE ÉTÉ\" is now \"AGENCE ÉTÉ (2)\"",
        QStringLiteral("Agents: \"%1\" is now \"AGENCE DE VOYAGES DES ÎLES D'ÉT (2)\"")
            .arg(QString::fromUtf8(kLongAgentUpper))};
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString text = messages.log().constFirst();
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Names renamed.txt"))) << text.toStdString();
    // The list outlives the box.
    QFile kept(dataPath(QStringLiteral("Names renamed.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString record = QString::fromUtf8(kept.readAll());
    for (const QString& line : lines)
        EXPECT_TRUE(record.contains(line)) << line.toStdString();

    EXPECT_NE(sqlca.execute("INSERT INTO rate_type_tb (rate_type) VALUES ('ÉCONOMIE')"), 0);
    sqlca.rollback();
    sqlca.disconnect();
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    messages.clear();
    connectDatabase();
    EXPECT_TRUE(messages.shown().empty());
}

// "İzmir Tur" and "izmir tur" are one agent: the later is renamed and told at the first
// start whatever other agents the hotel holds, and the agents' statement then counts each
// reservation once.
struct AgentCase {
    const char* name;
    bool othersKept;   // the agents stored twice of the hotel as set up
    const char* other; // another agent's name, "" for none
};

class OneAgentTwice : public EarlierHotel, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(OneAgentTwice, IsRenamedAndItsReservationsCountedOnce) {
    const AgentCase& c = GetParam();
    QString sql = c.othersKept ? QString() : QStringLiteral("DELETE FROM agents_tb;");
    sql += QStringLiteral(
        "INSERT INTO agents_tb (name, city) VALUES ('İzmir Tur', 'İzmir'), ('izmir tur', "
        "'Ankara');"
        "INSERT INTO reservations_tb (reservation_number, guest_name, agent_name, "
        "commission_amount) VALUES (11, 'Ece', 'İzmir Tur', 30), (12, 'Can', 'İzmir Tur', 30), "
        "(13, 'Ali', 'izmir tur', 30);");
    if (*c.other)
        sql += QStringLiteral("INSERT INTO agents_tb (name) VALUES ('%1');")
                   .arg(QString::fromUtf8(c.other));
    ASSERT_EQ(shell(sql), "");
    start();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.log().constFirst().contains(
        QStringLiteral("Agents: \"izmir tur\" is now \"izmir tur (2)\"")))
        << messages.log().constFirst().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT count(*), CAST(sum(commission_amount) AS INTEGER) FROM "
                                 "agent_statement_vw WHERE agent_name LIKE ?"),
                  QStringLiteral("izmir tur%")),
              "3/90");
    EXPECT_EQ(one(QString::fromUtf8(kStatement), QStringLiteral("İZMIR TUR")), "2/60");
    EXPECT_EQ(one(QString::fromUtf8(kStatement), QStringLiteral("izmir tur (2)")), "1/30");
    EXPECT_EQ(one(QStringLiteral("SELECT city FROM agents_tb WHERE name = ?"),
                  QStringLiteral("izmir tur (2)")),
              "Ankara");
}

INSTANTIATE_TEST_SUITE_P(Schema, OneAgentTwice,
                         ::testing::Values(AgentCase{"Alone", false, ""},
                                           AgentCase{"BesideANameOfItsLength", false, "Ötztal AG"},
                                           AgentCase{"BesideOthersStoredTwice", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list of renamed names is never written onto the database through a link: the
// operator is told, the names are renamed all the same and the file stays whole.
TEST_F(EarlierHotel, TheListIsNotWrittenThroughALinkToTheDatabase) {
    const QString list = dataPath(QStringLiteral("Names renamed.txt"));
    ASSERT_TRUE(QFile::link(file(), list));
    const QByteArray before = [this] {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    messages.expect(QStringLiteral("Settings"));
    start();
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.log()[0].contains(QStringLiteral("Names renamed.txt is a link")))
        << messages.log()[0].toStdString();
    EXPECT_FALSE(messages.log()[1].contains(QStringLiteral("This list is kept")));
    sqlca.disconnect();
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) FROM rate_type_tb "
                                   "WHERE rate_type = 'économie (2)'")),
              "1");
}

// The sqlite3 shell's checks fold A-Z only: a spelling it lets in is dealt with at the
// next start as the first start deals with one.
TEST_F(EarlierHotel, ASpellingPutInOutsideLodvaneIsRenamedAtTheNextStart) {
    start();
    sqlca.disconnect();
    ASSERT_EQ(shell(QStringLiteral("INSERT INTO season_tb VALUES ('ÉTÉ');"
                                   "SELECT count(*) FROM season_tb WHERE season_name = 'ÉTÉ'")),
              "1");
    messages.clear();
    messages.expect(QStringLiteral("NAMES STORED TWICE"));
    connectDatabase();
    ASSERT_EQ(sqlca.SQLCode, 0) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.log().constFirst().contains("Season Names: \"ÉTÉ\" is now \"ÉTÉ (3)\""))
        << messages.log().constFirst().toStdString();
    EXPECT_EQ(one("SELECT count(*) FROM season_tb WHERE season_name = ?", "été"), "1");
}

// The texts of the windows shown while it is installed.
class ShownTexts : public QObject {
public:
    ShownTexts() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShownTexts() override { QCoreApplication::instance()->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* label = qobject_cast<QLabel*>(object); label && label->isWindow())
                texts << label->text();
        return false;
    }
};

TEST_F(EarlierHotel, TheFirstStartShowsAWordWhileItWorks) {
    ShownTexts shown;
    start();
    EXPECT_EQ(shown.texts, QStringList{"Bringing the database up to date for this version of "
                                       "Lodvane. Please wait..."});
    EXPECT_TRUE(
        QApplication::topLevelWidgets().isEmpty() ||
        std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                     [](QWidget* w) { return w->isVisible() && qobject_cast<QLabel*>(w); }));
}

// The word is taken down once its work is done: the box that tells what was renamed stands
// alone on the screen.
TEST_F(EarlierHotel, TheWordIsGoneBeforeTheBoxComes) {
    QStringList beside;
    rt::MessageAnswerer script = rt::SetMessageAnswerer(nullptr);
    rt::SetMessageAnswerer([&beside, &script](const rt::MessageRequest& r) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible())
                beside << r.title + QStringLiteral(": ") + label->text();
        return script(r);
    });
    start();
    rt::SetMessageAnswerer(std::move(script));
    EXPECT_EQ(beside, QStringList());
}

// A desk of an earlier version makes the rate table again without its statistics: the next
// start makes them, and only those.
TEST_F(EarlierHotel, StatisticsATableLacksAreMadeAgain) {
    start();
    sqlca.disconnect();
    const QString stat = QStringLiteral("SELECT tbl, idx, stat FROM sqlite_stat1 ORDER BY 1, 2");
    const QString kept = shell(QStringLiteral("ANALYZE; ") + stat);
    ASSERT_TRUE(kept.contains(QStringLiteral("room_rate_tb|"))) << kept.toStdString();
    shell(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = 'room_rate_tb'"));
    connectDatabase();
    sqlca.disconnect();
    EXPECT_EQ(shell(stat), kept);
}

// The planner's statistics of the tables the first start rebuilds stay.
TEST_F(EarlierHotel, KeepsThePlannersStatistics) {
    ASSERT_EQ(shell(QStringLiteral("ANALYZE; SELECT count(*) > 0 FROM sqlite_stat1 WHERE tbl = "
                                   "'room_rate_tb'")),
              "1");
    start();
    sqlca.disconnect();
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) > 0 FROM sqlite_stat1 WHERE tbl = "
                                   "'room_rate_tb'")),
              "1");
}

// An archived year made read-only, or on a read-only medium: named so, with what to do,
// and nothing started.
TEST_F(EarlierHotel, AReadOnlyFileIsNamedAsReadOnlyWithWhatToDo) {
    ASSERT_TRUE(QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The superuser writes whatever the file's mode: the file is made unchangeable instead.
    const bool superuser = geteuid() == 0;
    if (superuser &&
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file()}) != 0)
        GTEST_SKIP() << "no read-only file to be had";
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = file();
    const long code = sqlca.connect();
    const QString text = sqlca.SQLErrText;
    sqlca.disconnect();
    if (superuser)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file()});
    EXPECT_NE(code, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("is read-only"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Copy it to a folder"))) << text.toStdString();
    EXPECT_FALSE(QFileInfo(file()).permissions() & QFileDevice::WriteOwner);
    QFile::setPermissions(file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(shell(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger';"
                                   "SELECT rate_type FROM rate_type_tb ORDER BY rowid")),
              "0\nÉconomie\néconomie\nWeekly");
}

} // namespace

namespace {

const char* const kRenamingFolder = "LODVANE_RENAMING_FOLDER";
const char* const kKillAt = "LODVANE_RENAMING_KILL_AT";
const char* const kFileLimit = "LODVANE_RENAMING_FILE_LIMIT";
const QString kSaid = QStringLiteral("desk: ");

// A start of the program killed at a moment of its renaming, as a power cut or a clerk's
// kill does it; then the next start.
struct Kill {
    const char* name;
    const char* moment; // of schema::setRenamedNoteHook
    bool committed;     // whether the renames are in the database when it comes
};

void PrintTo(const Kill& k, std::ostream* os) {
    *os << k.name;
}

class RenamingStart : public EarlierHotel {
protected:
    // A start in a process of its own, its files cut at `limit` bytes where one is given:
    // what it said, or "" when it was killed.
    QString startInChild(const char* killAt, rlim_t limit = 0) {
        ChildTest desk(kSaid);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRenamingFolder), dataPath(QString()));
        env.insert(QString::fromLatin1(kKillAt), QString::fromLatin1(killAt));
        if (limit)
            env.insert(QString::fromLatin1(kFileLimit), QString::number(limit));
        EXPECT_TRUE(desk.start(QStringLiteral("RenamingDesk.Child"), env));
        return desk.next();
    }
};

class KilledWhileRenaming : public RenamingStart, public ::testing::WithParamInterface<Kill> {
protected:
    QString list() const {
        QFile f(dataPath(QStringLiteral("Names renamed.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

const char* const kRenamedLines[] = {"Rate Types: \"économie\" is now \"économie (2)\"",
                                     "Season Names: \"été\" is now \"été (2)\"",
                                     "Agents: \"AGENCE ÉTÉ\" is now \"AGENCE ÉTÉ (2)\"",
                                     "Agents: \"AGENCE DE VOYAGES DES ÎLES D'ÉTÉ SA\" is now "
                                     "\"AGENCE DE VOYAGES DES ÎLES D'ÉT (2)\""};

} // namespace

// Whatever the moment of the kill, the list never names a rename that was not committed, and
// once the next start has run it names every committed one, once, and the operator is told.
TEST_P(KilledWhileRenaming, TheListHoldsExactlyTheRenamesCommitted) {
    const Kill& k = GetParam();
    ASSERT_EQ(startInChild(k.moment), QString()) << "not killed";
    const bool committed =
        shell(QStringLiteral("SELECT count(*) FROM rate_type_tb WHERE rate_type = "
                             "'économie (2)'")) == QLatin1String("1");
    EXPECT_EQ(committed, k.committed);
    // The list names no rename the database does not hold.
    EXPECT_TRUE(committed || !list().contains(QStringLiteral("économie (2)")))
        << list().toStdString();

    const QString next = startInChild("");
    EXPECT_TRUE(next.startsWith(QStringLiteral("started|NAMES STORED TWICE: ")))
        << next.toStdString();
    EXPECT_EQ(next.count(QStringLiteral("NAMES STORED TWICE")), 1) << next.toStdString();
    const QString kept = list();
    for (const char* line : kRenamedLines) {
        EXPECT_EQ(kept.count(QString::fromUtf8(line)), 1) << line << "\n" << kept.toStdString();
        EXPECT_TRUE(next.contains(QString::fromUtf8(line))) << line;
    }
    EXPECT_EQ(shell(QStringLiteral("SELECT rate_type FROM rate_type_tb ORDER BY "
                                   "CAST(rate_type AS BLOB)")),
              "Weekly\nÉconomie\néconomie (2)");
    // Nothing is left to finish: a later start tells nothing and keeps the list as it is.
    EXPECT_EQ(startInChild(""), "started");
    EXPECT_EQ(list(), kept);
}

// Under a file-size limit (`ulimit -f`) smaller than SQLite's -shm file, the file cannot be
// opened to be brought up to date: the start says why in the system's words and changes
// nothing, and starts once the limit is gone.
TEST_F(RenamingStart, PastTheLargestFileSaysFileTooLargeAndChangesNothing) {
    const QString before = shell(QStringLiteral(".dump"));
    const QString said = startInChild("", 16384);
    EXPECT_TRUE(said.startsWith(QStringLiteral("The database ")) &&
                said.contains(QStringLiteral(" could not be opened: ")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("File too large"))) << said.toStdString();
    EXPECT_EQ(shell(QStringLiteral(".dump")).toStdString(), before.toStdString());
    EXPECT_TRUE(startInChild("").startsWith(QStringLiteral("started|NAMES STORED TWICE")));
}

// Under a limit that SQLite's -shm file fits in but the upgrade's writes do not (`ulimit -f
// 64`): the start says that the file could not be brought up to date and why, in the
// system's words, and changes nothing.
TEST_F(RenamingStart, PastTheLargestFileInTheUpgradeSaysFileTooLarge) {
    const QString before = shell(QStringLiteral(".dump"));
    const QString said = startInChild("", 64 * 1024);
    EXPECT_TRUE(said.contains(QStringLiteral("could not be brought up to date")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("disk I/O error: File too large")))
        << said.toStdString();
    EXPECT_EQ(shell(QStringLiteral(".dump")).toStdString(), before.toStdString());
    EXPECT_TRUE(startInChild("").startsWith(QStringLiteral("started|NAMES STORED TWICE")));
}

INSTANTIATE_TEST_SUITE_P(Schema, KilledWhileRenaming,
                         ::testing::Values(Kill{"BeforeTheCommit", "noted", false},
                                           Kill{"AfterTheCommit", "committed", true},
                                           Kill{"AfterTheListIsKept", "kept", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class RenamingDesk : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
};

// The start on the data folder the test made, killed at the moment it names: says "started"
// and the boxes it showed when it gets through.
TEST_F(RenamingDesk, Child) {
    const QByteArray folder = qgetenv(kRenamingFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by KilledWhileRenaming in a process of its own";
    qputenv("LODVANE_HOME", folder);
    const QByteArray killAt = qgetenv(kKillAt);
    schema::setRenamedNoteHook([killAt](const char* moment) {
        if (killAt == moment)
            ::kill(::getpid(), SIGKILL);
    });
    messages.allow(QString());
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = QString::fromUtf8(folder) + QStringLiteral("/Lodvane.db");
    if (const QByteArray limit = qgetenv(kFileLimit); !limit.isEmpty()) {
        rt::FailWritesPastTheFileSizeLimit();
        ASSERT_TRUE(LowerFileSizeLimit(limit.toULongLong()));
    }
    const long code = sqlca.connect();
    QStringList said{code == 0 ? QStringLiteral("started") : sqlca.SQLErrText};
    said << messages.log();
    std::cout << kSaid.toStdString() << said.join(QLatin1Char('|')).simplified().toStdString()
              << std::endl;
    schema::setRenamedNoteHook(nullptr);
}
