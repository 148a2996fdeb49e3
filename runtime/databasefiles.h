#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace rt {

// The file that `path` names, its links followed, told by its device and inode however its
// path is spelt; none where it is not there.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path);

// The SQLite file that the settings' [Database] DataBase names: Lodvane.db when blank, in
// the data folder unless a folder is given.
QString sqliteDatabaseFile(const QString& database);

// The file SQLite opens for the database file `file`: its links followed to the file itself,
// as SQLite follows them, which names its "-wal" and "-shm" files after it. `file` itself
// where it is not there.
QString sqliteRealFile(const QString& file);

// A database file this process must never write over though it holds no connection to
// it (the calendar's data folder's); it replaces the one named before.
void ProtectDatabaseFile(const QString& path);

// Names, as above, the SQLite database the data folder's Lodvane.ini chooses (none for a
// server's): a program calls it before it writes any file, so that no write of its start
// can replace it.
void ProtectConfiguredDatabase();

// True when writing to `path`, or renaming a file onto it, would touch an SQLite database
// this process has open (or the one protected above) or one of its "-wal", "-shm" and
// "-journal" files: the same file through any link or spelling of its path, or, for a file
// not there yet, the same name in the same folder in any letter case (a journal made
// beside the database would be taken for the database's own). A relative path is the file
// calls' own: in the working folder. Nothing here opens the file.
bool IsOpenDatabaseFile(const QString& path);
// Tells the operator, under `title`, that `path` holds the database and nothing was
// written; true when it does.
bool RefuseOpenDatabaseFile(const QString& title, const QString& path);
// The same for a file of the program's own (a settings file, its lock), whose name the
// operator cannot choose: what is wrong and what to do about it.
QString programFileRefusal(const QString& path);
bool RefuseProgramFile(const QString& path);

} // namespace rt
