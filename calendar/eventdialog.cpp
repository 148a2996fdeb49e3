/*
 * Builds the frame shared by the edit dialogs and controls how they close. Derived dialogs add
 * their rows with addList or form() and supply check(), which accept() calls before it lets the
 * dialog finish. The dialog writes only its window place to the live settings; the edited entry
 * goes back through RunEditDialog.
 */
#include "calendar/eventdialog.h"

#include "calendar/util/help.h"
#include "calendar/util/messages.h"
#include "calendar/util/windowplace.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The order follows the records' occurrences 1 to 6, so index 5, "Last", stands for 6.
QStringList OccurrenceNames() {
    return {QStringLiteral("First"),  QStringLiteral("Second"), QStringLiteral("Third"),
            QStringLiteral("Fourth"), QStringLiteral("Fifth"),  QStringLiteral("Last")};
}

EventDialog::EventDialog(QWidget* parent, CalendarSettings& live, const QString& intro,
                         const QString& nameLabel, int captionId, const QString& name,
                         int helpTopic)
    : QDialog(parent), live_(live), name_(new QLineEdit(this)), form_(new QFormLayout) {
    setWindowTitle(GetString(captionId));
    auto* text = new QLabel(intro, this);
    text->setWordWrap(true);
    name_->setObjectName(QStringLiteral("100"));
    name_->setMaxLength(kEventLength);
    name_->setText(name.left(kEventLength));
    form_->addRow(nameLabel, name_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    buttons->addButton(QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this, helpTopic] { ShowHelpTopic(this, helpTopic); });
    connect(buttons, &QDialogButtonBox::accepted, this, &EventDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EventDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // form_ was made without a parent; adding it here gives it to the dialog's layout, and rows
    // can still be added later.
    layout->addLayout(form_);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    adjustSize();
    RestoreDialogPlace(this, live_.Places[PlaceEditor]);
}

QComboBox* EventDialog::addList(const QString& label, const QStringList& items, int selected,
                                const QString& id) {
    auto* list = new QComboBox(this);
    list->setObjectName(id);
    list->addItems(items);
    // A selection outside the list falls back to the first item. The items must be in before this,
    // as an empty box has no index to select.
    list->setCurrentIndex(selected >= 0 && selected < items.size() ? selected : 0);
    form_->addRow(label, list);
    return list;
}

// Stores the text in *event even when the check fails. Only an empty text is refused; blanks alone
// pass.
bool EventDialog::checkName(int titleId, int textId, QString* event) {
    *event = name_->text().left(kEventLength);
    if (!event->isEmpty())
        return true;
    ShowStringMessage(this, titleId, textId);
    name_->selectAll();
    name_->setFocus();
    return false;
}

void EventDialog::accept() {
    if (!check())
        return;
    // The place is remembered only once the check has passed; Cancel goes through reject() and
    // leaves the old one.
    GetWindowPlace(this, live_.Places[PlaceEditor]);
    QDialog::accept();
}
