/*
 * Opens one frame window with tab pages, a user object and a menu, then works it through Qt's own
 * widgets, actions and simulated input, and reads back what its handlers logged. The fixture
 * registers a maker for the DataWindow kind and opens w_ui_frame by its registered name; opening
 * it builds the controls from constexpr tables, where children name their parents. Handlers write
 * to the log of the frame or of its menu, and tests compare those lists. Colours and unit
 * conversions are checked beside this, without the frame.
 */
#include "runtime/ui/menu.h"
#include "runtime/ui/picturebutton.h"
#include "runtime/ui/units.h"
#include "runtime/ui/userobject.h"
#include "runtime/ui/window.h"
#include "tests/runtime_ui/uitest.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

using rt::ControlKind;
using rt::Event;

// A bar of two buttons that reports to the window it sits on.
class uo_ui_bar : public rt::UserObject {
public:
    // Positions and sizes are in layout units, not pixels. pb_close names a picture that the test
    // expects to be absent, which leaves its caption to show.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::PictureButton,
         .name = "pb_add",
         .x = 0,
         .y = 0,
         .width = 325,
         .height = 112,
         .text = "Add",
         .tabOrder = 10},
        {.kind = ControlKind::PictureButton,
         .name = "pb_close",
         .x = 330,
         .y = 0,
         .width = 325,
         .height = 112,
         .text = "Exit",
         .tabOrder = 20,
         .picture = "c:\\lodvane\\none.bmp"},
    };
    using rt::UserObject::UserObject;
    void create() override {
        createControls(kControls);
        // The bar knows nothing of its window's class: it only triggers a named event, and the
        // window decides what ue_add does. It runs within the click, as the test reads the log
        // right after it.
        on("pb_add", Event::Clicked, [this] { parentWindow()->triggerevent("ue_add"); });
    }
    void constructor() override { constructed = true; }
    void destroy() override { ++destroyed; }
    bool constructed = false;
    // Static because it is read after the bar itself is gone. It counts over every test in the
    // process, so a test sets it to 0 before relying on it.
    static inline int destroyed = 0;
};
RT_REGISTER_USEROBJECT(uo_ui_bar);

class m_ui_menu : public rt::Menu {
public:
    // Items without a parent sit on the menu bar. m_webutilities is itself a drop-down, so its
    // handler is tied to the opening of its list, while m_worldclock's runs on a click.
    static constexpr rt::MenuDef kItems[] = {
        {.name = "m_action", .caption = "&Action"},
        {.name = "m_exit", .caption = "E&xit", .microHelp = "Exit program", .parent = "m_action"},
        {.name = "m_hidden", .caption = "Hidden", .parent = "m_action", .visible = false},
        {.name = "m_webutilities",
         .caption = "Free Web Utilities",
         .microHelp = "Access Free Utility Websites on the Internet"},
        {.name = "m_worldclock",
         .caption = "World Clock Website",
         .parent = "m_webutilities",
         .checked = true},
    };
    m_ui_menu() : rt::Menu(QStringLiteral("m_ui_menu")) {
        createItems(kItems);
        // Closes the window that holds this menu, so nothing here or in a test may use the menu or
        // the frame after it.
        on("m_exit", [this] { rt::close(parentWindow()); });
        on("m_webutilities", [this] { log << "web opened"; });
        on("m_worldclock", [this] { log << "clock"; });
    }
    QStringList log;
};

class w_ui_frame : public rt::Window {
public:
    // Each parent stands before its children: the tab, then its pages, then the controls on them.
    // The position of dw_1 counts from its page, not from the window. The class uo_nobody is
    // registered nowhere, on purpose.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = ControlKind::Tab,
         .name = "tab_1",
         .x = 10,
         .y = 10,
         .width = 2000,
         .height = 1000},
        {.kind = ControlKind::TabPage, .name = "tabpage_1", .text = "List", .parent = "tab_1"},
        {.kind = ControlKind::TabPage, .name = "tabpage_2", .text = "Detail", .parent = "tab_1"},
        {.kind = ControlKind::DataWindow,
         .name = "dw_1",
         .x = 20,
         .y = 20,
         .width = 900,
         .height = 400,
         .parent = "tabpage_1",
         .className = "d_list"},
        {.kind = ControlKind::SingleLineEdit,
         .name = "sle_name",
         .x = 20,
         .y = 20,
         .width = 900,
         .height = 100,
         .parent = "tabpage_2"},
        {.kind = ControlKind::UserObject,
         .name = "uo_bartab_1",
         .x = 10,
         .y = 1100,
         .width = 700,
         .height = 120,
         .className = "uo_ui_bar"},
        {.kind = ControlKind::UserObject, .name = "uo_unknown", .className = "uo_nobody"},
    };
    w_ui_frame() : rt::Window(rt::WindowType::MdiHelp) {}
    void create() override {
        createControls(kControls);
        setMenu(new m_ui_menu);
        on("ue_add", [this] { log << "add"; });
        on("tab_1", Event::SelectionChanged, [this] { log << "page changed"; });
        on("tab_1", Event::Clicked, [this] {
            // Qt counts pages from 0 and the log from 1: index 0 gives "clicked page 1".
            log << QStringLiteral("clicked page %1")
                       .arg(control<QTabWidget>("tab_1")->currentIndex() + 1);
        });
    }
    // Ignores its arguments and asks keydown instead, so the log shows whether the key state is
    // already up to date when the handler runs.
    void key(int, int) override {
        if (rt::keydown(rt::KeyEnter))
            log << "enter";
        else if (rt::keydown(rt::keyLetter('s')))
            log << "S";
        else
            log << "other";
    }
    void timer() override { ++ticks; }
    QStringList log;
    int ticks = 0;
};
RT_REGISTER_WINDOW(w_ui_frame);

// A DataWindow stand-in plugged in by kind, as the DataWindow library does.
class FakeDataWindow : public QWidget {
public:
    using QWidget::QWidget;
    QString dataObject;
};

} // namespace

class Controls : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before the open, which creates dw_1 and needs the maker by then.
        rt::ControlFactory::registerKind(
            ControlKind::DataWindow,
            [](const rt::ControlDef& def, QWidget* parent, rt::ControlHost*) {
                auto* dw = new FakeDataWindow(parent);
                // For this kind className carries the data object's name, here "d_list".
                dw->dataObject = QString::fromUtf8(def.className);
                return dw;
            });
        frame = dynamic_cast<w_ui_frame*>(rt::open(QStringLiteral("w_ui_frame")));
        ASSERT_NE(frame, nullptr);
    }
    // Not cleared when a test closes the window: after that, ask by name with isOpen or read only
    // static members.
    w_ui_frame* frame = nullptr;
};

TEST_F(Controls, TabPagesHoldTheirControls) {
    auto* tab = frame->control<QTabWidget>(QStringLiteral("tab_1"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->count(), 2);
    EXPECT_EQ(tab->tabText(1), "Detail");
    // The dotted path names the page and then the control on it.
    auto* dw = frame->control<FakeDataWindow>(QStringLiteral("tabpage_1.dw_1"));
    ASSERT_NE(dw, nullptr) << "the DataWindow kind comes from its registered maker";
    EXPECT_EQ(dw->dataObject, "d_list");
    EXPECT_EQ(dw->parentWidget(), frame->control(QStringLiteral("tabpage_1")));
    EXPECT_EQ(dw->geometry().topLeft(), QPoint(rt::unitsToPixelsX(20), rt::unitsToPixelsY(20)));
    // Changing the page from code runs SelectionChanged but not Clicked, so the log holds one
    // entry; the mouse click further down gives both, the change first.
    tab->setCurrentIndex(1);
    EXPECT_EQ(frame->log, QStringList({"page changed"}));
    // A click on the first page's tab: clicked runs with that page current.
    frame->log.clear();
    QTabBar* bar = tab->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(frame->log, QStringList({"page changed", "clicked page 1"}));
}

TEST_F(Controls, AUserObjectKnowsItsWindowAndKeepsItsOwnControls) {
    auto* bar = frame->control<uo_ui_bar>(QStringLiteral("uo_bartab_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->constructed);
    EXPECT_EQ(bar->parentWindow(), frame);
    // The two sets of names are separate: a window can hold several bars without their pb_add
    // controls clashing.
    EXPECT_EQ(frame->control(QStringLiteral("pb_add")), nullptr) << "the bar's, not the window's";
    auto* add = bar->control<rt::PictureButton>(QStringLiteral("pb_add"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->size(), QSize(rt::unitsToPixelsX(325), rt::unitsToPixelsY(112)));
    add->click();
    EXPECT_EQ(frame->log, QStringList({"add"}));
    // A picture that is not there leaves a captioned button.
    auto* exit = bar->control<rt::PictureButton>(QStringLiteral("pb_close"));
    EXPECT_EQ(exit->text(), "Exit");
    EXPECT_TRUE(exit->styleSheet().isEmpty());
    // A class nobody registered is an empty placeholder, not a failure.
    EXPECT_NE(frame->control(QStringLiteral("uo_unknown")), nullptr);

    // Zeroed just before the close, so the 1 expected afterwards is this bar's alone.
    uo_ui_bar::destroyed = 0;
    rt::close(frame);
    EXPECT_EQ(uo_ui_bar::destroyed, 1);
}

TEST_F(Controls, MenuItemsRunTheirHandlersAndShowMicroHelp) {
    auto* menu = dynamic_cast<m_ui_menu*>(frame->menu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWindow(), frame);
    EXPECT_EQ(frame->menuBar(), menu->menuBar());
    ASSERT_NE(menu->item("m_exit"), nullptr);
    EXPECT_EQ(menu->item("m_exit")->text(), "E&xit");
    EXPECT_FALSE(menu->item("m_hidden")->isVisible());
    EXPECT_TRUE(menu->isChecked("m_worldclock"));

    // Micro-help shows on the frame's status line while an item is highlighted.
    menu->item("m_exit")->showStatusText(frame);
    EXPECT_EQ(frame->microHelp(), "Exit program");

    // A drop-down's clicked handler runs before it opens.
    auto* drop = menu->item("m_webutilities")->menu();
    ASSERT_NE(drop, nullptr);
    // popup() returns without waiting for a choice, unlike exec(), so the test can go on and hide
    // the list itself.
    drop->popup(QPoint(0, 0));
    EXPECT_EQ(menu->log, QStringList({"web opened"}));
    drop->hide();
    menu->item("m_worldclock")->trigger();
    EXPECT_EQ(menu->log.last(), "clock");
    // Qt flips a checkable action when it is triggered; here the mark belongs to the program and
    // changes only through setChecked.
    EXPECT_TRUE(menu->isChecked("m_worldclock")) << "a click leaves Checked as it was";
    menu->setChecked("m_worldclock", false);
    EXPECT_FALSE(menu->isChecked("m_worldclock"));
    menu->setEnabled("m_exit", false);
    EXPECT_FALSE(menu->item("m_exit")->isEnabled());
    // Enabled again because the last step triggers this item.
    menu->setEnabled("m_exit", true);

    menu->item("m_exit")->trigger();
    // Asked by name, since the frame pointer may no longer be used.
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_ui_frame")));
}

TEST_F(Controls, TheKeyHandlerAsksWhichKeyIsDown) {
    QTest::keyPress(frame, Qt::Key_S);
    QTest::keyRelease(frame, Qt::Key_S);
    QTest::keyPress(frame, Qt::Key_Return);
    // Between press and release the key counts as down, outside the key handler too.
    EXPECT_TRUE(rt::keydown(rt::KeyEnter));
    QTest::keyRelease(frame, Qt::Key_Return);
    EXPECT_FALSE(rt::keydown(rt::KeyEnter));
    QTest::keyPress(frame, Qt::Key_F5);
    QTest::keyRelease(frame, Qt::Key_F5);
    // Three presses give three entries: releases do not run the handler, and F5, neither Enter nor
    // S, falls to "other".
    EXPECT_EQ(frame->log, QStringList({"S", "enter", "other"}));

    auto* sle = frame->control<QLineEdit>(QStringLiteral("tabpage_2.sle_name"));
    // The press goes to an edit field and not to the frame, so the button's state has to be
    // followed for the whole program.
    QTest::mousePress(sle, Qt::LeftButton);
    EXPECT_TRUE(rt::keydown(rt::KeyLeftButton));
    QTest::mouseRelease(sle, Qt::LeftButton);
    EXPECT_FALSE(rt::keydown(rt::KeyLeftButton));
}

TEST_F(Controls, AKeyReleasedOutsideTheProgramIsUpOnceAWindowIsActivated) {
    QTest::keyPress(frame, Qt::Key_Return);
    ASSERT_TRUE(rt::keydown(rt::KeyEnter));
    // Stands for coming back from another program: Return was pressed here but its release never
    // arrives, and without this reset Enter would stay down for good.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(frame, &activate);
    EXPECT_FALSE(rt::keydown(rt::KeyEnter));
    // Keys pressed after the reset count again. The capital 'S' asks for the same key as the small
    // one in the frame's handler.
    QTest::keyPress(frame, Qt::Key_S);
    EXPECT_TRUE(rt::keydown(rt::keyLetter('S')));
    QTest::keyRelease(frame, Qt::Key_S);
}

TEST_F(Controls, TheTimerRunsTheTimerHandlerUntilStopped) {
    // The interval is in seconds: 0.01 is the 10 ms that the comparison timer below uses.
    rt::timer(0.01, frame);
    EXPECT_DOUBLE_EQ(frame->timerInterval(), 0.01);
    // The 60000 ms is only a ceiling for a slow machine; the wait ends as soon as two ticks are
    // in.
    EXPECT_TRUE(QTest::qWaitFor([this] { return frame->ticks >= 2; }, 60000));
    // An interval of 0 stops the timer. The count is taken after this, so earlier ticks do not
    // matter.
    rt::timer(0, frame);
    EXPECT_EQ(frame->timerInterval(), 0);
    const int ticks = frame->ticks;
    // A timer of the same interval started now: a window timer still running, started
    // before it, would tick before each of its ticks.
    QTimer later;
    int laterTicks = 0;
    QObject::connect(&later, &QTimer::timeout, &later, [&laterTicks] { ++laterTicks; });
    later.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&laterTicks] { return laterTicks >= 3; }, 60000));
    EXPECT_EQ(frame->ticks, ticks);
}

TEST_F(Controls, RedrawCanBeStoppedAndResumed) {
    frame->setredraw(false);
    EXPECT_FALSE(frame->updatesEnabled());
    frame->setredraw(true);
    EXPECT_TRUE(frame->updatesEnabled());
}

struct ColorCase {
    const char* name;
    // Red is the lowest byte, then green, then blue: 8388736 is 128 + 0 * 256 + 128 * 65536, the
    // purple of the first case.
    long value;
    QColor expected;
};

class Colors : public UiTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(Colors, ColourNumbersBecomeColours) {
    EXPECT_EQ(rt::color(GetParam().value), GetParam().expected);
}

// What lies above the three colour bytes is dropped: 27189758 less 16777216 is 10412542, which is
// 254 + 225 * 256 + 158 * 65536. The two named system colours have no fixed value and are compared
// with the application's palette.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Colors,
    ::testing::Values(ColorCase{"Purple", 8388736, QColor(128, 0, 128)},
                      ColorCase{"DarkBlue", rt::RGB(0, 0, 196), QColor(0, 0, 196)},
                      ColorCase{"Lavender", 16754856, QColor(168, 168, 255)},
                      ColorCase{"PainterColour", 27189758, QColor(254, 225, 158)},
                      ColorCase{"WindowText", rt::WindowText,
                                QApplication::palette().color(QPalette::WindowText)},
                      ColorCase{"ButtonFace", rt::ButtonFace,
                                QApplication::palette().color(QPalette::Button)}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale differs by axis: 3657 / 800 is about 4.57 units a pixel across, and 2400 / 600 is 4
// down. Negative positions convert as well: -64 / 4.57 gives -14.
TEST(Units, TheDesignScreenIs3657By2400Units) {
    EXPECT_EQ(rt::unitsToPixelsX(3657), 800);
    EXPECT_EQ(rt::unitsToPixelsY(2400), 600);
    EXPECT_EQ(rt::pixelsToUnitsX(800), 3657);
    EXPECT_EQ(rt::pixelsToUnitsY(600), 2400);
    EXPECT_EQ(rt::unitsToPixelsX(-64), -14);
}

TEST_F(Controls, AFixedWindowTakesTheSizeItsLayoutGives) {
    frame->setResizable(false);
    // 1828 units are 399.89 pixels, so the width of 400 expected below needs rounding to the
    // nearest, where cutting off would give 399; 1200 / 4 is 300.
    rt::setUnitGeometry(frame, {0, 0, 1828, 1200});
    EXPECT_FALSE(frame->isResizable());
    EXPECT_EQ(frame->minimumSize(), QSize(400, 300));
    EXPECT_EQ(frame->maximumSize(), QSize(400, 300));
    frame->setResizable(true);
    // Takes effect only if the equal minimum and maximum were lifted, as Qt would otherwise hold
    // the window at 400 by 300.
    frame->resize(500, 400);
    EXPECT_EQ(frame->size(), QSize(500, 400));
}
