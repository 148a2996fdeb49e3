/*
 * Drives a stock report held in a DataWindow. Displays go through redisplay, which retrieves the
 * rows again; wf_display then sets the focus, and the find button goes on to search the new rows.
 * The way to a supplier has two steps: chooseRow stores the name from the chosen row, and the
 * double-click handler passes on the stored name. gb_skipevent is a shared switch raised around
 * the retrieval and the resizing, and it has to be lowered again straight after them.
 */
#include "inventory/w_inventory_report.h"

#include "display/f_resize_datawindow.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "inventory/inventory_columns.h"
#include "inventory/report_controls.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

#include <QLabel>

namespace {

using rt::ControlKind;
namespace col = StockReport;
using namespace report_controls;

rt::ControlDef bottomButton(ControlKind kind, const char* name, const char* text, int x, int width,
                            int tab) {
    return button(kind, name, text, x, 1928, width, 124, tab);
}

// The bottom row is spaced by hand. pb_print starts at 2048 and is 279 wide, so it ends at 2327,
// and pb_export starts 9 further on at 2336. Panel r_2 runs from 2016 to 3218 to frame the buttons
// from Print to Exit, so moving one button affects its neighbours and its panel.
const rt::ControlDef kControls[] = {
    numberField("em_item_no", "#####", 942, 1928, 288, 124, 30),
    bottomButton(ControlKind::CommandButton, "cb_display", "Find Item No", 398, 539, 70),
    note("st_title", "Inventory On Hand Report", 443, 160, 1417, 104, kBold12),
    note("st_keys", "", 2309, 56, 827, 164),
    message(),
    note("st_4", "", 526, 1712, 1038, 164),
    colourBar(2240, 1760, 20),
    bottomButton(ControlKind::PictureButton, "pb_search", "Name Search", 1349, 581, 60),
    note("st_3", "Double-Click any Row for Supplier", 1623, 1712, 567, 164),
    report("d_inventory_report", 105, 348, 3410, 1276),
    company(443),
    bottomButton(ControlKind::PictureButton, "pb_close", "E&xit", 2912, 279, 80),
    bottomButton(ControlKind::PictureButton, "pb_help", "&Help", 2624, 279, 50),
    bottomButton(ControlKind::PictureButton, "pb_export", "&Export", 2336, 279, 40),
    bottomButton(ControlKind::PictureButton, "pb_print", "&Print", 2048, 279, 31),
    panel("r_2", 2016, 1908, 1202, 168, rt::RGB(0, 0, 255)),
    panel("r_3", 1317, 1908, 645, 168, rt::RGB(255, 0, 0)),
    panel("r_display", 366, 1908, 896, 168, rt::RGB(128, 0, 128)),
};

// Enter finds the item; Up and Down step the rows.
constexpr ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
};

} // namespace

w_inventory_report::w_inventory_report()
    : InventoryReportWindow(QStringLiteral("Inventory On Hand Report"), kKeys,
                            {.name = "w_inventory_report"}) {}

void w_inventory_report::create() {
    InventoryReportWindow::create();
    placeControls(kControls, {"st_keys", "st_4", "uo_1", "st_3"});
    rt::DataWindow* dw = dw_datawindow();
    dw->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    // By the DataWindow convention a return of 1 suppresses the standard error message, so the
    // operator sees just this one.
    dw->dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        rt::MessageBox(QStringLiteral("DATA ERROR"), QStringLiteral("Unable to Retrieve Data"));
        return 1;
    };
}

void w_inventory_report::openingSettings() {
    rt::setText(control(QStringLiteral("st_4")),
                QStringLiteral("Rows are arranged by\nItems and Batch Numbers"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Up/Dn Arrows"));
}

void w_inventory_report::firstDisplay() {
    wf_display();
    gb_skipevent = true;
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
}

void w_inventory_report::wf_resize() {
    resizeControls({.st = {"st_company", "st_message", "st_3", "st_4", "st_keys", "st_title"},
                    .rt = {"r_2", "r_3", "r_display"},
                    .cb = {"cb_display"},
                    .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
                    .em = {"em_item_no"}});
}

void w_inventory_report::redisplay() {
    setUpdatesEnabled(false);
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(QStringLiteral("d_inventory_report"));
    QWidget* message = control(QStringLiteral("st_message"));
    message->setVisible(false);
    // By the DataWindow convention a newly set data object has no transaction, so the connection
    // is given again after setDataObject and before retrieve.
    dw->settransobject(sqlca);
    // The display chooses no row: the retrieval's own row change is not the operator's.
    gb_skipevent = true;
    const long rows = dw->retrieve();
    gb_skipevent = false;
    // The test is for less than 1, not for 0, so a negative result from a failed retrieval shows
    // the notice as an empty report does.
    if (rows < 1) {
        rt::setText(message, QStringLiteral("No Inventory Items have been received"));
        message->setVisible(true);
        message->raise();
    }
    gb_skipevent = true;
    f_resize_dataobject(dw);
    gb_skipevent = false;
    setUpdatesEnabled(true);
}

void w_inventory_report::wf_display() {
    redisplay();
    control(QStringLiteral("em_item_no"))->setFocus();
}

void w_inventory_report::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    const QString typed = rt::text(control(QStringLiteral("em_item_no")));
    // toLong gives 0 for an empty field or text that is not a whole number, so such input searches
    // for item 0.
    const long wanted = typed.trimmed().toLong();
    // The member itself is the loop counter, so a match stays in il_rownum after the break.
    // Without a match it ends one past the last row, 41 for 40 rows, and is put back to 1 before
    // the highlight.
    for (il_rownum = 1; il_rownum <= rows; ++il_rownum) {
        const rt::Decimal number = dw->getitemnumber(il_rownum, col::item_no);
        if (!number.isNull() && number.toLongLong() == wanted)
            break;
    }
    if (il_rownum > rows) {
        rt::MessageBox(QStringLiteral("FIND"),
                       QStringLiteral("Number ") + typed + QStringLiteral(" is not on file"));
        il_rownum = 1;
    }
    f_highlight(*dw, il_rownum, 0);
}

// The order matters: the retrieval replaces the rows, so the search has to follow it, and the
// field is emptied last because wf_find_row reads it.
void w_inventory_report::cb_display_clicked() {
    redisplay();
    wf_find_row();
    QWidget* field = control(QStringLiteral("em_item_no"));
    rt::setText(field, QString());
    field->setFocus();
}

// The supplier is copied when the row is chosen, so the double-click depends on a choice having
// been made before it.
void w_inventory_report::chooseRow(long row) {
    il_rownum = row;
    is_supplier_name = dw_datawindow()->getitemstring(row, col::inventory_report_vw_supplier);
    f_highlight(*dw_datawindow(), row, 0);
}

void w_inventory_report::dw_datawindow_doubleclicked() {
    showSupplier(is_supplier_name);
}

void w_inventory_report::pb_search_clicked() {
    searchItemNames(istr_searchname);
}

void w_inventory_report::returnFocus() {
    control(QStringLiteral("em_item_no"))->setFocus();
}

RT_REGISTER_WINDOW(w_inventory_report);
