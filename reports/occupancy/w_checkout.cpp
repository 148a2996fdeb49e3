/*
 * Supplies the checkout variant of the month report, with its own layout, key table and two
 * searches, by day and by guest name. On opening, the base calls prepare, which recalculates the
 * reservation table before the first rows are read, so the list shows the updated figures. Both
 * searches end by writing the period back into its field and putting the focus there.
 */
#include "reports/occupancy/w_checkout.h"

#include "functions/recalculation.h"
#include "reports/occupancy/month_report_controls.h"
#include "runtime/messagebox.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/system.h"
#include "runtime/ui/windowregistry.h"
#include "utilities/gstr_search_date.h"

namespace {

using namespace month_report_controls;

constexpr rt::ControlDef kControls[] = {
    text("st_keys", {2167, 16, 923, 164}, "", rt::DefaultColor, rt::RGB(236, 251, 249)),
    button("pb_day_search", {1970, 1752, 485, 116}, "&Day Search", 80),
    message({855, 976, 1915, 120}),
    text("st_5", {206, 1916, 590, 164}, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    period({800, 1948, 334, 100}, 70),
    text("st_4", {206, 1728, 1070, 164}, "", rt::DefaultColor, rt::RGB(217, 217, 255)),
    display({1170, 1944, 334, 116}, "Di&splay", 60),
    colorBar(2533, 1764, 20),
    button("pb_name_search", {1349, 1752, 530, 116}, "&Name Search", 90),
    text("st_3", {1568, 1916, 567, 164}, "Double-Click any Row for Detail", rt::DefaultColor,
         rt::RGB(247, 254, 207)),
    list({329, 192, 2939, 1504}, "d_checkout_year"),
    text("st_company", {507, 44, 1417, 104}, "", kWhite, kNavy, kBold12),
    button("pb_close", {3058, 1940, 279, 116}, "E&xit", 100),
    button("pb_help", {2770, 1940, 279, 116}, "&Help", 50),
    button("pb_export", {2482, 1940, 279, 116}, "&Export", 40),
    button("pb_print", {2194, 1940, 279, 116}, "&Print", 30),
    frame("r_2", {2167, 1912, 1202, 168}, rt::RGB(0, 0, 255)),
    frame("r_3", {1317, 1728, 594, 168}, rt::RGB(255, 0, 0)),
    frame("r_4", {1143, 1916, 393, 168}, rt::RGB(128, 0, 128)),
    frame("r_5", {1938, 1728, 549, 168}, rt::RGB(255, 0, 0)),
};

// S displays here; D searches by day.
constexpr MonthReportWindow::Key kKeys[] = {
    {rt::KeyEnter, "cb_display", 0, false},
    {rt::KeyLeftArrow, nullptr, -1, true},
    {rt::KeyRightArrow, nullptr, 1, true},
    {rt::KeyEscape, "pb_close", 0, false},
    {rt::keyLetter('S'), "cb_display", 0, false},
    {rt::keyLetter('N'), "pb_name_search", 0, false},
    {rt::keyLetter('D'), "pb_day_search", 0, false},
    {rt::keyLetter('P'), "pb_print", 0, false},
    {rt::keyLetter('E'), "pb_export", 0, false},
    {rt::keyLetter('H'), "pb_help", 0, false},
    {rt::keyLetter('X'), "pb_close", 0, false},
    {rt::KeyUpArrow, nullptr, -1, false},
    {rt::KeyDownArrow, nullptr, 1, false},
};

// Like the bookings record, this is held by reference and must live as long as the window. The
// texts omit st_6 because this layout has no such control, and the frames add r_5, which surrounds
// the day search button.
const MonthReportWindow::Differences kCheckout{
    .name = "w_checkout",
    .title = "Checkout Report",
    .arranged = "Checkouts are arranged by\nDeparture Date and Room Number",
    .monthObject = "d_checkout_month",
    .yearObject = "d_checkout_year",
    .dateColumn = "departure_date",
    .noRowsFor = "There are no Checkouts for ",
    .controls = kControls,
    .keys = kKeys,
    .texts = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_keys"},
    .frames = {"r_2", "r_3", "r_4", "r_5"},
    .buttons = {"pb_name_search", "pb_day_search", "pb_print", "pb_export", "pb_help", "pb_close"},
};

} // namespace

w_checkout::w_checkout() : MonthReportWindow(kCheckout) {}

// The two search buttons are specific to this window, so they are hooked up here, after the base
// has created them.
void w_checkout::create() {
    MonthReportWindow::create();
    on(QStringLiteral("pb_day_search"), rt::Event::Clicked, [this] { pb_day_search_clicked(); });
    on(QStringLiteral("pb_name_search"), rt::Event::Clicked, [this] { pb_name_search_clicked(); });
}

// Called from the base's open before the current year is shown. Returning false stops open at that
// point: the window stays up, but no period is set and no rows are read.
bool w_checkout::prepare() {
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    const int failed = f_recalculate_table();
    // The former pointer is put back before the result is tested, so the hourglass does not linger
    // over the error box.
    rt::setPointer(before);
    if (failed == 1) {
        rt::MessageBox(QStringLiteral("UPDATE ERROR"),
                       QStringLiteral("Reservation Table Update Error"));
        return false;
    }
    return true;
}

void w_checkout::pb_day_search_clicked() {
    // The search is told its caller, so it searches the departure dates whatever window
    // gs_current_window names by now.
    rt::openWithParm(QStringLiteral("w_search_date"),
                     rt::Parm::of(gstr_search_date::forCaller(this, dw_datawindow())), this);
    // The period is rewritten from ii_month and ii_year, so em_date again shows what the list was
    // read for, whatever had been typed there since.
    writePeriod();
    focusPeriod();
}

// nameSearch looks in guest_name through the base; the two steps after it leave the window ready
// for another period, as after a day search.
void w_checkout::pb_name_search_clicked() {
    nameSearch();
    writePeriod();
    focusPeriod();
}

RT_REGISTER_WINDOW(w_checkout);
