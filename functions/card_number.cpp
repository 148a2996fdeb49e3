#include "functions/card_number.h"

#include <QRegularExpression>

namespace {

const QLatin1String kMaskPrefix("**** ");

bool isMasked(const QString& s) {
    static const QRegularExpression masked(QStringLiteral("^\\*{4} \\d{1,4}$"));
    return masked.match(s).hasMatch();
}

// The digits of a number written in groups, or an empty text when anything else is in it.
QString digitsOf(const QString& s) {
    static const QRegularExpression grouped(QStringLiteral("^\\d+([ -]\\d+)*$"));
    const QString t = s.trimmed();
    if (!grouped.match(t).hasMatch())
        return QString();
    QString digits;
    for (const QChar c : t)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

QString f_mask_card_number(const QString& ls_card_number) {
    if (ls_card_number.isEmpty() || isMasked(ls_card_number))
        return ls_card_number;
    QString digits = digitsOf(ls_card_number);
    if (digits.isEmpty()) {
        // Not a number: keep nothing of it but its last four characters' digits.
        for (const QChar c : ls_card_number)
            if (c.isDigit())
                digits += c;
    }
    return kMaskPrefix + digits.right(4);
}

bool f_card_mask_allowed(const QString& ls_card_number, const QString& stored) {
    return !ls_card_number.contains(QLatin1Char('*')) ||
           (!stored.isEmpty() && ls_card_number.trimmed() == stored.trimmed());
}

bool f_card_number_valid(const QString& ls_card_number, const QString& stored) {
    if (isMasked(ls_card_number.trimmed()))
        return f_card_mask_allowed(ls_card_number, stored);
    QString digits = digitsOf(ls_card_number);
    if (digits.isEmpty())
        return false;
    // At least 100: three digits once the leading zeros are gone.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.size() >= 3;
}

QString f_card_expiry(const QString& ls_expiry) {
    static const QRegularExpression shortYear(QStringLiteral("^\\d{4}$"));
    const QString t = ls_expiry.trimmed();
    if (!shortYear.match(t).hasMatch())
        return ls_expiry;
    return t.left(2) + QStringLiteral("20") + t.right(2);
}
