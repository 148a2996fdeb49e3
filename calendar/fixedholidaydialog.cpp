/*
 * Lets the user enter or change a fixed holiday in a dialog built on EventDialog. The constructor
 * fills the fields from a copy of the record, toggleAnnual switches the year field on and off, and
 * check validates the input and replaces the copy. A year of 0 stands for a holiday that recurs
 * every year.
 */
#include "calendar/fixedholidaydialog.h"

#include "calendar/util/messages.h"
#include "calendar/util/numberfield.h"
#include "runtime/builtins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

// A nonzero `mode` selects the second string id; the holidays sheet passes 0 to add and 1 to
// modify.
FixedHolidayDialog::FixedHolidayDialog(QWidget* parent, CalendarSettings& live,
                                       const FixedHoliday& record, int mode)
    : EventDialog(parent, live,
                  QStringLiteral("Use this window to add or modify a custom holiday to be "
                                 "displayed by Kalvenor."),
                  QStringLiteral("Holiday &Name"), mode ? 3007 : 3006, record.Event, 300),
      work_(record), hasYear_(record.Year != 0) {
    annual_ = new QCheckBox(QStringLiteral("&Reoccurring Annual Holiday"), this);
    annual_->setObjectName(QStringLiteral("106"));
    annual_->setChecked(!hasYear_);
    form()->addRow(QString(), annual_);
    QStringList months;
    for (const QString& m : names().MonthNames)
        months << m;
    month_ = addList(QStringLiteral("&Month"), months, work_.Month, QStringLiteral("101"));
    day_ = new NumberField(1, 31, this);
    day_->setObjectName(QStringLiteral("102"));
    day_->setValue(work_.Day);
    form()->addRow(QStringLiteral("&Day"), day_);
    auto* note = new QLabel(QStringLiteral("If this is not a Reoccurring Annual Holiday then use "
                                           "the field below to specify the year."),
                            this);
    note->setWordWrap(true);
    note->setMinimumHeight(2 * note->fontMetrics().lineSpacing() + 4);
    form()->addRow(note);
    year_ = new NumberField(kFirstYear, kLastYear, this);
    year_->setObjectName(QStringLiteral("104"));
    // An annual holiday has no year to show, so the current one is offered in case the user clears
    // the box.
    year_->setValue(work_.Year ? work_.Year : rt::today().year());
    year_->setEnabled(hasYear_);
    form()->addRow(QStringLiteral("&Year"), year_);
    // clicked comes only from the user, not from setChecked, so toggleAnnual can set the box
    // without calling itself again.
    connect(annual_, &QCheckBox::clicked, this, [this] { toggleAnnual(); });
}

// hasYear_ leads: it is flipped first, and both the box and the year field are then set from it.
void FixedHolidayDialog::toggleAnnual() {
    hasYear_ = !hasYear_;
    annual_->setChecked(!hasYear_);
    year_->setEnabled(hasYear_);
}

// Collects the input in `next`, so a refused year or day leaves work_ as it was. The year field is
// read only when the annual box is clear.
bool FixedHolidayDialog::check() {
    QString event;
    if (!checkName(3002, 3003, &event))
        return false;
    FixedHoliday next = work_;
    next.Event = event;
    if (!annual_->isChecked()) {
        const qint64 y = year_->value();
        if (y < kFirstYear || y > kLastYear) {
            year_->setValue(work_.Year);
            ShowStringMessage(this, 3002, 3004, {kFirstYear, kLastYear});
            return false;
        }
        next.Year = int(y);
    } else {
        next.Year = 0;
    }
    const qint64 d = day_->value();
    if (d < 1 || d > 31) {
        day_->setValue(work_.Day);
        ShowStringMessage(this, 3002, 3005, {1, 31});
        return false;
    }
    next.Day = int(d);
    // The list was filled from January on, so its index is the zero-based month the record holds.
    next.Month = month_->currentIndex();
    work_ = next;
    return true;
}

int EditFixedHoliday(QWidget* owner, CalendarSettings& live, FixedHoliday& record, int mode) {
    return RunEditDialog<FixedHolidayDialog>(owner, live, record, mode);
}
