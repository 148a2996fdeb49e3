#pragma once

#include "calendar/eventdialog.h"

class QCheckBox;

// Creates or changes one monthly event: the same day number every month, or the n-th or
// last weekday. All fields are kept whichever rule is chosen.
class MonthlyEventDialog : public EventDialog {
    Q_OBJECT
public:
    MonthlyEventDialog(QWidget* parent, CalendarSettings& live, const MonthlyEvent& record,
                       int mode);
    const MonthlyEvent& record() const { return work_; }
    QCheckBox* sameDayBox() const { return sameDay_; }
    QComboBox* dateList() const { return date_; }
    QComboBox* occurrenceList() const { return nth_; }
    QComboBox* weekdayList() const { return weekday_; }

protected:
    bool check() override;

private:
    void applyEnabling();
    MonthlyEvent work_;
    QCheckBox* sameDay_;
    QComboBox* date_;
    QComboBox* nth_;
    QComboBox* weekday_;
};

int EditMonthlyEvent(QWidget* owner, CalendarSettings& live, MonthlyEvent& record, int mode);
