/*
 * Puts up a menu of guest reports, described by tables that are handed to the shared hub window:
 * controls, panels, letter keys and banner. Clicks on the three panel buttons are wired here and
 * open their report windows by name, Room Status only after an access check. That path also raises
 * a global flag, which this class lowers only when the hub closes.
 */
#include "reports/guest_reports/w_guest_reports.h"

#include "display/hub_controls.h"
#include "globals/globals.h"
#include "security/f_security_check.h"

namespace {

using rt::ControlKind;

// Panels step down by 148 units: plates at y 816, 964 and 1112, each face 18 left of and 12 above
// its plate. Keep these offsets when moving one, and stay inside r_1, which ends at y 1276.
const rt::ControlDef kControls[] = {
    hub::colourBar(2249, 1436, 40),
    ctl::text("st_banner", 526, 764, 1335, 1092, "", hub::kFont, rt::DefaultColor,
              rt::RGB(232, 232, 255), rt::Border::Box),
    hub::button("cb_help", 2363, 1708, "&Help", 20),
    hub::title("st_2", 567, 564, 1271, 112, "Reports On Reservation Activities", rt::RGB(0, 0, 0)),
    hub::caption("st_guest_list2", 2359, 836, 608, "Guest &List"),
    hub::logo("st_1", 745, 220),
    hub::button("cb_close", 2674, 1708, "E&xit", 50),
    hub::frame("r_2", 2327, 1680, 681, 188),
    hub::frame("r_1", 2277, 776, 782, 500),
    hub::plate("st_guest_list", 2327, 816),
    hub::face("pb_guest_list", 2309, 804, 10),
    hub::caption("st_room_status2", 2336, 980, 654, "&Room Status"),
    hub::plate("st_room_status", 2327, 964),
    hub::face("pb_room_status", 2309, 952, 60),
    hub::caption("st_booking_source2", 2359, 1128, 640, "&Booking Source"),
    hub::plate("st_booking_source", 2327, 1112),
    hub::face("pb_booking_source", 2309, 1100, 30),
};

// Each panel's button has a handler of its own.
constexpr hub::Panel kPanels[] = {
    {"pb_guest_list", "st_guest_list", "st_guest_list2"},
    {"pb_room_status", "st_room_status", "st_room_status2"},
    {"pb_booking_source", "st_booking_source", "st_booking_source2"},
};

// The letter keys, in the order they are tested: the first held down acts.
constexpr hub::Key kKeys[] = {
    {'R', "", "w_income", "w_financials"},
    {'S', "", "w_income_statements", "w_financials"},
    {'T', "", "w_taxes", "w_financials"},
    {'H', "cb_help"},
    {'X', "cb_close"},
};

} // namespace

// A static member of a global class cannot be defined inside the unnamed namespace, so that closes
// before this line and opens again below. The line breaks are part of the text.
const char* const w_guest_reports::kBanner =
    "RESERVATION REPORTING\n\nThese Reports can be printed, or\nexported to Excel Files, and "
    "are:\n\nGuest Personal / Contact Details\nCurrent Room Status Report\nBooking Source "
    "Origin Report\n\nThis information can be used for\nadvertising and research, and to\ntrack "
    "Housekeeping Status for\nthe Rooms.";

namespace {

const hub::Definition kDefinition{.window = "w_guest_reports",
                                  .title = "Guest Reports",
                                  .geometry = {0, 0, 3657, 2400},
                                  .controls = kControls,
                                  .beneath = "w_reservations",
                                  .banner = w_guest_reports::kBanner,
                                  .panels = kPanels,
                                  .keys = kKeys,
                                  .colour = hub::Colour::AtActivateWhileEnabled};

} // namespace

w_guest_reports::w_guest_reports() : HubWindow(kDefinition) {}

void w_guest_reports::create() {
    HubWindow::create();
    on(QStringLiteral("pb_guest_list"), rt::Event::Clicked, [this] { pb_guest_list_clicked(); });
    on(QStringLiteral("pb_room_status"), rt::Event::Clicked, [this] { pb_room_status_clicked(); });
    on(QStringLiteral("pb_booking_source"), rt::Event::Clicked,
       [this] { pb_booking_source_clicked(); });
}

// Clears the flag on each close, even when Room Status was never opened, so it does not stay set
// once the hub is gone.
int w_guest_reports::close() {
    HubWindow::close();
    gb_guest_reports_call = false;
    return 0;
}

void w_guest_reports::pb_guest_list_clicked() {
    rt::open(QStringLiteral("w_guest_list"));
}

void w_guest_reports::pb_room_status_clicked() {
    if (f_security_check(QStringLiteral("w_housekeeping")) != 0)
        return;
    // Set before the open, so the housekeeping window can already see it while it starts; a
    // refused check returns above and leaves the flag as it was.
    gb_guest_reports_call = true;
    rt::open(QStringLiteral("w_housekeeping"));
}

void w_guest_reports::pb_booking_source_clicked() {
    rt::open(QStringLiteral("w_booking_source"));
}

RT_REGISTER_WINDOW(w_guest_reports);
