/*
 * Describes the set-up hub as tables of controls, entries and letter keys, and hands them to
 * HubWindow through kDefinition. Entries that name a window in kEntries need no code of their own
 * here. Room Rates, User Maintenance and Purge name none, because each has a check to pass first;
 * create gives them their own click handlers. cb_close_clicked looks for rooms without a rate
 * before the hub goes away.
 */
#include "controls/w_setup.h"

#include "display/hub_controls.h"
#include "functions/setup_check.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "security/f_manager_check.h"

namespace {

using rt::ControlKind;

// The text of st_banner is blank here because kBanner supplies it through the definition. The
// letter after an ampersand must agree with kKeys: "Pur&ge Tables" goes with G and "E&xit" with X.
const rt::ControlDef kControls[] = {
    hub::colourBar(567, 1528, 60),
    hub::plate("st_16", 1019, 1340),
    hub::plate("st_discounts", 256, 1340),
    ctl::text("st_banner", 1819, 352, 1609, 1508, "", hub::kFont, rt::DefaultColor,
              rt::RGB(231, 238, 254), rt::Border::ShadowBox),
    hub::caption("st_12", 270, 908, 649, "Rate &Parameters"),
    hub::caption("st_11", 1029, 1052, 667, "&Booking Agents"),
    hub::button("cb_help", 677, 1664, "&Help", 50),
    hub::title("st_2", 512, 572, 951, 100, "Set Up Control Tables", rt::WindowText),
    hub::caption("st_purge", 1097, 1212, 535, "Pur&ge Tables"),
    hub::caption("st_services", 1079, 764, 571, "&Service Types"),
    hub::caption("st_rooms", 315, 1060, 539, "&Rooms"),
    hub::caption("st_company", 288, 764, 608, "&Company"),
    hub::logo("st_1", 512, 304),
    hub::button("cb_close", 987, 1664, "E&xit", 120),
    hub::frame("r_1", 640, 1636, 681, 188),
    hub::frame("r_2", 206, 700, 1550, 800),
    hub::plate("st_3", 256, 748),
    hub::face("pb_company", 238, 732, 10),
    hub::plate("st_4", 256, 1040),
    hub::face("pb_rooms", 238, 1024, 20),
    hub::plate("st_5", 1024, 748),
    hub::face("pb_services", 1006, 732, 30),
    hub::plate("st_6", 1019, 1188),
    hub::face("pb_purge", 1006, 1172, 70),
    hub::plate("st_8", 1019, 892),
    hub::face("pb_credit_cards", 1006, 876, 110),
    hub::caption("st_7", 1029, 908, 667, "Cr&edit Cards"),
    hub::caption("st_room_rates", 274, 1204, 631, "Room R&ates"),
    hub::plate("st_10", 256, 1188),
    hub::face("pb_room_rates", 238, 1172, 90),
    hub::plate("st_9", 1019, 1036),
    hub::face("pb_agents", 1006, 1024, 130),
    hub::plate("st_13", 251, 892),
    hub::face("pb_rate_parameters", 238, 876, 40),
    hub::face("pb_discounts", 238, 1324, 80),
    hub::caption("st_14", 265, 1356, 672, "&Discounts"),
    hub::face("pb_user", 1006, 1324, 100),
    hub::caption("st_15", 1029, 1360, 667, "&User Maintenance"),
};

} // namespace

// Ties each picture button to its plate, its caption and, where there is one, the window it opens.
// The names must match those in kControls, so renaming a control means changing both tables. A row
// without a window needs a handler in create.
const hub::Panel w_setup::kEntries[10] = {
    {"pb_company", "st_3", "st_company", "w_company"},
    {"pb_rate_parameters", "st_13", "st_12", "w_rate_parameters"},
    {"pb_rooms", "st_4", "st_rooms", "w_rooms"},
    {"pb_room_rates", "st_10", "st_room_rates"},
    {"pb_discounts", "st_discounts", "st_14", "w_discounts"},
    {"pb_services", "st_5", "st_services", "w_service"},
    {"pb_credit_cards", "st_8", "st_7", "w_credit_card"},
    {"pb_agents", "st_9", "st_11", "w_agents"},
    {"pb_purge", "st_6", "st_purge"},
    {"pb_user", "st_16", "st_15"},
};

// A letter may appear once, so a new entry needs a free one: Room Rates answers to A because R
// belongs to Rooms. The ten entries with Help and Exit make up the twelve places declared in the
// header.
const w_setup::LetterKey w_setup::kKeys[12] = {
    {'C', "pb_company"},      {'P', "pb_rate_parameters"},
    {'R', "pb_rooms"},        {'A', "pb_room_rates"},
    {'D', "pb_discounts"},    {'S', "pb_services"},
    {'E', "pb_credit_cards"}, {'B', "pb_agents"},
    {'G', "pb_purge"},        {'U', "pb_user"},
    {'H', "cb_help"},         {'X', "cb_close"},
};

// The order it asks for is the order on the screen, so moving an entry can make this text wrong.
// Room Rates stands below Rate Parameters and Rooms, whose tables must be filled before it will
// open.
const char* const w_setup::kBanner =
    "SETTING UP THE CONTROL TABLES\n\nThe Control Tables must be fully set up before the system "
    "can be used. The values and parameters in these Tables control the operation of the "
    "Reservations, Charges and Payments Windows.\n\nPlease set the Tables up in the order in "
    "which they appear on this Window, Left Side Top to Bottom, then the Right.\n\nPurging is "
    "not part of the Setup, and will allow removal of selected entries from full Tables when it "
    "becomes necessary.\n\nReset Colors on the Main Menu will restore the original color "
    "settings on all Windows.";

namespace {

// Refers to the tables above, which have static storage and so outlive any window built from them.
const hub::Definition kDefinition{.window = "w_setup",
                                  .title = "Set Up Control Tables",
                                  .geometry = {0, 0, 3657, 2400},
                                  .controls = kControls,
                                  .beneath = "w_main",
                                  .banner = w_setup::kBanner,
                                  .panels = w_setup::kEntries,
                                  .keys = w_setup::kKeys,
                                  .focusBeneath = true};

} // namespace

w_setup::w_setup() : HubWindow(kDefinition) {}

// The base class must run first, so that the controls exist when the handlers are attached.
void w_setup::create() {
    HubWindow::create();
    on(QStringLiteral("pb_room_rates"), rt::Event::Clicked, [this] { pb_room_rates_clicked(); });
    on(QStringLiteral("pb_user"), rt::Event::Clicked, [this] { pb_user_clicked(); });
    on(QStringLiteral("pb_purge"), rt::Event::Clicked, [this] { pb_purge_clicked(); });
}

// There are three outcomes. No value ends the click without a message, a list with entries shows
// the check text, and an empty list opens the rates window. The test for a value has to come
// first, because an optional without one must not be read. If season_tb alone is empty, the list
// has an entry and the window stays shut.
void w_setup::pb_room_rates_clicked() {
    // The rate table is made of the rooms and the three rate parameters.
    const std::optional<QStringList> empty =
        f_empty_control_tables({{"rooms_tb", "Rooms Table"},
                                {"rate_type_tb", "Rate Name Parameter Table"},
                                {"occupancy_tb", "Occupancy Type Parameter Table"},
                                {"season_tb", "Season Name Parameter Table"}});
    if (!empty)
        return;
    if (!empty->isEmpty()) {
        rt::MessageBox(QStringLiteral("SETUP CHECK"), f_setup_check_text(*empty));
        return;
    }
    // The text tells this route apart from the one in cb_close_clicked, which passes "Setup Exit
    // Call".
    rt::open(QStringLiteral("w_room_rates"), rt::Parm("Setup Normal Call"));
}

void w_setup::pb_user_clicked() {
    // Any result other than 0 ends the click before a window is opened; Purge follows the same
    // rule.
    if (f_manager_check() != 0)
        return;
    // Not the hub's child: the chooser disables the hub, which would disable it too.
    rt::openWithParm(QStringLiteral("w_user_control"));
}

void w_setup::pb_purge_clicked() {
    if (f_manager_check() != 0)
        return;
    rt::open(QStringLiteral("w_table_purge"));
}

// Either answer to the question closes the hub; it decides just whether the rates window follows.
void w_setup::cb_close_clicked() {
    // One room number is enough to ask: the highest of those still without a rate.
    rt::Value ll_room_number;
    sqlca.selectInto(
        QStringLiteral("SELECT max(room_number) FROM room_rate_tb WHERE room_rate IS NULL"), {},
        {&ll_room_number});
    // max over no rows is null, so nothing is asked once all rates are filled in. If rooms 101 and
    // 205 lack a rate, the query gives 205 and the question appears.
    const bool missing = !ll_room_number.isNull() && ll_room_number.toLong() > 0;
    const bool enter = missing && rt::MessageBox(QStringLiteral("ROOM RATES"),
                                                 QStringLiteral("Room(s) in the Room Rates Table "
                                                                "\nstill need Rate entries. "
                                                                "\n\nWould you like to enter them "
                                                                "now?"),
                                                 rt::Question, rt::YesNo, 1) == 1;
    // The answer is already held in a local value, so nothing of the window is used after this
    // call.
    rt::close(this);
    // Opened after the hub has gone, and not as its child: the room rates deal with the
    // frame alone.
    if (enter)
        rt::open(QStringLiteral("w_room_rates"), rt::Parm("Setup Exit Call"));
}

RT_REGISTER_WINDOW(w_setup);
