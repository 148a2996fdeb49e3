/*
 * Shows usage rows for one month or one whole year and keeps the period field, the retrieved rows
 * and the highlighted row in step. ii_month and ii_year hold the period, and a month of 0 selects
 * the year report. Opening sets them to the whole current year and runs the same display routine
 * as the button. That routine reads the period, retrieves the matching report, and then either
 * leaves a notice up or moves to a row. The window hands its keys, placement and period handling
 * to kit_ and the base class.
 */
#include "inventory/w_inventory_used_report.h"

#include "functions/row_helpers.h"
#include "inventory/inventory_columns.h"
#include "inventory/report_controls.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "utilities/gstr_search_date.h"

namespace {

using rt::ControlKind;
using namespace report_controls;

// Fixes the top edge, width and height shared by the bottom-row buttons, so a table entry gives
// just its position from the left and its tab order.
rt::ControlDef bottomButton(ControlKind kind, const char* name, const char* text, int x, int tab) {
    return button(kind, name, text, x, 1840, 279, 124, tab);
}

const rt::ControlDef kControls[] = {
    label("st_6", "Enter 00 Month for Full Year Display", 1257, 1616, 590, 164),
    button(ControlKind::PictureButton, "pb_search", "Day &Search", 215, 1848, 485, 116, 30),
    label("st_5", "Enter Display Month / Year", 846, 1832, 443, 152),
    button(ControlKind::CommandButton, "cb_display", "&Display", 1682, 1848, 366, 116, 80),
    numberField("em_date", "##/####", 1303, 1860, 334, 100, 40, rt::RGB(0, 0, 255)),
    note("st_title", "Inventory Used Report", 443, 160, 1417, 104, kBold12),
    note("st_keys", "", 2345, 56, 923, 164),
    message(),
    note("st_1", "", 174, 1616, 1038, 164),
    colourBar(2437, 1664, 20),
    report("d_inventory_used_report_year", 91, 336, 3433, 1196),
    company(443),
    bottomButton(ControlKind::PictureButton, "pb_close", "E&xit", 3154, 90),
    bottomButton(ControlKind::PictureButton, "pb_help", "&Help", 2866, 70),
    bottomButton(ControlKind::PictureButton, "pb_export", "&Export", 2578, 60),
    bottomButton(ControlKind::PictureButton, "pb_print", "&Print", 2290, 50),
    panel("r_2", 2258, 1820, 1202, 168, rt::RGB(0, 0, 255)),
    panel("r_day_search", 183, 1820, 549, 168, rt::RGB(255, 0, 0)),
    panel("r_display", 1650, 1820, 425, 168, rt::RGB(128, 0, 128)),
};

// Enter displays; Left and Right step the month, Up and Down the rows; Esc, which the key
// hint names, exits.
constexpr ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false}, {rt::KeyLeftArrow, nullptr, -1, true},
    {rt::KeyRightArrow, nullptr, 1, true},  {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},  {rt::KeyEscape, "pb_close", 0, false},
};

} // namespace

// The period is written and read as "mm/yyyy", so every period written reads back.
w_inventory_used_report::w_inventory_used_report()
    : InventoryReportWindow(
          QStringLiteral("Inventory Used Report"), kKeys,
          {.name = "w_inventory_used_report", .periodText = ReportKit::PeriodText::Slashed}) {
    // Restoring runs returnFocus, so the period text is rewritten and the field regains the
    // keyboard.
    kit_.onRestore([this] { returnFocus(); });
}

void w_inventory_used_report::create() {
    InventoryReportWindow::create();
    placeControls(kControls, {"st_6", "st_keys", "st_1", "uo_1"});
    // Left and Right step the month even while the period field has the keyboard.
    takeKeys(rt::ControlKind::EditMask, {rt::KeyLeftArrow, rt::KeyRightArrow});
}

// Sets the period before firstDisplay runs, because the display reads it back from the field that
// writePeriod fills.
void w_inventory_used_report::openingSettings() {
    rt::setText(control(QStringLiteral("st_1")),
                QStringLiteral("Rows are arranged by Date,\nItem, Batch, and Use Numbers"));
    rt::setText(control(QStringLiteral("st_keys")),
                QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn"));
    // Month 0 asks for the full year, so a window opened during 2024 starts with period 00/2024
    // and shows that year's report.
    ii_month = 0;
    ii_year = rt::today().year();
    kit_.writePeriod();
}

void w_inventory_used_report::firstDisplay() {
    cb_display_clicked();
}

void w_inventory_used_report::wf_resize() {
    resizeControls(
        {.st = {"st_company", "st_message", "st_1", "st_keys", "st_title", "st_5", "st_6"},
         .rt = {"r_2", "r_display", "r_day_search"},
         .cb = {"cb_display"},
         .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
         .em = {"em_date"}});
}

// An unreadable period returns before redrawing is turned off, so the rows already displayed stay
// as they are.
void w_inventory_used_report::cb_display_clicked() {
    if (!kit_.readPeriod())
        return;
    setredraw(false);
    // Period 03/2024 retrieves the month report with arguments 3 and 2024; 00/2024 retrieves the
    // year report, which takes the year alone.
    const bool oneMonth = ii_month > 0;
    const long rows =
        oneMonth ? kit_.retrieve(QStringLiteral("d_inventory_used_report_month"), false, ii_month,
                                 ii_year)
                 : kit_.retrieve(QStringLiteral("d_inventory_used_report_year"), false, ii_year);
    QWidget* message = control(QStringLiteral("st_message"));
    if (rows < 1) {
        kit_.notice(QStringLiteral("There is no Data for ") + kit_.periodName());
        message->raise();
    }
    kit_.finishDisplay();
    // The notice's visibility decides whether there are rows to search. isVisibleTo(this) ignores
    // whether the window itself is on screen yet, so the test also holds for the first display.
    if (!message->isVisibleTo(this))
        wf_find_row();
    returnFocus();
}

void w_inventory_used_report::wf_find_row() {
    // Column constants count from 1 while the definition's list counts from 0, hence the
    // subtraction. The date column is passed by name.
    kit_.findMonthRow(dw_datawindow()->definition().columns[UsageReport::date_used - 1].name);
}

void w_inventory_used_report::chooseRow(long row) {
    il_rownum = row;
    f_highlight(*dw_datawindow(), row, 0);
}

// The search receives this window and its report, so it works on the rows now displayed.
void w_inventory_used_report::pb_search_clicked() {
    rt::openWithParm(QStringLiteral("w_search_date"),
                     rt::Parm::of(gstr_search_date::forCaller(this, dw_datawindow())), this);
    returnFocus();
}

// Rewrites the field from ii_month and ii_year before focusing it, so text typed but never
// displayed gives way to the period in force.
void w_inventory_used_report::returnFocus() {
    kit_.writePeriod();
    control(QStringLiteral("em_date"))->setFocus();
}

RT_REGISTER_WINDOW(w_inventory_used_report);
