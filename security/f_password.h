#pragma once

#include <QString>

// Passwords in user_tb are kept only as salted hashes. Logon is case-insensitive, so a
// password is lower-cased before it is hashed or checked; every place that stores or
// checks a user's password goes through these two functions.

// The hash to store for `password` (libsodium's argon2id string form); empty when hashing
// failed (out of memory).
QString f_hash_password(const QString& password);
// True when `password` is the one `hash` was made from.
bool f_check_password(const QString& password, const QString& hash);
