// The files the start writes (its lock, the stand-in registry), each made a link to the
// database before the program starts: the start knows the database before it writes any
// of them, writes none through the link, and says what to do. A start that stops, whatever
// stops it, leaves the data folder as it found it; a read-only database is left as it was,
// and starts once made writable. The program starts in a process of its own, as a clerk
// starts it: this test program, run as StartingOnLinksDesk.Child on the data folder the
// test made.
#include "ordinary_user.h"
#include "shell_fixture.h"
#include "tests/schema/earlier_layout.h"
#include "tests/support/childlines.h"
#include "tests/support/databasefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <iostream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kFolder = "LODVANE_STARTING_ON_LINKS_FOLDER";
const QString kSaid = QStringLiteral("desk: ");

enum class Link { Symbolic, Hard };

struct StartFileCase {
    const char* name;
    const char* file;
    Link link;
    // Whether the start goes on to the logon without the file.
    bool reachesLogon;
};

void PrintTo(const StartFileCase& c, std::ostream* os) {
    *os << c.name;
}

ino_t inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class StartingOnLinks : public ShellTest, public ::testing::WithParamInterface<StartFileCase> {};

} // namespace

TEST_P(StartingOnLinks, TheDatabaseIsLeftAsItWasAndTheClerkIsToldWhatToDo) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    const StartFileCase& c = GetParam();
    connectDatabase();
    sqlca.disconnect();
    const QString database = dataPath(QStringLiteral("Lodvane.db"));
    const QString file = dataPath(QString::fromLatin1(c.file));
    QFile::remove(file);
    if (c.link == Link::Symbolic)
        ASSERT_TRUE(QFile::link(QStringLiteral("Lodvane.db"), file));
    else
        ASSERT_EQ(
            ::link(QFile::encodeName(database).constData(), QFile::encodeName(file).constData()),
            0);
    const QByteArray before = dbfile::digest(database);

    ChildTest desk(kSaid);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolder), dataPath(QString()));
    ASSERT_TRUE(desk.start(QStringLiteral("StartingOnLinksDesk.Child"), env));
    const QString reached = desk.next();
    const QString told = desk.next();
    // Its files are looked at once it has closed them, not while it ends.
    ASSERT_TRUE(desk.ended()) << desk.log().toStdString();

    dbfile::expectUntouched(database, before);
    EXPECT_EQ(reached, c.reachesLogon ? "logon" : "stopped") << desk.log().toStdString();
    // The first box: what the start refused, and what to do about it.
    EXPECT_EQ(told.section(QLatin1Char('|'), 0, 0).toStdString(),
              QStringLiteral("Settings: %1 is a link to the database Lodvane is working on and "
                             "cannot be written over. Nothing was written. Remove the link, or "
                             "put a plain file in its place, and start Lodvane again.")
                  .arg(QString::fromLatin1(c.file))
                  .toStdString())
        << desk.log().toStdString();
    // The link is left for the clerk to see and remove.
    if (c.link == Link::Symbolic)
        EXPECT_TRUE(QFileInfo(file).isSymLink());
    else
        EXPECT_EQ(inode(file), inode(database));
}

INSTANTIATE_TEST_SUITE_P(
    Shell, StartingOnLinks,
    ::testing::Values(StartFileCase{"RegistrySymbolicLink", "registry.ini", Link::Symbolic, true},
                      StartFileCase{"RegistryHardLink", "registry.ini", Link::Hard, true},
                      StartFileCase{"LockSymbolicLink", "Lodvane.lock", Link::Symbolic, false},
                      StartFileCase{"LockHardLink", "Lodvane.lock", Link::Hard, false}),
    [](const testing::TestParamInfo<StartFileCase>& i) { return std::string(i.param.name); });

class StartingOnLinksDesk : public ShellTest {};

// The program's start on the data folder the test made: says whether it reached the logon,
// then the boxes it showed.
TEST_F(StartingOnLinksDesk, Child) {
    const QByteArray folder = qgetenv(kFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "run by StartingOnLinks in a process of its own";
    qputenv("LODVANE_HOME", folder);
    messages.allow(QString());
    start();
    const bool reached = logon() != nullptr && !app->ended();
    std::cout << kSaid.toStdString() << (reached ? "logon" : "stopped") << std::endl;
    std::cout << kSaid.toStdString()
              << messages.log().join(QLatin1Char('|')).simplified().toStdString() << std::endl;
    rt::WindowRegistry::closeAll();
    flush();
    app.reset();
}

// ---- a refused start leaves the data folder as it found it ---------------------------

namespace {

// The data folder as a person finds it, entry by entry: name, link target, mode, size and
// the digest of the bytes (a -shm file's bytes are the shared memory of the connections on
// the database, changed by every read). The digests are taken by another program: a
// descriptor of the database opened and closed here would drop a connection's locks.
QStringList folderAsFound(const QString& folder) {
    const QDir dir(folder);
    QStringList lines, files;
    struct stat own {};
    if (::stat(QFile::encodeName(folder).constData(), &own) == 0)
        lines << QStringLiteral(". %1").arg(own.st_mode & 07777, 4, 8, QLatin1Char('0'));
    for (const QString& name : dir.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(name);
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        QString line =
            QStringLiteral("%1 %2").arg(name).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
        if (S_ISLNK(st.st_mode))
            line += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        else if (S_ISREG(st.st_mode))
            line += QStringLiteral(" %1 bytes").arg(qint64(st.st_size));
        if (S_ISREG(st.st_mode) && !name.endsWith(QLatin1String("-shm")))
            files << path;
        lines << line;
    }
    if (!files.isEmpty()) {
        QProcess sums;
        sums.start(QStringLiteral("sha256sum"), files);
        sums.waitForFinished(30000);
        for (const QString& sum : QString::fromUtf8(sums.readAllStandardOutput()).split('\n'))
            if (!sum.isEmpty())
                lines << QFileInfo(sum.section(QStringLiteral("  "), 1)).fileName() +
                             QStringLiteral(" holds ") + sum.section(QLatin1Char(' '), 0, 0);
    }
    return lines;
}

class RefusedStart;

// A way the start refuses, as the data folder is made to meet it.
struct Refusal {
    const char* name;
    const char* database; // "SQLite" or "PostgreSQL" where only one meets it, else ""
    bool ordinaryUser;    // meets a file's permissions
    void (*arrange)(RefusedStart&);
    const char* told; // words of the first box
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RefusedStart : public ShellTest, public ::testing::WithParamInterface<Refusal> {
public:
    using ShellTest::connectDatabase;
    using ShellTest::setIni;
    QString database() const { return dataPath(QStringLiteral("Lodvane.db")); }
    QString shell(const QString& sql) const { return dbfile::shell(database(), sql); }
    void made() {
        connectDatabase();
        sqlca.disconnect();
    }
    // The database as an earlier version left it, one name stored under two spellings.
    void earlier() {
        made();
        QStringList sql = earlierKeyTables();
        sql << QStringLiteral("INSERT INTO rate_type_tb VALUES ('Économie'), ('économie')");
        ASSERT_EQ(shell(QStringLiteral("BEGIN;") + sql.join(QLatin1Char(';')) +
                        QStringLiteral(";COMMIT; SELECT count(*) FROM rate_type_tb")),
                  "2");
    }
    // A view of an earlier version that the start replaces, while another terminal holds the
    // database for longer than the start waits.
    void busy() {
        connectDatabase();
        for (const char* sql :
             {"DROP VIEW supplies_used_vw", "CREATE VIEW supplies_used_vw AS SELECT u.item_no, "
                                            "u.batch_no FROM inventory_used_tb u"}) {
            ASSERT_EQ(sqlca.executeImmediate(QLatin1String(sql)), 0)
                << sqlca.SQLErrText.toStdString();
            ASSERT_EQ(sqlca.commit(), 0);
        }
        sameDatabase(other);
        sqlca.disconnect();
        ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
        if (testdb::onPostgres()) {
            ASSERT_EQ(other.execute(QStringLiteral("LOCK TABLE supplies_used_vw IN ACCESS "
                                                   "SHARE MODE")),
                      0)
                << other.SQLErrText.toStdString();
            setIni("Database", "DbParm",
                   pgOptions().replace(QStringLiteral("client_min_messages=warning"),
                                       QStringLiteral("client_min_messages=warning -c "
                                                      "lock_timeout=300")));
        } else {
            ASSERT_EQ(other.beginWrite(), 0) << other.SQLErrText.toStdString();
            ASSERT_EQ(other.execute(QStringLiteral("UPDATE company_tb SET fax = fax")), 0);
        }
    }
    // The program started in a process of its own on the data folder: what it reached and
    // the boxes it showed.
    std::pair<QString, QString> startInChild(bool ordinaryUser) {
        ChildTest desk(kSaid);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolder), dataPath(QString()));
        if (ordinaryUser) {
            user.give(dataPath(QString()));
            env = user.environment(env);
        }
        EXPECT_TRUE(desk.start(QStringLiteral("StartingOnLinksDesk.Child"), env,
                               ordinaryUser ? user.runner : QStringList()));
        const QString reached = desk.next();
        const QString told = desk.next();
        return {reached, told.isEmpty() ? desk.log() : told};
    }

    void TearDown() override {
        // The other terminal lets go before the test's database goes.
        if (other.isConnected()) {
            other.rollback();
            other.disconnect();
        }
        running.reset();
        ShellTest::TearDown();
    }

    OrdinaryUser user;
    rt::Transaction other; // another terminal, holding the database
    std::unique_ptr<QLockFile> running;
};

} // namespace

TEST_P(RefusedStart, LeavesTheDataFolderAsItFoundIt) {
    const Refusal& c = GetParam();
    const QString here = testdb::onPostgres() ? QStringLiteral("PostgreSQL") : "SQLite";
    if (*c.database && here != QLatin1String(c.database))
        GTEST_SKIP() << "a refusal of " << c.database;
    if (c.ordinaryUser && !user.why.empty())
        GTEST_SKIP() << user.why;
    c.arrange(*this);
    // A folder copied from another place, with the modes its copy gave it: the registry
    // names the old place.
    ASSERT_TRUE(QFile::setPermissions(dataPath(QString()),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther));
    {
        QFile registry(dataPath(QStringLiteral("registry.ini")));
        ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
        registry.write("[HKEY_CURRENT_USER\\Software\\ODBC\\ODBC.INI\\Lodvane]\n"
                       "DatabaseFile=/media/old-desk/Lodvane/Lodvane.db\n");
    }
    ASSERT_TRUE(QFile::setPermissions(dataPath(QStringLiteral("registry.ini")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QStringList before = folderAsFound(dataPath(QString()));

    const auto [reached, told] = startInChild(c.ordinaryUser);

    EXPECT_EQ(reached, "stopped") << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
    EXPECT_EQ(folderAsFound(dataPath(QString())).join('\n').toStdString(),
              before.join('\n').toStdString());
}

const Refusal refusals[] = {
    {"AFileThatIsNotADatabase", "SQLite", false,
     [](RefusedStart& s) {
         QFile notes(s.database());
         ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
         notes.write("Rooms 1 to 12 painted in March.\n");
         notes.close();
         ASSERT_TRUE(QFile::setPermissions(s.database(),
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
     },
     "is not a database"},
    {"TheLockIsALinkToTheDatabase", "SQLite", false,
     [](RefusedStart& s) {
         s.made();
         ASSERT_TRUE(QFile::link(QStringLiteral("Lodvane.db"),
                                 s.database().replace(QStringLiteral(".db"), ".lock")));
     },
     "Lodvane.lock is a link to the database"},
    {"AlreadyOpen", "", false,
     [](RefusedStart& s) {
         s.made();
         s.running = std::make_unique<QLockFile>(
             s.database().replace(QStringLiteral(".db"), QStringLiteral(".lock")));
         ASSERT_TRUE(s.running->tryLock(0));
     },
     "Lodvane is already open"},
    {"AReadOnlyFileOfAnEarlierVersion", "SQLite", true,
     [](RefusedStart& s) {
         s.earlier();
         ASSERT_TRUE(QFile::setPermissions(s.database(), QFileDevice::ReadOwner |
                                                             QFileDevice::ReadGroup |
                                                             QFileDevice::ReadOther));
     },
     "is read-only"},
    {"AnUpgradeKeptFromTheDatabase", "", false, [](RefusedStart& s) { s.busy(); },
     "another terminal kept it busy"},
    {"ATableWithoutItsKey", "PostgreSQL", false,
     [](RefusedStart& s) {
         s.connectDatabase();
         ASSERT_EQ(
             sqlca.executeImmediate(QStringLiteral("ALTER TABLE reservations_tb DROP "
                                                   "CONSTRAINT reservations_tb_pkey CASCADE")),
             0)
             << sqlca.SQLErrText.toStdString();
         ASSERT_EQ(sqlca.commit(), 0);
         sqlca.disconnect();
     },
     "have no primary key"},
    {"TheServerRefusesThePassword", "PostgreSQL", false,
     [](RefusedStart& s) {
         s.made();
         s.setIni("Database", "DBPass", "not-the-password-4417");
     },
     "password"},
};

INSTANTIATE_TEST_SUITE_P(Shell, RefusedStart, ::testing::ValuesIn(refusals),
                         [](const auto& i) { return std::string(i.param.name); });

namespace {

class ReadOnlyFile : public RefusedStart {
protected:
    void SetUp() override {
        RefusedStart::SetUp();
        if (testdb::onPostgres())
            GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
        if (!user.why.empty())
            GTEST_SKIP() << user.why;
    }
    void setMode(QFileDevice::Permissions mode) {
        ASSERT_TRUE(QFile::setPermissions(database(), mode));
    }
    static constexpr auto kReadOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The database's own files, whatever else a start that goes on writes.
    QStringList databaseFiles() const {
        return folderAsFound(dataPath(QString())).filter(QRegularExpression("^Lodvane\\.db"));
    }
};

} // namespace

// Refused, then made writable as the box says: the next start brings it up to date.
TEST_F(ReadOnlyFile, OfAnEarlierVersionStartsOnceMadeWritableAsTold) {
    earlier();
    setMode(kReadOnly);
    const auto [refused, told] = startInChild(true);
    ASSERT_EQ(refused, "stopped") << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("or make it writable"))) << told.toStdString();

    setMode(kReadOnly | QFileDevice::WriteOwner);
    const auto [reached, boxes] = startInChild(true);
    EXPECT_EQ(reached, "logon") << boxes.toStdString();
    EXPECT_TRUE(boxes.contains(QStringLiteral("NAMES STORED TWICE"))) << boxes.toStdString();
    EXPECT_EQ(shell(QStringLiteral("SELECT rate_type FROM rate_type_tb ORDER BY 1")),
              "Économie\néconomie (2)");
    EXPECT_EQ(shell(QStringLiteral("PRAGMA integrity_check")), "ok");
}

// An archived year that is up to date opens to be read, and is left as it was: its mode, and
// nothing beside it once the program ends.
TEST_F(ReadOnlyFile, ThatIsUpToDateOpensToBeReadAndIsLeftAsFound) {
    made();
    setMode(kReadOnly);
    user.give(dataPath(QString()));
    const QStringList before = databaseFiles();
    const auto [reached, boxes] = startInChild(true);
    EXPECT_EQ(reached, "logon") << boxes.toStdString();
    EXPECT_EQ(databaseFiles().join('\n').toStdString(), before.join('\n').toStdString());
}

// An earlier version, refusing a read-only file, left its empty journal files beside it with
// the file's mode. Made writable as that box said, the file starts.
TEST_F(ReadOnlyFile, WithTheReadOnlyJournalsAnEarlierStartLeftStartsOnceMadeWritable) {
    earlier();
    for (const char* journal : {"-wal", "-shm"}) {
        QFile left(database() + QLatin1String(journal));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.close();
        ASSERT_TRUE(QFile::setPermissions(left.fileName(), QFileDevice::ReadOwner));
    }
    setMode(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto [reached, boxes] = startInChild(true);
    EXPECT_EQ(reached, "logon") << boxes.toStdString();
    EXPECT_TRUE(boxes.contains(QStringLiteral("NAMES STORED TWICE"))) << boxes.toStdString();
    EXPECT_EQ(shell(QStringLiteral("SELECT rate_type FROM rate_type_tb ORDER BY 1")),
              "Économie\néconomie (2)");
}
