/*
 * Checks that a page chosen by a tab's clicked handler is not undone by the click that ran it. The
 * test opens a window by its registered name and clicks its tab bar with simulated mouse presses;
 * the handler notes the page it finds and may switch to another.
 */
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using rt::ControlKind;

// The pages' order here gives their indexes, 0 to 2.
constexpr rt::ControlDef kTabControls[] = {
    {.kind = ControlKind::Tab, .name = "tab_pages", .width = 2000, .height = 1000},
    {.kind = ControlKind::TabPage, .name = "tabpage_a", .text = "First", .parent = "tab_pages"},
    {.kind = ControlKind::TabPage, .name = "tabpage_b", .text = "Second", .parent = "tab_pages"},
    {.kind = ControlKind::TabPage, .name = "tabpage_c", .text = "Third", .parent = "tab_pages"},
};

// Its clicked handler sends a click on the third page back to the first.
class w_test_tab_click : public rt::Window {
public:
    void create() override {
        createControls(kTabControls);
        on("tab_pages", rt::Event::Clicked, [this] {
            auto* tab = control<QTabWidget>("tab_pages");
            // Noted counting from 1, and before the switch below, so a click on the third page
            // leaves 3.
            clicked << tab->currentIndex() + 1;
            if (tab->currentIndex() == 2)
                tab->setCurrentIndex(0);
        });
    }
    QList<int> clicked;
};
RT_REGISTER_WINDOW(w_test_tab_click);

} // namespace

class TabClick : public UiTest {};

TEST_F(TabClick, ThePageTheHandlerChoosesStays) {
    auto* w = dynamic_cast<w_test_tab_click*>(rt::open(QStringLiteral("w_test_tab_click")));
    ASSERT_NE(w, nullptr);
    flush();
    auto* tab = w->control<QTabWidget>("tab_pages");
    QTabBar* bar = tab->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tab->currentIndex(), 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    flush();
    EXPECT_EQ(tab->currentIndex(), 0);
    // A disabled page's tab takes no click.
    tab->setTabEnabled(1, false);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tab->currentIndex(), 0);
    // No 1 follows the 3: the handler's own switch to the first page counts as no click, and
    // neither does the disabled tab.
    EXPECT_EQ(w->clicked, QList<int>({2, 3}));
}
