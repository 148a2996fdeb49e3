/*
 * Keeps the list of service types with their fees and tax rates, and guards it against blank,
 * duplicate and still-charged types. open reads the company's tax rate into id_tax_rate, and
 * cb_add_clicked copies it into a new row. Typing brings a message at most; the rules are enforced
 * in cb_update_clicked, which checks the pending rows before PendingRows::save, and in
 * cb_delete_clicked. Both look in charges_tb first, because a charge refers to its service by the
 * type's text.
 */
#include "controls/w_service.h"

#include "controls/d_service.h"
#include "controls/pending_rows.h"
#include "controls/setup_windows.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

using namespace SetupWindows;
using namespace Service;

namespace {

const rt::ControlDef kOwnControls[] = {
    notice("st_notice", 169, 1432, 1573, 252, {"Arial", 11, rt::Bold}),
};

// Callers take a count above 0 as the reason to refuse a rename or a delete.
long charges(const rt::Value& type) {
    return PendingRows::countOf(QStringLiteral("charges_tb"), QStringLiteral("service_type"), type);
}

// The action word completes the last sentence: with the action "deleted" it reads "It cannot be
// deleted now."
QString referenced(const QString& type, const char* action) {
    return QStringLiteral("Service Type '") + type +
           QStringLiteral("' is referenced \nby a Service Charge entry. \n\nIt cannot be ") +
           QString::fromUtf8(action) + QStringLiteral(" now.");
}

} // namespace

w_service::w_service()
    : SetupListWindow(QStringLiteral("Set Up Service Types and Fees"), {0, 0, 1925, 2156}) {}

std::span<const rt::ControlDef> w_service::ownControls() const {
    return kOwnControls;
}

void w_service::layout(Layout& rows) {
    rows["dw_datawindow"].className = "d_service";
    rows["dw_datawindow"].border = rt::Border::Box;
    placeCommon(rows, {270, 60, 1362, 96}, {215, 204, 1481, 1192}, {169, 1716, 1577, 192},
                {206, 489, 795, 1134, 1435}, 1748);
}

// The base class must run first, because the handlers are attached to the DataWindow it sets up.
// The itemchanged handler returns 0 whatever itemChanged finds, so a blank type is reported while
// typing and refused at Update.
void w_service::create() {
    SetupListWindow::create();
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    dw->itemchanged = [this](long row, const QString& column, const QString& data) {
        itemChanged(row, column, data);
        return 0;
    };
}

void w_service::open() {
    w_main_window_ancestor::open();
    rt::Decimal rate;
    sqlca.selectInto(QStringLiteral("SELECT tax_percentage FROM company_tb"), {}, {{&rate, 2}});
    // A failed query and a null percentage both end in 0, so a new service can still be added,
    // starting with no tax.
    id_tax_rate = sqlca.SQLCode == 0 && !rate.isNull() ? rate : rt::Decimal(0);
    rt::setText(control("st_notice"),
                QStringLiteral("Enter Tax % as in:  15.25 \nIt Defaults to the Company Tax %, "
                               "\nbut can be overwritten."));
    openOverHub(QStringLiteral("w_service"), {"st_notice", "st_company"});
}

void w_service::cb_add_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    dw->selectrow(0, false);
    const long row = dw->insertrow(0);
    dw->scrolltorow(row);
    dw->setFocus();
    dw->setcolumn(service_type);
    // This is a starting value that the operator can overwrite. It was read when the window
    // opened, so a company rate changed since then is not picked up here.
    dw->setitem(row, tax_percentage, id_tax_rate);
    dw->accepttext();
    ib_add = true;
}

// Stops at the first pending row that breaks a rule, before anything is saved, and puts the cursor
// there. A row that passes leaves the chain through continue, so the message below it is reached
// by failing rows alone.
void w_service::cb_update_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    // Taken before the checks so that the operator's own row is highlighted again after the save.
    const long current = dw->getrow();
    dw->accepttext();
    for (long row : PendingRows::toCheck(*dw)) {
        const QString type = dw->getitemstring(row, service_type);
        QString title = QStringLiteral("INPUT ERROR"), text;
        // The lookup for duplicates is limited to new or renamed rows, since an unchanged row
        // would find its own entry in service_tb. A rename is then checked against the charges
        // under the old type: Laundry cannot become Cleaning while a charge still says Laundry.
        if (type.isEmpty()) {
            title = QStringLiteral("SERVICE TYPE ERROR");
            text = QStringLiteral("Service Type is required. \nUpdate was not done.");
        } else if ((PendingRows::isNew(*dw, row) || PendingRows::renamed(*dw, row, service_type)) &&
                   PendingRows::taken(*dw, row, service_type, QStringLiteral("service_tb"),
                                      QStringLiteral("service_type"))) {
            text = QStringLiteral("Service Type '") + type +
                   QStringLiteral("' already exists in Table.\nUpdate was not done.");
        } else if (PendingRows::renamed(*dw, row, service_type) &&
                   charges(PendingRows::retrieved(*dw, row, service_type)) > 0) {
            text = referenced(PendingRows::retrieved(*dw, row, service_type).toString(), "changed");
        } else {
            // A missing fee is no error; it is stored as 0.
            if (dw->getitem(row, service_fee).isNull())
                dw->setitem(row, service_fee, rt::Decimal(0));
            continue;
        }
        rt::MessageBox(title, text);
        PendingRows::showRow(*dw, row, service_type);
        return;
    }
    dw->accepttext();
    QString error;
    if (!PendingRows::save(*dw, &error)) {
        // A save can fail without an error text. The method then ends with no message, and ib_add
        // stays as it was.
        if (error.isEmpty())
            return;
        rt::MessageBox(
            QStringLiteral("UPDATE"),
            f_refused_save_text(QStringLiteral("Service Type '") +
                                    dw->getitemstring(current, service_type) +
                                    QStringLiteral("' already exists. \nUpdate was not successful"),
                                error));
        dw->setcolumn(service_type);
        dw->setFocus();
        return;
    }
    f_highlight(*dw, current, service_type);
    ib_add = false;
}

void w_service::cb_delete_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    const long row = dw->getrow();
    if (row < 1)
        return;
    // The stored key is counted, not the text in the cell: a type retyped but not yet saved is
    // still known to charges_tb by its old name.
    const rt::Value type = PendingRows::storedKey(*dw, row, service_type);
    if (charges(type) > 0) {
        rt::MessageBox(QStringLiteral("DELETE"), referenced(type.toString(), "deleted"));
        return;
    }
    f_delete(*dw);
    ib_add = false;
}

// A change in another column is checked too, against the type already in the row, so entering a
// fee before the type brings up the message.
void w_service::itemChanged(long row, const QString& column, const QString& data) {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    // The typed value reaches the row once this handler has accepted it.
    const QString type = dw->definition().columnNumber(column) == service_type
                             ? data
                             : dw->getitemstring(row, service_type);
    if (type.isEmpty()) {
        rt::MessageBox(QStringLiteral("INPUT ERROR"), QStringLiteral("Service Type is Required."));
        f_highlight(*dw, dw->getrow(), service_type);
    }
}

void w_service::dw_datawindow_rowfocuschanged() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    f_highlight(*dw, dw->getrow(), service_type);
}

void w_service::dw_datawindow_clicked(long row) {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    f_highlight(*dw, row, service_type);
}

RT_REGISTER_WINDOW(w_service);
