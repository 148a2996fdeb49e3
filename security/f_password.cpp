/*
 * Lower-cases the password, encodes it as UTF-8 and leaves the salting to libsodium, whose result
 * string carries its own salt and cost settings, so a check needs nothing but that string.
 */
#include "security/f_password.h"

#include <QByteArray>
#include <sodium.h>

namespace {

bool sodiumReady() {
    // The static runs sodium_init once, at first use; it gives 1 when already initialised, so only
    // a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString f_hash_password(const QString& password) {
    if (!sodiumReady())
        return {};
    const QByteArray plain = password.toLower().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool f_check_password(const QString& password, const QString& hash) {
    // An empty hash, which is what a failed hashing returns, matches no password.
    if (!sodiumReady() || hash.isEmpty())
        return false;
    const QByteArray plain = password.toLower().toUtf8();
    const QByteArray stored = hash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}
