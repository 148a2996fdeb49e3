#pragma once

// Desks on another user's database, each this test program in a process of its own run as
// an ordinary user: the owner (daemon) and the reader (nobody), each with a data folder of
// its own whose Lodvane.ini names the database.
#include "ordinary_user.h"
#include "shell_fixture.h"
#include "tests/support/childlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <iostream>
#include <string>
#include <sys/stat.h>

// The environment variable that tells a child desk its data folder.
inline constexpr const char* kReadingDeskFolder = "LODVANE_READING_DESK_FOLDER";

// In a child desk: its data folder, the one the test that started it made, becomes the
// program's; false when this is no child desk.
inline bool takeReadingDeskFolder() {
    const QByteArray folder = qgetenv(kReadingDeskFolder);
    if (folder.isEmpty())
        return false;
    qputenv("LODVANE_HOME", folder);
    return true;
}

// A child desk's test: ends the desk and says so after `said`.
class ReadingDeskChild : public ShellTest {
protected:
    void endDesk(const std::string& said) {
        rt::WindowRegistry::closeAll();
        flush();
        app.reset();
        if (sqlca.isConnected())
            sqlca.disconnect();
        std::cout << said << "ended" << std::endl;
    }
};

class ReadingDesks : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (testdb::onPostgres())
            GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
        if (!owner.why.empty() || !reader.why.empty() || owner.runner.isEmpty())
            GTEST_SKIP() << owner.why << reader.why << " (two ordinary users, as the superuser)";
        // Both users pass through the place; each desk's own folder is its user's.
        ASSERT_TRUE(place.isValid());
        ::chmod(QFile::encodeName(place.path()).constData(), 0755);
    }

    QString at(const QString& name) const { return place.path() + QLatin1Char('/') + name; }

    // A data folder of `user`'s whose settings name `database`.
    QString deskFolder(const OrdinaryUser& user, const QString& name, const QString& database) {
        const QString folder = at(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile ini(folder + QStringLiteral("/Lodvane.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataBase=%1\n").arg(database).toUtf8());
        ini.close();
        user.give(folder);
        return folder;
    }

    // Starts the child test `test` ("Suite.Child") as `user` on the data folder `folder`.
    bool startDesk(ChildTest& desk, const QString& test, const OrdinaryUser& user,
                   const QString& folder) {
        QProcessEnvironment env = user.environment(QProcessEnvironment::systemEnvironment());
        env.insert(QString::fromLatin1(kReadingDeskFolder), folder);
        return desk.start(test, env, user.runner);
    }

    // The database this test's sqlca made, its connection ended, copied into the owner's
    // folder as `mode` (0: as it was); the folder others may pass through but not write.
    QString ownersDatabase(mode_t mode = 0) {
        if (sqlca.isConnected())
            sqlca.disconnect();
        const QString folder = at(QStringLiteral("owner"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString database = folder + QStringLiteral("/Lodvane.db");
        EXPECT_TRUE(QFile::copy(dataPath(QStringLiteral("Lodvane.db")), database));
        owner.give(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (mode)
            ::chmod(QFile::encodeName(database).constData(), mode);
        return database;
    }

    // The files beside `database` that belong to `user`.
    static QStringList filesOf(const OrdinaryUser& user, const QString& database) {
        const QDir dir = QFileInfo(database).dir();
        QStringList found;
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            struct stat st {};
            if (::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st) == 0 &&
                st.st_uid == user.uid())
                found << name;
        }
        return found;
    }

    QTemporaryDir place;
    OrdinaryUser owner{"daemon"};
    OrdinaryUser reader;
};
