#pragma once

#include <QString>

// The built-in system-manager logon, which passes the logon and every access check. Its
// user ID and password are settings of Lodvane.ini ([Logon] ManagerID, ManagerPassword),
// read afresh each time, lower-cased; the defaults are the original credentials.
QString f_builtin_logon_id();
QString f_builtin_logon_password();
// True when the settings file replaces the built-in ID or password.
bool f_builtin_logon_from_settings();
