// The files the start writes (its lock, the stand-in registry), each made a link to the
// database before the program starts: the start knows the database before it writes any
// of them, writes none through the link, and says what to do. The program starts in a
// process of its own, as a clerk starts it: this test program, run as StartingOnLinks.Child
// on the data folder the test made.
#include "shell_fixture.h"
#include "tests/support/childlines.h"
#include "tests/support/databasefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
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
