#include "utilities/search_rules.h"

#include "runtime/textfold.h"

#include <QRegularExpression>

long f_search_name_row(long rowcount, const RowReader& read, const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // The first try takes the length as typed, blanks counted.
    for (qsizetype n = typed.size(); n > 0; --n) {
        const QStringView candidate = QStringView(trimmed).left(n);
        for (long row = 1; row <= rowcount; ++row) {
            const rt::Value v = read(row);
            if (v.isNull())
                continue;
            if (rt::sameText(QStringView(v.toString()).left(n), candidate))
                return row;
        }
    }
    return 0;
}

rt::Decimal f_search_number_entry(const QString& typed) {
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
