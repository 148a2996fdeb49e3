/*
 * Edits one monthly event in a private copy, work_. The constructor turns the record into check
 * box and list positions, a click on the box switches which lists are enabled, and check() turns
 * the positions back into record values. RunEditDialog drives it for EditMonthlyEvent.
 */
#include "calendar/monthlyeventdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

MonthlyEventDialog::MonthlyEventDialog(QWidget* parent, CalendarSettings& live,
                                       const MonthlyEvent& record, int mode)
    : EventDialog(parent, live,
                  QStringLiteral("Use this window to add or modify a monthly event to be "
                                 "displayed by Kalvenor."),
                  QStringLiteral("Event &Name"), mode ? 5005 : 5004, record.Event, 310),
      work_(record) {
    sameDay_ = new QCheckBox(QStringLiteral("&Always Occurs on the Same Day"), this);
    sameDay_->setObjectName(QStringLiteral("101"));
    sameDay_->setChecked(work_.Type != 0);
    form()->addRow(QString(), sameDay_);
    QStringList dates;
    for (int d = 1; d <= 31; ++d)
        dates << QString::number(d);
    // "Last" lands at index 31, after days 1 to 31 at indexes 0 to 30. Day 15 thus selects index
    // 14, and kLastDayOfMonth selects 31; check() reverses this.
    dates << QStringLiteral("Last");
    date_ = addList(QStringLiteral("&Date"), dates,
                    work_.Day == kLastDayOfMonth ? 31 : work_.Day - 1, QStringLiteral("102"));
    auto* note = new QLabel(QStringLiteral("Use the settings below to specify monthly events that "
                                           "fall on a specific weekday once a month."),
                            this);
    note->setWordWrap(true);
    note->setMinimumHeight(2 * note->fontMetrics().lineSpacing() + 4);
    form()->addRow(note);
    QStringList weekdays;
    for (const QString& w : names().WeekdayNames)
        weekdays << w;
    nth_ = addList(QStringLiteral("&Occurrence"), OccurrenceNames(), work_.Nth - 1,
                   QStringLiteral("104"));
    weekday_ = addList(QStringLiteral("&Weekday"), weekdays, work_.Weekday, QStringLiteral("103"));
    applyEnabling();
    // clicked comes from the user and not from setChecked(), so setting the box inside the handler
    // cannot call it again.
    connect(sameDay_, &QCheckBox::clicked, this, [this] {
        work_.Type = work_.Type ? 0 : 1;
        sameDay_->setChecked(work_.Type != 0);
        applyEnabling();
    });
}

void MonthlyEventDialog::applyEnabling() {
    const bool sameDay = sameDay_->isChecked();
    date_->setEnabled(sameDay);
    nth_->setEnabled(!sameDay);
    weekday_->setEnabled(!sameDay);
}

bool MonthlyEventDialog::check() {
    QString event;
    if (!checkName(5002, 5003, &event))
        return false;
    // Reached once the name has passed, so a refused name leaves work_ as it was. The disabled
    // lists are read too, which keeps the values of the rule not chosen.
    work_.Event = event;
    work_.Type = sameDay_->isChecked() ? 1 : 0;
    work_.Nth = nth_->currentIndex() + 1;
    work_.Weekday = weekday_->currentIndex();
    work_.Day = date_->currentIndex() == 31 ? kLastDayOfMonth : date_->currentIndex() + 1;
    return true;
}

int EditMonthlyEvent(QWidget* owner, CalendarSettings& live, MonthlyEvent& record, int mode) {
    return RunEditDialog<MonthlyEventDialog>(owner, live, record, mode);
}
