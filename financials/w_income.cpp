/*
 * Lists income by departure for a month or a whole year, with row search, detail, graph, print and
 * export. The window is a thin layer over a shared report kit that works on its month, year and
 * row members. The display button reads the typed period into them, then the matching data object
 * is retrieved and a row is highlighted. Choosing a row stores its reservation number for the
 * detail display. The search and graph windows are opened from here with the list or the period as
 * their parameter.
 */
#include "financials/w_income.h"

#include "financials/financial_controls.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/units.h"
#include "runtime/ui/windowregistry.h"
#include "utilities/gstr_search_date.h"

namespace {

using rt::ControlKind;
using namespace financial_controls;

// Fixes the height of 116 for this window's buttons. A function declared here hides the one of the
// same name brought in by the using directive, so the shared one must be called with its
// namespace; without it the call would not compile.
constexpr rt::ControlDef button(ControlKind kind, const char* name, int x, int y, int w,
                                const char* caption, int tab) {
    return financial_controls::button(kind, name, x, y, w, 116, caption, tab);
}
// Hides the shared frame() in the same way and fixes the height at 168. That leaves room around a
// button: r_2 runs from 1904 to 2072, and the buttons inside it from 1932 to 2048.
constexpr rt::ControlDef frame(const char* name, int x, int y, int w, long line) {
    return financial_controls::frame(name, x, y, w, 168, line);
}

// st_4 and st_keys are empty because open() supplies their lines. The names tie this table to the
// key table, to the wiring in create() and to the lists in wf_resize().
const rt::ControlDef kControls[] = {
    text("st_supplies_notice", 1938, 1700, 891, 88, "Supplies Used not included", kBlack,
         rt::RGB(247, 254, 207)),
    text("st_keys", 2569, 44, 923, 164, "", kBlack, kCyan),
    button(ControlKind::CommandButton, "cb_graph", 2898, 1736, 603, "Display &Graph", 30),
    text("st_message", 855, 976, 1915, 120, "", kWhite, rt::RGB(255, 0, 0), kBold14, false),
    text("st_6", 690, 1712, 590, 164, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    dateField("em_date", 1504, 1944, 334, 100, 70, "##/####"),
    text("st_4", 82, 1712, 553, 164, "", kBlack, kCyan),
    button(ControlKind::CommandButton, "cb_display", 1883, 1932, 366, "&Display", 60),
    text("st_5", 1047, 1916, 443, 152, "Enter Display Month / Year", kWhite, kNavy),
    colourBar(1970, 1800, 20),
    button(ControlKind::PictureButton, "pb_search", 110, 1932, 850, "Departure Day &Search", 80),
    text("st_3", 1339, 1712, 567, 164, "Double-Click any Row for Detail", kBlack, kCyan),
    dataWindow("dw_datawindow", 114, 228, 3383, 1448, 10, "d_income_year"),
    text("st_company", 672, 68, 1417, 104, "", kWhite, kNavy, kBold12),
    button(ControlKind::PictureButton, "pb_close", 3223, 1932, 279, "E&xit", 90),
    button(ControlKind::PictureButton, "pb_help", 2935, 1932, 279, "&Help", 50),
    button(ControlKind::PictureButton, "pb_export", 2647, 1932, 279, "&Export", 40),
    button(ControlKind::PictureButton, "pb_print", 2359, 1932, 279, "&Print", 30),
    frame("r_2", 2331, 1904, 1202, rt::RGB(0, 0, 255)),
    frame("r_3", 78, 1904, 914, rt::RGB(255, 0, 0)),
    frame("r_4", 1851, 1904, 425, rt::RGB(128, 0, 128)),
    frame("r_graph", 2866, 1712, 667, rt::RGB(255, 0, 0)),
};

// The key handler's keys in the order they are tested; the first held down acts.
const ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyLeftArrow, nullptr, -1, true},
    {rt::KeyRightArrow, nullptr, 1, true},
    {rt::keyLetter('S'), "pb_search", 0, false},
    {rt::keyLetter('D'), "cb_display", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false},
    {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('G'), "cb_graph", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
    // The key hint names Esc: it closes the report, as Exit does.
    {rt::KeyEscape, "pb_close", 0, false},
};

} // namespace

// The kit shares these members with the window: readPeriod() sets the month and year that
// showPeriod() then reads.
w_income::w_income() : kit_(*this, {.name = "w_income"}, {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QStringLiteral("Income Report"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
    // Runs when the kit settles on a row. The reservation number is kept because
    // dw_datawindow_doubleclicked() opens the detail from it and does not read the list again.
    kit_.onChoose([this](long row) {
        il_reservation_number =
            long(dw_datawindow()->getitemnumber(row, kReservationNumber).toLongLong());
        f_highlight(*dw_datawindow(), row, 0);
    });
}

rt::DataWindow* w_income::dw_datawindow() const {
    return kit_.dw();
}
QWidget* w_income::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_income::st_message() const {
    return control(QStringLiteral("st_message"));
}

void w_income::create() {
    rt::Window::create();
    // Creates the controls, so it has to precede the scroll bar setting and the handlers below,
    // which look them up.
    kit_.place(kControls, {"r_2", "r_3", "r_4", "r_graph"});
    dw_datawindow()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    on(QStringLiteral("cb_graph"), rt::Event::Clicked, [this] { cb_graph_clicked(); });
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
    // The period field keeps the arrows and Enter, the list Up and Down: the key handler
    // takes them first.
    kit_.wire(*this, {rt::KeyEnter, rt::KeyLeftArrow, rt::KeyRightArrow, rt::KeyUpArrow,
                      rt::KeyDownArrow});
}

void w_income::open() {
    kit_.opening(QStringLiteral("w_financials"),
                 {{"st_4", QStringLiteral("Income is realized\non departure")},
                  {"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")}});
    // The kit calls the resize back during the first display, so wf_resize() must work on controls
    // that create() has already made.
    kit_.showCurrentYear([this] { wf_resize(); });
}

int w_income::close() {
    kit_.closing(QStringLiteral("w_financials"));
    return 0;
}

void w_income::writePeriod() {
    kit_.writePeriod();
}

void w_income::cb_display_clicked() {
    // A period that cannot be read leaves the list and its highlight untouched.
    if (kit_.readPeriod())
        showPeriod(false);
}

// Retrieves and shows the period already held in ii_month and ii_year, so both must be set and
// checked before the call. firstRow chooses the row highlighted afterwards: the first one, or the
// one wf_find_row() picks.
void w_income::showPeriod(bool firstRow) {
    setredraw(false);
    // Month 0 is what 00 in the period field means. 00/2026 retrieves d_income_year with 2026, and
    // 07/2026 retrieves d_income_month with 7 and 2026.
    const bool wholeYear = ii_month == 0;
    const long rows =
        wholeYear ? kit_.retrieve(QStringLiteral("d_income_year"), true, ii_year)
                  : kit_.retrieve(QStringLiteral("d_income_month"), true, ii_month, ii_year);
    // An empty result puts up a notice and carries on, so that the display is still finished and
    // the period field restored.
    if (rows < 1)
        kit_.notice(QStringLiteral("There is no Income for ") + kit_.periodName());
    kit_.finishDisplay();
    if (firstRow)
        f_highlight(*dw_datawindow(), 1, 0);
    else
        wf_find_row();
    kit_.restorePeriod();
}

void w_income::wf_find_row() {
    // The column has no table prefix in the income data objects, unlike in the commissions report.
    // The name must match the column in both the month's and the year's object.
    kit_.findMonthRow(QStringLiteral("departure_date"));
}

void w_income::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void w_income::key(int, int) {
    // The arguments are ignored, since the kit works from the order of kKeys. Letter keys there
    // press the same buttons as the mouse does, so both ways run the same handler.
    kit_.key(kKeys);
}

void w_income::dw_datawindow_clicked() {
    kit_.clicked(dw_datawindow()->getclickedrow(), false);
}

void w_income::dw_datawindow_doubleclicked() {
    // Opens the stay stored when a row was last chosen, so the choice has to come before the
    // double-click is handled.
    kit_.showDetail(il_reservation_number);
}

void w_income::pb_search_clicked() {
    // The search window receives this window and its list, so it can act on the rows shown here.
    // When the call returns, the period field is written again from ii_month and ii_year and gets
    // the focus back.
    rt::openWithParm(QStringLiteral("w_search_date"),
                     rt::Parm::of(gstr_search_date::forCaller(this, dw_datawindow())), this);
    writePeriod();
    em_date()->setFocus();
}

void w_income::cb_graph_clicked() {
    // Pads the month to two digits so that the parameter has a fixed form, with the year starting
    // at the third character. March 2026 gives 032026, November 2026 gives 112026, and a whole
    // year gives 002026.
    const QString month =
        ii_month < 10 ? QLatin1Char('0') + QString::number(ii_month) : QString::number(ii_month);
    gs_current_window = QStringLiteral("w_income_graph");
    // Opens the graph if a window of that name is registered. Otherwise the click opens nothing.
    if (rt::WindowRegistry::factory(QStringLiteral("w_income_graph")))
        rt::openWithParm(QStringLiteral("w_income_graph"),
                         rt::Parm(month + QString::number(ii_year)));
}

void w_income::wf_resize() {
    // Names are grouped by kind of control, and a control added to kControls needs its name here
    // too if the kit is to resize it with the others.
    kit_.resize({.st = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_6", "st_keys",
                        "st_supplies_notice"},
                 .rt = {"r_2", "r_3", "r_4", "r_graph"},
                 .cb = {"cb_display", "cb_graph"},
                 .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
                 .em = {"em_date"}});
}

RT_REGISTER_WINDOW(w_income);
