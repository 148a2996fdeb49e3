/*
 * Brings a typed or written month and year to the one form "mm/yyyy", keeping only the digits.
 * normalize does the work, and its result is either empty or exactly seven characters long; month
 * and year rely on that when they cut at fixed places.
 */
#include "runtime/dwui/monthyear.h"

namespace rt {

namespace {
QString digitsOf(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    return d;
}

// Up to two leading digits of the month part, 0 when there are none.
int wholeNumber(const QString& s) {
    const QString d = digitsOf(s);
    return d.isEmpty() ? 0 : d.toInt();
}
} // namespace

QString MonthYear::normalize(const QString& text) {
    const QString t = text.trimmed();
    if (digitsOf(t).isEmpty())
        return {};
    const qsizetype slash = t.indexOf('/');
    QString monthPart, yearPart;
    if (slash >= 0) {
        monthPart = digitsOf(t.left(slash));
        yearPart = digitsOf(t.mid(slash + 1));
    } else {
        // A plain number is month * 10000 + year, as the windows write it.
        const QString d = digitsOf(t);
        // Split from the right, since the month may have one digit or none: "32009" gives 3 and
        // 2009, "2009" gives no month, shown as "00/2009".
        yearPart = d.right(4);
        monthPart = d.left(d.size() - yearPart.size());
    }
    monthPart = monthPart.right(2);
    yearPart = yearPart.right(4);
    return QStringLiteral("%1/%2")
        .arg(monthPart.isEmpty() ? 0 : monthPart.toInt(), 2, 10, QChar('0'))
        .arg(yearPart.isEmpty() ? 0 : yearPart.toInt(), 4, 10, QChar('0'));
}

QString MonthYear::text(int month, int year) {
    return normalize(QString::number(month) + QLatin1Char('/') + QString::number(year));
}

int MonthYear::month(const QString& text) {
    return wholeNumber(normalize(text).left(2));
}

int MonthYear::year(const QString& text) {
    return wholeNumber(normalize(text).right(4));
}

} // namespace rt
