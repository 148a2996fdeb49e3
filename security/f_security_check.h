#pragma once

#include "runtime/value.h"

#include <QString>

// Whether the logged-on user may open the guarded window `ls_windowname` (its class
// name): 0 yes, 1 no (the refusal's "ACCESS" message has been shown). The user is the one
// found at logon (gs_user_id, and in gs_password the stored password hash of that user's
// row, empty for the built-in logon); user_tb and access_tb are read afresh at every call.
int f_security_check(QString ls_windowname);

// Whether the database can be read now. One that cannot (its owner made the file, or the
// folder it is in, theirs alone) is told once, in the database's words, under the title a
// start gives them; false then.
bool f_database_readable();

// The name under which access_tb keeps a window's level; unknown names are unchanged.
QString f_security_display_name(const QString& windowname);

// The access code of the one user_tb row of the logged-on user; null when there is no
// such row, more than one, or the lookup failed.
rt::Value f_user_access_code();
// The built-in system-manager logon keeps no user row, so it has no password hash.
bool f_is_builtin_logon();
