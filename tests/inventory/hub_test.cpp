/*
 * Checks the inventory hub window from the outside, by triggering its control events, feeding it
 * key presses and closing it. The fixture opens the main frame first and each test then opens the
 * hub over it, because much of what is checked is which of the two is enabled. The shared name
 * gs_current_window is followed through opening, closing and activation. Two parameterised suites
 * run one body over the ways of closing and over sets of held keys.
 */
#include "functions/backup_notice.h"
#include "inventory/w_inventory.h"
#include "inventory/w_inventory_setup.h"
#include "inventory/w_suppliers.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/units.h"
#include "tests/inventory/inventorytest.h"

#include <QCloseEvent>
#include <QLabel>

namespace {

class Hub : public InventoryTest {
protected:
    // The base set-up runs first so that the screen size and resize factor are in place before the
    // frame opens. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        InventoryTest::SetUp();
        // The frame greets and keeps time; its boxes are not what these tests look at.
        messages.allow("");
        frame = rt::open("w_main");
        ASSERT_NE(frame, nullptr);
        messages.clear();
    }
    // An ASSERT macro cannot stand in a function that returns a value, so a failed open is
    // recorded with EXPECT_NE and null goes back to the caller.
    w_inventory* openHub() {
        auto* w = dynamic_cast<w_inventory*>(rt::open("w_inventory"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    rt::Window* frame = nullptr;
};

TEST_F(Hub, OpensOverADisabledFrameAndShowsTheBanner) {
    auto* w = openHub();
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory");
    EXPECT_EQ(w->windowTitle(), "Inventory Control");
    const QString banner = rt::text(w->control("st_banner"));
    EXPECT_EQ(banner.size(), 479);
    EXPECT_TRUE(banner.startsWith("   KEEPING TRACK OF INVENTORY\n\n"));
    EXPECT_EQ(w->controlNames().size(), 35);
    // The window's own x and y are put on both sides, so only the width 3657 and the height 2400
    // are tested.
    EXPECT_EQ(rt::unitGeometry(w),
              (rt::UnitRect{rt::unitGeometry(w).x, rt::unitGeometry(w).y, 3657, 2400}));
}

enum class HowClosed { Exit, KeyX, CloseBox };

class HubClosing : public Hub, public ::testing::WithParamInterface<HowClosed> {};

TEST_P(HubClosing, EveryWayOfClosingGivesTheFrameBack) {
    auto* w = openHub();
    switch (GetParam()) {
    case HowClosed::Exit:
        w->triggerevent("cb_close", rt::Event::Clicked);
        break;
    case HowClosed::KeyX:
        // The key event is triggered without arguments, so X must already be down in the tracker.
        rt::KeyTracker::install()->press(rt::keyLetter('X'));
        w->triggerevent("key");
        break;
    case HowClosed::CloseBox:
        // The qualified call picks Qt's own close, whatever close the window classes declare.
        w->QWidget::close();
        break;
    }
    flush();
    EXPECT_FALSE(rt::isOpen("w_inventory"));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_main");
}

// The enumerator's value is the index, so the names must stay in the order of HowClosed.
std::string closingName(const ::testing::TestParamInfo<HowClosed>& i) {
    const char* names[] = {"Exit", "KeyX", "CloseBox"};
    return names[int(i.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, HubClosing,
                         ::testing::Values(HowClosed::Exit, HowClosed::KeyX, HowClosed::CloseBox),
                         closingName);

struct KeyCase {
    const char* name;
    const char* down; // letters held at once
    // The one button expected to fire, or empty when none should.
    const char* fired;
};

class HubKeys : public Hub, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HubKeys, TheFirstKeyDownInOrderPressesItsButtonOnly) {
    const KeyCase& c = GetParam();
    auto* w = openHub();
    QStringList fired;
    for (const w_inventory::HubButton& b : w_inventory::kButtons) {
        const QString button = QString::fromLatin1(b.button);
        w->on(button, rt::Event::Clicked, [&fired, button] { fired << button; });
    }
    for (const char* k = c.down; *k; ++k)
        rt::KeyTracker::install()->press(*k == '^' ? rt::KeyEscape : rt::keyLetter(*k));
    w->key(0, rt::ShiftFlag | rt::ControlFlag);
    EXPECT_EQ(fired, *c.fired ? QStringList{QString::fromLatin1(c.fired)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HubKeys,
    ::testing::Values(KeyCase{"P", "P", "pb_purchased"}, KeyCase{"E", "E", "pb_used_entry"},
                      KeyCase{"O", "O", "pb_onhand_report"}, KeyCase{"R", "R", "pb_reorder"},
                      KeyCase{"U", "U", "pb_used_report"}, KeyCase{"S", "S", "pb_suppliers"},
                      KeyCase{"I", "I", "pb_inventory_setup"}, KeyCase{"G", "G", "pb_purge"},
                      KeyCase{"H", "H", "cb_help"}, KeyCase{"X", "X", "cb_close"},
                      KeyCase{"XBeforeP", "XP", "pb_purchased"},
                      KeyCase{"IAfterS", "IS", "pb_suppliers"},
                      KeyCase{"GBeforeH", "HG", "pb_purge"}, KeyCase{"Esc", "^", ""},
                      KeyCase{"OtherLetter", "Z", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// The hook runs while the item window is up, and the hub's state is noted there. The flag starts
// false, so a window that never shows fails the test too.
TEST_F(Hub, EachItemWindowDisablesTheHubUntilItCloses) {
    auto* hub = openHub();
    for (const char* button :
         {"pb_inventory_setup", "pb_suppliers", "pb_purchased", "pb_used_entry"}) {
        bool disabled = false;
        rt::WindowRegistry::setResponseHook(
            [&disabled, hub](rt::Window*) { disabled = !hub->isEnabled(); });
        hub->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
        rt::WindowRegistry::setResponseHook(nullptr);
        EXPECT_TRUE(disabled) << button;
        EXPECT_TRUE(hub->isEnabled()) << button;
        EXPECT_EQ(gs_current_window, "w_inventory") << button;
    }
    hub->triggerevent("pb_purge", rt::Event::Clicked);
    // The purge window is still open when the event returns, so it is taken from the registry and
    // closed by hand.
    rt::Window* purge = rt::WindowRegistry::instance("w_inventory_purge");
    ASSERT_NE(purge, nullptr);
    // The backup advice names the database in use, as the other purge window does.
    EXPECT_EQ(rt::text(purge->control("st_backup_notice")), f_backup_notice());
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_FALSE(frame->isEnabled());
    rt::close(purge);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory_purge");
    // Closing the purge window enables the hub but leaves the name alone; the hub's activate event
    // sets it.
    hub->triggerevent("activate");
    EXPECT_EQ(gs_current_window, "w_inventory");
}

TEST_F(Hub, ActivationReadsTheHubsColourUnderItsOwnName) {
    auto* hub = openHub();
    EXPECT_EQ(rt::backColor(hub), rt::RGB(168, 168, 255));
    exec("INSERT INTO color_tb (window_name, color_code) VALUES (?, ?)",
         {"w_inventory", QString::number(rt::RGB(0, 128, 0))});
    // Another window's name is put in first, so the green can only be found if activate looks
    // under the hub's own name.
    gs_current_window = "w_inventory_purge";
    hub->triggerevent("activate");
    EXPECT_EQ(gs_current_window, "w_inventory");
    EXPECT_EQ(rt::backColor(hub), rt::RGB(0, 128, 0));
}

} // namespace
