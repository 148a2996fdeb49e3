/*
 * Declares the floating holiday dialog, which edits its own copy of a record, and the function
 * that runs it.
 */
#pragma once

#include "calendar/eventdialog.h"

// Creates or changes one floating holiday: the n-th or last weekday of a month.
class FloatingHolidayDialog : public EventDialog {
    Q_OBJECT
public:
    FloatingHolidayDialog(QWidget* parent, CalendarSettings& live, const FloatingHoliday& record,
                          int mode);
    const FloatingHoliday& record() const { return work_; }
    QComboBox* occurrenceList() const { return nth_; }
    QComboBox* weekdayList() const { return weekday_; }
    QComboBox* monthList() const { return month_; }

protected:
    bool check() override;

private:
    // Copy of the caller's record; check() changes it only after the name has passed.
    FloatingHoliday work_;
    QComboBox* nth_;
    QComboBox* weekday_;
    QComboBox* month_;
};

// The holidays sheet treats a nonzero result as accepted and passes `mode` 0 to add, 1 to modify.
int EditFloatingHoliday(QWidget* owner, CalendarSettings& live, FloatingHoliday& record, int mode);
