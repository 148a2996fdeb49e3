/*
 * Tests how w_guest_reports opens, hands over to other windows and takes control back. openHub()
 * opens w_reservations first and then the hub on top, and the tests drive the hub through button
 * events, key codes or a mouse click. What happened is read from the shared globals
 * gs_current_window and gb_guest_reports_call and from the window registry, which gives null for a
 * window that is not open. Where a window has been closed, flush() runs before the checks.
 */
#include "reports/guest_reports/w_guest_reports.h"
#include "runtime/ui/units.h"
#include "tests/reports/guestreportstest.h"

#include <QLabel>
#include <QTest>

namespace {

class Hub : public GuestReportsTest {
protected:
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A failed open
    // therefore comes back as null.
    w_guest_reports* openHub() {
        reservations = rt::open("w_reservations");
        auto* hub = dynamic_cast<w_guest_reports*>(rt::open("w_guest_reports"));
        EXPECT_NE(hub, nullptr);
        return hub;
    }
    rt::Window* reservations = nullptr;
};

TEST_F(Hub, OpensOverTheDisabledReservationWindowAndGivesItBack) {
    auto* hub = openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(reservations->isEnabled());
    EXPECT_EQ(gs_current_window, "w_guest_reports");
    EXPECT_EQ(hub->windowTitle(), "Guest Reports");
    EXPECT_EQ(hub->controlNames().size(), 17);
    EXPECT_EQ(rt::text(hub->control("st_banner")), QString::fromLatin1(w_guest_reports::kBanner));
    EXPECT_EQ(rt::text(hub->control("st_banner")).count('\n'), 12);
    // Raised by hand, so that the last check shows that closing the hub lowers it.
    gb_guest_reports_call = true;
    hub->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_guest_reports"), nullptr);
    EXPECT_TRUE(reservations->isEnabled());
    EXPECT_EQ(gs_current_window, "w_reservations");
    EXPECT_FALSE(gb_guest_reports_call);
}

TEST_F(Hub, RoomStatusRunsWithTheHubDisabledAndTheFlagSet) {
    auto* hub = openHub();
    hub->triggerevent("pb_room_status", rt::Event::Clicked);
    rt::Window* housekeeping = rt::WindowRegistry::instance("w_housekeeping");
    ASSERT_NE(housekeeping, nullptr);
    // Checked while housekeeping is still open. The flag and the disabled hub last just as long as
    // that window, and both checks are reversed after the close.
    EXPECT_TRUE(gb_guest_reports_call);
    EXPECT_FALSE(hub->isEnabled());
    rt::close(housekeeping);
    flush();
    EXPECT_FALSE(gb_guest_reports_call);
    EXPECT_TRUE(hub->isEnabled());
    hub->activate();
    EXPECT_EQ(gs_current_window, "w_guest_reports");
}

TEST_F(Hub, TheReportButtonsLeaveTheFlagAlone) {
    auto* hub = openHub();
    for (const char* button : {"pb_guest_list", "pb_booking_source"}) {
        hub->triggerevent(button, rt::Event::Clicked);
        EXPECT_FALSE(hub->isEnabled()) << button;
        EXPECT_FALSE(gb_guest_reports_call) << button;
        // The report is found through gs_current_window, so the loop relies on a report writing
        // its own class name there when it opens.
        rt::Window* report = rt::WindowRegistry::instance(gs_current_window);
        ASSERT_NE(report, nullptr) << button;
        rt::close(report);
        flush();
        EXPECT_TRUE(hub->isEnabled()) << button;
        EXPECT_EQ(gs_current_window, "w_guest_reports");
    }
}

// A click on a caption or its plate reaches the button beneath.
TEST_F(Hub, ACaptionClickPressesItsButton) {
    auto* hub = openHub();
    hub->show();
    QWidget* caption = hub->control("st_booking_source2");
    // The click goes to whatever childAt() finds at the caption's centre, in hub coordinates, and
    // not straight to the button. A caption that took the mouse itself would fail here.
    const QPoint at = caption->mapTo(hub, caption->rect().center());
    QWidget* target = hub->childAt(at);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, hub->control("pb_booking_source"));
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(hub, at));
    flush();
    EXPECT_NE(rt::WindowRegistry::instance("w_booking_source"), nullptr);
}

struct KeyCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<int> keys;
    const char* opens; // "" nothing; "closed": the hub closes
    bool refused;      // the user has no access
};

class HubKeys : public Hub, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HubKeys, TheFirstKeyHeldInOrderActs) {
    const KeyCase& c = GetParam();
    auto* hub = openHub();
    // Access is taken away once the hub is open, so the refusal comes from the key and not from
    // opening the hub.
    if (c.refused) {
        logOnWithoutAccess();
        messages.expect("ACCESS");
    }
    // The keys must be down before key() runs, because the hub looks at what is held and not just
    // at the code it is given. With X and R held the code passed is X, yet w_income opens and the
    // hub stays, as R ranks before X.
    for (int k : c.keys)
        rt::KeyTracker::install()->press(k);
    hub->key(c.keys.front(), 0);
    rt::KeyTracker::install()->releaseAll();
    flush();
    const QString opens = QString::fromLatin1(c.opens);
    // Checks both ways: the named window must be open and the other three must not. The texts ""
    // and "closed" match no name, so all four must then be absent.
    for (const char* name : {"w_income", "w_income_statements", "w_taxes", "w_housekeeping"})
        EXPECT_EQ(rt::WindowRegistry::instance(name) != nullptr, opens == QLatin1String(name))
            << name;
    EXPECT_EQ(rt::WindowRegistry::instance("w_guest_reports") == nullptr, opens == "closed");
    EXPECT_FALSE(gb_guest_reports_call);
    EXPECT_EQ(messages.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HubKeys,
    ::testing::Values(
        KeyCase{"R", {rt::keyLetter('R')}, "w_income", false},
        KeyCase{"RHeldWithX", {rt::keyLetter('X'), rt::keyLetter('R')}, "w_income", false},
        KeyCase{"S", {rt::keyLetter('S')}, "w_income_statements", false},
        KeyCase{"T", {rt::keyLetter('T')}, "w_taxes", false},
        KeyCase{"X", {rt::keyLetter('X')}, "closed", false},
        KeyCase{"L", {rt::keyLetter('L')}, "", false},
        KeyCase{"B", {rt::keyLetter('B')}, "", false}, KeyCase{"Esc", {rt::KeyEscape}, "", false},
        KeyCase{"Enter", {rt::KeyEnter}, "", false},
        KeyCase{"RRefused", {rt::keyLetter('R')}, "", true},
        KeyCase{"TRefused", {rt::keyLetter('T')}, "", true}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(Hub, RoomStatusRefusedOpensNothingAndKeepsTheFlagDown) {
    auto* hub = openHub();
    logOnWithoutAccess();
    messages.expect("ACCESS");
    hub->triggerevent("pb_room_status", rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(rt::WindowRegistry::instance("w_housekeeping"), nullptr);
    EXPECT_FALSE(gb_guest_reports_call);
    EXPECT_TRUE(hub->isEnabled());
}

TEST_F(Hub, ItsColourIsStoredAndComesBackUnderItsOwnName) {
    auto* hub = openHub();
    hub->activate();
    EXPECT_EQ(rt::backColor(hub), rt::RGB(168, 168, 255));
    // 255 has just its low byte set, which is red, hence RGB(255, 0, 0) below. The w_income row is
    // a decoy in green.
    exec("INSERT INTO color_tb (window_name, color_code) VALUES ('w_guest_reports', '255')");
    exec("INSERT INTO color_tb (window_name, color_code) VALUES ('w_income', '65280')");
    // Another window's name is current before the activation, so the hub must put its own name
    // back and find its colour under that.
    gs_current_window = QStringLiteral("w_financials");
    hub->activate();
    EXPECT_EQ(gs_current_window, "w_guest_reports");
    EXPECT_EQ(rt::backColor(hub), rt::RGB(255, 0, 0));
}

} // namespace
