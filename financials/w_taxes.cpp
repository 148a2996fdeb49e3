/*
 * Shows the tax report for one month or a whole year in a window that leaves most of its work to
 * the ReportKit member kit_. Building goes through layout and create; open then sets the two
 * explanatory texts and has the kit show the current year. From there cb_display_clicked drives
 * each display, from reading the period to filtering the rows. Choosing a row records its
 * reservation number, which a double-click later hands to the kit for the detail.
 */
#include "financials/w_taxes.h"

#include "financials/financial_controls.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;
using namespace financial_controls;

// The names are what create, open, wf_resize, kKeys and the two accessors use to find these
// controls, so a rename has to be made in those places too.
const rt::ControlDef kOwnControls[] = {
    text("st_3", 1586, 1908, 567, 152, "Double-Click any Row for Detail", kBlack,
         rt::RGB(247, 254, 207)),
    colourBar(2482, 1724, 70),
    text("st_4", 133, 1640, 2021, 236, "", kBlack, rt::RGB(217, 217, 255)),
    text("st_5", 123, 1900, 590, 168, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    button(ControlKind::CommandButton, "cb_display", 1120, 1924, 306, 116, "&Display", 30),
    dateField("em_date", 727, 1932, 357, 92, 40, "##/####"),
    frame("r_3", 1097, 1900, 357, 168, kPurple),
    text("st_message", 855, 976, 1915, 120, "", kWhite, rt::RGB(255, 0, 0), kBold14, false),
    text("st_keys", 2638, 40, 923, 164, "", kBlack, rt::RGB(236, 251, 249)),
};

// An entry either names the button it stands for or has a null name and a step of -1 or 1. The
// last flag is true for Left and Right alone, which tells their steps from the equal ones of Up
// and Down.
const ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyLeftArrow, nullptr, -1, true},
    {rt::KeyRightArrow, nullptr, 1, true},
    {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false},
    {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
    // The key hint names Esc: it closes the report, as Exit does.
    {rt::KeyEscape, "pb_close", 0, false},
};

} // namespace

w_taxes::w_taxes()
    : kit_(*this, {.name = "w_taxes", .skipWhileHighlighting = false},
           {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QStringLiteral("Taxes Payable Report"));
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    // The number is read by column position, so d_taxes_month and d_taxes_year must both keep it
    // in column 5. It stays in il_reservation_number after the choice, because the double-click
    // handler takes it from there.
    kit_.onChoose([this](long row) {
        il_reservation_number =
            long(dw_datawindow()->getitemnumber(row, kReservationNumber).toLongLong());
        f_highlight(*dw_datawindow(), row, 0);
    });
}

QWidget* w_taxes::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_taxes::st_message() const {
    return control(QStringLiteral("st_message"));
}

void w_taxes::layout(Layout& rows) {
    const auto place = [&rows](const char* name, int x, int y, int w, int h, int tab) {
        rt::ControlDef& c = rows[name];
        c.x = x;
        c.y = y;
        // A width of 0 keeps the size already in the row, height included.
        if (w > 0) {
            c.width = w;
            c.height = h;
        }
        // Tab order 0 is written like any other; a negative value, as st_company and r_2 pass,
        // leaves the existing order.
        if (tab >= 0)
            c.tabOrder = tab;
    };
    place("st_company", 690, 68, 1417, 104, -1);
    rows["st_company"].textColor = kWhite;
    rows["st_company"].backColor = kNavy;
    rows["st_company"].font = kBold12;
    place("dw_datawindow", 73, 236, 3493, 1380, 10);
    rows["dw_datawindow"].className = "d_taxes_year";
    place("r_2", 2295, 1900, 1202, 168, -1);
    place("pb_print", 2322, 1924, 279, 116, 20);
    place("pb_export", 2610, 1924, 279, 116, 50);
    place("pb_help", 2898, 1924, 279, 116, 60);
    place("pb_close", 3186, 1924, 279, 116, 80);
    // The zoom group is hidden, not removed, so its entries stay in the layout.
    for (const char* zoom : {"pb_less", "pb_more", "em_zoom", "st_1", "st_2", "r_1"})
        rows[zoom].visible = false;
}

void w_taxes::create() {
    // The ancestor's create has to come first: the loops below also look up r_2 and uo_1, which
    // are not in kOwnControls.
    w_report_ancestor::create();
    createControls(kOwnControls);
    // The frames lie under the buttons they surround. r_3 spans x 1097 to 1454 around cb_display
    // at 1120 to 1426, and would cover it if it stood in front.
    for (const char* r : {"r_2", "r_3"})
        control(QString::fromLatin1(r))->lower();
    for (const char* front : {"st_3", "uo_1", "st_4", "st_5", "st_message", "st_keys"})
        control(QString::fromLatin1(front))->raise();
    kit_.wire(*this, {rt::KeyEnter, rt::KeyEscape, rt::KeyLeftArrow, rt::KeyRightArrow,
                      rt::KeyUpArrow, rt::KeyDownArrow});
}

void w_taxes::open() {
    kit_.opening(
        QStringLiteral("w_financials"),
        {{"st_4", QStringLiteral("Rows are arranged by Departure Date and Room Number. \nIncome "
                                 "is considered to be earned on the Departure Date, \nand that "
                                 "is deemed to be the date that Taxes are incurred.")},
         {"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")}});
    kit_.showCurrentYear([this] { wf_resize(); });
}

int w_taxes::close() {
    kit_.closing(QStringLiteral("w_financials"));
    return 0;
}

void w_taxes::writePeriod() {
    kit_.writePeriod();
}

// The period is read before drawing is held, so a period that is turned down returns with the
// drawing untouched.
void w_taxes::cb_display_clicked() {
    if (!kit_.readPeriod())
        return;
    setredraw(false);
    // The year is the one retrieval argument, even for a month. 00/2024 leaves ii_month at 0 and
    // lists d_taxes_year; 07/2024 fetches 2024 through d_taxes_month and is narrowed to July by
    // the filter below.
    const long rows = kit_.retrieve(ii_month > 0 ? QStringLiteral("d_taxes_month")
                                                 : QStringLiteral("d_taxes_year"),
                                    true, ii_year);
    const QString none = QStringLiteral("There are no Taxes for ");
    if (rows < 1)
        kit_.notice(none + QString::number(ii_year));
    if (ii_month > 0) {
        kit_.filterMonth(QStringLiteral("departure_date"));
        // Counted again because the filter can empty a year that has rows. A year without rows
        // reaches this test too, so the month's notice follows the year's.
        if (dw_datawindow()->rowcount() < 1)
            kit_.notice(none + kit_.periodName());
    }
    kit_.finishDisplay();
    wf_find_row();
    kit_.restorePeriod();
}

void w_taxes::wf_find_row() {
    kit_.findMonthRow(QStringLiteral("departure_date"));
}

void w_taxes::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void w_taxes::dw_datawindow_clicked(long) {
    kit_.clicked(dw_datawindow()->getclickedrow(), false);
}

// Uses the number stored when a row was chosen, not the row under the pointer.
void w_taxes::dw_datawindow_doubleclicked() {
    kit_.showDetail(il_reservation_number);
}

void w_taxes::key(int, int) {
    kit_.key(kKeys);
}

void w_taxes::pb_print_clicked() {
    kit_.print();
}

void w_taxes::wf_resize() {
    kit_.resize({.st = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_keys"},
                 .rt = {"r_2", "r_3"},
                 .cb = {"cb_display"},
                 .pb = {"pb_print", "pb_export", "pb_help", "pb_close"},
                 .em = {"em_date"}});
}

RT_REGISTER_WINDOW(w_taxes);
