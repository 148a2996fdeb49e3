/*
 * Lists the payments of a year, a month or a single day, depending on which of the three date
 * fields are zero or blank. ReportKit does the work common to reports, such as placing controls,
 * wiring events, retrieving and handling keys, and calls back into the two lambdas set in the
 * constructor. The period lives in ii_year, ii_month and ii_day, with is_year, is_month and is_day
 * as the texts shown; wf_display_date derives the texts from the numbers. cb_display_clicked reads
 * the fields unless ib_skip_date_input says that the numbers are already set.
 */
#include "financials/w_payments_report.h"

#include "financials/financial_controls.h"
#include "functions/date_helpers.h"
#include "functions/heading_sort.h"
#include "functions/report_steps.h"
#include "functions/row_helpers.h"
#include "functions/window_helpers.h"
#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;
using namespace financial_controls;

// The three period fields share one row. Their tab numbers 10, 20 and 30 lead from year to month
// to day, which is also their order from left to right.
constexpr rt::ControlDef field(const char* name, int x, int width, int tabOrder, const char* mask) {
    return dateField(name, x, 1956, width, 92, tabOrder, mask);
}

// Buttons are 279 wide and placed 288 apart (2213, 2501, 2789, 3077), which leaves gaps of 9. The
// last ends at 3356, inside r_2, which ends at 3387; another button needs a wider frame.
constexpr rt::ControlDef picture(const char* name, int x, const char* caption) {
    return button(ControlKind::PictureButton, name, x, 1944, 279, 116, caption, 0);
}

// Hides the imported function of the same name, so the call inside must name its namespace.
constexpr rt::ControlDef frame(const char* name, int x, int width, long lineColor) {
    return financial_controls::frame(name, x, 1916, width, 168, lineColor);
}

const rt::ControlDef kControls[] = {
    text("st_title", 599, 168, 1417, 104, "Payments Report", kBlack, rt::RGB(231, 238, 254),
         kBold12),
    field("em_day", 1568, 142, 30, "00"),
    field("em_month", 1408, 155, 20, "00"),
    field("em_year", 1170, 233, 10, "0000"),
    dataWindow("dw_datawindow", 613, 296, 2363, 1492, 0, "d_payments_report_month"),
    text("st_keys", 2071, 80, 923, 164, "", kBlack, rt::RGB(236, 251, 249)),
    text("st_message", 855, 976, 1915, 120, "", kWhite, kRed, kBold14, false),
    text("st_date", 238, 1916, 923, 168, "", kWhite, kNavy),
    button(ControlKind::CommandButton, "cb_display", 1778, 1944, 334, 116, "&Display", 0),
    colourBar(1385, 1812, 0),
    text("st_company", 599, 56, 1417, 104, "", kWhite, kNavy, kBold12),
    picture("pb_close", 3077, "E&xit"),
    picture("pb_help", 2789, "&Help"),
    picture("pb_export", 2501, "&Export"),
    picture("pb_print", 2213, "&Print"),
    frame("r_2", 2185, 1202, kBlue),
    frame("r_4", 1751, 393, kPurple),
};

// Two digits at least: 4 gives "04", 0 gives "00".
QString twoDigits(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// An empty text, or one that is no number, counts as 0.
int wholeNumber(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

w_payments_report::w_payments_report()
    : kit_(*this, {.name = "w_payments_report", .upFromPastEndTakesLast = true},
           {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QStringLiteral("Payments Report"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    // Puts the period on display back into the fields and gives em_year the focus, so that typing
    // starts at the year.
    kit_.onRestore([this] {
        showPeriod();
        control(QStringLiteral("em_year"))->setFocus();
    });
    // Steps the numbers in place and then displays them. Without the flag the display would take
    // the period from the fields again instead of from the stepped numbers.
    kit_.onPeriodStep([this](int step) {
        setredraw(false);
        f_step_day(ii_day, ii_month, ii_year, step, rt::today());
        wf_display_date();
        ib_skip_date_input = true;
        triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
    });
}

rt::DataWindow* w_payments_report::dw_datawindow() const {
    return kit_.dw();
}

void w_payments_report::create() {
    rt::Window::create();
    kit_.place(kControls, {"r_2", "r_4"});
    dw_datawindow()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The period fields keep Enter and the arrows, the list Up and Down: the key handler
    // takes them first.
    kit_.wire(*this, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow,
                      rt::KeyDownArrow});
}

void w_payments_report::open() {
    kit_.opening(
        QStringLiteral("w_financials"),
        {{"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")},
         {"st_date", QStringLiteral("Enter Year, Month, Day,\nor leave blank as required")}});
    // Year, month and day are all set, so the first display is the day's report, although the list
    // is created with the month's data object.
    const QDate today = rt::today();
    ii_year = today.year();
    ii_month = today.month();
    ii_day = today.day();
    wf_display_date();
    wf_resize();
    f_center_window(*this);
    ib_skip_date_input = true;
    triggerevent(QStringLiteral("cb_display"), rt::Event::Clicked);
}

int w_payments_report::close() {
    kit_.closing(QStringLiteral("w_financials"));
    return 0;
}

// A day has no meaning without a month, so month 0 forces the day to 0: 2026, 0, 15 is shown as
// "2026", "00", "00", while 2026, 4, 0 becomes "2026", "04", "00".
void w_payments_report::wf_display_date() {
    is_year = QString::number(ii_year);
    is_month = twoDigits(ii_month);
    if (ii_month > 0) {
        is_day = twoDigits(ii_day);
    } else {
        ii_day = 0;
        is_day = QStringLiteral("00");
    }
    showPeriod();
}

// The period on display back in the three fields; what was typed and not shown is dropped.
void w_payments_report::showPeriod() {
    rt::setText(control(QStringLiteral("em_year")), is_year);
    rt::setText(control(QStringLiteral("em_month")), is_month);
    rt::setText(control(QStringLiteral("em_day")), is_day);
}

// Ends a refused display. The old notice is hidden, so that it does not stand for the refused
// period, and drawing is turned on again because cb_display_clicked turned it off before its
// checks.
void w_payments_report::dateError(const QString& text, const char* field) {
    control(QStringLiteral("st_message"))->setVisible(false);
    rt::MessageBox(QStringLiteral("DATE ERROR"), text);
    showPeriod();
    control(QString::fromLatin1(field))->setFocus();
    setredraw(true);
}

void w_payments_report::cb_display_clicked() {
    setredraw(false);
    if (!ib_skip_date_input) {
        ii_year = wholeNumber(rt::text(control(QStringLiteral("em_year"))));
        ii_month = wholeNumber(rt::text(control(QStringLiteral("em_month"))));
        ii_day = wholeNumber(rt::text(control(QStringLiteral("em_day"))));
        wf_display_date();
    }
    // The flag serves one display only. It is cleared before the checks, so that a refused date
    // cannot leave it set and make the next click ignore what was typed.
    ib_skip_date_input = false;
    if (ii_year < 2000) {
        dateError(QStringLiteral("Years begin at 2000"), "em_year");
        return;
    }
    // Only the upper limit is tested, because month 0 is valid and means the whole year.
    if (ii_month > 12) {
        dateError(QStringLiteral("Month is incorrect"), "em_month");
        return;
    }
    // Day 0 passes and means the whole month; f_find_monthend gives the largest day accepted for
    // the month.
    if (ii_day > f_find_monthend(ii_year, ii_month)) {
        dateError(QStringLiteral("Day is incorrect"), "em_day");
        return;
    }
    const QString none = QStringLiteral("There are no Payments for ");
    long rows = 0;
    QString noRows;
    // The month is tested before the day: 2026, 0, 0 retrieves the year, 2026, 4, 0 the month and
    // 2026, 4, 15 the day. The notices then end in "2026", "04/2026" and "2026/04/15".
    if (ii_month == 0) {
        rows = kit_.retrieve(QStringLiteral("d_payments_report_year"), true, ii_year);
        noRows = none + is_year;
    } else if (ii_day == 0) {
        rows = kit_.retrieve(QStringLiteral("d_payments_report_month"), false, ii_year, ii_month);
        noRows = none + is_month + QLatin1Char('/') + is_year;
    } else {
        rows = kit_.retrieve(QStringLiteral("d_payments_report_day"), false, ii_year, ii_month,
                             ii_day);
        noRows = none + is_year + QLatin1Char('/') + is_month + QLatin1Char('/') + is_day;
    }
    if (rows < 1)
        kit_.notice(noRows);
    kit_.finishDisplay();
    kit_.restorePeriod();
}

int w_payments_report::wf_list_sort() {
    return f_heading_sort(*dw_datawindow(), sort, this);
}

// The heading sort runs first and its result goes to the kit, which decides whether the click also
// restores the period fields.
void w_payments_report::dw_datawindow_clicked() {
    if (kit_.keepClickedRow(wf_list_sort()))
        kit_.restorePeriod();
}

void w_payments_report::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void w_payments_report::key(int, int) {
    // Left and Right step the day.
    kit_.key(ReportKit::buttonKeys(false));
}

// The names must match those in kControls. Designated initialisers have to follow the order in
// which the struct declares its members, so these lines cannot be rearranged freely.
void w_payments_report::wf_resize() {
    kit_.resize({.st = {"st_company", "st_message", "st_date", "st_keys", "st_title"},
                 .rt = {"r_2", "r_4"},
                 .cb = {"cb_display"},
                 .pb = {"pb_print", "pb_export", "pb_help", "pb_close"},
                 .em = {"em_year", "em_month", "em_day"}});
}

RT_REGISTER_WINDOW(w_payments_report);
