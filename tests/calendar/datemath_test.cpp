/*
 * Checks the calendar's date arithmetic against independent sources over the years 1583 to 3000.
 * QDate judges weekdays, month lengths and leap years, plain counting of days judges the nth and
 * last weekday, and a second Easter algorithm judges EasterDate. A table of worked examples
 * follows, and it alone covers the moon's age. The functions under test take the day before the
 * month and the month before the year, while QDate takes the year first, so the order flips within
 * many of the comparisons.
 */
#include "calendar/util/datemath.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Easter by the anonymous Gregorian algorithm (Meeus/Jones/Butcher), independent of the
// computus the calendar uses.
QDate easterByMeeus(int y) {
    // For 2000: a = 5, b = 20, c = 0, d = 5, e = 0, f = 1, g = 6, h = 119 % 30 = 29, l = 3 and m =
    // 0. The sum 29 + 3 + 114 = 146 gives month 146 / 31 = 4 and day 146 % 31 + 1 = 23, so 23
    // April. In l, h is at most 29 and k at most 3, so the value before % 7 never falls below
    // zero.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(y, month, day);
}

} // namespace

TEST(DateMath, WeekdaysLengthsAndLeapYearsAgreeWithQDateFrom1583To3000) {
    int mismatches = 0;
    for (QDate d(1583, 1, 1); d <= QDate(3000, 12, 31); d = d.addDays(1)) {
        // QDate numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the
        // rest. Mismatches are counted so that a fault gives one failure, not one for each of half
        // a million days.
        if (DayOfWeek(d.day(), d.month(), d.year()) != d.dayOfWeek() % 7)
            ++mismatches;
        if (d.day() == 1 && DaysInMonth(d.month(), d.year()) != d.daysInMonth())
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    for (int y = 1583; y <= 3000; ++y)
        ASSERT_EQ(IsLeapYear(y) == 1, QDate::isLeapYear(y)) << y;
    EXPECT_EQ(IsLeapYear(2100), 0);
    EXPECT_EQ(DaysInMonth(2, 2100), 28);
}

TEST(DateMath, NthAndLastWeekdayAgreeWithCountingDays) {
    for (int y : {1583, 1900, 2004, 2009, 2100, 2999, 3000})
        for (int m = 1; m <= 12; ++m)
            for (int w = 0; w < 7; ++w) {
                QList<int> days;
                for (int d = 1; d <= QDate(y, m, 1).daysInMonth(); ++d)
                    if (QDate(y, m, d).dayOfWeek() % 7 == w)
                        days << d;
                // A month holds four or five of each weekday. When the fifth is missing, the
                // result runs past the month's end and is not an error value: the fifth Monday of
                // February 2004 comes out as 30. Callers must compare it with the month's length.
                for (int n = 1; n <= 5; ++n) {
                    const int got = NthWeekdayDay(n, w, m, y);
                    if (n <= days.size())
                        ASSERT_EQ(got, days[n - 1]) << y << "-" << m << " n" << n << " w" << w;
                    else
                        ASSERT_GT(got, QDate(y, m, 1).daysInMonth());
                }
                ASSERT_EQ(LastWeekdayDay(w, m, y), days.last());
            }
    // Weekdays run from 0 to 6, and a 7 is answered with 0, which is no day of the month.
    EXPECT_EQ(LastWeekdayDay(7, 5, 2004), 0);
}

TEST(DateMath, EasterAgreesWithAnIndependentComputus) {
    for (int y = 1583; y <= 3000; ++y) {
        int d = 0, m = 0;
        ASSERT_EQ(EasterDate(y, &d, &m), 1);
        ASSERT_EQ(QDate(y, m, d), easterByMeeus(y)) << y;
    }
}

// The result is computed while the case list is built, before any test body runs; the test itself
// just compares two numbers.
struct DateCase {
    const char* name;
    int got;
    int expected;
};
class DateMathExamples : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateMathExamples, GiveTheWorkedResults) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

namespace {
// Packs month and day into one number so that Easter fits an int case: 23 April 2000 becomes 423.
int easter(int y) {
    int d = 0, m = 0;
    EasterDate(y, &d, &m);
    return m * 100 + d;
}
} // namespace

// The Easter years include the earliest date, 22 March 2285, the latest, 25 April 2038, and 1954,
// 1981, 2049 and 2076, where Gauss's bare formula lands a week late. A moon's age of 0 is new and
// 15 is full. The last two rows compare MoonAge with itself: 1899 is one day ahead of 1918,
// wrapping at 30, and a 31st has the age of that month's 1st.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DateMathExamples,
    ::testing::Values(
        DateCase{"weekday2000", DayOfWeek(1, 1, 2000), 6},
        DateCase{"weekday1583", DayOfWeek(1, 1, 1583), 6},
        DateCase{"weekday3000", DayOfWeek(31, 12, 3000), 3},
        DateCase{"feb1900", DaysInMonth(2, 1900), 28},
        DateCase{"feb2000", DaysInMonth(2, 2000), 29},
        DateCase{"feb2004", DaysInMonth(2, 2004), 29},
        DateCase{"feb2100", DaysInMonth(2, 2100), 28},
        DateCase{"thanksgiving2004", NthWeekdayDay(4, 4, 11, 2004), 25},
        DateCase{"firstMondaySep2004", NthWeekdayDay(1, 1, 9, 2004), 6},
        DateCase{"fifthSundayFeb2004", NthWeekdayDay(5, 0, 2, 2004), 29},
        DateCase{"fifthMondayFeb2004", NthWeekdayDay(5, 1, 2, 2004), 30},
        DateCase{"lastMondayMay2004", LastWeekdayDay(1, 5, 2004), 31},
        DateCase{"lastSundayFeb2004", LastWeekdayDay(0, 2, 2004), 29},
        DateCase{"easter1583", easter(1583), 410}, DateCase{"easter1954", easter(1954), 418},
        DateCase{"easter1981", easter(1981), 419}, DateCase{"easter2000", easter(2000), 423},
        DateCase{"easter2008", easter(2008), 323}, DateCase{"easter2011", easter(2011), 424},
        DateCase{"easter2024", easter(2024), 331}, DateCase{"easter2038", easter(2038), 425},
        DateCase{"easter2049", easter(2049), 418}, DateCase{"easter2076", easter(2076), 419},
        DateCase{"easter2285", easter(2285), 322}, DateCase{"easter3000", easter(3000), 413},
        DateCase{"newMoonJan2000", MoonAge(6, 1, 2000), 0},
        DateCase{"fullMoonJan2000", MoonAge(21, 1, 2000), 15},
        DateCase{"newMoonFeb2000", MoonAge(4, 2, 2000), 0},
        DateCase{"fullMoonFeb2000", MoonAge(19, 2, 2000), 15},
        DateCase{"fullMoonJan2004", MoonAge(7, 1, 2004), 15},
        DateCase{"newMoonJan2004", MoonAge(22, 1, 2004), 0},
        DateCase{"moon1899OneDayMore", MoonAge(10, 3, 1899), (MoonAge(10, 3, 1918) + 1) % 30},
        DateCase{"moon31stAs1st", MoonAge(31, 7, 2026), MoonAge(1, 7, 2026)}),
    [](const auto& info) { return std::string(info.param.name); });
