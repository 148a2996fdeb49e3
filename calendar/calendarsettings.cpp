/*
 * Supplies the built-in values of the settings record and the rules for its three event lists:
 * whether an entry falls on a date, whether its fields are in range, and how it is added. The
 * constructor fills in names, cities and the editor but leaves the lists empty; PutDefaultHolidays
 * is a separate step that puts in the first fixed and floating entries. Nothing here keeps state
 * of its own: each function works on the entry or record it is given. Matching and checking are
 * apart, so an entry can be tested against a date without having passed its range check.
 */
#include "calendar/calendarsettings.h"

#include "calendar/util/datemath.h"

namespace {
const std::array<QString, 12> kMonths = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
    QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
const std::array<QString, 7> kWeekdays = {QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                          QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                          QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                          QStringLiteral("Saturday")};
const std::array<QString, 7> kAbbrevs = {
    QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
    QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
// The name functions return references, so an index out of range needs an object that outlives the
// call.
const QString kEmpty;

bool inRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Occurrence 6 counts from the month's end, the others from its start. The date helpers take
// months from 1, hence m + 1: the Memorial Day entry (6, 1, 4) asks for the last Monday of month
// 5, May.
int dayOfRule(int nth, int weekday, int m, int y) {
    return nth == 6 ? LastWeekdayDay(weekday, m + 1, y) : NthWeekdayDay(nth, weekday, m + 1, y);
}
} // namespace

const QString& EnglishMonthName(int month) {
    return inRange(month, 0, 11) ? kMonths[size_t(month)] : kEmpty;
}
const QString& EnglishWeekdayName(int day) {
    return inRange(day, 0, 6) ? kWeekdays[size_t(day)] : kEmpty;
}
const QString& DefaultWeekdayAbbrev(int day) {
    return inRange(day, 0, 6) ? kAbbrevs[size_t(day)] : kEmpty;
}

WorldClockCity DefaultCity(int index) {
    static const char* names[4] = {"London", "New York", "Chicago", "San Francisco"};
    static const int hours[4] = {0, 5, 6, 8};
    if (!inRange(index, 0, 3))
        return {};
    // The three zeros are Minutes, East and DST. With East 0 the clock code subtracts the hours,
    // so New York's 5 means five hours behind UTC.
    return WorldClockCity{QString::fromLatin1(names[index]), hours[index], 0, 0, 0};
}

CalendarSettings::CalendarSettings() {
    for (int i = 0; i < 12; ++i)
        MonthNames[size_t(i)] = kMonths[size_t(i)];
    // The user's weekday names start as the three-letter forms, which fit kWeekdayNameLength.
    for (int i = 0; i < 7; ++i)
        WeekdayNames[size_t(i)] = kAbbrevs[size_t(i)];
    for (int i = 0; i < 4; ++i)
        Cities[size_t(i)] = DefaultCity(i);
    Editor = QStringLiteral("MSPaint.exe");
}

// An entry for 29 February with Year 0 matches only in leap years, because no other year has that
// date to ask about.
bool FixedHolidayFalls(const FixedHoliday& h, int d, int m, int y) {
    return h.Month == m && (h.Year == 0 || h.Year == y) && h.Day == d;
}

bool FloatingHolidayFalls(const FloatingHoliday& h, int d, int m, int y) {
    // The weekday is checked first so that a bad one never reaches the date helpers. Nth is left
    // to FloatingHolidayValid.
    return h.Month == m && inRange(h.Weekday, 0, 6) && d == dayOfRule(h.Nth, h.Weekday, m, y);
}

bool MonthlyEventFalls(const MonthlyEvent& e, int d, int m, int y) {
    // The month's last day is matched through the large marker value: for April it falls on d =
    // 30. A plain Day of 31 is not moved back, so it has no match in April.
    if (e.Type != 0)
        return e.Day == d || (e.Day >= kLastDayOfMonth && d == DaysInMonth(m + 1, y));
    return inRange(e.Weekday, 0, 6) && d == dayOfRule(e.Nth, e.Weekday, m, y);
}

bool FixedHolidayValid(const FixedHoliday& h) {
    // The day is held to 31 whatever the month, so 29 February passes with Year 0 as well as with
    // a given year.
    return inRange(h.Day, 1, 31) && inRange(h.Month, 0, 11) &&
           (h.Year == 0 || inRange(h.Year, kFirstYear, kLastYear)) &&
           h.Event.size() <= kEventLength;
}

bool FloatingHolidayValid(const FloatingHoliday& h) {
    return inRange(h.Nth, 1, 6) && inRange(h.Weekday, 0, 6) && inRange(h.Month, 0, 11) &&
           h.Event.size() <= kEventLength;
}

bool MonthlyEventValid(const MonthlyEvent& e) {
    // Both forms are checked whatever Type says: an entry that goes by weekday still needs a
    // usable Day, and one that goes by day number still needs Nth and Weekday. A default-made
    // entry fails, as its Day and Nth are 0.
    return (inRange(e.Day, 1, 31) || e.Day == kLastDayOfMonth) && inRange(e.Nth, 1, 6) &&
           inRange(e.Weekday, 0, 6) && e.Event.size() <= kEventLength;
}

bool CityValid(const WorldClockCity& c) {
    // Hours and Minutes are a distance from Greenwich without a sign; East gives the side. East
    // and DST go unchecked because the clock code only asks whether they are nonzero.
    return inRange(c.Hours, 0, 12) && inRange(c.Minutes, 0, 59) &&
           c.Location.size() <= kLocationLength;
}

bool AppendFixedHoliday(CalendarSettings& s, const FixedHoliday& h) {
    // This refuses a negative count as well as a full list, since either would index outside the
    // array. At 255 the last slot is filled and the count becomes 256; the next call returns
    // false.
    if (!inRange(s.FixedCount, 0, kListCapacity - 1))
        return false;
    s.Fixed[size_t(s.FixedCount++)] = h;
    return true;
}

bool AppendFloatingHoliday(CalendarSettings& s, const FloatingHoliday& h) {
    if (!inRange(s.FloatingCount, 0, kListCapacity - 1))
        return false;
    s.Floating[size_t(s.FloatingCount++)] = h;
    return true;
}

bool AppendMonthlyEvent(CalendarSettings& s, const MonthlyEvent& e) {
    if (!inRange(s.MonthlyCount, 0, kListCapacity - 1))
        return false;
    s.Monthly[size_t(s.MonthlyCount++)] = e;
    return true;
}

void PutDefaultHolidays(CalendarSettings& s, const QRect& screen, const QString& eventsFile) {
    WindowPlace& w = s.Places[PlaceWindow];
    w.Height = 430;
    w.Width = 400;
    // Centres the window by the screen's size alone: 1024 x 768 gives Top (768 - 430) / 2 = 169
    // and Left (1024 - 400) / 2 = 312. A screen smaller than the window gives negative values.
    w.Top = (screen.height() - 430) / 2;
    w.Left = (screen.width() - 400) / 2;
    WindowPlace& o = s.Places[PlaceOptions];
    o.Top = (screen.height() - 375) / 2;
    o.Left = (screen.width() - 500) / 2;
    s.Export = eventsFile;
    s.Import = eventsFile;

    struct F {
        const char* name;
        int day, month;
    };
    // Day first, then the month counted from 0, so 29, 1 is 29 February.
    static const F fixed[] = {{"New Year's Day", 1, 0},
                              {"Groundhog Day", 2, 1},
                              {"Lincoln's Birthday", 12, 1},
                              {"Valentine's Day", 14, 1},
                              {"Washington's Birthday", 22, 1},
                              {"Leap Year", 29, 1},
                              {"St. Patrick's Day", 17, 2},
                              {"Spring", 20, 2},
                              {"Tax Day", 15, 3},
                              {"Flag Day", 14, 5},
                              {"Summer", 21, 5},
                              {"Independence Day", 4, 6},
                              {"Autumn", 22, 8},
                              {"Halloween", 31, 9},
                              {"Veteran's Day", 11, 10},
                              {"Tobrin's Birthday", 16, 10},
                              {"Winter", 21, 11},
                              {"Christmas", 25, 11},
                              {"New Year's Eve", 31, 11}};
    // Starting again from 0 replaces the list instead of adding to it, and leaves room for every
    // default, so the result of the append can be ignored. The monthly list is not touched.
    s.FixedCount = 0;
    for (const F& f : fixed)
        AppendFixedHoliday(s, FixedHoliday{f.day, f.month, 0, QString::fromUtf8(f.name)});

    struct G {
        const char* name;
        int nth, weekday, month;
    };
    // Occurrence, weekday, month: 4, 4, 10 is the fourth Thursday of November.
    static const G floating[] = {
        {"Columbus Day", 2, 1, 9},        {"DST Starts at 2:00 AM", 1, 0, 3},
        {"DST Ends at 2:00 AM", 6, 0, 9}, {"Election Day", 1, 2, 10},
        {"Father's Day", 3, 0, 5},        {"Labor Day", 1, 1, 8},
        {"Mother's Day", 2, 0, 4},        {"Memorial Day", 6, 1, 4},
        {"President's Day", 3, 1, 1},     {"Thanksgiving", 4, 4, 10}};
    s.FloatingCount = 0;
    for (const G& g : floating)
        AppendFloatingHoliday(
            s, FloatingHoliday{g.nth, g.weekday, g.month, QString::fromUtf8(g.name)});
}
