/*
 * Works out what a clock face shows: a city's local time from its offset, the hand angles, points
 * on the dial, the time as text and the window's position. Only the CityLocalTime overload without
 * an instant reads the clock; the rest depends on its arguments alone.
 */
#include "calendar/clockmath.h"

#include "runtime/builtins.h"

#include <QtMath>
#include <algorithm>

CityTime CityLocalTime(const WorldClockCity& city, const QDateTime& utc) {
    int hours = city.Hours;
    // Hours is a distance from Greenwich, so an hour later means one more in the east and one less
    // in the west: New York's 5 becomes 4, and 12:00 UTC shows as 8:00.
    if (city.DST)
        hours += city.East ? 1 : -1;
    const qint64 offset = qint64((hours * 60 + city.Minutes) * 60);
    const QDateTime local = utc.toUTC().addSecs(city.East ? offset : -offset);
    CityTime t;
    int hour = local.time().hour();
    t.minute = local.time().minute();
    t.second = local.time().second();
    // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0.
    t.weekday = local.date().dayOfWeek() % 7;
    if (hour >= 12) {
        hour -= 12;
        t.pm = true;
    }
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
    t.hour = hour == 0 ? 12 : hour;
    return t;
}

CityTime CityLocalTime(const WorldClockCity& city) {
    return CityLocalTime(city, rt::Clock::now().toUTC());
}

double DegreesToRadians(int degrees) {
    return degrees * 0.017453293005625408;
}

int HourHandAngle(int hour, int minute) {
    // 3:30 gives 90 + 15 = 105; the half degree of an odd minute is cut off.
    return int(hour * 30 + minute * 0.5);
}

int MinuteHandAngle(int minute) {
    return minute * 6;
}

QPoint ClockPoint(QPoint centre, int degrees, double radius) {
    const double a = DegreesToRadians(degrees);
    // Screen y grows downward, so the cosine is subtracted to put 0 degrees at the top.
    return {centre.x() + int(radius * std::sin(a)), centre.y() - int(radius * std::cos(a))};
}

QString ClockTimeText(const CityTime& t, int second) {
    const QString suffix = t.pm ? QStringLiteral("PM") : QStringLiteral("AM");
    auto two = [](int v) {
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    };
    if (second < 0)
        return QStringLiteral("%1:%2 %3").arg(two(t.hour), two(t.minute), suffix);
    return QStringLiteral("%1:%2:%3 %4").arg(two(t.hour), two(t.minute), two(second), suffix);
}

QString ClockWeekdayName(int weekday) {
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return weekday >= 0 && weekday < 7 ? QString::fromLatin1(names[weekday]) : QString();
}

QPoint ClockWindowPosition(const WindowPlace& place, bool centerDialogs, const QRect& screen) {
    if (centerDialogs)
        return {150, 75};
    return {std::min(place.Left, screen.width() - 70), std::min(place.Top, screen.height() - 70)};
}
