/*
 * Runs a bookings list for one year or one month, leaving the period box, notices, filtering,
 * printing and export to kit_. The constructor lends the kit the month, year and current row, so
 * both sides work on the same three fields. create() builds the controls and routes their events
 * to virtual handlers, then open() retrieves the current year; Display reads the typed period and
 * retrieves again. A row chosen through the kit or the arrow keys passes through selectRow, which
 * stores the reservation number that a double-click opens.
 */
#include "ancestor/w_date_report_ancestor.h"

#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/units.h"
#include "utilities/gstr_searchname.h"

namespace {

using rt::ControlKind;

constexpr rt::FontDef kBold12{"Arial", 12, rt::Bold};
constexpr rt::FontDef kBold10{"Arial", 10, rt::Bold};
constexpr rt::FontDef kBold14{"Arial", 14, rt::Bold};
constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kNavy = rt::RGB(0, 0, 196);

// Positions are absolute, so a button and the rectangle around it have to move together. r_2 runs
// from 2048 to 3609 and its four buttons from 2072 to 3584, about 24 units in from each side; r_3
// surrounds pb_search and r_4 surrounds cb_display in the same way.
constexpr rt::ControlDef kControls[] = {
    {.kind = ControlKind::StaticText,
     .name = "st_message",
     .x = 901,
     .y = 760,
     .width = 1856,
     .height = 200,
     .font = kBold14,
     .textColor = kWhite,
     .backColor = rt::RGB(255, 0, 0),
     .border = rt::Border::Raised,
     .enabled = false,
     .visible = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::StaticText,
     .name = "st_6",
     .x = 1207,
     .y = 1716,
     .width = 1111,
     .height = 76,
     .text = "Enter 00 Month for Full Year Display",
     .font = kBold10,
     .textColor = kWhite,
     .backColor = kNavy,
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 1198,
     .y = 2012,
     .width = 384,
     .height = 96,
     .font = kBold12,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .mask = "##/####"},
    {.kind = ControlKind::StaticText,
     .name = "st_4",
     .x = 37,
     .y = 1716,
     .width = 1134,
     .height = 140,
     .font = kBold10,
     .backColor = rt::RGB(217, 217, 255),
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1623,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "Display",
     .font = kBold12,
     .tabOrder = 30},
    {.kind = ControlKind::StaticText,
     .name = "st_5",
     .x = 471,
     .y = 2020,
     .width = 709,
     .height = 152, // two lines, as the reports that place it have it
     .text = "Enter Display Month / Year",
     .font = kBold10,
     .textColor = kWhite,
     .backColor = kNavy,
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 2062,
     .y = 1848,
     .width = 1540,
     .height = 100,
     .className = "uo_color_select"},
    {.kind = ControlKind::PictureButton,
     .name = "pb_search",
     .x = 60,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Search",
     .font = kBold12,
     .tabOrder = 40},
    {.kind = ControlKind::StaticText,
     .name = "st_3",
     .x = 2354,
     .y = 1716,
     .width = 1006,
     .height = 76,
     .text = "Double-Click any Row for Detail",
     .font = kBold10,
     .backColor = rt::RGB(252, 255, 225),
     .border = rt::Border::Raised,
     .enabled = false},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 37,
     .y = 136,
     .width = 3575,
     .height = 1556,
     .border = rt::Border::Lowered,
     .tabOrder = 10},
    {.kind = ControlKind::StaticText,
     .name = "st_company",
     .x = 1166,
     .y = 24,
     .width = 1326,
     .height = 92,
     .font = kBold12,
     .backColor = rt::RGB(232, 247, 125),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    {.kind = ControlKind::PictureButton,
     .name = "pb_close",
     .x = 3218,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "E&xit",
     .font = kBold12,
     .tabOrder = 80},
    {.kind = ControlKind::PictureButton,
     .name = "pb_help",
     .x = 2836,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Help",
     .font = kBold12,
     .tabOrder = 70},
    {.kind = ControlKind::PictureButton,
     .name = "pb_export",
     .x = 2454,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Export",
     .font = kBold12,
     .tabOrder = 60},
    {.kind = ControlKind::PictureButton,
     .name = "pb_print",
     .x = 2072,
     .y = 2000,
     .width = 366,
     .height = 124,
     .text = "&Print",
     .font = kBold12,
     .tabOrder = 50},
    {.kind = ControlKind::Rectangle,
     .name = "r_2",
     .x = 2048,
     .y = 1976,
     .width = 1561,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(0, 0, 255),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_3",
     .x = 37,
     .y = 1976,
     .width = 412,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(255, 0, 0),
     .lineThickness = 12},
    {.kind = ControlKind::Rectangle,
     .name = "r_4",
     .x = 1600,
     .y = 1976,
     .width = 412,
     .height = 172,
     .backColor = kWhite,
     .lineColor = rt::RGB(128, 0, 128),
     .lineThickness = 12},
};

} // namespace

// kit_ is declared after the fields handed to it, so their initialisers have run by the time it is
// built. Keep that order in the class.
w_date_report_ancestor::w_date_report_ancestor()
    : kit_(*this,
           {.name = "w_bookings",
            .periodText = ReportKit::PeriodText::Slashed,
            .rowChangeRestoresPeriod = false},
           {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QStringLiteral("Bookings Report"));
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    kit_.onChoose([this](long row) { selectRow(row); });
}

// layout() lets a descendant change the rows while they are still plain data. Lookups by name have
// to come after createControls. The lambdas call virtual methods, so a descendant's override
// receives the event.
void w_date_report_ancestor::create() {
    rt::Window::create();
    Layout rows(kControls);
    layout(rows);
    createControls(rows.rows());
    // The no-bookings notice lies over the middle of the report.
    control(QStringLiteral("st_message"))->raise();
    rt::DataWindow* dw = dw_datawindow();
    dw->clicked = [this](long row, const QString&) {
        dw_datawindow_clicked(row);
    };
    dw->rowfocuschanged = [this](long) {
        dw_datawindow_rowfocuschanged();
    };
    dw->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
    kit_.wireDisplay([this] { cb_display_clicked(); });
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
    on(QStringLiteral("pb_print"), rt::Event::Clicked, [this] { pb_print_clicked(); });
    on(QStringLiteral("pb_export"), rt::Event::Clicked, [this] { pb_export_clicked(); });
    on(QStringLiteral("pb_help"), rt::Event::Clicked, [this] { pb_help_clicked(); });
    on(QStringLiteral("pb_close"), rt::Event::Clicked, [this] { pb_close_clicked(); });
    // The list would move its own row on Up and Down: the key handler steps instead.
    takeKeys(rt::ControlKind::DataWindow, {rt::KeyUpArrow, rt::KeyDownArrow});
}

rt::DataWindow* w_date_report_ancestor::dw_datawindow() const {
    return kit_.dw();
}

void w_date_report_ancestor::open() {
    kit_.opening(
        QStringLiteral("w_main"),
        {{"st_4", QStringLiteral("Bookings are arranged by\nArrival Date and Room Number")}});
    // Month 0 stands for the whole year. Both fields must be set before writePeriod, which takes
    // the period from them.
    ii_month = 0;
    ii_year = rt::today().year();
    kit_.writePeriod();
    kit_.notice(QString());
    rt::DataWindow* dw = dw_datawindow();
    dw->settransobject(sqlca);
    // An empty result and a negative one take the same path: the notice goes up and no row is
    // looked for or highlighted.
    if (dw->retrieve(ii_year) < 1) {
        kit_.notice(QStringLiteral("There are no Bookings for ") + QString::number(ii_year));
        control(QStringLiteral("em_date"))->setFocus();
        return;
    }
    wf_find_row();
    wf_resize();
    control(QStringLiteral("em_date"))->setFocus();
}

int w_date_report_ancestor::close() {
    // The frame is looked up by name and may not be open, so the pointer is tested before use.
    if (rt::Window* frame = rt::WindowRegistry::instance(QStringLiteral("w_main")))
        frame->setEnabled(true);
    return 0;
}

void w_date_report_ancestor::cb_display_clicked() {
    // A refused period leaves before redraw is switched off and before any retrieval, so the rows
    // on show stay as they are.
    if (!kit_.readPeriod())
        return;
    setredraw(false);
    const QString none = QStringLiteral("There are no Bookings for ");
    // Both data objects are retrieved by year alone; the month is applied afterwards as a filter.
    // For month 3 of 2024, d_bookings_month fetches 2024 and filterMonth then narrows it to March
    // by departure_date. With month 0 the filter is skipped.
    if (kit_.retrieve(ii_month > 0 ? QStringLiteral("d_bookings_month")
                                   : QStringLiteral("d_bookings_year"),
                      false, ii_year) < 1)
        kit_.notice(none + QString::number(ii_year));
    if (ii_month > 0) {
        kit_.filterMonth(QLatin1String(kFilingDate));
        // Counted again after the filter, because a year with bookings can still have none in the
        // chosen month. This notice names the month, where the earlier one names only the year.
        if (dw_datawindow()->rowcount() < 1)
            kit_.notice(none + kit_.periodName());
    }
    kit_.finishDisplay();
    wf_find_row();
    kit_.restorePeriod();
}

// Highlights the first row dated in the current month of the current year, or row 1 if there is
// none. It has to run after retrieval and filtering, since both change the row numbers.
void w_date_report_ancestor::wf_find_row() {
    rt::DataWindow* dw = dw_datawindow();
    const long rows = dw->rowcount();
    if (rows < 1)
        return;
    const QDate today = rt::today();
    long found = 1;
    for (long row = 1; row <= rows; ++row) {
        // Column 1 is read by position, so a data object must keep a date there. The month filter
        // uses kFilingDate instead, so a stay that crosses a month end may be listed under one
        // month and matched here under another. Rows without a valid date are passed over.
        const QDate arrival = dw->getitemdate(row, 1);
        if (arrival.isValid() && arrival.year() == today.year() &&
            arrival.month() == today.month()) {
            found = row;
            break;
        }
    }
    f_highlight(*dw, found, 0);
}

void w_date_report_ancestor::wf_resize() {
    // Controls are listed by name, so one renamed in kControls must be renamed here too.
    kit_.resize({.st = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_6"},
                 .rt = {"r_2", "r_3", "r_4"},
                 .cb = {"cb_display"},
                 .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
                 .em = {"em_date"}});
}

void w_date_report_ancestor::selectRow(long row) {
    // The reservation number is taken from column 4 by position. The row is not checked here, so
    // callers must pass one that exists.
    il_reservation_number = long(dw_datawindow()->getitemnumber(row, 4).toLongLong());
    f_highlight(*dw_datawindow(), row, 0);
}

void w_date_report_ancestor::dw_datawindow_clicked(long row) {
    kit_.clicked(row, false);
}

void w_date_report_ancestor::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void w_date_report_ancestor::dw_datawindow_doubleclicked() {
    // Uses the number selectRow last stored, not the row of the double-click, which create()
    // drops.
    rt::openWithParm(QStringLiteral("w_reservations_detail2"), rt::Parm(il_reservation_number),
                     this);
    f_highlight(*dw_datawindow(), il_rownum, 0);
}

// The arguments are ignored and the key state is polled instead, so the order of the tests decides
// when several keys are down. Enter and Escape trigger the buttons' own Clicked events and so
// follow the same path as the mouse.
void w_date_report_ancestor::key(int key, int keyflags) {
    (void)key;
    (void)keyflags;
    const long rows = dw_datawindow()->rowcount();
    if (rt::keydown(rt::KeyEnter)) {
        triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    } else if (rt::keydown(rt::KeyEscape)) {
        triggerevent(QStringLiteral("pb_close"), rt::Event::Clicked);
    } else if (rt::keydown(rt::KeyUpArrow)) {
        // With il_rownum 40 left from a longer list and 12 rows now, Up gives 39 and the next step
        // cuts it to 12. From row 1 it drops to 0, which selects nothing, and Down then returns to
        // 1.
        il_rownum = std::max(0L, il_rownum - 1);
        // A row past the end of a shorter report is never read.
        il_rownum = std::min(il_rownum, rows);
        if (il_rownum >= 1)
            selectRow(il_rownum);
    } else if (rt::keydown(rt::KeyDownArrow)) {
        // Without this test an empty list would give row 0 below, and selectRow would read a row
        // that does not exist.
        if (rows < 1)
            return;
        // On the last row Down stays put and selects it again.
        il_rownum = std::min(il_rownum + 1, rows);
        selectRow(il_rownum);
    }
}

void w_date_report_ancestor::pb_search_clicked() {
    gstr_searchname parm;
    kit_.nameSearch(parm, QStringLiteral("guest_name"));
}

void w_date_report_ancestor::pb_print_clicked() {
    kit_.print();
}

void w_date_report_ancestor::pb_export_clicked() {
    kit_.exportRows();
}

void w_date_report_ancestor::pb_help_clicked() {
    kit_.help();
}

void w_date_report_ancestor::pb_close_clicked() {
    kit_.exit();
}

RT_REGISTER_WINDOW(w_date_report_ancestor);
