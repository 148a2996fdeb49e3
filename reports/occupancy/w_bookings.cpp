/*
 * Supplies the bookings variant of the month report: the control layout, the texts and data object
 * names, and a guest-name search button. The reading, filtering and key handling stay in
 * MonthReportWindow, which works from the kBookings record handed to its constructor.
 */
#include "reports/occupancy/w_bookings.h"

#include "reports/occupancy/month_report_controls.h"
#include "runtime/ui/keyboard.h"

namespace {

using namespace month_report_controls;

constexpr rt::ControlDef kControls[] = {
    list({238, 300, 3145, 1328}, "d_bookings_year"),
    text("st_keys", {2455, 56, 923, 164}, "", rt::DefaultColor, rt::RGB(236, 251, 249)),
    message({855, 976, 1915, 120}),
    text("st_6", {1326, 1712, 590, 164}, "Enter 00 Month for Full Year Display", kWhite, kNavy),
    period({1257, 1940, 334, 100}, 60),
    text("st_4", {206, 1712, 1070, 164}, "", rt::DefaultColor, rt::RGB(217, 217, 255)),
    display({1632, 1932, 334, 116}, "&Display", 50),
    text("st_5", {795, 1916, 443, 152}, "Enter Display Month / Year", kWhite, kNavy),
    colorBar(2578, 1760, 10),
    button("pb_search", {233, 1932, 325, 116}, "&Search", 70),
    text("st_3", {1961, 1712, 567, 164}, "Double-Click any Row for Detail", rt::DefaultColor,
         rt::RGB(247, 254, 207)),
    text("st_company", {686, 80, 1417, 104}, "", kWhite, kNavy, kBold12),
    button("pb_close", {3109, 1932, 279, 116}, "E&xit", 80),
    button("pb_help", {2821, 1932, 279, 116}, "&Help", 40),
    button("pb_export", {2533, 1932, 279, 116}, "&Export", 30),
    button("pb_print", {2245, 1932, 279, 116}, "&Print", 20),
    frame("r_2", {2217, 1904, 1202, 168}, rt::RGB(0, 0, 255)),
    frame("r_3", {201, 1904, 393, 168}, rt::RGB(255, 0, 0)),
    frame("r_4", {1605, 1904, 393, 168}, rt::RGB(128, 0, 128)),
};

// The base keeps only a reference to this record, so it has to outlive every w_bookings window;
// namespace scope ensures that. noRowsFor ends in a space because the year or the month's name is
// appended directly, as in "There are no Bookings for 2031".
const MonthReportWindow::Differences kBookings{
    .name = "w_bookings",
    .title = "Bookings Report",
    .arranged = "Bookings are arranged by\nArrival Date and Room Number",
    .monthObject = "d_bookings_month",
    .yearObject = "d_bookings_year",
    .dateColumn = "arrival_date",
    .noRowsFor = "There are no Bookings for ",
    .controls = kControls,
    .keys = ReportKit::buttonKeys(true),
    .texts = {"st_company", "st_message", "st_3", "st_4", "st_5", "st_6", "st_keys"},
    .frames = {"r_2", "r_3", "r_4"},
    .buttons = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
};

} // namespace

w_bookings::w_bookings() : MonthReportWindow(kBookings) {}

// The base's create places the controls listed in kBookings, so it has to run before pb_search can
// be looked up and given its handler.
void w_bookings::create() {
    MonthReportWindow::create();
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { nameSearch(); });
}

RT_REGISTER_WINDOW(w_bookings);
