// Starts of the program in processes of their own, on one database: beside a terminal
// that holds a write, and several at the same moment. Each starting desk is this test
// program itself, run as StartingDesk.Child with the database in its environment; it
// waits for "go", starts as the program does, and says how far it got.
#include "shell_fixture.h"
#include "tests/support/childlines.h"

#include <QProcess>
#include <iostream>
#include <memory>
#include <string>

namespace {

const char* const kDatabase = "LODVANE_STARTING_DESK_DATABASE";
const char* const kDbParm = "LODVANE_STARTING_DESK_DBPARM";
const QString kSaid = QStringLiteral("desk: ");

// One desk in a process of its own.
class DeskProcess : public ChildTest {
public:
    DeskProcess() : ChildTest(kSaid) {}
    // Starts the child on the parent's database (sqlca's settings).
    bool start() {
        return ChildTest::start(QStringLiteral("StartingDesk.Child"),
                                childOnThisDatabase(kDatabase, kDbParm));
    }
    void go() { tell("go"); }
};

class StartsBesideDesks : public ShellTest {
protected:
    // Desks started together: each says "ready", all are told "go" at once, and each
    // says what it reached.
    static qint64 count(const QString& sql) {
        qint64 n = -1;
        sqlca.selectInto(sql, {}, {&n});
        sqlca.rollback();
        return n;
    }
    static QStringList startTogether(int desks) {
        std::vector<std::unique_ptr<DeskProcess>> started;
        for (int i = 0; i < desks; ++i) {
            started.push_back(std::make_unique<DeskProcess>());
            EXPECT_TRUE(started.back()->start());
        }
        for (auto& desk : started)
            EXPECT_EQ(desk->next(), "ready") << desk->log().toStdString();
        for (auto& desk : started)
            desk->go();
        QStringList reached;
        for (auto& desk : started) {
            const QString said = desk->next();
            reached << said;
            if (said != QLatin1String("logon"))
                std::cout << desk->log().toStdString() << std::endl;
        }
        return reached;
    }
};

} // namespace

// ---- the starting desk ---------------------------------------------------------------

class StartingDesk : public ShellTest {};

TEST_F(StartingDesk, Child) {
    const QString database = qEnvironmentVariable(kDatabase);
    const QString dbparm = qEnvironmentVariable(kDbParm);
    if (database.isEmpty() && dbparm.isEmpty())
        GTEST_SKIP() << "run by the start tests in a process of its own";
    // The settings file names the parent's database.
    if (testdb::onPostgres())
        setIni("Database", "DbParm", dbparm);
    else
        setIni("Database", "DataBase", database);
    messages.allow(QString());
    std::cout << kSaid.toStdString() << "ready" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return;
    start();
    const bool reached = logon() != nullptr && !app->ended();
    std::cout << kSaid.toStdString()
              << (reached ? QStringLiteral("logon")
                          : QStringLiteral("stopped: ") +
                                messages.log().join(QLatin1Char('|')).simplified())
                     .toStdString()
              << std::endl;
}

// ---- the tests -----------------------------------------------------------------------

// Another terminal is in the middle of a save, holding the database's write lock, for
// longer than a save waits: a desk starting meanwhile still reaches the logon.
TEST_F(StartsBesideDesks, AStartWhileAnotherDeskHoldsAWriteReachesTheLogon) {
    connectDatabase();
    rt::Transaction saving;
    sameDatabase(saving);
    ASSERT_EQ(saving.connect(), 0) << saving.SQLErrText.toStdString();
    ASSERT_EQ(saving.beginWrite(), 0) << saving.SQLErrText.toStdString();
    ASSERT_EQ(saving.execute(QStringLiteral("UPDATE company_tb SET fax = fax")), 0)
        << saving.SQLErrText.toStdString();
    EXPECT_EQ(startTogether(1), QStringList{"logon"});
    EXPECT_EQ(saving.commit(), 0) << saving.SQLErrText.toStdString();
}

// What the desks find when they start.
enum class Found {
    Current, // a database in use
    New,     // no file, or an empty schema
    Older,   // a database an earlier version made, whose views the first start replaces
};

struct TogetherCase {
    const char* name;
    Found found;
};

class StartTogether : public StartsBesideDesks, public ::testing::WithParamInterface<TogetherCase> {
protected:
    static void run(const QString& sql) {
        ASSERT_EQ(sqlca.executeImmediate(sql), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
};

// Four desks started at the same moment: every one reaches the logon, and the schema is
// made once.
TEST_P(StartTogether, EveryDeskReachesTheLogon) {
    const Found found = GetParam().found;
    if (found == Found::New) {
        sqlca.Database = dataPath(QStringLiteral("Lodvane.db"));
        sqlca.DbParm = pgOptions();
    } else {
        connectDatabase();
    }
    if (found == Found::Older) {
        run(QStringLiteral("DROP VIEW supplies_used_vw"));
        run(QStringLiteral("CREATE VIEW supplies_used_vw AS SELECT u.item_no FROM "
                           "inventory_used_tb u"));
    }
    for (int round = 0; round < (found == Found::Current ? 3 : 1); ++round)
        EXPECT_EQ(startTogether(4), QStringList(4, QStringLiteral("logon"))) << "round " << round;
    if (!sqlca.isConnected())
        connectDatabase();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM access_tb")), 10);
    EXPECT_EQ(sqlca.dialect().columns(sqlca.database(), QStringLiteral("supplies_used_vw")).size(),
              10);
}

INSTANTIATE_TEST_SUITE_P(, StartTogether,
                         ::testing::Values(TogetherCase{"OnADatabaseInUse", Found::Current},
                                           TogetherCase{"OnANewDatabase", Found::New},
                                           TogetherCase{"OnAnOlderDatabase", Found::Older}),
                         [](const auto& info) { return std::string(info.param.name); });
