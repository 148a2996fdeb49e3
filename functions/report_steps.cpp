/*
 * Moves a report's period, day or current row by one step and finds the row of a given month. The
 * period and day functions change the caller's variables in place and fill zeros before stepping,
 * so a step of 0 only fills them. The two row functions return a row number and change nothing.
 */
#include "functions/report_steps.h"

#include "functions/date_helpers.h"
#include "runtime/dwui/datawindow.h"

void f_step_month(int& ii_month, int& ii_year, int step, int monthForNone, int yearForNone) {
    if (ii_year == 0)
        ii_year = yearForNone;
    if (ii_month == 0)
        ii_month = monthForNone;
    if (step < 0) {
        if (--ii_month < 1) {
            ii_month = 12;
            --ii_year;
        }
    } else if (step > 0) {
        if (++ii_month > 12) {
            ii_month = 1;
            ++ii_year;
        }
    }
}

void f_step_day(int& ii_day, int& ii_month, int& ii_year, int step, const QDate& today) {
    if (ii_year == 0)
        ii_year = today.year();
    if (ii_month == 0)
        ii_month = today.month();
    if (ii_day == 0)
        ii_day = today.day();
    if (step < 0) {
        if (--ii_day < 1) {
            if (--ii_month < 1) {
                ii_month = 12;
                --ii_year;
            }
            // The length is looked up after month and year are carried, so 1 January 2024 goes
            // back to 31 December 2023.
            ii_day = f_find_monthend(ii_year, ii_month);
        }
    } else if (step > 0) {
        if (++ii_day > f_find_monthend(ii_year, ii_month)) {
            ii_day = 1;
            if (++ii_month > 12) {
                ii_month = 1;
                ++ii_year;
            }
        }
    }
}

long f_step_row(long fl_row, long fl_rows, int step) {
    if (fl_rows < 1)
        return fl_row;
    // A stale row is brought into range first: row 9 of a list now 5 long counts as 5, so Up gives
    // 4.
    long row = fl_row > fl_rows ? fl_rows : fl_row < 1 ? 0 : fl_row;
    if (step < 0)
        row = row <= 1 ? fl_rows : row - 1;
    else if (step > 0)
        row = row >= fl_rows ? 1 : row + 1;
    return row;
}

long f_find_month_row(const rt::DataWindow& dw_name, const QString& fs_column,
                      const QDate& fd_day) {
    const long rows = dw_name.rowcount();
    for (long row = 1; row <= rows; ++row) {
        const QDate d = dw_name.getitemdate(row, fs_column);
        // An invalid QDate has year and month 0, so without the validity test an empty cell would
        // match an invalid fd_day.
        if (d.isValid() && d.year() == fd_day.year() && d.month() == fd_day.month())
            return row;
    }
    return 0;
}
