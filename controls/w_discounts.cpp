/*
 * Maintains the discount codes and protects those that reservations refer to. Save passes each
 * pending row to checkRow, which both tests the row and tidies its percentage and amount, and
 * returns the column to correct or 0. The first refusal ends the save with that column shown;
 * otherwise PendingRows writes the changes. Delete makes the same check on reservations before it
 * calls f_delete.
 */
#include "controls/w_discounts.h"

#include "controls/d_discounts.h"
#include "controls/pending_rows.h"
#include "controls/setup_windows.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

using namespace SetupWindows;
using namespace Discounts;

namespace {

const rt::ControlDef kOwnControls[] = {
    notice("st_banner", 192, 1140, 1285, 276),
    notice("st_banner2", 1513, 1140, 841, 276),
};

// Starts with a line break, so it can be added directly to the end of a message.
const QString kNotDone = QStringLiteral("\nUpdate was not done.");

// Counts by code, since the code is what a reservation stores; the messages show the name instead.
long reservations(const rt::Value& code) {
    return PendingRows::countOf(QStringLiteral("reservations_tb"), QStringLiteral("discount_code"),
                                code);
}

QString referenced(const QString& name, const char* action) {
    return QStringLiteral("Discount '") + name +
           QStringLiteral("' is referenced \nby a Reservation entry. \n\nIt cannot be ") +
           QString::fromUtf8(action) + QStringLiteral(" now.");
}

} // namespace

w_discounts::w_discounts()
    : SetupListWindow(QStringLiteral("Set Up Guest Discounts"), {9, 12, 2574, 1908}) {}

std::span<const rt::ControlDef> w_discounts::ownControls() const {
    return kOwnControls;
}

void w_discounts::layout(Layout& rows) {
    rows["dw_datawindow"].className = "d_discounts";
    placeCommon(rows, {613, 60, 1362, 96}, {242, 204, 2075, 900}, {480, 1452, 1577, 192},
                {517, 800, 1106, 1445, 1746}, 1484);
}

void w_discounts::open() {
    w_main_window_ancestor::open();
    rt::setText(control("st_banner"),
                QStringLiteral("Enter the Discounts you will allow Guests, for things such as "
                               "Extended Stay, Loyalty Programs, and for any other circumstances "
                               "not covered by any of the Room Rates."));
    rt::setText(control("st_banner2"),
                QStringLiteral("If both the Percentage and Amount are entered, only the Amount "
                               "will be used as Discount to be deducted."));
    openOverHub(QStringLiteral("w_discounts"), {"st_company", "st_banner", "st_banner2"});
}

// Not a pure test: it changes the row even when it goes on to refuse it. The title and text are
// meaningful only when the result is not 0, as the title is set before the first check.
int w_discounts::checkRow(long row, QString* title, QString* text) {
    rt::DataWindow* dw = dw_datawindow();
    const QString code = dw->getitemstring(row, discount_code);
    const QString name = dw->getitemstring(row, discount_name);
    rt::Decimal percentage = dw->getitemdecimal(row, discount_percentage);
    rt::Decimal amount = dw->getitemdecimal(row, discount_amount);
    // Neither value is ever stored null.
    if (percentage.isNull())
        percentage = rt::Decimal(0);
    if (amount.isNull())
        amount = rt::Decimal(0);
    // Written back before any check, so a blank field shows as 0 even if the row is then refused.
    dw->setitem(row, discount_percentage, percentage);
    dw->setitem(row, discount_amount, amount);

    *title = QStringLiteral("INPUT ERROR");
    if (code.isEmpty()) {
        *text = QStringLiteral("No Discount Code has been entered.") + kNotDone;
        return discount_code;
    }
    // A new row or a changed code has to be free in the table. An unchanged code skips this test,
    // because it would find its own stored row.
    const bool renamed = PendingRows::renamed(*dw, row, discount_code);
    if ((PendingRows::isNew(*dw, row) || renamed) &&
        PendingRows::taken(*dw, row, discount_code, QStringLiteral("discount_tb"),
                           QStringLiteral("discount_code"))) {
        *text = QStringLiteral("Discount Code '") + code +
                QStringLiteral("' already exists in Table.") + kNotDone;
        return discount_code;
    }
    // Reservations are counted under the retrieved code, not the new one. Changing "A1" to "A2" is
    // refused while a reservation still holds "A1".
    if (renamed && reservations(PendingRows::retrieved(*dw, row, discount_code)) > 0) {
        *text = referenced(dw->getitemstring(row, discount_name), "changed");
        return discount_code;
    }
    if (name.isEmpty()) {
        *text = QStringLiteral("No Discount Name has been entered.") + kNotDone;
        return discount_name;
    }
    if (percentage == rt::Decimal(0) && amount == rt::Decimal(0)) {
        *text = QStringLiteral("No Percentage or Amount has been entered.") + kNotDone;
        return discount_percentage;
    }
    // With 10 percent and an amount of 5, the row is left with 0 and 5. Without an amount the
    // percentage must be at least 1, so .10 is refused and 1 passes.
    if (amount > rt::Decimal(0)) {
        // The amount wins.
        dw->setitem(row, discount_percentage, rt::Decimal(0));
    } else if (percentage < rt::Decimal(1)) {
        *title = QStringLiteral("PERCENTAGE ERROR");
        *text = QStringLiteral("Please enter Percentage as in 10 for ten percent, and not .10");
        return discount_percentage;
    }
    // Column numbers returned above must not be 0, because the caller takes 0 as a pass.
    return 0;
}

void w_discounts::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    dw->accepttext();
    // Without a current row the save stops here, before any check or write.
    const long current = dw->getrow();
    if (current < 1)
        return;
    // Rows that passed before a refusal keep the values checkRow gave them, but stay unsaved until
    // every row passes.
    for (long row : PendingRows::toCheck(*dw)) {
        QString title, text;
        if (const int column = checkRow(row, &title, &text)) {
            rt::MessageBox(title, text);
            PendingRows::showRow(*dw, row, column);
            return;
        }
    }
    QString error;
    // An empty error means that the save failed without a text to show here; the pending changes
    // are not highlighted as saved.
    if (!PendingRows::save(*dw, &error)) {
        if (!error.isEmpty())
            rt::MessageBox(QStringLiteral("UPDATE"), error);
        return;
    }
    f_highlight(*dw, current, 1);
    ib_add = false;
}

void w_discounts::cb_delete_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    const long row = dw->getrow();
    if (row < 1)
        return;
    // Counts under the key from PendingRows, as the code cell may hold an edit that no reservation
    // knows yet.
    if (reservations(PendingRows::storedKey(*dw, row, discount_code)) > 0) {
        rt::MessageBox(QStringLiteral("DELETE"),
                       referenced(dw->getitemstring(row, discount_name), "deleted"));
        return;
    }
    f_delete(*dw);
    ib_add = false;
}

RT_REGISTER_WINDOW(w_discounts);
