/*
 * Tests the set-up hub, the window whose buttons and letter keys lead to the control table
 * windows. The tests press an entry, look at which window opened and whether the hub is disabled
 * meanwhile, and check that closing the window gives the hub back. Room rates has a check of its
 * own before it opens, leaving by cb_close may ask about rooms without rates, and purge and user
 * access depend on the user's code. Real windows are swapped through the window registry where a
 * test needs just the fact that they opened.
 */
#include "runtime/ui/system.h"
#include "security/f_password.h"
#include "tests/controls/setuptest.h"

#include <QLabel>

namespace {

// saved_ holds the factories a test has replaced. A test that changes the registry by itself must
// add to it too, or the change carries over into later tests.
class HubTest : public SetupTest {
protected:
    // Stands the named windows in with plain windows for the length of the test.
    void standIn(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const QString name = QString::fromLatin1(n);
            // The old factory has to be read before add() replaces it.
            saved_.emplace_back(name, rt::WindowRegistry::factory(name));
            rt::WindowRegistry::add(name, [] { return new rt::Window(); });
        }
    }
    // A name that had no factory before is passed over. The registry is put back before the base
    // class clears up.
    void TearDown() override {
        for (const auto& [name, factory] : saved_)
            if (factory)
                rt::WindowRegistry::add(name, factory);
        SetupTest::TearDown();
    }
    std::vector<std::pair<QString, rt::WindowFactory>> saved_;
};

TEST_F(HubTest, OpensOverADisabledFrameWithItsBanner) {
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_setup");
    EXPECT_EQ(hub->windowTitle(), "Set Up Control Tables");
    // Counts the controls by name, so adding or removing one on the hub means changing this
    // number.
    EXPECT_EQ(hub->controlNames().size(), 38);
    const QString banner = rt::text(hub->control("st_banner"));
    EXPECT_TRUE(banner.startsWith("SETTING UP THE CONTROL TABLES\n\nThe Control Tables"));
    EXPECT_TRUE(banner.endsWith("original color settings on all Windows."));
    // The caption's letter is underlined, without its ampersand.
    EXPECT_EQ(hub->control<QLabel>("st_12")->text(), "Rate <u>P</u>arameters");
}

// The four flags say which tables get a row; text is the list of empty tables the message should
// show.
struct CheckCase {
    const char* name;
    bool rooms, rateTypes, occupancies, seasons;
    const char* text; // nullptr: the room rates open
};

class HubSetupCheck : public HubTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(HubSetupCheck, RoomRatesOpenOnlyOverFullRateTables) {
    const CheckCase& c = GetParam();
    standIn({"w_room_rates"});
    if (c.rooms)
        rooms({1});
    parameters(c.rateTypes ? QStringList{"Rack"} : QStringList{},
               c.occupancies ? QStringList{"Single"} : QStringList{},
               c.seasons ? QStringList{"High"} : QStringList{});
    if (c.text)
        messages.expect("SETUP CHECK");
    // Emptied first, so that a value found afterwards was set by this press.
    rt::message.StringParm.clear();
    press(hub, "pb_room_rates");
    if (c.text) {
        // Stops here if there is no message, since the next line reads the first one.
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log()[0], QString::fromLatin1("SETUP CHECK: ") + c.text);
        EXPECT_FALSE(rt::isOpen("w_room_rates"));
    } else {
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_TRUE(rt::isOpen("w_room_rates"));
        EXPECT_EQ(rt::message.StringParm, "Setup Normal Call");
    }
}

// The case names tell which tables are empty, not which are filled. The message lists just those,
// in the fixed order rooms, rate names, occupancies, seasons.
INSTANTIATE_TEST_SUITE_P(
    Tables, HubSetupCheck,
    ::testing::Values(
        CheckCase{"AllEmpty", false, false, false, false,
                  "These Control Tables have No Data:\n\n\tRooms Table\n\tRate Name Parameter "
                  "Table\n\tOccupancy Type Parameter Table\n\tSeason Name Parameter Table"},
        CheckCase{"OnlySeasons", true, true, true, false,
                  "These Control Tables have No Data:\n\n\tSeason Name Parameter Table"},
        CheckCase{"RoomsAndSeasons", false, true, true, false,
                  "These Control Tables have No Data:\n\n\tRooms Table\n\tSeason Name Parameter "
                  "Table"},
        CheckCase{"AllFull", true, true, true, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The rate rows to store, whether the question should come, the button to answer with and whether
// the rates window should then be open. If asked is false, answer is not used.
struct ExitCase {
    const char* name;
    std::vector<std::pair<qint64, const char*>> rates; // room, rate ("" null)
    bool asked;
    int answer;
    bool ratesOpen;
};

class HubExit : public HubTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(HubExit, AsksOnceAboutRoomsWithoutRates) {
    const ExitCase& c = GetParam();
    standIn({"w_room_rates"});
    int i = 0;
    for (const auto& [room, rate] : c.rates) {
        // Every row gets its own rate name, R1, R2 and so on, so one room can have several rows
        // with the same occupancy and season.
        const QString name = QStringLiteral("R%1").arg(++i);
        ASSERT_EQ(listRateNames(name, "Single", "High"), 0);
        // An empty text is stored as null, a room not yet rated, while "0.00" is stored as a rate
        // of zero.
        run("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, season_name, "
            "room_rate) VALUES (?, ?, 'Single', 'High', ?)",
            {room, name, *rate ? rt::Value(rt::Decimal::fromString(rate)) : rt::Value()});
    }
    if (c.asked)
        messages.expect("ROOM RATES", c.answer);
    rt::message.StringParm.clear();
    press(hub, "cb_close");
    flush();
    // Nothing pending means the expected question did come; together with the exact number shown
    // below, it came once.
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(int(messages.shown().size()), c.asked ? 1 : 0);
    EXPECT_FALSE(rt::isOpen("w_setup"));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_main");
    EXPECT_EQ(rt::isOpen("w_room_rates"), c.ratesOpen);
    if (c.ratesOpen) {
        // The rates window learns from this text that it was opened on leaving; from the hub's own
        // button it gets "Setup Normal Call".
        EXPECT_EQ(rt::message.StringParm, "Setup Exit Call");
        // It must stand without a parent, as the hub it was opened from has closed.
        EXPECT_EQ(rt::WindowRegistry::instance("w_room_rates")->parentWindow(), nullptr);
    }
}

// A rate of zero counts as rated and asks nothing. Three unrated rows over two rooms still make
// one question. Answer 2 leaves without the rates window, answer 1 opens it, and rows of room 0
// are not considered.
INSTANTIATE_TEST_SUITE_P(
    Rates, HubExit,
    ::testing::Values(ExitCase{"NoRates", {}, false, 0, false},
                      ExitCase{"RateZero", {{1, "0.00"}, {2, "80.00"}}, false, 0, false},
                      ExitCase{"OneRoomUnrated", {{1, ""}, {2, "80.00"}}, true, 2, false},
                      ExitCase{"TwoRoomsUnratedYes", {{1, ""}, {2, ""}, {2, ""}}, true, 1, true},
                      ExitCase{"OnlyRoomZeroUnrated", {{0, ""}, {2, "80.00"}}, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, TheCloseBoxSkipsTheRatesQuestion) {
    ASSERT_EQ(listRateNames("Rack", "Single", "High"), 0);
    run("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, season_name) VALUES "
        "(3, 'Rack', 'Single', 'High')");
    // Takes QWidget's own close, the way of the title bar's box, and not the cb_close button. Room
    // 3 has no rate, yet no question comes.
    hub->QWidget::close();
    flush();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_main");
}

// The letters held down, in the order they are pressed, and the control that should react.
struct KeyCase {
    const char* name;
    const char* down;
    const char* pressed; // "" none
};

class HubKeys : public HubTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HubKeys, TheFirstKeyDownInOrderPressesItsControlOnly) {
    const KeyCase& c = GetParam();
    QStringList pressed;
    for (const w_setup::LetterKey& k : w_setup::kKeys) {
        const QString control = QString::fromLatin1(k.control);
        // Each control from the key table records its name when clicked, so a second control
        // reacting would show as an extra entry.
        hub->on(control, rt::Event::Clicked, [&pressed, control] { pressed << control; });
    }
    for (const char* k = c.down; *k; ++k)
        rt::KeyTracker::install()->press(rt::keyLetter(*k));
    // The event carries the Shift and Ctrl flags but no letter; the hub has to find the letters
    // held down through the key tracker.
    hub->key(0, rt::ShiftFlag | rt::ControlFlag);
    EXPECT_EQ(pressed, *c.pressed ? QStringList{QString::fromLatin1(c.pressed)} : QStringList{});
}

// In "PC" the P goes down first and C still wins, and in "XU" the U wins over X: the order of the
// hub's table decides, not that of the keys. Q belongs to no control and does nothing.
INSTANTIATE_TEST_SUITE_P(
    Letters, HubKeys,
    ::testing::Values(KeyCase{"C", "C", "pb_company"}, KeyCase{"P", "P", "pb_rate_parameters"},
                      KeyCase{"R", "R", "pb_rooms"}, KeyCase{"A", "A", "pb_room_rates"},
                      KeyCase{"D", "D", "pb_discounts"}, KeyCase{"S", "S", "pb_services"},
                      KeyCase{"E", "E", "pb_credit_cards"}, KeyCase{"B", "B", "pb_agents"},
                      KeyCase{"G", "G", "pb_purge"}, KeyCase{"U", "U", "pb_user"},
                      KeyCase{"H", "H", "cb_help"}, KeyCase{"X", "X", "cb_close"},
                      KeyCase{"CBeforeP", "PC", "pb_company"}, KeyCase{"UBeforeX", "XU", "pb_user"},
                      KeyCase{"Q", "Q", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, EntriesOpenTheirWindowsWhichKeepTheHubDisabled) {
    const std::pair<const char*, const char*> entries[] = {
        {"pb_company", "w_company"},  {"pb_rate_parameters", "w_rate_parameters"},
        {"pb_rooms", "w_rooms"},      {"pb_discounts", "w_discounts"},
        {"pb_services", "w_service"}, {"pb_credit_cards", "w_credit_card"},
        {"pb_agents", "w_agents"},    {"pb_purge", "w_table_purge"}};
    // One after another on the same hub, so each window has to give the hub back before the next
    // entry can be pressed.
    for (const auto& [button, window] : entries) {
        press(hub, button);
        rt::Window* w = rt::WindowRegistry::instance(QString::fromLatin1(window));
        ASSERT_NE(w, nullptr) << button;
        EXPECT_FALSE(hub->isEnabled()) << window;
        rt::close(w);
        flush();
        EXPECT_TRUE(hub->isEnabled()) << window;
        // The name of the current window is set by the activate event, triggered here by hand.
        hub->triggerevent("activate");
        EXPECT_EQ(gs_current_window, "w_setup");
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The ways out of the chooser. NotOpening clicks Users like the first, but the users window then
// fails to be created.
enum class Choice { Users, Access, Cancel, CloseBox, NotOpening };

struct ChooserCase {
    const char* name;
    Choice choice;
    const char* opened; // "" none
};

class HubChooser : public HubTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(HubChooser, EveryWayOutGivesTheHubBackOrOpensTheChoice) {
    const ChooserCase& c = GetParam();
    if (c.choice == Choice::NotOpening) {
        // standIn() would supply a window that works, so the factory is replaced directly with one
        // that returns null. Saving the old one lets TearDown put it back.
        saved_.emplace_back("w_user", rt::WindowRegistry::factory("w_user"));
        rt::WindowRegistry::add("w_user", []() -> rt::Window* { return nullptr; });
    }
    bool disabled = false;
    QString title;
    // Runs while the chooser is up, inside the press below. It holds references to local
    // variables, so it is removed right after that press.
    rt::WindowRegistry::setResponseHook([&](rt::Window* chooser) {
        disabled = !hub->isEnabled();
        title = chooser->windowTitle();
        switch (c.choice) {
        case Choice::Users:
        case Choice::NotOpening:
            chooser->triggerevent("cb_users", rt::Event::Clicked);
            break;
        case Choice::Access:
            chooser->triggerevent("cb_access", rt::Event::Clicked);
            break;
        case Choice::Cancel:
            chooser->triggerevent("cb_cancel", rt::Event::Clicked);
            break;
        case Choice::CloseBox:
            chooser->QWidget::close();
            break;
        }
    });
    press(hub, "pb_user");
    rt::WindowRegistry::setResponseHook(nullptr);
    flush();
    EXPECT_TRUE(disabled);
    EXPECT_EQ(title, "User Access Maintenance");
    EXPECT_FALSE(rt::isOpen("w_user_control"));
    EXPECT_EQ(rt::isOpen("w_user"), QLatin1String(c.opened) == QLatin1String("w_user"));
    EXPECT_EQ(rt::isOpen("w_access"), QLatin1String(c.opened) == QLatin1String("w_access"));
    // The hub is enabled exactly when no window was opened. If creating the window fails, the hub
    // must come back as well, or the user would be left with nothing to click.
    EXPECT_EQ(hub->isEnabled(), !*c.opened);
    if (*c.opened) {
        rt::close(rt::WindowRegistry::instance(QString::fromLatin1(c.opened)));
        flush();
        EXPECT_TRUE(hub->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, HubChooser,
                         ::testing::Values(ChooserCase{"Users", Choice::Users, "w_user"},
                                           ChooserCase{"Access", Choice::Access, "w_access"},
                                           ChooserCase{"Cancel", Choice::Cancel, ""},
                                           ChooserCase{"CloseBox", Choice::CloseBox, ""},
                                           ChooserCase{"NotOpening", Choice::NotOpening, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The access code of the user signed on and whether purge and user access should open for it.
struct ManagerCase {
    const char* name;
    int userCode; // -1: the built-in manager
    bool allowed;
};

class HubManagerOnly : public HubTest, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(HubManagerOnly, UsersAndPurgeOpenForTheManagerOrAHighestUser) {
    const ManagerCase& c = GetParam();
    // With -1 no user is added and the sign-on prepared by the fixture stays as it is.
    if (c.userCode >= 0) {
        const QString hash = f_hash_password("pw");
        run("INSERT INTO user_tb (user_name, user_id, password, access_code) VALUES "
            "('Clerk', 'clerk', ?, ?)",
            {hash, c.userCode});
        // The session gets the same hash as the stored row, so user and password match and the
        // access code alone decides.
        gs_user_id = "clerk";
        gs_password = hash;
    }
    for (const char* button : {"pb_purge", "pb_user"}) {
        // Both buttons are tried in one test, so the log is emptied for each and a refusal is
        // exactly one message.
        messages.clear();
        if (!c.allowed)
            messages.expect("ACCESS");
        bool chooser = false;
        rt::WindowRegistry::setResponseHook([&chooser](rt::Window* w) {
            chooser = true;
            w->triggerevent("cb_cancel", rt::Event::Clicked);
        });
        press(hub, button);
        rt::WindowRegistry::setResponseHook(nullptr);
        if (c.allowed) {
            EXPECT_TRUE(messages.shown().empty()) << button;
        } else {
            ASSERT_EQ(messages.log().size(), 1) << button;
            EXPECT_EQ(messages.log()[0], "ACCESS: You are not authorized to enter this area");
        }
        // The purge window is still open after the press and can be asked for. The chooser has
        // been cancelled by then, so the flag set in the hook stands for it.
        const bool opened = QLatin1String(button) == QLatin1String("pb_purge")
                                ? rt::isOpen("w_table_purge")
                                : chooser;
        EXPECT_EQ(opened, c.allowed) << button;
        // An open purge window would keep the hub disabled for the next button.
        if (rt::Window* purge = rt::WindowRegistry::instance("w_table_purge"))
            rt::close(purge);
        flush();
    }
}

// Code 1 is let in, 2 and 3 are not. Code 0 is refused too, although it is below 1, so a test for
// "1 or less" would not do.
INSTANTIATE_TEST_SUITE_P(Users, HubManagerOnly,
                         ::testing::Values(ManagerCase{"BuiltInManager", -1, true},
                                           ManagerCase{"Highest", 1, true},
                                           ManagerCase{"Medium", 2, false},
                                           ManagerCase{"Lowest", 3, false},
                                           ManagerCase{"None", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
