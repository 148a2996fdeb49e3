// The open database is written over by no writer of the program, whatever the path that
// leads to it: a link of either kind, another spelling, or a journal's name not yet taken.
#include "runtime/databasefiles.h"

#include "globals/globals.h"
#include "runtime/datafolder.h"
#include "runtime/dw/tableexport.h"
#include "runtime/filedialog.h"
#include "tests/support/databasefile.h"
#include "tests/support/harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// One way to reach a file of the open database. The name becomes part of the test's name; make
// runs inside the test, once the data folder and its database exist.
struct TargetCase {
    const char* name;
    // Makes the target in the data folder `folder` and gives its path.
    QString (*make)(const QString& folder);
};

// Joins by hand and leaves the path as spelled, so that "..", "." and doubled slashes reach the
// code under test.
QString at(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// A hard link is a second name for the same file, with no link to follow: resolving the path does
// not lead to Lodvane.db, only the file's identity does.
QString hardLink(const QString& f) {
    EXPECT_EQ(::link(QFile::encodeName(at(f, "Lodvane.db")).constData(),
                     QFile::encodeName(at(f, "hard.xlsx")).constData()),
              0);
    return at(f, "hard.xlsx");
}
// The same for the write-ahead log. It must exist already, since link() needs a file to link to.
QString hardLinkToTheLog(const QString& f) {
    EXPECT_EQ(::link(QFile::encodeName(at(f, "Lodvane.db-wal")).constData(),
                     QFile::encodeName(at(f, "log.csv")).constData()),
              0);
    return at(f, "log.csv");
}
// Here resolving the path is enough, though the link's own name and ending say nothing of a
// database.
QString symbolicLink(const QString& f) {
    EXPECT_TRUE(QFile::link(at(f, "Lodvane.db"), at(f, "link.xlsx")));
    return at(f, "link.xlsx");
}
// The link leads to a file that does not exist. Writing through it would create the journal, so
// the target must be recognised by name; canonicalFilePath gives an empty string for such a path.
QString linkToAJournalNotThere(const QString& f) {
    EXPECT_TRUE(QFile::link(at(f, "Lodvane.db-journal"), at(f, "link.xlsx")));
    return at(f, "link.xlsx");
}
QString throughDotDot(const QString& f) {
    // The folder must exist, because the system looks up "sub" before it goes back up through
    // "..".
    EXPECT_TRUE(QDir(f).mkdir(QStringLiteral("sub")));
    return at(f, "sub/../Lodvane.db");
}
// The doubled slash and the "." name no other folder, so a plain comparison of text would miss
// that this is the database's -shm file.
QString anotherSpelling(const QString& f) {
    return f + QStringLiteral("//./Lodvane.db-shm");
}
// The link sits in the data folder and leads back to it, so the folder part of the path differs
// while the file is the same.
QString throughALinkedFolder(const QString& f) {
    EXPECT_TRUE(QFile::link(f, at(f, "folder")));
    return at(f, "folder/Lodvane.db");
}
// "lnk/.." is where the link leads, up one: the data folder, not the folder "away".
QString aJournalThroughALinkedFolderAndItsParent(const QString& f) {
    // Cleaning the path as text would strike out "lnk/.." and leave away/Lodvane.db-journal, a
    // harmless name. The system follows lnk to sub first and then goes up, which gives
    // Lodvane.db-journal in the data folder.
    EXPECT_TRUE(QDir(f).mkpath(QStringLiteral("sub")));
    EXPECT_TRUE(QDir(f).mkpath(QStringLiteral("away")));
    EXPECT_TRUE(QFile::link(at(f, "sub"), at(f, "away/lnk")));
    return at(f, "away/lnk/../Lodvane.db-journal");
}
// No file and no link is involved: the name alone must be refused, as SQLite would take a file
// found there for its own.
QString aJournalNotThere(const QString& f) {
    return at(f, "Lodvane.db-journal");
}

} // namespace

// Runs the same test for each TargetCase on a connected database.
class DatabaseTarget : public LodvaneTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    void TearDown() override {
        // The answerer refers to a local variable of the test body, so it must not stay installed
        // for a later test.
        rt::SetFileDialogAnswerer(nullptr);
        LodvaneTest::TearDown();
    }
};

TEST_P(DatabaseTarget, IsRefusedByTheDialogAndByEveryWriterAndTheDatabaseGoesOn) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    const QString database = dataPath("Lodvane.db");
    // hardLinkToTheLog links to this file, so it has to be there before the target is made.
    ASSERT_TRUE(QFile::exists(database + "-wal")) << "the connection keeps a write-ahead log";
    const QString target = GetParam().make(rt::dataFolder());
    // Taken after the target is made and before the first attempt to write, so that a difference
    // later can only come from those attempts.
    const QByteArray before = dbfile::digest(database);
    EXPECT_TRUE(rt::IsOpenDatabaseFile(target));

    // Stands in for a user who picks the target and confirms; the refusal must come after this
    // answer.
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest&, QString* p) {
        *p = target;
        return 1;
    });
    // Each box has to be announced before the call that shows it, as an unannounced one fails the
    // test.
    messages.expect("Select File");
    QString pathname, filename;
    EXPECT_EQ(rt::GetFileSaveName("Select File", pathname, filename, "", "All Files (*),*"), 0);
    // The smallest table that can be exported, one column and one row. Its writers are called with
    // the target directly, so they must refuse it without help from the dialog.
    rt::TableExport table;
    table.names << "k";
    table.headings << "K";
    table.types.push_back(rt::ColumnType::number());
    table.rows.push_back({rt::Value(1)});
    messages.expect("Save As");
    EXPECT_EQ(table.xlsx(target, true), 0);
    messages.expect("Save As");
    EXPECT_EQ(table.csv(target, true), 0);
    // One box from the dialog and one from each of the two writers.
    ASSERT_EQ(messages.shown().size(), 3u);
    for (const auto& box : messages.shown())
        EXPECT_TRUE(box.text.contains("cannot be written over. Nothing was written."))
            << box.text.toStdString();

    dbfile::expectUntouched(database, before);
    dbfile::expectSqlcaSaves(database);
}

// The last argument turns the case's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runtime, DatabaseTarget,
                         ::testing::Values(TargetCase{"hardLink", hardLink},
                                           TargetCase{"hardLinkToTheLog", hardLinkToTheLog},
                                           TargetCase{"symbolicLink", symbolicLink},
                                           TargetCase{"linkToAJournalNotThere",
                                                      linkToAJournalNotThere},
                                           TargetCase{"throughDotDot", throughDotDot},
                                           TargetCase{"anotherSpelling", anotherSpelling},
                                           TargetCase{"throughALinkedFolder", throughALinkedFolder},
                                           TargetCase{"aJournalThroughALinkedFolderAndItsParent",
                                                      aJournalThroughALinkedFolderAndItsParent},
                                           TargetCase{"aJournalNotThere", aJournalNotThere}),
                         [](const auto& info) { return std::string(info.param.name); });

class OtherFiles : public LodvaneTest {};

// A file beside the database, even one linked to another file there, is written.
TEST_F(OtherFiles, AreNoDatabase) {
    QFile notes(dataPath("Notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // A second hard link and a symbolic link, both to a plain file: being linked must not be
    // enough to be refused.
    ASSERT_EQ(::link(QFile::encodeName(dataPath("Notes.txt")).constData(),
                     QFile::encodeName(dataPath("notes.csv")).constData()),
              0);
    ASSERT_TRUE(QFile::link(dataPath("Notes.txt"), dataPath("link.csv")));
    // The last three names contain "Lodvane.db" at the start or at the end, so a match on part of
    // the name would wrongly refuse them.
    for (const char* name : {"Notes.txt", "notes.csv", "link.csv", "Lodvane.db.xls",
                             "Lodvane.db-journal.xlsx", "Backup of Lodvane.db"})
        EXPECT_FALSE(rt::IsOpenDatabaseFile(dataPath(name))) << name;
    // The calendar holds no connection: it names the database it must not write over.
    sqlca.disconnect();
    // Without a connection the same path is free, which shows that the answer below comes from
    // ProtectDatabaseFile alone.
    EXPECT_FALSE(rt::IsOpenDatabaseFile(dataPath("Lodvane.db")));
    rt::ProtectDatabaseFile(dataPath("Lodvane.db"));
    EXPECT_TRUE(rt::IsOpenDatabaseFile(dataPath("Lodvane.db")));
    // The protected name is not held by the fixture, so it is replaced here before other tests
    // run.
    rt::ProtectDatabaseFile(QString());
}

class LetterCase : public LodvaneTest {
protected:
    // The test connects by itself, to a database in a folder it makes first.
    bool connectOnSetUp() const override { return false; }
};

// Where the file system tells case, as Linux's do, a name in other letters is another file:
// a folder "H1" beside the data folder "h1", and the database's name in capitals, are no
// database; the database's own spellings still are.
TEST_F(LetterCase, OtherLettersAreAnotherFileWhereTheFileSystemTellsThem) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    ASSERT_TRUE(QDir(dataPath(QString())).mkpath(QStringLiteral("h1")));
    ASSERT_TRUE(QDir(dataPath(QString())).mkpath(QStringLiteral("H1")));
    // Where case is ignored the second mkpath finds the first folder and still succeeds, so only
    // the resolved paths show whether there are two folders.
    if (QFileInfo(dataPath("H1")).canonicalFilePath() ==
        QFileInfo(dataPath("h1")).canonicalFilePath())
        GTEST_SKIP() << "this file system ignores case";
    const QString home = dataPath("h1");
    const QString beside = dataPath("H1");
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = home + "/Lodvane.db";
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    // None of these files needs to exist; the answer is about the name a writer would create.
    for (const QString& other :
         {beside + "/Lodvane.db", beside + "/Lodvane.db-journal", home + "/LODVANE.DB",
          home + "/lodvane.db-wal", home + "/Lodvane.DB-journal"})
        EXPECT_FALSE(rt::IsOpenDatabaseFile(other)) << other.toStdString();
    // The last path goes through H1 and back up, so it ends in h1 although it begins in the other
    // folder.
    for (const QString& same :
         {home + "/Lodvane.db", home + "/Lodvane.db-journal", beside + "/../h1/Lodvane.db-wal"})
        EXPECT_TRUE(rt::IsOpenDatabaseFile(same)) << same.toStdString();
}

class LinkedDatabase : public LodvaneTest {
protected:
    // The test connects twice by itself, first to the file and then through the link.
    bool connectOnSetUp() const override { return false; }
};

// The database named through a link: SQLite's journal files are beside the file the link
// leads to, named after it, and no writer writes over them.
TEST_F(LinkedDatabase, ItsJournalsAreBesideTheFileTheLinkLeadsTo) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    const QString store = dataPath("store");
    ASSERT_TRUE(QDir().mkpath(store));
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = store + "/Hotel.db";
    // Connecting to the file by its own name first puts a database at the place the link will lead
    // to.
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    sqlca.disconnect();
    // The link's text is relative, so it is resolved from the folder that holds the link and not
    // from the working folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("store/Hotel.db"), dataPath("Lodvane.db")));
    sqlca.Database = dataPath("Lodvane.db");
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    ASSERT_TRUE(QFile::exists(store + "/Hotel.db-wal")) << "the connection keeps a write-ahead log";
    // The names start with Hotel.db, not with the Lodvane.db that sqlca was given. The -journal
    // file is included although the connection keeps a write-ahead log.
    for (const char* journal : {"-wal", "-shm", "-journal"})
        EXPECT_TRUE(rt::IsOpenDatabaseFile(store + "/Hotel.db" + journal)) << journal;
}
