#pragma once

#include "calendar/calendarsettings.h"
#include "runtime/ui/typeahead.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

// What the three edit dialogs share: the explanation on top, the name field, OK, Cancel
// and Help, the check on OK that keeps the dialog open when it fails, and the
// remembered "DeskTop\Editor" place of the live settings.
class EventDialog : public QDialog {
    Q_OBJECT
public:
    QLineEdit* nameEdit() const { return name_; }
    void accept() override;

protected:
    EventDialog(QWidget* parent, CalendarSettings& live, const QString& intro,
                const QString& nameLabel, int captionId, const QString& name, int helpTopic);
    // The dialog's own checks; false keeps it open.
    virtual bool check() = 0;
    // The name check: an empty name names the problem and puts the focus on the field.
    bool checkName(int titleId, int textId, QString* event);
    QFormLayout* form() const { return form_; }
    QComboBox* addList(const QString& label, const QStringList& items, int selected,
                       const QString& id);
    const CalendarSettings& names() const { return live_; }

private:
    CalendarSettings& live_;
    QLineEdit* name_;
    QFormLayout* form_;
};

// The occurrence words of the edit dialogs: "First" .. "Fifth", "Last".
QStringList OccurrenceNames();

// Runs an edit dialog on a copy of `record`: 1 after OK with the record changed and the
// owner redrawn, 0 after Cancel with nothing changed.
template <typename Dialog, typename Record>
int RunEditDialog(QWidget* owner, CalendarSettings& live, Record& record, int mode) {
    Dialog dialog(owner, live, record, mode);
    if (rt::execDialog(dialog) != QDialog::Accepted)
        return 0;
    record = dialog.record();
    if (owner)
        owner->update();
    return 1;
}
