/*
 * Works the table boxes, the toggle and the date of a purge window through their control names. It
 * stores only a reference to the window and a view of the box names, so both must outlive the
 * panel, and the panel must outlive the help handler that captures it. Choices are read from the
 * controls at each call.
 */
#include "ancestor/purge_panel.h"

#include "functions/help_program.h"
#include "runtime/builtins.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/window.h"

namespace {

const char* const kCheckAll = "Check All Tables";
const char* const kUncheckAll = "Uncheck All Tables";

} // namespace

PurgePanel::PurgePanel(rt::Window& window, std::span<const char* const> boxes)
    : window_(window), boxes_(boxes) {}

void PurgePanel::wireHelp() {
    window_.on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        focusDate();
    });
}

void PurgePanel::toggleAll() {
    QWidget* toggle = window_.control(QStringLiteral("pb_check_all"));
    const QString caption = rt::text(toggle);
    // The caption is the toggle's only state. With any other text no box changes, and only the
    // keyboard moves.
    const bool check = caption == QLatin1String(kCheckAll);
    if (check || caption == QLatin1String(kUncheckAll)) {
        for (const char* name : boxes_)
            rt::setChecked(window_.control(QString::fromLatin1(name)), check);
        rt::setText(toggle, QString::fromLatin1(check ? kUncheckAll : kCheckAll));
    }
    focusDate();
}

bool PurgePanel::isChecked(const char* box) const {
    return rt::isChecked(window_.control(QString::fromLatin1(box)));
}

int PurgePanel::checkedCount() const {
    int count = 0;
    for (const char* name : boxes_)
        count += isChecked(name) ? 1 : 0;
    return count;
}

// `*date` is overwritten even when the result is false. The year must be above 1900, so 1 January
// 1901 passes and 31 December 1900 is refused.
bool PurgePanel::readDate(QDate* date, int icon) {
    const QString text = rt::text(window_.control(QStringLiteral("em_date")));
    *date = rt::date(text);
    if (!text.isEmpty() && date->isValid() && date->year() > 1900)
        return true;
    rt::MessageBox(QStringLiteral("ERROR"),
                   QStringLiteral("No Date has been entered, or \nDate entered is not acceptable"),
                   icon);
    focusDate();
    return false;
}

void PurgePanel::clear() {
    for (const char* name : boxes_)
        rt::setChecked(window_.control(QString::fromLatin1(name)), false);
    // The caption is reset along with the boxes, so that the next press of the toggle checks them
    // all.
    rt::setText(window_.control(QStringLiteral("pb_check_all")), QString::fromLatin1(kCheckAll));
    rt::setText(window_.control(QStringLiteral("em_date")), QString());
}

void PurgePanel::focusDate() {
    window_.control(QStringLiteral("em_date"))->setFocus();
}
