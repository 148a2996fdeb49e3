/*
 * Lists agents' commissions for a month or a whole year and opens one agent's statement from a
 * row. A shared report kit does most of the work on the window's own month, year and row members,
 * which it is bound to at construction. Reading the period field sets month and year, these choose
 * the data object to retrieve, and the row found afterwards is highlighted. Choosing a row stores
 * its agent and reservation number, which later actions use.
 */
#include "financials/w_commissions.h"

#include "financials/financial_controls.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/units.h"

namespace {

using rt::ControlKind;
using namespace financial_controls;

// Fixes the height of 116 for the picture buttons, so that the rows of the table below give just a
// position, a width, a caption and a tab stop.
constexpr rt::ControlDef picture(const char* name, int x, int y, int w, const char* caption,
                                 int tab) {
    return button(ControlKind::PictureButton, name, x, y, w, 116, caption, tab);
}

// Some texts are empty here because they are set later: open() hands the kit the lines for st_4
// and st_keys. The names are what create() and wf_resize() look the controls up by, so a renamed
// control has to be changed there too.
const rt::ControlDef kControls[] = {
    text("st_keys", 2523, 52, 923, 164, "", kBlack, rt::RGB(236, 251, 249)),
    text("st_6", 110, 1664, 590, 164, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    text("st_4", 544, 1876, 773, 164, "", kBlack, rt::RGB(217, 217, 255)),
    text("st_3", 2939, 1664, 567, 164, "Double-Click any Row for Detail", kBlack,
         rt::RGB(247, 254, 207)),
    text("st_message", 690, 976, 2235, 120, "", kWhite, rt::RGB(255, 0, 0), kBold14, false),
    picture("pb_close", 3214, 1896, 279, "E&xit", 70),
    picture("pb_help", 2926, 1896, 279, "&Help", 30),
    picture("pb_export", 2638, 1896, 279, "&Export", 50),
    picture("pb_print", 2350, 1896, 279, "&Print", 40),
    {.kind = ControlKind::UserObject,
     .name = "uo_1",
     .x = 1769,
     .y = 1708,
     .width = 832,
     .height = 80,
     .tabOrder = 80,
     .className = "uo_color_select"},
    picture("pb_search", 142, 1900, 325, "&Search", 60),
    picture("pb_statement", 1385, 1900, 869, "Commission Statement", 90),
    {.kind = ControlKind::CommandButton,
     .name = "cb_display",
     .x = 1106,
     .y = 1692,
     .width = 306,
     .height = 116,
     .text = "Display",
     .font = kBold12,
     .tabOrder = 100},
    {.kind = ControlKind::EditMask,
     .name = "em_date",
     .x = 713,
     .y = 1700,
     .width = 357,
     .height = 92,
     .font = kBold12,
     .textColor = rt::RGB(0, 0, 255),
     .border = rt::Border::Lowered,
     .tabOrder = 20,
     .align = rt::Align::Center,
     .mask = "##/####"},
    {.kind = ControlKind::DataWindow,
     .name = "dw_datawindow",
     .x = 165,
     .y = 240,
     .width = 3291,
     .height = 1368,
     .border = rt::Border::Lowered,
     .tabOrder = 10,
     .className = "d_commissions_year"},
    text("st_company", 654, 76, 1417, 108, "", kWhite, kNavy, kBold12),
    frame("r_9", 1083, 1664, 357, 172, rt::RGB(128, 0, 128)),
    frame("r_4", 1358, 1872, 928, 172, rt::RGB(0, 0, 255)),
    frame("r_3", 110, 1872, 393, 172, rt::RGB(255, 0, 0)),
    frame("r_2", 2322, 1872, 1202, 168, rt::RGB(0, 0, 255)),
};

// The keys in the order they are tested: the first held down acts.
const ReportKit::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyLeftArrow, nullptr, -1, true},
    {rt::KeyRightArrow, nullptr, 1, true},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
    // The key hint names Esc: it closes the report, as Exit does.
    {rt::KeyEscape, "pb_close", 0, false},
};

} // namespace

// The kit works on these three members directly: after readPeriod() this class reads ii_month and
// ii_year itself. kit_ is declared last in the class, so the members already have their starting
// values when it is built.
w_commissions::w_commissions()
    : kit_(*this, {.name = "w_commissions", .skipWhileHighlighting = false},
           {ii_month, ii_year, il_rownum}) {
    setWindowTitle(QStringLiteral("Booking Agency Commissions"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    rt::setUnitGeometry(this, {5, 4, 3657, 2400});
    rt::setBackColor(this, rt::RGB(164, 164, 255));
    // The row passed in is ignored because takeRow() reads il_rownum, which the kit shares. The
    // member must therefore hold the new row by the time this is called.
    kit_.onChoose([this](long) { takeRow(); });
}

rt::DataWindow* w_commissions::dw_datawindow() const {
    return kit_.dw();
}
QWidget* w_commissions::em_date() const {
    return control(QStringLiteral("em_date"));
}
QWidget* w_commissions::st_message() const {
    return control(QStringLiteral("st_message"));
}

void w_commissions::create() {
    rt::Window::create();
    // The controls have to exist before on() can attach a handler to them by name, so placing
    // comes before the wiring.
    kit_.place(kControls, {"r_2", "r_3", "r_4", "r_9"});
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
    on(QStringLiteral("pb_statement"), rt::Event::Clicked, [this] { pb_statement_clicked(); });
    // The period field and the list pass Enter, Esc and the arrows to the key handler.
    kit_.wire(*this, {rt::KeyEnter, rt::KeyEscape, rt::KeyLeftArrow, rt::KeyRightArrow,
                      rt::KeyUpArrow, rt::KeyDownArrow});
}

void w_commissions::open() {
    kit_.opening(QStringLiteral("w_financials"),
                 {{"st_4", QStringLiteral("Select any Row for \nCommission Statement")},
                  {"st_keys", QStringLiteral("Active Keys:\nEnter, Esc, Right/Left, Up/Dn")}});
    // The resize is passed as a callback, which leaves it to the kit to run it at the right point
    // of the first display.
    kit_.showCurrentYear([this] { wf_resize(); });
}

int w_commissions::close() {
    kit_.closing(QStringLiteral("w_financials"));
    return 0;
}

void w_commissions::writePeriod() {
    kit_.writePeriod();
}

// Displays the typed period. If the period cannot be read the method stops before anything is
// retrieved, so the list on screen stays as it was.
void w_commissions::cb_display_clicked() {
    if (!kit_.readPeriod())
        return;
    // There is no early return below this line, so an empty result still passes through
    // finishDisplay() and restorePeriod().
    setredraw(false);
    // Month 00 stands for the whole year. 03/2026 retrieves d_commissions_month with 3 and 2026,
    // while 00/2026 retrieves d_commissions_year with 2026 alone. The values must come in the
    // order of the data object's arguments.
    const long rows =
        ii_month > 0
            ? kit_.retrieve(QStringLiteral("d_commissions_month"), false, ii_month, ii_year)
            : kit_.retrieve(QStringLiteral("d_commissions_year"), true, ii_year);
    if (rows < 1)
        kit_.notice(QStringLiteral("There are no Commissions for ") + kit_.periodName());
    kit_.finishDisplay();
    wf_find_row();
    kit_.restorePeriod();
}

void w_commissions::wf_find_row() {
    // The column carries its table's name as a prefix in these data objects. The search button
    // uses the same form for the agent's name.
    kit_.findMonthRow(QStringLiteral("reservations_tb_departure_date"));
}

// Stores what the current row stands for and highlights it. The columns are read by position, 1
// for the agent and 4 for the reservation, from whichever data object is showing, so both must
// keep these positions. il_rownum must be a valid row on entry.
void w_commissions::takeRow() {
    rt::DataWindow* dw = dw_datawindow();
    is_agent_name = dw->getitemstring(il_rownum, kAgentName);
    il_reservation_number = long(dw->getitemnumber(il_rownum, kReservationNumber).toLongLong());
    f_highlight(*dw, il_rownum, 0);
}

void w_commissions::dw_datawindow_clicked() {
    kit_.clicked(dw_datawindow()->getclickedrow(), false);
}

void w_commissions::dw_datawindow_rowfocuschanged() {
    kit_.rowFocusChanged();
}

void w_commissions::dw_datawindow_doubleclicked() {
    // Uses the reservation stored by takeRow(), not the row under the mouse, so the detail matches
    // the row last chosen.
    kit_.showDetail(il_reservation_number);
}

void w_commissions::key(int, int) {
    // The key code and flags passed in are not used: the kit goes through kKeys instead, where an
    // entry names a button to press or a step to take.
    kit_.key(kKeys);
}

void w_commissions::wf_resize() {
    // Names are listed by kind of control. The list is missing from them because the kit already
    // holds it, as dw_datawindow() shows.
    kit_.resize(
        {.st = {"st_company", "st_3", "st_4", "st_6", "st_message", "st_keys"},
         .rt = {"r_2", "r_3", "r_4", "r_9"},
         .cb = {"cb_display"},
         .pb = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close", "pb_statement"},
         .em = {"em_date"}});
}

RT_REGISTER_WINDOW(w_commissions);
