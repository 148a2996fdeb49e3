#pragma once

#include "calendar/calendarsettings.h"

class QWidget;

// New entries prepared from the day cell last right-clicked on the month page.
FixedHoliday FixedHolidayAtCell(const CalendarSettings& s);
// The occurrence is the day's own: (day - 1) / 7 + 1, a fifth taken as the last.
FloatingHoliday FloatingHolidayAtCell(const CalendarSettings& s);
MonthlyEvent MonthlyEventAtCell(const CalendarSettings& s);

// The popup's adds: the edit dialog on the prepared entry; on OK it is appended to the
// live list, the window redrawn and the settings saved. 1 when added, 0 when cancelled.
int AddFixedHolidayAtCell(QWidget* window, CalendarSettings& s);
int AddFloatingHolidayAtCell(QWidget* window, CalendarSettings& s);
int AddMonthlyEventAtCell(QWidget* window, CalendarSettings& s);
