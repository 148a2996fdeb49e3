/*
 * Grades the address and subject typed for an e-mail, each by a chain of tests whose first failure
 * is the answer.
 */
#include "utilities/emailcheck.h"

EmailCheck f_email_check_address(const QString& address) {
    if (address.isEmpty())
        return EmailCheck::AddressMissing;
    if (!address.contains(QLatin1Char('@')))
        return EmailCheck::AddressNotValid;
    // Tests the text as typed, since trimming first would drop a line break at either end and let
    // "a@b\n" pass.
    if (address.contains(QLatin1Char('\r')) || address.contains(QLatin1Char('\n')))
        return EmailCheck::AddressNotValid;
    const QString a = address.trimmed();
    if (a.count(QLatin1Char('@')) != 1)
        return EmailCheck::AddressNotValid;
    for (QChar c : a)
        if (c.isSpace() || c == u';' || c == u',' || c.category() == QChar::Other_Control)
            return EmailCheck::AddressNotValid;
    return EmailCheck::Ok;
}

EmailCheck f_email_check_subject(const QString& subject) {
    if (subject.contains(QLatin1Char('\r')) || subject.contains(QLatin1Char('\n')))
        return EmailCheck::SubjectNotValid;
    if (subject.isEmpty())
        return EmailCheck::SubjectEmpty;
    return EmailCheck::Ok;
}
