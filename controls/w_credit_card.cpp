/*
 * Keeps the list of accepted card names and guards those that payments already use.
 * SetupListWindow supplies the common controls, while this class adds a notice, positions and its
 * own Save and Delete. Save checks the pending rows one by one and stops at the first fault, so
 * nothing is written until they all pass. PendingRows tells new and renamed rows apart and does
 * the writing.
 */
#include "controls/w_credit_card.h"

#include "controls/pending_rows.h"
#include "controls/setup_windows.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

using namespace SetupWindows;

namespace {

const rt::ControlDef kOwnControls[] = {
    notice("st_1", 142, 1140, 1591, 276),
};

const char* const kNotice =
    "Enter only the Credit Cards you will accept. These entries are used to make sure that "
    "Card Numbers and Expiry Dates are entered when Credit Card payments are recorded.";

// A name is referenced by the payments that carry it as their method.
long payments(const rt::Value& name) {
    return PendingRows::countOf(QStringLiteral("payments_tb"), QStringLiteral("payment_method"),
                                name);
}

// The action is the closing verb, "changed" from Save or "deleted" from Delete, so one text serves
// both refusals.
QString referenced(const QString& name, const char* action) {
    return QStringLiteral("Credit Card Name '") + name +
           QStringLiteral("' is referenced \nby a Payment Method entry. \n\nIt cannot be ") +
           QString::fromUtf8(action) + QStringLiteral(" now.");
}

} // namespace

w_credit_card::w_credit_card()
    : SetupListWindow(QStringLiteral("Set Up Credit Cards Accepted"), {9, 24, 1925, 1908}) {}

std::span<const rt::ControlDef> w_credit_card::ownControls() const {
    return kOwnControls;
}

void w_credit_card::layout(Layout& rows) {
    rows["dw_datawindow"].className = "d_credit_card";
    placeCommon(rows, {265, 60, 1362, 96}, {329, 204, 1248, 900}, {151, 1456, 1577, 192},
                {187, 471, 777, 1115, 1417}, 1484);
}

void w_credit_card::open() {
    w_main_window_ancestor::open();
    rt::setText(control(QStringLiteral("st_1")), QString::fromUtf8(kNotice));
    // Keeps the notice above any control that overlaps it.
    control(QStringLiteral("st_1"))->raise();
    openOverHub(QStringLiteral("w_credit_card"), {"st_1", "st_company"});
}

void w_credit_card::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    // Remembered so that the highlight can return to this row after the save.
    const long current = dw->getrow();
    dw->accepttext();
    // The tests run from the cheapest to the most specific: an empty name, then a name already
    // taken, then a rename that payments forbid. Only the first that applies is reported for a
    // row.
    for (long row : PendingRows::toCheck(*dw)) {
        const QString name = dw->getitemstring(row, 1);
        QString title, text;
        if (name.isEmpty()) {
            title = QStringLiteral("CREDIT CARD NAME ERROR");
            text = QStringLiteral("Credit Card Name is required. \nUpdate was not done.");
        } else if ((PendingRows::isNew(*dw, row) || PendingRows::renamed(*dw, row, 1)) &&
                   PendingRows::taken(*dw, row, 1, QStringLiteral("credit_card_tb"),
                                      QStringLiteral("credit_card_name"))) {
            title = QStringLiteral("INPUT ERROR");
            text = QStringLiteral("Credit Card Name '") + name +
                   QStringLiteral("' already exists in Table.\nUpdate was not done.");
        } else if (PendingRows::renamed(*dw, row, 1) &&
                   payments(PendingRows::retrieved(*dw, row, 1)) > 0) {
            // Payments carry the old name. If "Card A" is renamed to "Card B", the payments under
            // "Card A" are counted, and the message names "Card A".
            title = QStringLiteral("INPUT ERROR");
            text = referenced(PendingRows::retrieved(*dw, row, 1).toString(), "changed");
        } else {
            // The row passed; the lines after the chain are reached only with a title and text
            // set.
            continue;
        }
        rt::MessageBox(title, text);
        PendingRows::showRow(*dw, row, 1);
        return;
    }
    QString error;
    // A failed save may leave the error empty, in which case the handler ends without a message.
    if (!PendingRows::save(*dw, &error)) {
        if (!error.isEmpty())
            rt::MessageBox(QStringLiteral("UPDATE"), error);
        return;
    }
    f_highlight(*dw, current, 1);
    ib_add = false;
}

void w_credit_card::cb_delete_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    const long row = dw->getrow();
    if (row < 1)
        return;
    // The cell may hold a name typed but not saved, so the key to count is asked of PendingRows
    // instead.
    const rt::Value name = PendingRows::storedKey(*dw, row, 1);
    if (payments(name) > 0) {
        rt::MessageBox(QStringLiteral("DELETE"), referenced(name.toString(), "deleted"));
        return;
    }
    f_delete(*dw);
    ib_add = false;
}

RT_REGISTER_WINDOW(w_credit_card);
