/*
 * Runs a window in which the key of a list row retrieves a detail panel that can be added to,
 * saved and deleted from. create() builds the controls and wires their events; a click or a row
 * change then goes through showRow, which highlights the row and retrieves by its key. Writes
 * share the global sqlca transaction and keep one order: update, COMMIT, then resetupdate, with a
 * ROLLBACK after a refusal.
 */
#include "ancestor/list_detail_window.h"

#include "ancestor/help_program.h"
#include "ancestor/list_key.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

ListDetailWindow::ListDetailWindow(int keyColumns, int highlightColumn, int editColumn)
    : keyColumns_(keyColumns), highlightColumn_(highlightColumn), editColumn_(editColumn) {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    rt::setBackColor(this, rt::RGB(192, 192, 192));
}

void ListDetailWindow::create() {
    rt::Window::create();
    // The descendant's layout() edits a copy of its table, so it has to run before createControls
    // reads the rows.
    Layout rows(controlTable());
    layout(rows);
    createControls(rows.rows());
    // The handlers call virtual methods, so a descendant changes what an event does by overriding
    // the method, with no wiring of its own.
    dw_list()->rowfocuschanged = [this](long) {
        dw_list_rowfocuschanged();
    };
    dw_list()->clicked = [this](long row, const QString&) {
        dw_list_clicked(row);
    };
    dw_detail()->itemchanged = [this](long row, const QString& column, const QString& data) {
        return dw_detail_itemchanged(row, column, data);
    };
    on(QStringLiteral("cb_search"), rt::Event::Clicked, [this] { cb_search_clicked(); });
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { cb_delete_clicked(); });
    on(QStringLiteral("cb_add"), rt::Event::Clicked, [this] { cb_add_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
}

rt::DataWindow* ListDetailWindow::dw_list() const {
    return control<rt::DataWindow>(QStringLiteral("dw_list"));
}

rt::DataWindow* ListDetailWindow::dw_detail() const {
    return control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

int ListDetailWindow::close() {
    return 0;
}

std::vector<rt::Value> ListDetailWindow::keyOf(long row) const {
    return listKey(dw_list(), row, keyColumns_);
}

void ListDetailWindow::retrieveDetail(const std::vector<rt::Value>& key) {
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(key);
}

void ListDetailWindow::highlight(long row) {
    f_highlight(*dw_list(), row, highlightColumn_);
}

void ListDetailWindow::showRow(long row) {
    highlight(row);
    retrieveDetail(keyOf(row));
}

long ListDetailWindow::retrieveList() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    // A result of 0 or less leaves the detail untouched, as there is no row 1 to take a key from.
    if (rows > 0) {
        retrieveDetail(keyOf(1));
        highlight(1);
    }
    return rows;
}

bool ListDetailWindow::writeDetail() {
    rt::DataWindow* detail = dw_detail();
    detail->settransobject(sqlca);
    // The qualified call runs DataStore's own update, whatever DataWindow defines under that name.
    // The false keeps the change flags until resetupdate, which must wait for a successful COMMIT.
    const bool written = detail->rt::DataStore::update(true, false) == 1;
    if (!written || sqlca.commit() != 0) {
        // The database text is taken before saveFailed rolls back, so the box shows the reason for
        // the refused COMMIT.
        saveFailed(written ? sqlca.SQLErrText : QString());
        return false;
    }
    detail->resetupdate();
    return true;
}

void ListDetailWindow::dw_list_rowfocuschanged() {
    const long row = dw_list()->getrow();
    if (row < 1)
        return;
    showRow(row);
}

void ListDetailWindow::dw_list_clicked(long row) {
    // Rows count from 1; a lower number means that no row was hit, and the detail stays as it is.
    if (row < 1)
        return;
    showRow(row);
}

int ListDetailWindow::dw_detail_itemchanged(long row, const QString& column, const QString& data) {
    (void)row;
    (void)column;
    (void)data;
    dw_detail()->accepttext();
    return 0;
}

void ListDetailWindow::saveFailed(const QString& reason) {
    // The ROLLBACK comes before the box, so the transaction is not held open while the operator
    // reads it.
    sqlca.rollback();
    // A true result ends the handling here, with neither the box below nor the cursor move.
    if (f_reread_changed(*dw_detail()))
        return;
    rt::MessageBox(QStringLiteral("UPDATE"),
                   QStringLiteral("Update was not successful") +
                       (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    dw_detail()->setcolumn(2);
    dw_detail()->setFocus();
}

void ListDetailWindow::cb_delete_clicked() {
    rt::DataWindow* list = dw_list();
    rt::DataWindow* detail = dw_detail();
    const long row = list->getrow();
    if (row < 1)
        return;
    // The key is read before anything is deleted, so that a failed delete can retrieve the same
    // detail again.
    const std::vector<rt::Value> key = keyOf(row);
    // If the operator answers No, this row stays the one to show, and only its highlight and the
    // list's focus are set again.
    long show = row;
    if (rt::MessageBox(QStringLiteral("DELETE"), QStringLiteral("Confirm: Delete this row?"),
                       rt::Question, rt::YesNo) == 1) {
        detail->deleterow(0);
        detail->settransobject(sqlca);
        const bool written = detail->rt::DataStore::update(true, false) == 1;
        if (!written || sqlca.commit() != 0) {
            // A refused COMMIT gives its reason here; a refused row gave it already.
            const QString text = f_delete_failed_text(*detail, QStringLiteral("Delete Failed"),
                                                      written ? sqlca.SQLErrText : QString());
            sqlca.rollback();
            rt::MessageBox(QStringLiteral("DELETE"), text);
            // The row has already left the panel, so reading by the saved key brings it back from
            // the database.
            retrieveDetail(key);
            detail->setcolumn(editColumn_);
            detail->setFocus();
            return;
        }
        detail->resetupdate();
        list->settransobject(sqlca);
        list->retrieve();
        // The row above the deleted one is shown next: after row 5 that is row 4, and after row 1
        // the result 0 is raised to 1. A list left empty returns first, having no key to read.
        show = row - 1;
        if (list->rowcount() < 1)
            return;
        if (show < 1)
            show = 1;
        list->setrow(show);
        // Retrieved here as well, so the detail does not depend on setrow raising a row change.
        retrieveDetail(keyOf(show));
    }
    // The old selection is cleared first, so that a single row ends up highlighted.
    list->selectrow(0, false);
    list->selectrow(show, true);
    list->setFocus();
}

// Only the panel changes here: its rows give way to one new row, and nothing reaches the database
// until the detail is saved.
void ListDetailWindow::cb_add_clicked() {
    rt::DataWindow* detail = dw_detail();
    detail->reset();
    detail->insertrow(0);
    detail->setFocus();
    detail->setcolumn(editColumn_);
}

void ListDetailWindow::cb_close_clicked() {
    rt::close(this);
}

void ListDetailWindow::cb_help_clicked() {
    f_run_help();
    dw_list()->setFocus();
}
