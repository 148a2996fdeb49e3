#pragma once

#include "runtime/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

// The date, time and text built-ins the windows and functions call, with the original
// runtime's rules (an invalid date text gives 1900-01-01, a text without a number 0).
namespace rt {

// Today and now come from one clock, which tests fix.
class Clock {
public:
    static QDateTime now();
    // Fixes the clock at `at` (tests); an invalid value returns to the system clock.
    static void fix(const QDateTime& at);

    // While one lives, now() keeps the time it had when the first of them was made: a
    // filter or sort over many rows reads the clock once, and every row sees one today().
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
};

QDate today();
QTime now();

QDate relativedate(const QDate& d, qint64 days);
qint64 daysafter(const QDate& from, const QDate& to);
qint64 secondsafter(const QTime& from, const QTime& to);
QTime relativetime(const QTime& t, qint64 seconds);
int year(const QDate& d);
int month(const QDate& d);
int day(const QDate& d);
int daynumber(const QDate& d);   // 1 Sunday .. 7 Saturday
QString dayname(const QDate& d); // "Sunday" .. "Saturday"
QString monthName(int month);    // "January" .. "December"; empty outside 1..12
int hour(const QTime& t);
int minute(const QTime& t);
int second(const QTime& t);

// Parses "yyyy-mm-dd", "mm/dd/yyyy", "m/d/yy", "dd-mmm-yyyy" and "mmm d, yyyy".
// Anything else gives 1900-01-01, as the original did.
QDate date(const QString& text);
bool isdate(const QString& text);
// Parses "hh:mm", "hh:mm:ss", "h:mm am/pm"; anything else gives 00:00:00.
QTime time(const QString& text);
bool istime(const QString& text);
QDateTime datetime(const QDate& d, const QTime& t);

// The leading integer of a text; 0 when there is none ("12abc" gives 12).
qint64 integer(const QString& text);
Decimal dec(const QString& text); // 0 when not a number
bool isnumber(const QString& text);

QString trim(const QString& s);
QString upper(const QString& s);
QString lower(const QString& s);
QString left(const QString& s, qint64 n);
QString right(const QString& s, qint64 n);
QString mid(const QString& s, qint64 start, qint64 n = -1); // 1-based start
qint64 len(const QString& s);
// 1-based position of `what` in `s` from `start`; 0 when not found.
qint64 pos(const QString& s, const QString& what, qint64 start = 1);
QString fill(const QString& s, qint64 n);
QString space(qint64 n);

// The original's string(value, format) for dates, times and numbers. Date formats use
// d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; time formats h, hh, m/mm after h, ss, am/pm;
// number formats #, 0, "," and "." with an optional ";negative" section and
// "[RED]"-style colour tags (ignored for the text).
QString string(const QDate& d, const QString& format);
QString string(const QTime& t, const QString& format);
QString string(const QDateTime& t, const QString& format);
QString string(const Decimal& d, const QString& format = QString());
QString string(qint64 n, const QString& format = QString());
// A text through a text mask: each "@" takes the text's next character, every other
// character of the mask stands as it is. "@" places past the text's end stay blank; a
// text longer than the mask's places loses its rest.
QString string(const QString& text, const QString& mask);

} // namespace rt
