/*
 * Turns the day cell held in the settings record into a new entry and carries it through the edit
 * dialog into the list. The three adds take the same path: prepare, edit, append, repaint, save. A
 * cancelled dialog or a full list ends it before the save, so the record and the store stay as
 * they were.
 */
#include "calendar/celladds.h"

#include "calendar/fixedholidaydialog.h"
#include "calendar/floatingholidaydialog.h"
#include "calendar/monthlyeventdialog.h"
#include "calendar/settingsstore.h"

#include <QWidget>

namespace {
int occurrenceOfDay(int day) {
    // Days 1 to 7 give 1 and 22 to 28 give 4, even where that is the month's last such weekday.
    // Day 29 gives 5, returned as 6, because many months have no fifth one.
    const int n = (day - 1) / 7 + 1;
    return n >= 5 ? 6 : n;
}
} // namespace

FixedHoliday FixedHolidayAtCell(const CalendarSettings& s) {
    return FixedHoliday{s.ClickedDay, s.ShownMonth, s.ShownYear, QString()};
}

FloatingHoliday FloatingHolidayAtCell(const CalendarSettings& s) {
    return FloatingHoliday{occurrenceOfDay(s.ClickedDay), s.ClickedWeekday, s.ShownMonth,
                           QString()};
}

MonthlyEvent MonthlyEventAtCell(const CalendarSettings& s) {
    // Type 1 selects the day number, but the occurrence and weekday are filled in too, as
    // MonthlyEventValid checks both forms.
    return MonthlyEvent{1, s.ClickedDay, occurrenceOfDay(s.ClickedDay), s.ClickedWeekday,
                        QString()};
}

int AddFixedHolidayAtCell(QWidget* window, CalendarSettings& s) {
    FixedHoliday h = FixedHolidayAtCell(s);
    if (!EditFixedHoliday(window, s, h, 0) || !AppendFixedHoliday(s, h))
        return 0;
    if (window)
        window->update();
    SaveSettings(s);
    return 1;
}

int AddFloatingHolidayAtCell(QWidget* window, CalendarSettings& s) {
    FloatingHoliday h = FloatingHolidayAtCell(s);
    if (!EditFloatingHoliday(window, s, h, 0) || !AppendFloatingHoliday(s, h))
        return 0;
    if (window)
        window->update();
    SaveSettings(s);
    return 1;
}

int AddMonthlyEventAtCell(QWidget* window, CalendarSettings& s) {
    MonthlyEvent e = MonthlyEventAtCell(s);
    if (!EditMonthlyEvent(window, s, e, 0) || !AppendMonthlyEvent(s, e))
        return 0;
    if (window)
        window->update();
    SaveSettings(s);
    return 1;
}
