/*
 * Checks a SQLite database file from outside the connection under test, with the sha256sum and
 * sqlite3 programs and the kernel's lists of locks. A test takes a digest first and hands it back
 * later to show that the file did not change; another check writes through sqlca and reads the
 * result in a separate process.
 */
#include "tests/support/databasefile.h"

#include "globals/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbfile {

namespace {
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // A failure is recorded but does not stop the test, and the caller still gets whatever output
    // there was.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
} // namespace

QByteArray digest(const QString& database) {
    QByteArray sums;
    // A missing file adds "-", so a write-ahead log that appears or vanishes changes the digest as
    // well. Without a log it is 64 hex digits and one "-".
    for (const QString& file : {database, database + QStringLiteral("-wal")})
        if (QFileInfo::exists(file))
            sums +=
                run(QStringLiteral("sha256sum"), {file}).section(QLatin1Char(' '), 0, 0).toLatin1();
        else
            sums += "-";
    return sums;
}

QString shell(const QString& database, const QString& sql) {
    return run(QStringLiteral("sqlite3"), {database, sql});
}

void expectUntouched(const QString& database, const QByteArray& before) {
    // The digest comes before the shell, since sqlite3 opening and closing the database can itself
    // fold the log into the file.
    EXPECT_EQ(digest(database), before) << "the database was written over";
    EXPECT_EQ(shell(database, QStringLiteral("PRAGMA integrity_check")), "ok");
}

// Needs a database without a `saved_after` table and leaves that table behind, so a second call on
// the same database fails at the CREATE.
void expectSqlcaSaves(const QString& database) {
    ASSERT_EQ(sqlca.executeImmediate(QStringLiteral("CREATE TABLE saved_after (k integer)")), 0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.execute(QStringLiteral("INSERT INTO saved_after (k) VALUES (?)"), {7}), 0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0) << sqlca.SQLErrText.toStdString();
    // Another process sees only what was committed, so the 7 shows that the commit reached the
    // database.
    EXPECT_EQ(shell(database, QStringLiteral("SELECT k FROM saved_after")), "7");
}

// The locks this process holds on `file`, as the kernel lists them beside each descriptor
// of it that took them: /proc/locks is read in pieces while other programs take and drop
// locks, so it can show a line twice or not at all.
int locksHeld(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int held = 0;
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat open {};
        // Device and inode tell the file, whatever path it was opened by. A descriptor closed
        // since the listing fails the stat and is passed over.
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) != 0 ||
            open.st_dev != st.st_dev || open.st_ino != st.st_ino)
            continue;
        QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        // "lock:\t1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"; a waiting one has "->".
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("lock:") && line.contains(" POSIX ") && !line.contains("->"))
                ++held;
    }
    return held;
}

int connectionLocks(const QString& database) {
    // In WAL mode SQLite takes its read and write locks on the -shm file; where there is none,
    // that part counts 0.
    return locksHeld(database) + locksHeld(database + QStringLiteral("-shm"));
}

} // namespace dbfile
