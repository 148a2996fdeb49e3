#pragma once

#include "calendar/calendarsettings.h"

#include <QDialog>

class QComboBox;
class NumberField;

// Jumps the month window to any month of the program's years. Works on a copy of the
// settings: a refused year or Cancel keeps nothing, not even the dialog's place.
class GoToMonthDialog : public QDialog {
    Q_OBJECT
public:
    GoToMonthDialog(QWidget* parent, const CalendarSettings& live);
    const CalendarSettings& work() const { return work_; }
    QComboBox* monthList() const { return month_; }
    NumberField* yearField() const { return year_; }
    void accept() override;

private:
    bool ReadGoToMonth();

    CalendarSettings work_;
    QComboBox* month_;
    NumberField* year_;
};

// 1 when the user chose a month with OK (the live settings then show it and the owner
// is redrawn), 0 after Cancel.
int GoToMonth(QWidget* owner, CalendarSettings& live);
