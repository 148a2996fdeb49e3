#pragma once

#include <QString>

// The one rule by which the logon and the access check match a typed user ID against
// user_tb: equal without regard to case, in any script (the database's lower() only folds
// ASCII letters).
bool f_same_user_id(const QString& stored, const QString& typed);
