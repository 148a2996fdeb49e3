/*
 * Lets the user enter or change a holiday that falls on a certain weekday of a month, using three
 * lists and a name field from EventDialog. The constructor selects the rows that match the record,
 * and check converts them back.
 */
#include "calendar/floatingholidaydialog.h"

#include <QComboBox>

FloatingHolidayDialog::FloatingHolidayDialog(QWidget* parent, CalendarSettings& live,
                                             const FloatingHoliday& record, int mode)
    : EventDialog(parent, live,
                  QStringLiteral("Use this window to add or modify a custom holiday to be "
                                 "displayed by Kalvenor."),
                  QStringLiteral("Holiday &Name"), mode ? 4005 : 4004, record.Event, 305),
      work_(record) {
    QStringList weekdays, months;
    for (const QString& w : names().WeekdayNames)
        weekdays << w;
    for (const QString& m : names().MonthNames)
        months << m;
    // Nth counts from 1 and the list from 0, so Nth 1 selects row 0; check adds the 1 again.
    nth_ = addList(QStringLiteral("&Occurrence"), OccurrenceNames(), work_.Nth - 1,
                   QStringLiteral("103"));
    weekday_ = addList(QStringLiteral("&Weekday"), weekdays, work_.Weekday, QStringLiteral("102"));
    month_ = addList(QStringLiteral("&Month"), months, work_.Month, QStringLiteral("101"));
}

// Only the name can be refused, and it is tested first, so work_ can be written directly.
bool FloatingHolidayDialog::check() {
    QString event;
    if (!checkName(4002, 4003, &event))
        return false;
    work_.Event = event;
    work_.Nth = nth_->currentIndex() + 1;
    work_.Weekday = weekday_->currentIndex();
    work_.Month = month_->currentIndex();
    return true;
}

int EditFloatingHoliday(QWidget* owner, CalendarSettings& live, FloatingHoliday& record, int mode) {
    return RunEditDialog<FloatingHolidayDialog>(owner, live, record, mode);
}
