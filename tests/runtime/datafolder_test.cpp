/*
 * Checks the permission bits of the data folder and the files in it, for a new folder and for one
 * that already exists with wider modes. LODVANE_HOME directs rt to a folder inside the test's own,
 * and openDatabase then goes through the steps of opening the database there. The variable and the
 * umask belong to the whole process, so the fixture saves and restores both.
 */
#include "runtime/datafolder.h"
#include "runtime/profile.h"
#include "runtime/sqldialect.h"

#include "tests/support/harness.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sys/stat.h>

namespace {

// Gives the nine permission bits, or -1 when the file cannot be read by stat, which matches no
// expected mode.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class DataFolderModes : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        LodvaneTest::SetUp();
        oldHome = qgetenv("LODVANE_HOME");
        // With this mask new files would normally get 0644 and folders 0755, so owner-only modes
        // cannot come from the mask.
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        qputenv("LODVANE_HOME", oldHome);
        LodvaneTest::TearDown();
    }
    // Opens (and so creates) the SQLite database of the data folder, in WAL mode, as a start
    // that goes on with it does.
    void openDatabase() {
        {
            // The inner block destroys the query and the connection object before removeDatabase,
            // which needs them gone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "modes");
            const auto sqlite = rt::SqlDialect::forDbms(QStringLiteral("SQLite"));
            sqlite->configure(db, QString(), QString(), QString(), QString(), QString(), QString());
            ASSERT_TRUE(db.open());
            // Comes before WAL mode is set, because SQLite gives the -wal and -shm files the mode
            // of the database file.
            sqlite->keepOwnerOnly(db);
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
            ASSERT_TRUE(q.exec("CREATE TABLE t (a integer)"));
            // Checked while the database is open, as closing the last connection normally removes
            // both files.
            EXPECT_EQ(modeOf(rt::dataFile("Lodvane.db-wal")), 0600);
            EXPECT_EQ(modeOf(rt::dataFile("Lodvane.db-shm")), 0600);
            db.close();
        }
        QSqlDatabase::removeDatabase("modes");
    }
    QByteArray oldHome;
    mode_t oldMask = 022;
};

TEST_F(DataFolderModes, AFirstStartMakesEverythingOwnerOnly) {
    const QString home = dataPath("fresh/Lodvane");
    qputenv("LODVANE_HOME", QFile::encodeName(home));
    EXPECT_EQ(rt::dataFolder(), home);
    EXPECT_EQ(modeOf(home), 0700);
    ASSERT_EQ(rt::RegistrySet("HKEY_CURRENT_USER\\Software\\Lodvane", "PWD", "secret"), 1);
    EXPECT_EQ(modeOf(rt::dataFile("registry.ini")), 0600);
    openDatabase();
    EXPECT_EQ(modeOf(rt::dataFile("Lodvane.db")), 0600);
}

TEST_F(DataFolderModes, AnExistingFolderAndDatabaseAreTightened) {
    const QString home = dataPath("old");
    ASSERT_TRUE(QDir().mkpath(home));
    ::chmod(QFile::encodeName(home).constData(), 0755);
    const QString db = home + "/Lodvane.db";
    {
        // An empty file is a valid empty database to SQLite, so openDatabase can go on with it.
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ::chmod(QFile::encodeName(db).constData(), 0644);
    qputenv("LODVANE_HOME", QFile::encodeName(home));
    // Only once a start goes on with it.
    rt::dataFolder();
    // Asking for the folder leaves its mode alone; the next call narrows it.
    EXPECT_EQ(modeOf(home), 0755);
    rt::keepDataFolderOwnerOnly();
    EXPECT_EQ(modeOf(home), 0700);
    openDatabase();
    EXPECT_EQ(modeOf(db), 0600);
}
