#pragma once

// Fills sqlca from the settings file's [Database] section and connects. On failure shows
// "Database Connect Error" with the database's text and returns false.
bool f_connect();
