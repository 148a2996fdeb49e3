/*
 * Lists stock items for re-ordering in two views, a summary by item and a detail by item and
 * batch, and finds an item by number in either. ib_summary names the current view, and showView
 * makes the report, its frame and the captions agree with it. Display and Switch both retrieve
 * afresh and end in wf_find_row, which looks for the typed number or, after a switch, for the item
 * chosen in the previous view. Recorded rows supply that item number and, in the detail view, the
 * supplier that a double-click shows. ib_open and ib_switch are one-time signals to wf_find_row.
 */
#include "inventory/w_reorder_report.h"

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

namespace {

using rt::ControlKind;
using namespace report_controls;

// Fixes the top edge and height of the bottom row; the width stays a parameter because these
// buttons range from 279 to 558.
rt::ControlDef bottomButton(ControlKind kind, const char* name, const char* text, int x, int width,
                            int tab) {
    return button(kind, name, text, x, 1932, width, 116, tab);
}

// Captions left blank here depend on the view or are filled at opening: openingSettings writes
// them first, and showView rewrites those that differ between summary and detail.
const rt::ControlDef kControls[] = {
    button(ControlKind::PictureButton, "pb_list_control", "", 731, 1728, 558, 116, 40),
    bottomButton(ControlKind::CommandButton, "cb_display", "Find Item No", 224, 539, 100),
    numberField("em_item_no", "#####", 768, 1932, 288, 116, 30),
    button(ControlKind::CommandButton, "cb_switch", "", 224, 1728, 416, 116, 110),
    note("st_title", "", 206, 160, 1417, 104, kBold12),
    note("st_keys", "", 1819, 72, 827, 164),
    message(),
    note("st_arrange", "", 2569, 1704, 837, 164),
    colourBar(1531, 1748, 20),
    bottomButton(ControlKind::PictureButton, "pb_search", "Name Search", 1371, 558, 80),
    note("st_double_click", "", 2839, 72, 567, 164),
    report("d_reorder_report", 197, 324, 3218, 1320),
    company(206),
    bottomButton(ControlKind::PictureButton, "pb_close", "Exit", 3095, 279, 90),
    bottomButton(ControlKind::PictureButton, "pb_help", "Help", 2807, 279, 70),
    bottomButton(ControlKind::PictureButton, "pb_export", "Export", 2519, 279, 60),
    bottomButton(ControlKind::PictureButton, "pb_print", "Print", 2231, 279, 50),
    panel("r_2", 2203, 1904, 1202, 168, rt::RGB(0, 0, 255)),
    panel("r_3", 1335, 1904, 631, 168, rt::RGB(255, 0, 0)),
    panel("r_switch", 192, 1704, 475, 164, rt::RGB(128, 0, 128)),
    panel("r_display", 192, 1904, 896, 168, rt::RGB(128, 0, 128)),
    panel("r_list_control", 695, 1704, 631, 164, rt::RGB(0, 0, 255)),
};

// The summary is the narrower report, so its frame starts further right: its centre is 635 + 2341
// / 2, about 1805, close to the detail frame's 1808. Both frames end above the panels that start
// at 1704.
constexpr rt::UnitRect kSummaryFrame{635, 336, 2341, 1300};
constexpr rt::UnitRect kDetailFrame{197, 324, 3223, 1320};

const QString kSummary = QStringLiteral("d_reorder_summary");
const QString kDetail = QStringLiteral("d_reorder_report");

// Enter finds the item; Up and Down step the rows.
constexpr ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
};

} // namespace

w_reorder_report::w_reorder_report()
    : InventoryReportWindow(QStringLiteral("Inventory Report"), kKeys,
                            {.name = "w_reorder_report"}) {}

// The base class creates its part first, then the table's controls are placed, and the handlers
// come last because they attach to those controls by name.
void w_reorder_report::create() {
    InventoryReportWindow::create();
    placeControls(kControls, {"st_keys", "st_arrange", "uo_1", "st_double_click"});
    on(QStringLiteral("cb_switch"), rt::Event::Clicked, [this] { cb_switch_clicked(); });
    on(QStringLiteral("pb_list_control"), rt::Event::Clicked,
       [this] { pb_list_control_clicked(); });
    // The clicked row is ignored: the handler uses the supplier that recordRow last stored.
    dw_datawindow()->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
}

// Puts the window in the summary view by hand, with a general title that showView replaces at the
// first switch. The matching flags are set in firstDisplay.
void w_reorder_report::openingSettings() {
    rt::DataWindow* dw = dw_datawindow();
    dw->setDataObject(kSummary);
    rt::setUnitGeometry(dw, kSummaryFrame);
    rt::setText(control(QStringLiteral("cb_switch")), QStringLiteral("Detail"));
    rt::setText(control(QStringLiteral("st_title")), QStringLiteral("Inventory Re-Order Reports"));
    rt::setText(control(QStringLiteral("st_arrange")),
                QStringLiteral("Rows are arranged\nby Item Number"));
    rt::setText(control(QStringLiteral("st_double_click")),
                QStringLiteral("See Detail Display\nfor Suppliers"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Up/Dn Arrows"));
    control(QStringLiteral("r_list_control"))->setVisible(true);
    control(QStringLiteral("pb_list_control"))->setVisible(true);
    rt::setText(control(QStringLiteral("pb_list_control")), QStringLiteral("Summary List"));
}

// The flags must be set before the display runs, since wf_find_row tests ib_open. ib_filter true
// means the full list is showing and the next press of the list button narrows it.
void w_reorder_report::firstDisplay() {
    il_rownum = 1;
    ib_filter = true;
    ib_summary = true;
    ib_open = true;
    cb_display_clicked();
}

void w_reorder_report::wf_resize() {
    resizeControls(
        {.st = {"st_company", "st_message", "st_double_click", "st_arrange", "st_keys", "st_title"},
         .rt = {"r_2", "r_3", "r_display", "r_switch", "r_list_control"},
         .cb = {"cb_display", "cb_switch"},
         .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close", "pb_list_control"},
         .em = {"em_item_no"}});
}

void w_reorder_report::retrieveView() {
    QWidget* message = control(QStringLiteral("st_message"));
    message->setVisible(false);
    rt::DataWindow* dw = dw_datawindow();
    // Bound at every retrieval, so a report just put in place by showView has its transaction
    // before retrieve runs.
    dw->settransobject(sqlca);
    // The retrieval's own row change is not the operator's choice.
    gb_skipevent = true;
    const long rows = dw->retrieve();
    gb_skipevent = false;
    // Zero rows and a negative failure code both bring up the message, which was hidden above so
    // that an earlier one does not linger over new rows.
    if (rows < 1) {
        rt::setText(message, QStringLiteral("There are no Re-Order Items"));
        message->setVisible(true);
        message->raise();
    }
}

// Retrieves again before searching, so the number is looked up in current data. The field is
// cleared last because wf_find_row reads it.
void w_reorder_report::cb_display_clicked() {
    setredraw(false);
    retrieveView();
    gb_skipevent = true;
    f_resize_dataobject(dw_datawindow());
    gb_skipevent = false;
    // Painting resumes before the search, which may open a message box.
    setredraw(true);
    wf_find_row();
    rt::setText(control(QStringLiteral("em_item_no")), QString());
}

// Expects ib_summary to hold the new view already. It swaps the report without retrieving, so the
// caller must follow with retrieveView.
void w_reorder_report::showView() {
    rt::DataWindow* dw = dw_datawindow();
    const bool summary = ib_summary;
    dw->setDataObject(summary ? kSummary : kDetail);
    rt::setUnitGeometry(dw, summary ? kSummaryFrame : kDetailFrame);
    rt::setText(control(QStringLiteral("cb_switch")),
                summary ? QStringLiteral("Detail") : QStringLiteral("Summary"));
    rt::setText(control(QStringLiteral("st_title")),
                summary ? QStringLiteral("Inventory Re-Order Summary")
                        : QStringLiteral("Inventory Re-Order Detail"));
    rt::setText(control(QStringLiteral("st_arrange")),
                summary ? QStringLiteral("Rows are arranged\nby Item Number")
                        : QStringLiteral("Rows are arranged by\nItem and Batch Numbers"));
    rt::setText(control(QStringLiteral("st_double_click")),
                summary ? QStringLiteral("See Detail Display\nfor Suppliers")
                        : QStringLiteral("Double-Click any\nRow for Supplier"));
    // The list button filters the summary alone, so it and its panel are hidden in the detail
    // view.
    control(QStringLiteral("r_list_control"))->setVisible(summary);
    control(QStringLiteral("pb_list_control"))->setVisible(summary);
    if (summary) {
        rt::setText(control(QStringLiteral("pb_list_control")), QStringLiteral("Summary List"));
        // Caption and flag are reset together, so the button again offers the narrowed list
        // whichever state it was left in.
        ib_filter = true;
    }
}

void w_reorder_report::cb_switch_clicked() {
    setredraw(false);
    ib_summary = !ib_summary;
    showView();
    // Saved before the retrieval and search, which may record another row, so the search still
    // aims at the item chosen in the old view.
    il_last_item_no = il_item_no;
    retrieveView();
    rt::DataWindow* dw = dw_datawindow();
    // Row changes caused by resizing are held back too, for the same reason as those from a
    // retrieval.
    gb_skipevent = true;
    f_resize_datawindow(dw);
    f_resize_dataobject(dw);
    gb_skipevent = false;
    // Raised just around the search, so that later searches go back to the typed number.
    ib_switch = true;
    wf_find_row();
    ib_switch = false;
    setredraw(true);
}

// Switches the summary between all items and those with a re-order quantity above 0. The caption
// names the list the next press will give: after narrowing it reads "Full Item List".
void w_reorder_report::pb_list_control_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->dataobject() == kSummary) {
        // Widening shows every item again: the narrowing filter is cleared, not replaced.
        QString filter;
        if (ib_filter) {
            filter = QStringLiteral("reorder_quantity > 0");
            ib_filter = false;
            rt::setText(control(QStringLiteral("pb_list_control")),
                        QStringLiteral("Full Item List"));
        } else {
            ib_filter = true;
            rt::setText(control(QStringLiteral("pb_list_control")), QStringLiteral("Summary List"));
        }
        // setfilter just stores the expression; the rows change when filter() applies it.
        dw->setfilter(filter);
        dw->filter();
    }
    // The position kept may lie past a narrower list: the last row shown stands for it.
    if (dw->rowcount() > 0)
        f_highlight(*dw, keptRow(), 0);
    returnFocus();
}

// Keeps what later steps need from the row: the item number for a switch and the supplier for a
// double-click. Item number is read by the same column position in both views, so both reports
// must keep it there. A null number is stored as 0.
void w_reorder_report::recordRow(long row) {
    rt::DataWindow* dw = dw_datawindow();
    const rt::Decimal item = dw->getitemnumber(row, ReorderDetail::item_no);
    il_item_no = item.isNull() ? 0 : long(item.toLongLong());
    // In the summary the supplier keeps its earlier value, which does no harm because the
    // double-click handler does nothing in that view.
    if (!ib_summary)
        is_supplier_name = dw->getitemstring(row, ReorderDetail::supplier);
}

// Picks the row to highlight after a display or switch. It scans from the top and stops at the
// first match, so an item with three batches in the detail view lands on the first of them.
void w_reorder_report::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    // The first display takes row 1 without consulting the number field, which would otherwise
    // raise the blank-field message as the window opens.
    if (ib_open) {
        ib_open = false;
        f_highlight(*dw, 1, 0);
        returnFocus();
        return;
    }
    const QString typed = rt::text(control(QStringLiteral("em_item_no")));
    bool number = true;
    // Typed " 12 " is trimmed and gives 12, while "12a" or a blank clears `number`. During a
    // switch the flag stays true, because the saved number needs no conversion.
    const long wanted = ib_switch ? il_last_item_no : typed.trimmed().toLong(&number);
    long row = 1;
    for (; row <= rows; ++row) {
        const rt::Decimal item = dw->getitemnumber(row, ReorderDetail::item_no);
        // `number` is tested first because a failed conversion yields 0, which could otherwise
        // match an item numbered 0.
        if (number && !item.isNull() && item.toLongLong() == wanted)
            break;
    }
    // The loop leaves row at rows + 1 when nothing matched: with 20 rows that is 21. A blank field
    // is reported unless a switch is under way, when none was expected, and the search then falls
    // back to row 1.
    if (row > rows) {
        if (typed.isEmpty()) {
            if (!ib_switch)
                rt::MessageBox(QStringLiteral("FIND"), QStringLiteral("Number field is blank"));
        } else {
            rt::MessageBox(QStringLiteral("FIND"),
                           QStringLiteral("Number ") + typed + QStringLiteral(" is not on file"));
        }
        row = 1;
    }
    // Position and item are recorded before highlighting, so a later switch starts from the row
    // found here.
    il_rownum = row;
    recordRow(row);
    f_highlight(*dw, il_rownum, 0);
    returnFocus();
}

// A chosen row is both recorded and highlighted, and il_rownum follows it, unlike a plain row
// change.
void w_reorder_report::chooseRow(long row) {
    il_rownum = row;
    recordRow(row);
    f_highlight(*dw_datawindow(), row, 0);
}

void w_reorder_report::rowChanged(long row) {
    // The row is recorded, not highlighted: the highlight stays where it was put.
    recordRow(row);
}

// Works in the detail view alone, where recordRow keeps the supplier of the current row.
void w_reorder_report::dw_datawindow_doubleclicked() {
    if (!ib_summary)
        showSupplier(is_supplier_name);
}

void w_reorder_report::pb_search_clicked() {
    searchItemNames(istr_searchname);
}

void w_reorder_report::returnFocus() {
    control(QStringLiteral("em_item_no"))->setFocus();
}

RT_REGISTER_WINDOW(w_reorder_report);
