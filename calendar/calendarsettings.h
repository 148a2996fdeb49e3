#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

// Everything the calendar knows, in one value copied whole: the options, the remembered
// window places, the three lists the month page marks, the world-clock cities and the
// user's names for months and weekdays. Months are 0 (January) to 11, weekdays 0 (Sunday)
// to 6, occurrences 1 to 5 and 6 for the last.

// Each list holds at most this many entries; every add is disabled at the cap.
constexpr int kListCapacity = 256;
constexpr int kEventLength = 31;
constexpr int kLocationLength = 23;
constexpr int kMonthNameLength = 23;
constexpr int kWeekdayNameLength = 3;
constexpr int kPathLength = 255;
constexpr int kFirstYear = 1583;
constexpr int kLastYear = 3000;
constexpr int kLastDayOfMonth = 65535; // a monthly event's day: the month's last day

struct FixedHoliday {
    int Day = 0;
    int Month = 0;
    int Year = 0; // 0: every year
    QString Event;
    bool operator==(const FixedHoliday&) const = default;
};

struct FloatingHoliday {
    int Nth = 0;
    int Weekday = 0;
    int Month = 0;
    QString Event;
    bool operator==(const FloatingHoliday&) const = default;
};

struct MonthlyEvent {
    int Type = 0; // nonzero: the same day number every month
    int Day = 0;
    int Nth = 0;
    int Weekday = 0;
    QString Event;
    bool operator==(const MonthlyEvent&) const = default;
};

struct WorldClockCity {
    QString Location;
    int Hours = 0;
    int Minutes = 0;
    int East = 0;
    int DST = 0;
    bool operator==(const WorldClockCity&) const = default;
};

struct WindowPlace {
    int Top = 35;
    int Left = 35;
    int Height = 200;
    int Width = 350;
    int Show = 1;
    bool operator==(const WindowPlace&) const = default;
};

// The places the record keeps, in store order.
enum PlaceId {
    PlaceWindow,
    PlaceOptions,
    PlaceGoTo,
    PlaceEditor,
    PlacePrint,
    PlaceWorldClock,
    PlaceSunClock,
    PlaceEvents,
    PlaceCount
};

struct CalendarSettings {
    std::array<int, 6> PendingShortcutActions{};
    QString Export, Import, Image, Editor;
    std::array<WindowPlace, PlaceCount> Places{};

    int SaveWindows = 1, TopMost = 0, Sounds = 1, TaskTray = 1, Minimize = 1, FlatStyle = 0,
        Tips = 1, Confirm = 1, Seconds = 0, Digital = 1, Weekdays = 1, European = 0, Print = 0,
        EuroWeek = 0;

    int ShownYear = 0, ShownMonth = 0, ShownDay = 0;
    int ClickedDay = 0, ClickedWeekday = 0, ClickedWeekRow = 0;

    int FontFace = 1, FontSize = 1;

    int FixedCount = 0, FloatingCount = 0, MonthlyCount = 0;
    std::array<FixedHoliday, kListCapacity> Fixed{};
    std::array<FloatingHoliday, kListCapacity> Floating{};
    std::array<MonthlyEvent, kListCapacity> Monthly{};

    std::array<WorldClockCity, 4> Cities{};
    std::array<QString, 12> MonthNames{};
    std::array<QString, 7> WeekdayNames{};

    // Zero everything, then the built-in names, cities and option defaults.
    CalendarSettings();
};

// Built-in English names: defaults, parts of store and events-file key names.
const QString& EnglishMonthName(int month);   // 0..11
const QString& EnglishWeekdayName(int day);   // 0..6, "Sunday"
const QString& DefaultWeekdayAbbrev(int day); // "Sun"
WorldClockCity DefaultCity(int index);        // 0..3

// Whether an entry falls on day d of month m (0..11) of year y.
bool FixedHolidayFalls(const FixedHoliday& h, int d, int m, int y);
bool FloatingHolidayFalls(const FloatingHoliday& h, int d, int m, int y);
bool MonthlyEventFalls(const MonthlyEvent& e, int d, int m, int y);

// Range checks shared by the settings store and the events file.
bool FixedHolidayValid(const FixedHoliday& h);
bool FloatingHolidayValid(const FloatingHoliday& h);
bool MonthlyEventValid(const MonthlyEvent& e);
bool CityValid(const WorldClockCity& c);

// Appends to the list unless it is full; false when full.
bool AppendFixedHoliday(CalendarSettings& s, const FixedHoliday& h);
bool AppendFloatingHoliday(CalendarSettings& s, const FloatingHoliday& h);
bool AppendMonthlyEvent(CalendarSettings& s, const MonthlyEvent& e);

// Puts the first-run lists and places into the record (the caller saves).
void PutDefaultHolidays(CalendarSettings& s, const QRect& screen, const QString& eventsFile);
