/*
 * Calendar arithmetic on plain ints: weekdays counted from 0 for Sunday, month lengths, the nth
 * and the last weekday of a month, Easter and the moon's age. Both weekday searches rest on
 * DayOfWeek.
 */
#include "calendar/util/datemath.h"

namespace {
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMoonMonth[12] = {-1, 1, 0, 1, 2, 3, 4, 5, 7, 7, 9, 9};
constexpr int kMoonYear[19] = {18, 0, 11, 22, 3, 14, 25, 6, 17, 28, 9, 20, 1, 12, 23, 4, 15, 26, 7};

// A month outside 1 to 12 counts as January.
int monthIndex(int month) {
    return month >= 1 && month <= 12 ? month - 1 : 0;
}
} // namespace

int DayOfWeek(int day, int month, int year) {
    const int a = (14 - month) / 12;
    const int y = year - a;
    const int m = month + 12 * a - 2;
    const int r = (day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7;
    return r < 0 ? r + 7 : r;
}

int IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int DaysInMonth(int month, int year) {
    return kMonthLengths[monthIndex(month)] + (month == 2 ? IsLeapYear(year) : 0);
}

int NthWeekdayDay(int n, int weekday, int month, int year) {
    const int f = DayOfWeek(1, month, year);
    // January 2000 began on a Saturday (6), so its third Monday has k 4 and is day 17. A fifth
    // weekday can come out past the month's end, up to 35.
    int k = f - weekday - 1;
    if (k < 0)
        k += 7;
    return 7 * n - k;
}

int LastWeekdayDay(int weekday, int month, int year) {
    for (int d = DaysInMonth(month, year); d >= 1; --d)
        if (DayOfWeek(d, month, year) == weekday)
            return d;
    return 0;
}

int EasterDate(int year, int* day, int* month) {
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * year / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    int n = 44 - e;
    if (n < 21)
        n += 30;
    // n counts from 1 March and moves on to a Sunday: for 2000, 49 becomes 54, which is 23 April.
    n = n + 7 - ((d + n) % 7);
    if (n > 31) {
        *day = n - 31;
        *month = 4;
    } else {
        *day = n;
        *month = 3;
    }
    return 1;
}

int MoonAge(int day, int month, int year) {
    const int yi = ((year + 1) % 19 + 19) % 19;
    // 1 January 2000 gives 1 - 1 + 25, so age 25.
    const int age =
        (day + kMoonMonth[monthIndex(month)] + kMoonYear[yi] + (year < 1900 ? 1 : 0)) % 30;
    return age < 0 ? age + 30 : age;
}
