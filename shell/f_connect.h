#pragma once

#include <QString>

// Fills sqlca's connection settings from the settings file's [Database] section (a
// missing key gives one blank; the lock level is always "TS").
void f_read_connection_settings();

// Reads the settings and connects. On failure shows "Database Connect Error" with the
// database's text and returns false.
bool f_connect();

// What the windows' titles add while the database is open only to be read (a file this user
// may not change), so that the clerk knows before typing; "" otherwise.
QString f_read_only_mark();
