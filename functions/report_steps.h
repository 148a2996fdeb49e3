#pragma once

#include <QDate>
#include <QString>

namespace rt {
class DataWindow;
}

// Stepping through a report one month or one row at a time.

// Moves a report's period one month back (`step` below 0) or on (above 0), the year
// carried at the turn of the year. A period of all years (year 0) starts from
// `yearForNone`, a whole year (month 0) from `monthForNone`, each tested on its own.
// Only the turn past 1 or 12 is bounded: a month above 12 stepped back is only
// lowered, stepped on it gives January of the next year.
void f_step_month(int& ii_month, int& ii_year, int step, int monthForNone, int yearForNone);

// Moves a report's day one day back (`step` below 0) or on (above 0), month and year
// carried. A blank year, month or day (0) is first taken from `today`, each on its own,
// and a day so filled is not held to the month's length. Months have the days that
// f_find_monthend gives: a month outside 1 to 12 has none, so a step on from it opens
// the next month (January of the next year from a month above 12). No year is bounded.
void f_step_day(int& ii_day, int& ii_month, int& ii_year, int step, const QDate& today);

// The row after (`step` above 0) or before (below 0) `fl_row` in a list of `fl_rows`
// rows, wrapping from the last row to the first and back. A kept row past the end of a
// shorter list counts as the last row, one below 1 as no row: Down then gives row 1, Up
// the last row. With no rows the row is given back as it was.
long f_step_row(long fl_row, long fl_rows, int step);

// The first row whose date in `fs_column` falls in the month and year of `fd_day`;
// 0 when no row does.
long f_find_month_row(const rt::DataWindow& dw_name, const QString& fs_column, const QDate& fd_day);
