#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

// Where the tests run as the superuser, who writes whatever a file's mode says, a child
// that must meet a file's permissions as a clerk does runs as an ordinary user (`name`,
// nobody unless told), in a folder of its own.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const char* name = "nobody") {
        if (::geteuid() != 0)
            return;
        const struct passwd* user = ::getpwnam(name);
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (!user || user->pw_uid == 0 || setpriv.isEmpty()) {
            why = std::string("no ordinary user to run as (the user ") + name + " and setpriv)";
            return;
        }
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        runner = {setpriv, QStringLiteral("--reuid=%1").arg(uid_),
                  QStringLiteral("--regid=%1").arg(gid_), QStringLiteral("--clear-groups")};
        give(home_.path());
    }
    // Makes `folder` and everything in it the user's, as the clerk's own data folder is.
    void give(const QString& folder) const {
        if (runner.isEmpty())
            return;
        ASSERT_EQ(::lchown(QFile::encodeName(folder).constData(), uid_, gid_), 0);
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            ASSERT_EQ(::lchown(QFile::encodeName(dir.filePath(name)).constData(), uid_, gid_), 0);
    }
    // The child's surroundings: a home and caches of its own, never the superuser's.
    QProcessEnvironment environment(QProcessEnvironment env) const {
        if (runner.isEmpty())
            return env;
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            env.insert(QString::fromLatin1(name), home_.path());
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        return env;
    }
    uid_t uid() const { return uid_; }

    QStringList runner; // empty: this process runs as an ordinary user already
    std::string why;    // set when none can be had

private:
    QTemporaryDir home_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};
