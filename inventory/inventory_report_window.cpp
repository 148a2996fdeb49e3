/*
 * Carries the common course of an inventory report window, leaving the report's own reading,
 * scaling and focus to virtual methods. Most work is passed to kit_, while il_rownum holds the
 * chosen row between displays. Clicks and arrow steps go to chooseRow(), and row changes of the
 * report go through rowChanged(), which a report can override by itself. Button handlers finish by
 * giving the keyboard back through returnFocus().
 */
#include "inventory/inventory_report_window.h"

#include "ancestor/help_program.h"
#include "display/f_resize_window.h"
#include "display/f_set_resize_factor.h"
#include "functions/save_delete_export.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "inventory/inventory_window_helpers.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controldef.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

#include <QLabel>

// The period and row fields are declared before kit_, so they already hold their zeros when passed
// to it. `keys` is kept as a span, not copied: the table must outlive the window.
InventoryReportWindow::InventoryReportWindow(const QString& title,
                                             std::span<const ReportKit::Key> keys,
                                             const ReportKit::Setup& setup)
    : kit_(*this, setup, {ii_month, ii_year, il_rownum}), keys_(keys) {
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    kit_.onRowStep([this](long row) { chooseRow(row); });
}

rt::DataWindow* InventoryReportWindow::dw_datawindow() const {
    return kit_.dw();
}

void InventoryReportWindow::create() {
    rt::Window::create();
    // The handler calls the virtual method, so the derived report's own search runs.
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
}

// The order matters: the settings are made before the first display needs them, and the window is
// scaled before it is centred, since centring depends on the final size.
void InventoryReportWindow::open() {
    kit_.opening(QStringLiteral("w_inventory"), {});
    openingSettings();
    wf_resize();
    f_center_window(*this);
    firstDisplay();
}

int InventoryReportWindow::close() {
    kit_.closing(QStringLiteral("w_inventory"));
    return 0;
}

void InventoryReportWindow::resizeControls(const ResizeNames& names) {
    kit_.resize(names);
}

void InventoryReportWindow::placeControls(std::span<const rt::ControlDef> table,
                                          std::initializer_list<const char*> front) {
    createControls(table);
    // The arrows step the report's rows from wherever the keyboard is.
    kit_.wire(*this, {rt::KeyUpArrow, rt::KeyDownArrow});
    // Lowered after all controls exist, so that a panel covers none of them wherever it stands in
    // the table.
    for (const rt::ControlDef& d : table)
        if (d.kind == rt::ControlKind::Rectangle)
            control(QString::fromLatin1(d.name))->lower();
    // Each raise() puts its control on top, so the last name in `front` ends uppermost.
    for (const char* name : front)
        control(QString::fromLatin1(name))->raise();
}

// With il_rownum 12 and 8 rows left it gives 8, and with an empty report 0; il_rownum itself is
// not changed.
long InventoryReportWindow::keptRow() const {
    const long rows = dw_datawindow()->rowcount();
    return il_rownum > rows ? rows : il_rownum;
}

void InventoryReportWindow::key(int, int) {
    kit_.key(keys_);
}

void InventoryReportWindow::dw_datawindow_clicked(long row) {
    il_rownum = row;
    if (il_rownum < 1)
        return;
    chooseRow(row);
    returnFocus();
}

void InventoryReportWindow::dw_datawindow_rowfocuschanged() {
    if (gb_skipevent)
        return;
    il_rownum = dw_datawindow()->getrow();
    if (il_rownum < 1)
        return;
    rowChanged(il_rownum);
    returnFocus();
}

void InventoryReportWindow::searchItemNames(gstr_searchname& search) {
    kit_.nameSearch(search, QStringLiteral("item_name"));
    returnFocus();
}

// MIN returns one row even when no supplier matches, holding null, which becomes 0. A failed read
// gives 0 as well.
long f_supplier_number(const QString& name) {
    // Two suppliers may share a name: the lowest number of that name is taken.
    rt::Value number;
    if (sqlca.selectInto(QStringLiteral("SELECT MIN(supplier_no) FROM supplier_tb WHERE name = ?"),
                         {name}, {&number}) != 0)
        number = rt::Value();
    // Ends the read's transaction, also after a failure. It would commit pending writes on sqlca
    // too, so call this with none open.
    sqlca.commit();
    return number.isNull() ? 0 : long(number.toLong());
}

void InventoryReportWindow::showSupplier(const QString& supplierName) {
    // No parent: the pop-up disables this report, and a disabled parent would disable it too.
    rt::openWithParm(QStringLiteral("w_suppliers2"), rt::Parm(f_supplier_number(supplierName)));
    gs_current_window = kit_.name();
    returnFocus();
}

void InventoryReportWindow::pb_print_clicked() {
    kit_.print();
    returnFocus();
}

void InventoryReportWindow::pb_export_clicked() {
    // The focus return is passed as a callback, so the kit decides when it runs.
    kit_.exportRows([this] { returnFocus(); });
}

void InventoryReportWindow::pb_help_clicked() {
    kit_.help();
    returnFocus();
}
