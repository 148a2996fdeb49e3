#pragma once

#include "calendar/eventdialog.h"

class QCheckBox;
class NumberField;

// Creates or changes one fixed holiday: name, month, day, and a year unless it recurs
// every year.
class FixedHolidayDialog : public EventDialog {
    Q_OBJECT
public:
    FixedHolidayDialog(QWidget* parent, CalendarSettings& live, const FixedHoliday& record,
                       int mode);
    const FixedHoliday& record() const { return work_; }
    QCheckBox* annualBox() const { return annual_; }
    QComboBox* monthList() const { return month_; }
    NumberField* dayField() const { return day_; }
    NumberField* yearField() const { return year_; }

protected:
    bool check() override;

private:
    void toggleAnnual();
    FixedHoliday work_;
    bool hasYear_;
    QCheckBox* annual_;
    QComboBox* month_;
    NumberField* day_;
    NumberField* year_;
};

// 1 after OK: the record holds the new values and the owner is redrawn; 0 after Cancel.
int EditFixedHoliday(QWidget* owner, CalendarSettings& live, FixedHoliday& record, int mode);
