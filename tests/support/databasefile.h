#pragma once

#include <QByteArray>
#include <QString>

// An SQLite database file as other programs see it. Read by child processes only: a
// descriptor of the file opened and closed in this process would drop the locks the
// process's connection holds on it.
namespace dbfile {

// The digest of the file and of its write-ahead log ("" for a file not there).
QByteArray digest(const QString& database);
// What the sqlite3 shell prints for `sql` on the file.
QString shell(const QString& database, const QString& sql);
// The database is byte for byte what it was (`before`, its digest) and opens whole.
void expectUntouched(const QString& database, const QByteArray& before);
// A save through sqlca now reaches the file (a fresh table, a row committed).
void expectSqlcaSaves(const QString& database);
// The POSIX locks this process holds on the file, as the kernel lists them.
int locksHeld(const QString& file);
// Those the process's connection holds on the database and its shared-memory file.
int connectionLocks(const QString& database);

} // namespace dbfile
