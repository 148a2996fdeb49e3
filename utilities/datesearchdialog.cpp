/*
 * Runs the date search dialog that subclasses complete with their list, row search, opener and
 * texts. The constructor describes the controls, create() builds them and open() takes the list
 * and prepares the box. A search then either refuses a blank box or reports its result and closes.
 */
#include "utilities/datesearchdialog.h"

#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"
#include "utilities/searchdialog_look.h"

using namespace search_look;

DateSearchDialog::DateSearchDialog(const char* mask, int fieldX, int fieldWidth, int promptX,
                                   QString prompt)
    : prompt_(std::move(prompt)) {
    controls_ = {
        {.kind = rt::ControlKind::EditMask,
         .name = "em_date",
         .x = fieldX,
         .y = 588,
         .width = fieldWidth,
         .height = 104,
         .font = kArial12,
         .textColor = kBlue,
         .border = rt::Border::Lowered,
         .tabOrder = 30,
         .align = rt::Align::Center,
         .mask = mask},
        caption("Locator", 562, 380, 494, 108),
        banner(251, 68, 1102, 276),
        button("cb_cancel", "Cancel", 818, 824, 366, 20),
        button("cb_search", "Search", 434, 824, 370, 10),
        search_look::prompt("st_3", "", promptX, 536, 745, 208),
        buttonFrame(398, 796),
    };
}

// Looks for a digit, not for a valid date: "/" gives an empty text, while "00/00" passes
// unchanged, separator included.
QString f_search_date_text(const QWidget* em_date) {
    const QString text = rt::text(em_date).trimmed();
    for (QChar c : text)
        if (c.isDigit())
            return text;
    return QString();
}

void DateSearchDialog::create() {
    createControls(controls_);
    // paintedX_ is read here, so a subclass must set it before create() runs.
    rt::setUnitGeometry(this, {paintedX_, 4, 1627, 1256});
    rt::setBackColor(this, kBackground);
    bindButtons();
}

void DateSearchDialog::open() {
    // Comes first because the empty-list check and close() both work on list_.
    list_ = readParameter();
    scaleSearchDialog({"st_1", "st_2", "st_3"}, "em_date");
    // Leaves before the opener is disabled, yet close() still enables it, so enableOpener(true)
    // must also work on an enabled opener.
    if (refuseEmptyList(list_)) {
        rt::close(this);
        return;
    }
    enableOpener(false);
    rt::setText(control("st_3"), prompt_);
    rt::setText(control("em_date"), QStringLiteral("00"));
    control("em_date")->setFocus();
}

int DateSearchDialog::close() {
    enableOpener(true);
    focusList(list_);
    return 0;
}

void DateSearchDialog::cb_cancel_clicked() {
    rt::close(this);
}

void DateSearchDialog::cb_search_clicked() {
    const QString text = f_search_date_text(control("em_date"));
    if (text.isEmpty()) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("Date field is blank"));
        rt::setText(control("em_date"), QStringLiteral("00"));
        control("em_date")->setFocus();
        // Returning here skips the close below, so the user can type again.
        return;
    }
    const long row = findRow(text);
    if (row < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), notFoundText());
        focusList(list_);
    } else {
        showFoundRow(list_, row);
    }
    rt::close(this);
}
