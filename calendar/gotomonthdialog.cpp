/*
 * Asks for a month and a year and makes the calendar show them. GoToMonth runs the dialog on a
 * copy of the settings; OK passes through accept to ReadGoToMonth, which validates the year and
 * writes the choice into that copy. Only after the dialog has been accepted does GoToMonth copy
 * the result back to the live settings and redraw the owner.
 */
#include "calendar/gotomonthdialog.h"

#include "calendar/util/help.h"
#include "calendar/util/messages.h"
#include "calendar/util/numberfield.h"
#include "calendar/util/windowplace.h"
#include "runtime/ui/typeahead.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Always the built-in names: the user's own month names do not apply here.
QStringList BuiltInMonthNames() {
    return {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
            QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
            QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
            QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
}

} // namespace

// work_ is initialised before the widgets are filled, since the month, the year and the window
// place are all taken from it.
GoToMonthDialog::GoToMonthDialog(QWidget* parent, const CalendarSettings& live)
    : QDialog(parent), work_(live), month_(new QComboBox(this)),
      year_(new NumberField(kFirstYear, kLastYear, this)) {
    setObjectName(QStringLiteral("2500"));
    setWindowTitle(QStringLiteral(" Go To Month"));
    auto* intro = new QLabel(QStringLiteral("Use this window to select a specific month and year "
                                            "to be displayed by Kalvenor."),
                             this);
    intro->setWordWrap(true);
    month_->setObjectName(QStringLiteral("101"));
    month_->addItems(BuiltInMonthNames());
    // A stored month outside 0 to 11 selects January instead of leaving the list without a
    // selection.
    month_->setCurrentIndex(work_.ShownMonth >= 0 && work_.ShownMonth < 12 ? work_.ShownMonth : 0);
    year_->setObjectName(QStringLiteral("102"));
    year_->setValue(work_.ShownYear);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Month"), month_);
    form->addRow(QStringLiteral("&Year"), year_);
    auto* range = new QLabel(QStringLiteral("Kalvenor can be used to display a monthly calendar "
                                            "for any date between January 1583 and December 3000."),
                             this);
    range->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    buttons->addButton(QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelpTopic(this, 970); });
    // Connected to the dialog's own accept, so OK goes through the year check before the dialog
    // can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToMonthDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToMonthDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(range);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    adjustSize();
    // Done last, after adjustSize, so that the restored place is not followed by another change of
    // size.
    RestoreDialogPlace(this, work_.Places[PlaceGoTo]);
}

// On a refused year the field goes back to the year shown before and gets the focus, and the copy
// stays unchanged. The month needs no test because it comes from a list.
bool GoToMonthDialog::ReadGoToMonth() {
    const qint64 year = year_->value();
    if (year < kFirstYear || year > kLastYear) {
        year_->setValue(work_.ShownYear);
        ShowStringMessage(this, 1000, 3004, {kFirstYear, kLastYear});
        year_->setFocus();
        return false;
    }
    work_.ShownYear = int(year);
    work_.ShownMonth = month_->currentIndex();
    // Recorded only once the year has passed, together with the month and year.
    GetWindowPlace(this, work_.Places[PlaceGoTo]);
    return true;
}

// If the year is refused, the base class is not called and the dialog stays open for another try.
void GoToMonthDialog::accept() {
    if (ReadGoToMonth())
        QDialog::accept();
}

int GoToMonth(QWidget* owner, CalendarSettings& live) {
    GoToMonthDialog dialog(owner, live);
    if (rt::execDialog(dialog) != QDialog::Accepted)
        return 0;
    // The whole copy goes back, not just the month and year, so a change made to `live` while the
    // dialog was open would be lost.
    live = dialog.work();
    if (owner)
        owner->update();
    return 1;
}
