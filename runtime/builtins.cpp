/*
 * Reads, takes apart and formats dates, times, numbers and text. Text going in is matched against
 * fixed patterns, and the readers put a default value where nothing matches, while isdate, istime
 * and isnumber tell whether there was a match. Values going out pass through the string overloads,
 * which settle null, invalid and default-format cases before one shared formatter for dates and
 * times and another for numbers. Current date and time come from one clock, which a fixed time or
 * a living Hold can replace.
 */
#include "runtime/builtins.h"

#include <QLocale>
#include <QRegularExpression>

namespace rt {

namespace {
// A default QDateTime is invalid, and that is how now() knows that no time has been fixed.
QDateTime& fixedClock() {
    static QDateTime at;
    return at;
}

const char* const monthNames[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
// Sunday comes first so that daynumber() less one is the index.
const char* const dayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

// Only the first three letters count, so "Mar", "March" and "MARCH" all give 3. A result of 0
// means no month, and callers must check it before building a date.
int monthFromName(const QString& s) {
    for (int i = 0; i < 12; ++i)
        if (QString::fromLatin1(monthNames[i]).left(3).compare(s.left(3), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// The count of digits as written is needed because the value alone can't tell "49" from "0049".
// With two digits 49 gives 2049 and 50 gives 1950; "0049" stays 49.
int fullYear(int y, int digits) {
    if (digits > 2)
        return y;
    return y < 50 ? 2000 + y : 1900 + y; // two-digit years as the original read them
}
} // namespace

namespace {
// The number of Hold objects alive. The held time has a meaning only while this is above 0.
int holds = 0;
QDateTime& heldClock() {
    static QDateTime held;
    return held;
}
} // namespace

// A hold wins over a fixed time, so a fix() made during a hold shows only after the last Hold is
// gone.
QDateTime Clock::now() {
    if (holds > 0)
        return heldClock();
    return fixedClock().isValid() ? fixedClock() : QDateTime::currentDateTime();
}

Clock::Hold::Hold() {
    // The time must be taken before the count goes up, since now() would otherwise answer with the
    // old held time. A nested Hold finds the count above 0 and keeps the outer one's time.
    if (holds == 0)
        heldClock() = now();
    ++holds;
}

Clock::Hold::~Hold() {
    --holds;
}

void Clock::fix(const QDateTime& at) {
    fixedClock() = at;
}

// This and now() each read the clock on their own, so a pair of calls can fall on either side of
// midnight unless a Hold spans both.
QDate today() {
    return Clock::now().date();
}

QTime now() {
    QTime t = Clock::now().time();
    // Milliseconds are dropped, so the result is a whole second.
    return QTime(t.hour(), t.minute(), t.second());
}

QDate relativedate(const QDate& d, qint64 days) {
    return d.isValid() ? d.addDays(days) : QDate();
}

// Positive when `to` is the later date: 1 to 4 January gives 3. An invalid date gives 0, the same
// answer as two equal dates.
qint64 daysafter(const QDate& from, const QDate& to) {
    return (from.isValid() && to.isValid()) ? from.daysTo(to) : 0;
}

qint64 secondsafter(const QTime& from, const QTime& to) {
    return (from.isValid() && to.isValid()) ? from.secsTo(to) : 0;
}

QTime relativetime(const QTime& t, qint64 seconds) {
    if (!t.isValid())
        return {};
    qint64 s = t.msecsSinceStartOfDay() / 1000 + seconds;
    // The result stays within the day instead of wrapping past midnight: 23:59:50 plus 20 seconds
    // is 86410, cut to 86399, which is 23:59:59.
    s = std::clamp<qint64>(s, 0, 86399);
    return QTime(0, 0).addSecs(int(s));
}

int year(const QDate& d) {
    return d.isValid() ? d.year() : 0;
}
int month(const QDate& d) {
    return d.isValid() ? d.month() : 0;
}
int day(const QDate& d) {
    return d.isValid() ? d.day() : 0;
}
int daynumber(const QDate& d) {
    // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0, so adding one
    // gives Sunday 1, Monday 2 and Saturday 7.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}
QString monthName(int m) {
    return (m >= 1 && m <= 12) ? QString::fromLatin1(monthNames[m - 1]) : QString();
}
QString dayname(const QDate& d) {
    return d.isValid() ? QString::fromLatin1(dayNames[daynumber(d) - 1]) : QString();
}
int hour(const QTime& t) {
    return t.isValid() ? t.hour() : 0;
}
int minute(const QTime& t) {
    return t.isValid() ? t.minute() : 0;
}
int second(const QTime& t) {
    return t.isValid() ? t.second() : 0;
}

namespace {
// Returns an invalid date when no pattern fits or the numbers make no real day, such as month 13.
// The callers decide what that means.
QDate parseDate(const QString& input) {
    const QString s = input.trimmed();
    // This pattern has no end anchor, so a date followed by a time, as in "2024-03-05 10:30", is
    // read for its date. The other three must match the whole text.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[- ]([A-Za-z]{3,9})[- ](\\d{2}|\\d{4})$"));
    static const QRegularExpression mdy(
        QStringLiteral("^([A-Za-z]{3,9})[ /](\\d{1,2}),?[ /](\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m;
    if ((m = iso.match(s)).hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if ((m = us.match(s)).hasMatch())
        return QDate(fullYear(m.captured(3).toInt(), int(m.captured(3).size())),
                     m.captured(1).toInt(), m.captured(2).toInt());
    if ((m = dmy.match(s)).hasMatch()) {
        int mo = monthFromName(m.captured(2));
        return mo ? QDate(fullYear(m.captured(3).toInt(), int(m.captured(3).size())), mo,
                          m.captured(1).toInt())
                  : QDate();
    }
    if ((m = mdy.match(s)).hasMatch()) {
        int mo = monthFromName(m.captured(1));
        return mo ? QDate(fullYear(m.captured(3).toInt(), int(m.captured(3).size())), mo,
                          m.captured(2).toInt())
                  : QDate();
    }
    return {};
}

QTime parseTime(const QString& input) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?\\s*([AaPp][Mm])?$"));
    auto m = re.match(input.trimmed());
    if (!m.hasMatch())
        return {};
    int h = m.captured(1).toInt();
    const QString ap = m.captured(4).toLower();
    if (!ap.isEmpty()) {
        if (h < 1 || h > 12)
            return {};
        // The remainder makes 12 into 0 before the afternoon's 12 is added: 12 am gives 0, 12 pm
        // gives 12 and 3 pm gives 15.
        h = (h % 12) + (ap == QLatin1String("pm") ? 12 : 0);
    }
    // Seconds left out are captured as empty text, which toInt() turns into 0. An hour such as 25
    // makes an invalid QTime, which the callers treat as no match.
    return QTime(h, m.captured(2).toInt(), m.captured(3).toInt());
}
} // namespace

QDate date(const QString& text) {
    QDate d = parseDate(text);
    return d.isValid() ? d : QDate(1900, 1, 1);
}

bool isdate(const QString& text) {
    return parseDate(text).isValid();
}

// Unreadable text and a real midnight give the same result; istime() tells them apart.
QTime time(const QString& text) {
    QTime t = parseTime(text);
    return t.isValid() ? t : QTime(0, 0);
}

bool istime(const QString& text) {
    return parseTime(text).isValid();
}

QDateTime datetime(const QDate& d, const QTime& t) {
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

qint64 integer(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    auto m = re.match(text);
    // A number too large for 64 bits also gives 0, as toLongLong() does on overflow.
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

Decimal dec(const QString& text) {
    Decimal d = Decimal::fromString(text);
    return d.isNull() ? Decimal(0) : d;
}

bool isnumber(const QString& text) {
    return !Decimal::fromString(text).isNull();
}

QString trim(const QString& s) {
    return s.trimmed();
}
QString upper(const QString& s) {
    return s.toUpper();
}
QString lower(const QString& s) {
    return s.toLower();
}
QString left(const QString& s, qint64 n) {
    // The check is needed because QString::left() returns the whole text for a negative count.
    return n <= 0 ? QString() : s.left(n);
}
QString right(const QString& s, qint64 n) {
    return n <= 0 ? QString() : s.right(n);
}
QString mid(const QString& s, qint64 start, qint64 n) {
    if (start < 1 || start > s.size())
        return {};
    // Start 2 and count 3 on "abcdef" give "bcd". A negative count takes the rest of the text.
    return n < 0 ? s.mid(start - 1) : s.mid(start - 1, n);
}
qint64 len(const QString& s) {
    return s.size();
}
qint64 pos(const QString& s, const QString& what, qint64 start) {
    // An empty `what` is turned away here because indexOf() would find it at once and report a
    // match.
    if (start < 1 || what.isEmpty())
        return 0;
    // indexOf() gives -1 for no match, so adding one yields both the 1-based position and the 0
    // for not found.
    return s.indexOf(what, start - 1) + 1;
}
QString fill(const QString& s, qint64 n) {
    // An empty text would never grow in the loop below, which would then not end.
    if (s.isEmpty() || n <= 0)
        return {};
    QString r;
    while (r.size() < n)
        r += s;
    // Whole copies can overshoot: "ab" to length 5 grows to "ababab" and is cut to "ababa".
    return r.left(n);
}
QString space(qint64 n) {
    return n <= 0 ? QString() : QString(n, ' ');
}

namespace {
// A date and a time by a display format; dates and times alone come here without
// going through the local time zone.
QString formatDateTime(const QDate& d, const QTime& t, const QString& format) {
    // Only the date-and-time overload can bring an empty format here, as the other two put in
    // their own defaults first.
    const QString f = format.isEmpty() ? QStringLiteral("mm/dd/yyyy hh:mm:ss") : format;
    const bool ampm = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                      f.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString out;
    // Decides what the letter m means. In "mm/dd/yyyy hh:mm" the first run is the month and the
    // one after the hour is minutes.
    bool afterHour = false;
    int i = 0;
    auto run = [&f, &i](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        // Tested before single letters, because the m's of the marker would otherwise be taken for
        // month or minutes. The case of its first letter sets the case of the output.
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            bool upperCase = f[i].isUpper();
            QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upperCase ? s.toUpper() : s;
            i += 5;
            continue;
        }
        int n = run(c);
        if (c == 'd') {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QChar('0'));
            else if (n == 3)
                out += dayname(d).left(3);
            else
                out += dayname(d);
        } else if (c == 'm' && !afterHour) {
            // The name lookups index by month less one, so the date must be valid; the string
            // overloads see to that.
            if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QChar('0'));
            else if (n == 3)
                out += QString::fromLatin1(monthNames[d.month() - 1]).left(3);
            else
                out += QString::fromLatin1(monthNames[d.month() - 1]);
        } else if (c == 'm') {
            out += n == 1 ? QString::number(t.minute())
                          : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar('0'));
            // One hour claims one run of m; a later run is the month again until another h.
            afterHour = false;
        } else if (c == 'y') {
            // A year below 1000 keeps its four places: "0758" read back as 758, not as 1958.
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar('0'))
                          : QStringLiteral("%1").arg(d.year(), 4, 10, QChar('0'));
        } else if (c == 'h') {
            int h = t.hour();
            if (ampm) {
                // On a 12-hour clock 0 shows as 12 and 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QChar('0'));
            afterHour = true;
        } else if (c == 's') {
            out += n == 1 ? QString::number(t.second())
                          : QStringLiteral("%1").arg(t.second(), 2, 10, QChar('0'));
        } else if (c == 'f') {
            // The fraction is padded to six digits and then cut, not rounded: 45 ms becomes
            // "045000", and "ff" shows "04".
            out += QStringLiteral("%1").arg(t.msec() * 1000, 6, 10, QChar('0')).left(n);
        } else {
            out += f.mid(i, n == 0 ? 1 : n);
            i += n == 0 ? 1 : n;
            continue;
        }
        i += n;
    }
    return out;
}
} // namespace

QString string(const QDateTime& dt, const QString& format) {
    if (!dt.isValid())
        return {};
    return formatDateTime(dt.date(), dt.time(), format);
}

QString string(const QDate& d, const QString& format) {
    if (!d.isValid())
        return {};
    return formatDateTime(d, QTime(0, 0), format.isEmpty() ? QStringLiteral("mm/dd/yyyy") : format);
}

QString string(const QTime& t, const QString& format) {
    if (!t.isValid())
        return {};
    // The date only fills the parameter; date letters in a time format would print 1 January 1900.
    return formatDateTime(QDate(1900, 1, 1), t,
                          format.isEmpty() ? QStringLiteral("hh:mm:ss") : format);
}

namespace {
// One section of a number format: "#,##0.00", "$#,##0.00", "0%".
QString formatNumber(Decimal v, QString section) {
    static const QRegularExpression colour(QStringLiteral("\\[[A-Za-z]+\\]"));
    section.remove(colour);
    // The span from the first to the last digit place is the number pattern. What stands before
    // and after it is kept as literal text around the number.
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (c == '#' || c == '0' || ((c == ',' || c == '.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // A section without digit places is plain wording, shown in place of the value.
    if (first < 0)
        return section;
    QString prefix = section.left(first);
    QString suffix = section.mid(last + 1);
    const QString pattern = section.mid(first, last - first + 1);
    // A percent sign shows a hundredth as a whole; written "\%" it is only the sign, for
    // values already kept as percentages (7.25 shows "7.25%").
    static const QRegularExpression scaling(QStringLiteral("(^|[^\\\\])%"));
    // Looked for before the escapes are removed below, since the backslash is what marks a percent
    // sign as literal. Scaling also comes before rounding to places: 0.075 under "0.0%" becomes
    // 7.5.
    if (suffix.contains(scaling))
        v = v * Decimal(100);
    static const QRegularExpression escape(QStringLiteral("\\\\(.)"));
    prefix.replace(escape, QStringLiteral("\\1"));
    suffix.replace(escape, QStringLiteral("\\1"));
    const int point = int(pattern.indexOf('.'));
    // For "#,##0.00" this gives two places, grouping on, at least one whole digit and two fixed
    // decimals.
    const int places = point < 0 ? 0 : int(pattern.size()) - point - 1;
    const bool groups = pattern.left(point < 0 ? pattern.size() : point).contains(',');
    const QString intPattern = pattern.left(point < 0 ? pattern.size() : point);
    const int minInt = int(intPattern.count('0'));
    const QString decPattern = point < 0 ? QString() : pattern.mid(point + 1);
    const int minDec = int(decPattern.count('0'));

    QString s = v.toString(places, false);
    // The sign is the caller's concern, which puts a minus in front or picks the negative section.
    if (s.startsWith('-'))
        s.remove(0, 1);
    QString intPart = s.section('.', 0, 0);
    QString decPart = s.section('.', 1, 1);
    // Places written as # are optional: under "0.0#" the decimals "50" are trimmed to "5", and the
    // one 0 place stops the trimming there.
    while (decPart.size() > minDec && decPart.endsWith('0'))
        decPart.chop(1);
    // Without a 0 place before the point a zero whole part is left out, so zero under "#,###"
    // shows no digits.
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend('0');
    if (groups)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, ',');
    QString body = intPart;
    if (!decPart.isEmpty() || (point >= 0 && minDec > 0))
        body += QLatin1Char('.') + decPart;
    return prefix + body + suffix;
}
} // namespace

QString string(const Decimal& d, const QString& format) {
    if (d.isNull())
        return {};
    if (format.isEmpty() || format.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0)
        return d.toString();
    const QStringList sections = format.split(';');
    // A negative section supplies its own marking, so -5 under "0.00;(0.00)" shows "(5.00)". With
    // one section the minus goes ahead of the prefix, as in "-$5.00".
    if (d < Decimal(0)) {
        if (sections.size() > 1)
            return formatNumber(-d, sections[1]);
        return QLatin1Char('-') + formatNumber(-d, sections[0]);
    }
    if (d.isZero() && sections.size() > 2)
        return formatNumber(d, sections[2]);
    return formatNumber(d, sections[0]);
}

QString string(qint64 n, const QString& format) {
    return string(Decimal(static_cast<long long>(n)), format);
}

QString string(const QString& text, const QString& mask) {
    QString out;
    out.reserve(mask.size());
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (c != u'@')
            out += c;
        else
            out += next < text.size() ? text.at(next++) : QChar(u' ');
    }
    return out;
}

} // namespace rt
