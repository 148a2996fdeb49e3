/*
 * Runs the common part of the inventory entry windows: a list, usually with a form beside it,
 * driven by the definition in def_. create() builds the controls and connects the events,
 * openEntry() prepares the window, and close() gives the hub back. Browsing goes from a list row
 * through readKey() to detailKey() and the form's retrieve. ib_add tells entry from browsing and
 * has to be set before the fields and buttons are adjusted. Saves and deletes commit or roll back
 * on sqlca and take their error text from dberror_.
 */
#include "inventory/inventory_entry_window.h"

#include "ancestor/help_program.h"
#include "display/f_resize_datawindow.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/list_sort.h"
#include "functions/resize_arrays.h"
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "functions/sql_error.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "inventory/inventory_window_helpers.h"
#include "inventory/next_number.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

#include <QLabel>

InventoryEntryWindow::InventoryEntryWindow(const InventoryEntryDefinition& definition)
    : rt::Window(rt::WindowType::Response), def_(definition) {
    setWindowTitle(QString::fromLatin1(definition.title));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setResizable(false);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

rt::DataWindow* InventoryEntryWindow::dw_list() const {
    return control<rt::DataWindow>(QStringLiteral("dw_list"));
}

// Null in a window that has no form, which create() allows for. The methods that retrieve, scale
// or fill the form need one.
rt::DataWindow* InventoryEntryWindow::dw_detail() const {
    return control<rt::DataWindow>(QStringLiteral("dw_detail"));
}

// The controls have to be created first, since everything after that looks them up by name. The
// definition must include r_1 and r_2, which are used without a check.
void InventoryEntryWindow::create() {
    rt::Window::create();
    createControls(def_.controls);
    for (const char* r : {"r_1", "r_2"})
        control(QString::fromLatin1(r))->lower();
    dw_list()->raise();
    dw_list()->rowfocuschanged = [this](long) {
        dw_list_rowfocuschanged();
    };
    // Keeps the database's message for rollbackWithError(), so that the save or delete that failed
    // can show it after the rollback.
    for (rt::DataWindow* dw : {dw_list(), dw_detail()})
        if (dw)
            dw->dberror = [this](long, const QString& text, const QString&, rt::Buffer, long) {
                dberror_ = text;
                return 1;
            };
    on(QStringLiteral("dw_list"), rt::Event::Clicked, [this] { dw_list_clicked(); });
    on(QStringLiteral("cb_update"), rt::Event::Clicked, [this] { cb_update_clicked(); });
    on(QStringLiteral("cb_delete"), rt::Event::Clicked, [this] { cb_delete_clicked(); });
    on(QStringLiteral("cb_name_search"), rt::Event::Clicked, [this] { cb_name_search_clicked(); });
    on(QStringLiteral("cb_number_search"), rt::Event::Clicked,
       [this] { cb_number_search_clicked(); });
    // Print and export are optional, so their handlers are attached only where the definition has
    // the buttons.
    if (control(QStringLiteral("pb_print")))
        on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    if (control(QStringLiteral("pb_export")))
        on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] {
        f_run_help();
        dw_list()->setFocus();
    });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { rt::close(this); });
}

// Centring comes last because wf_resize() changes the window's size. The hub stays disabled until
// close() enables it again.
void InventoryEntryWindow::openEntry() {
    gs_current_window = QString::fromLatin1(def_.window);
    f_enable_inventory_hub(false);
    f_set_windowcolor(*this);
    f_company_name(control<QLabel>(QStringLiteral("st_company")));
    gd_datawindow = dw_list();
    wf_resize();
    f_center_window(*this);
}

int InventoryEntryWindow::close() {
    f_enable_inventory_hub(true);
    gs_current_window = QStringLiteral("w_inventory");
    return 0;
}

// f_resize_all_objects() takes no arguments and works from the shared arrays, so they are
// initialised and filled with this window's controls before it runs.
void InventoryEntryWindow::wf_resize() {
    f_init_resize_arrays();
    const std::pair<ControlArray*, std::span<const char* const>> arrays[] = {
        {&go_st, def_.texts},
        {&go_rt, def_.frames},
        {&go_dw, def_.lists},
        {&go_cb, def_.buttons},
        {&go_pb, def_.pictures}};
    const ResizeArrayFill fill(*this);
    for (const auto& [array, names] : arrays)
        fill(*array, names);
    f_resize_window(this);
    f_resize_all_objects();
}

// Scales each drop-down's width percentage with the window. A factor of 1.25 becomes 125, so a
// width of 200 percent becomes 200 * 125 / 100 = 250; fractions are cut off.
void InventoryEntryWindow::wf_resize_dddw() {
    const int factor = int((gd_resize_factor * rt::Decimal(100)).toLongLong());
    for (const EntryDropDown& d : def_.dropDowns)
        dw_detail()->modify(QStringLiteral("%1.dddw.PercentWidth=%2")
                                .arg(QString::fromLatin1(d.column))
                                .arg(d.percent * factor / 100));
}

void InventoryEntryWindow::wf_set_controls() {
    for (const char* name : def_.entryButtons)
        control(QString::fromLatin1(name))->setEnabled(!ib_add);
}

void InventoryEntryWindow::wf_protect_fields() {
    const QString value = ib_add ? QStringLiteral(".protect = 0") : QStringLiteral(".protect = 1");
    for (const char* column : def_.entryColumns)
        dw_detail()->modify(QString::fromLatin1(column) + value);
}

// An empty list is searched only if the definition's searchEmptyList permits it.
void InventoryEntryWindow::cb_name_search_clicked() {
    if (!def_.searchEmptyList && dw_list()->rowcount() < 1)
        return;
    istr_searchname.datawindow = dw_list();
    istr_searchname.namefield = QString::fromLatin1(def_.nameField);
    rt::openWithParm(QStringLiteral("w_searchname"), rt::Parm::of(istr_searchname), this);
}

void InventoryEntryWindow::cb_number_search_clicked() {
    if (!def_.searchEmptyList && dw_list()->rowcount() < 1)
        return;
    istr_searchnumber.datawindow = dw_list();
    istr_searchnumber.numberfield = QString::fromLatin1(def_.numberField);
    rt::openWithParm(QStringLiteral("w_searchnumber"), rt::Parm::of(istr_searchnumber), this);
}

void InventoryEntryWindow::pb_print_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    rt::open(QStringLiteral("w_print"), rt::Parm::of(dw_list()), this);
}

void InventoryEntryWindow::pb_export_clicked() {
    if (dw_list()->rowcount() < 1)
        return;
    f_export(*dw_list());
}

// Returns the row count, or -1 after telling the user. An empty list gives 0 and no message.
long InventoryEntryWindow::retrieveListOrSay() {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    if (rows == -1)
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("Unable to retrieve data"));
    return rows;
}

// gb_skipevent stays set over both the retrieve and the sort, so that handlers testing it can
// ignore the row changes in between. An empty sort leaves the retrieved order, and a failed
// retrieve is returned as -1 without a message.
long InventoryEntryWindow::retrieveSorted(const ListSortState& sort) {
    rt::DataWindow* list = dw_list();
    gb_skipevent = true;
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    if (!sort.is_sort.isEmpty()) {
        list->setsort(sort.is_sort);
        list->sort();
    }
    gb_skipevent = false;
    return rows;
}

void InventoryEntryWindow::openListAndForm() {
    ib_add = false;
    wf_protect_fields();
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    // With no rows there is no key to read, and the form is retrieved with whatever detailKey()
    // then gives.
    if (list->retrieve() > 0)
        readKey(1);
    gb_skipevent = true;
    f_resize_dataobject(list);
    gb_skipevent = false;
    scaleDetail();
    retrieveDetail();
}

void InventoryEntryWindow::retrieveDetail() {
    dw_detail()->settransobject(sqlca);
    dw_detail()->retrieve(detailKey());
}

// Resizes the form, then sets the drop-down widths for the same factor. gb_skipevent is false
// afterwards whatever it was before, so a caller that still needs it has to set it again.
void InventoryEntryWindow::scaleDetail() {
    gb_skipevent = true;
    f_resize_dataobject(dw_detail());
    gb_skipevent = false;
    wf_resize_dddw();
}

// The key is read first because retrieveDetail() depends on it. Redrawing is off until the form is
// filled and scaled, so the steps between aren't seen.
void InventoryEntryWindow::showDetail(long row) {
    readKey(row);
    setredraw(false);
    retrieveDetail();
    f_highlight(*dw_list(), row, 0);
    scaleDetail();
    setredraw(true);
}

// Leaves redrawing off, so the caller must finish with showEntry(), which turns it on again;
// starting values can be set in between. The reset empties the form before the new row goes in,
// making that row the only one.
void InventoryEntryWindow::startEntry() {
    setredraw(false);
    ib_add = true;
    wf_protect_fields();
    f_set_entry_notice(control(QStringLiteral("st_add_cancel")),
                       QStringLiteral("Click List Panel\nto cancel Entry"), true);
    wf_set_controls();
    dw_detail()->reset();
    dw_detail()->insertrow(0);
}

void InventoryEntryWindow::showEntry(int column) {
    rt::DataWindow* detail = dw_detail();
    detail->accepttext();
    scaleDetail();
    setredraw(true);
    detail->setFocus();
    detail->setcolumn(column);
}

void InventoryEntryWindow::showBrowseNotice() {
    f_set_entry_notice(control(QStringLiteral("st_add_cancel")),
                       QString::fromLatin1(def_.browseNotice), false);
}

// Gives the row an arrow key leads to, wrapping at both ends: with 5 rows, up from 1 gives 5 and
// down from 5 gives 1. A result of 0 means that no arrow key is down or the list is empty.
long InventoryEntryWindow::steppedRow(long from) const {
    const long rows = dw_list()->rowcount();
    // Nothing to step through in an empty list.
    if (rows < 1)
        return 0;
    if (rt::keydown(rt::KeyUpArrow))
        return from - 1 < 1 ? rows : from - 1;
    if (rt::keydown(rt::KeyDownArrow))
        return from + 1 > rows ? 1 : from + 1;
    return 0;
}

// Returns 1 every time, so a check can show its message, put the cursor back in the column and
// hand on the result in one statement.
int InventoryEntryWindow::refuse(int column, const QString& title, const QString& text) {
    rt::MessageBox(title, text);
    dw_detail()->setcolumn(column);
    dw_detail()->setFocus();
    return 1;
}

QString InventoryEntryWindow::rollbackWithError() {
    // The text is taken before the rollback, which is itself a database call and could replace the
    // one in sqlca. The message caught by the dberror handler comes first.
    const QString text = dberror_.isEmpty() ? sqlca.SQLErrText : dberror_;
    sqlca.rollback();
    return text;
}

// Writes new rows through inventory_update_numbered() and plain changes through update(). The
// update flags are cleared only after the commit, so a failed save can be tried again. When
// f_reread_changed() returns true, the result is false without a further message or a move of the
// focus.
bool InventoryEntryWindow::saveNumbered(rt::DataWindow& dw, long added, int column,
                                        const char* table, const char* key, qint64* number,
                                        const QString& title) {
    dberror_.clear();
    dw.settransobject(sqlca);
    const bool written =
        added > 0 ? inventory_update_numbered(dw, added, column, QString::fromLatin1(table),
                                              QString::fromLatin1(key), number)
                  : dw.rt::DataStore::update(true, false) == 1;
    if (!written) {
        const QString text = rollbackWithError();
        if (f_reread_changed(dw))
            return false;
        rt::MessageBox(title, text, rt::Exclamation);
    } else if (sqlca.commit() != 0)
        sqlErrorRollback(title);
    else {
        dw.resetupdate();
        return true;
    }
    dw.setcolumn(column);
    dw.setFocus();
    return false;
}

// On failure the row is already gone from the control although the database still has it, so the
// caller has to retrieve again, as listDeleteFailed() does for the list. The commit is tried only
// if the update succeeded.
bool InventoryEntryWindow::deleteRow(rt::DataWindow& dw, long row, QString* error) {
    dberror_.clear();
    dw.deleterow(row);
    dw.settransobject(sqlca);
    if (dw.rt::DataStore::update(true, false) != 1 || sqlca.commit() != 0) {
        const bool gone = f_deleted_meanwhile(dw);
        *error = rollbackWithError();
        if (gone)
            *error = f_deleted_meanwhile_text(dw);
        return false;
    }
    dw.resetupdate();
    return true;
}

// Retrieving brings back the row that deleteRow() took out of the list, and it is highlighted
// before the message appears.
void InventoryEntryWindow::listDeleteFailed(long row, int column, const QString& error) {
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    list->retrieve();
    list->setcolumn(column);
    f_highlight(*list, row, 0);
    rt::MessageBox(QStringLiteral("DELETE"), error);
}
