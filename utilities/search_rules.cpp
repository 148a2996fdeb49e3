/*
 * Finds the row a search dialog should jump to, working only on a row count and a reader callback,
 * so no window is involved. The entry functions turn typed text into a number or a date piece,
 * with null or 0 for unusable text, and the row functions then find no row for such a value. Both
 * date searches share firstDate and differ only in the predicate they pass.
 */
#include "utilities/search_rules.h"

#include "runtime/textfold.h"

#include <QRegularExpression>

namespace {

// How many characters `a` and `b` begin with that are the same text (in UTF-16 units).
qsizetype sameBeginning(QStringView a, QStringView b) {
    // Joins a surrogate pair into one code point so that folding sees whole characters; a lone
    // surrogate is returned as it is.
    const auto next = [](QStringView s, qsizetype& i) -> char32_t {
        const QChar c = s[i++];
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s[i++]);
        return c.unicode();
    };
    qsizetype i = 0, j = 0, same = 0;
    // Both positions move inside the condition, so same is set only after a match and never counts
    // the pair that differed.
    while (i < a.size() && j < b.size() && rt::foldCase(next(a, i)) == rt::foldCase(next(b, j)))
        same = i;
    return same;
}

} // namespace

long f_search_name_row(long rowcount, const RowReader& read, const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // One pass: each row's longest try that finds it, the first row of the longest wins.
    // The first try takes the length as typed, blanks counted, so only a whole name that
    // is the text found by it.
    long best = 0;
    qsizetype bestLength = 0;
    for (long row = 1; row <= rowcount; ++row) {
        const rt::Value v = read(row);
        if (v.isNull())
            continue;
        const QString value = v.toString();
        const qsizetype same = sameBeginning(value, trimmed);
        qsizetype length = same;
        // For "Smith " (6 typed), "Smith" scores 6 and ends the search, while "Smithson" scores 5
        // and is kept only as a fallback.
        if (same == trimmed.size())
            length = same == value.size() ? typed.size() : same;
        if (length == typed.size())
            return row;
        if (length > bestLength) {
            best = row;
            bestLength = length;
        }
    }
    return best;
}

rt::Decimal f_search_number_entry(const QString& typed) {
    // Accepts "12.", ".5" and "-3"; refuses "1,000", "1e3" and a lone sign.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = typed.trimmed();
    if (!number.match(t).hasMatch())
        return rt::Decimal::null();
    return rt::Decimal::fromString(t);
}

long f_search_number_row(long rowcount, const RowReader& read, const rt::Decimal& number) {
    if (number.isNull())
        return 0;
    for (long row = 1; row <= rowcount; ++row) {
        const rt::Value v = read(row);
        if (!v.isNull() && v.isNumber() && v.toDecimal() == number)
            return row;
    }
    return 0;
}

int f_search_date_piece(const QString& piece) {
    const QString t = piece.trimmed();
    if (t.isEmpty())
        return 0;
    // isDigit() also accepts digits of other scripts, so the second test keeps to ASCII; "1 2"
    // gives 0 because of its inner blank.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return 0;
    return t.toInt();
}

namespace {
long firstDate(long rowcount, const RowReader& read, const std::function<bool(QDate)>& match) {
    for (long row = 1; row <= rowcount; ++row) {
        const rt::Value v = read(row);
        if (v.isNull())
            continue;
        const QDate d = v.toDate();
        if (d.isValid() && match(d))
            return row;
    }
    return 0;
}
} // namespace

long f_search_day_month_row(long rowcount, const RowReader& read, int month, int day) {
    return firstDate(rowcount, read,
                     [month, day](QDate d) { return d.month() == month && d.day() == day; });
}

long f_search_month_year_row(long rowcount, const RowReader& read, int month, int year) {
    return firstDate(rowcount, read,
                     [month, year](QDate d) { return d.month() == month && d.year() == year; });
}
