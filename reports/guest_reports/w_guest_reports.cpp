#include "reports/guest_reports/w_guest_reports.h"

#include "ancestor/help_program.h"
#include "display/f_resize_controls.h"
#include "display/f_resize_window.h"
#include "display/hub_controls.h"
#include "display/hub_panels.h"
#include "functions/window_helpers.h"
#include "main/globals.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"
#include "security/f_security_check.h"

namespace {

using rt::ControlKind;

const rt::ControlDef kControls[] = {
    {.kind = ControlKind::UserObject,
     .name = "uo_2",
     .x = 2249,
     .y = 1436,
     .width = 832,
     .height = 80,
     .tabOrder = 40,
     .className = "uo_color_select"},
    {.kind = ControlKind::StaticText,
     .name = "st_banner",
     .x = 526,
     .y = 764,
     .width = 1335,
     .height = 1092,
     .font = hub::kFont,
     .backColor = rt::RGB(232, 232, 255),
     .border = rt::Border::Box,
     .enabled = false,
     .align = rt::Align::Center},
    hub::button("cb_help", 2363, 1708, "&Help", 20),
    {.kind = ControlKind::StaticText,
     .name = "st_2",
     .x = 567,
     .y = 564,
     .width = 1271,
     .height = 112,
     .text = "Reports On Reservation Activities",
     .font = hub::kFont,
     .textColor = rt::RGB(0, 0, 0),
     .backColor = rt::RGB(236, 251, 249),
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
    hub::caption("st_guest_list2", 2359, 836, 608, "Guest &List"),
    {.kind = ControlKind::StaticText,
     .name = "st_1",
     .x = 745,
     .y = 220,
     .width = 951,
     .height = 252,
     .text = "Lodvane",
     .font = {"Times New Roman", 36, rt::Bold | rt::Italic},
     .textColor = hub::kWhite,
     .backColor = hub::kDarkBlue,
     .border = rt::Border::Raised,
     .enabled = false,
     .align = rt::Align::Center},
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

constexpr const char* kStems[] = {"guest_list", "room_status", "booking_source"};

std::vector<HubPanel> panels() {
    std::vector<HubPanel> all;
    for (const char* stem : kStems) {
        const QString s = QString::fromLatin1(stem);
        all.push_back({QStringLiteral("pb_") + s, QStringLiteral("st_") + s,
                       QStringLiteral("st_") + s + QLatin1Char('2')});
    }
    return all;
}

// The letter keys, in the order they are tested: the first held down acts.
struct HubKey {
    char key;
    const char* window; // opened behind the access check of `guard`
    const char* guard;
    const char* button; // or: the button pressed
};
constexpr HubKey kKeys[] = {
    {'R', "w_income", "w_financials", ""},
    {'S', "w_income_statements", "w_financials", ""},
    {'T', "w_taxes", "w_financials", ""},
    {'H', "", "", "cb_help"},
    {'X', "", "", "cb_close"},
};

} // namespace

const char* const w_guest_reports::kBanner =
    "RESERVATION REPORTING\n\nThese Reports can be printed, or\nexported to Excel Files, and "
    "are:\n\nGuest Personal / Contact Details\nCurrent Room Status Report\nBooking Source "
    "Origin Report\n\nThis information can be used for\nadvertising and research, and to\ntrack "
    "Housekeeping Status for\nthe Rooms.";

w_guest_reports::w_guest_reports() {
    setWindowTitle(QStringLiteral("Guest Reports"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setResizable(false);
    rt::setUnitGeometry(this, {0, 0, 3657, 2400});
    rt::setBackColor(this, rt::RGB(168, 168, 255));
}

void w_guest_reports::create() {
    rt::Window::create();
    createControls(kControls);
    f_stack_hub_panels(*this, panels(), {"r_1", "r_2"});
    on(QStringLiteral("pb_guest_list"), rt::Event::Clicked, [this] { pb_guest_list_clicked(); });
    on(QStringLiteral("pb_room_status"), rt::Event::Clicked, [this] { pb_room_status_clicked(); });
    on(QStringLiteral("pb_booking_source"), rt::Event::Clicked,
       [this] { pb_booking_source_clicked(); });
    on(QStringLiteral("cb_help"), rt::Event::Clicked, [this] { cb_help_clicked(); });
    on(QStringLiteral("cb_close"), rt::Event::Clicked, [this] { cb_close_clicked(); });
}

void w_guest_reports::open() {
    if (QWidget* reservations = rt::WindowRegistry::instance(QStringLiteral("w_reservations")))
        reservations->setEnabled(false);
    gs_current_window = QStringLiteral("w_guest_reports");
    f_resize_window(this);
    wf_resize_controls();
    f_center_window(*this);
    rt::setText(control(QStringLiteral("st_banner")), QString::fromLatin1(kBanner));
}

void w_guest_reports::activate() {
    // While a report waits over it the hub is not where the operator works, though the
    // desktop may hand it the activation when a dialog of that report closes.
    if (!isEnabled())
        return;
    gs_current_window = QStringLiteral("w_guest_reports");
    f_set_windowcolor(*this);
}

int w_guest_reports::close() {
    if (QWidget* reservations = rt::WindowRegistry::instance(QStringLiteral("w_reservations")))
        reservations->setEnabled(true);
    gs_current_window = QStringLiteral("w_reservations");
    gb_guest_reports_call = false;
    return 0;
}

void w_guest_reports::key(int, int) {
    for (const HubKey& k : kKeys) {
        if (!rt::keydown(rt::keyLetter(k.key)))
            continue;
        if (*k.button) {
            triggerevent(QString::fromLatin1(k.button), rt::Event::Clicked);
        } else if (f_security_check(QString::fromLatin1(k.guard)) == 0) {
            rt::open(QString::fromLatin1(k.window));
        }
        return;
    }
}

void w_guest_reports::pb_guest_list_clicked() {
    rt::open(QStringLiteral("w_guest_list"));
}

void w_guest_reports::pb_room_status_clicked() {
    if (f_security_check(QStringLiteral("w_housekeeping")) != 0)
        return;
    gb_guest_reports_call = true;
    rt::open(QStringLiteral("w_housekeeping"));
}

void w_guest_reports::pb_booking_source_clicked() {
    rt::open(QStringLiteral("w_booking_source"));
}

void w_guest_reports::cb_help_clicked() {
    f_run_help();
}

void w_guest_reports::cb_close_clicked() {
    rt::close(this);
}

void w_guest_reports::wf_resize_controls() {
    f_resize_hub_panels(*this, panels());
    for (const char* name : {"st_1", "st_2", "st_banner"})
        f_resize_static_text(control(QString::fromLatin1(name)));
    for (const char* name : {"r_1", "r_2"})
        f_resize_rectangle(control(QString::fromLatin1(name)));
    for (const char* name : {"cb_help", "cb_close"})
        f_resize_command_button(control(QString::fromLatin1(name)));
}

RT_REGISTER_WINDOW(w_guest_reports);
