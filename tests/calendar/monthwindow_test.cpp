/*
 * Drives a MonthWindow over the fixture's settings and checks what its commands, keys and options
 * leave behind. Tests write the shown month or an option straight into the settings, dispatch a
 * command or send an event, then read back the settings, the actions' states and the list of
 * messages shown. The settings object is shared by the test and the window, so a direct write is
 * seen by the next command, while the actions' enabled states are refreshed through
 * UpdateCommandStates. Months count from 0, so 11 is December.
 */
#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/settingsstore.h"
#include "calendar/sunclockwindow.h"
#include "calendar/worldclockswindow.h"
#include "calendartest.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Installs itself on the widget, so building the object starts the count. The counter must not
    // outlive the int it points to; Qt drops the filter itself when this object is destroyed.
    PaintCounter(QWidget* w, int* count) : count_(count) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++*count_;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }

private:
    int* count_;
};

} // namespace

class MonthWindowTest : public CalendarTest {
protected:
    // Reads the state as the action holds it now. The id must have an action in the window, since
    // the pointer is used without a check.
    bool enabled(MonthWindow& w, int id) { return w.action(id)->isEnabled(); }
};

// Going forward from December 2026 (2026, 11) carries into the year and gives (2027, 0); going
// back from January 2004 (2004, 0) gives (2003, 11). A step of a year leaves the month alone, so
// (2001, 2) becomes (2002, 2).
TEST_F(MonthWindowTest, OpensOnTodaysMonthAndMovesWithinItsYears) {
    MonthWindow w(*settings);
    EXPECT_EQ(w.windowTitle(), "Kalvenor");
    EXPECT_EQ(settings->ShownYear, 2026);
    EXPECT_EQ(settings->ShownMonth, 11);
    // This Month has nothing to do while the current month is shown, so it is off at the start and
    // comes on once the window has moved away.
    EXPECT_FALSE(enabled(w, CmdThisMonth));
    w.DispatchCommand(CmdNextMonth);
    EXPECT_EQ(settings->ShownYear, 2027);
    EXPECT_EQ(settings->ShownMonth, 0);
    EXPECT_TRUE(enabled(w, CmdThisMonth));
    w.DispatchCommand(CmdThisMonth);
    EXPECT_EQ(settings->ShownMonth, 11);

    // Written behind the window's back: the next command has to start from these values and not
    // from a month the window remembers.
    settings->ShownYear = 2004;
    settings->ShownMonth = 0;
    w.DispatchCommand(CmdPreviousMonth);
    EXPECT_EQ(settings->ShownYear, 2003);
    EXPECT_EQ(settings->ShownMonth, 11);
    settings->ShownYear = 2001;
    settings->ShownMonth = 2;
    w.DispatchCommand(CmdNextYear);
    EXPECT_EQ(settings->ShownYear, 2002);
    EXPECT_EQ(settings->ShownMonth, 2);
}

// At either end a step returns 0 and leaves the year and month as they were. The shown month is
// set by hand, so UpdateCommandStates has to run before the actions are looked at.
TEST_F(MonthWindowTest, StopsAtJanuary1583AndDecember3000) {
    MonthWindow w(*settings);
    settings->ShownYear = 1583;
    settings->ShownMonth = 0;
    EXPECT_EQ(w.PreviousMonth(), 0);
    EXPECT_EQ(w.PreviousYear(), 0);
    w.UpdateCommandStates();
    EXPECT_FALSE(enabled(w, CmdPreviousYear));
    EXPECT_EQ(settings->ShownYear, 1583);
    EXPECT_EQ(settings->ShownMonth, 0);
    settings->ShownYear = 3000;
    settings->ShownMonth = 11;
    EXPECT_EQ(w.NextMonth(), 0);
    w.UpdateCommandStates();
    EXPECT_FALSE(enabled(w, CmdNextYear));
    // Only the direction past the limit is closed; the way back from 3000 stays open.
    EXPECT_TRUE(enabled(w, CmdPreviousYear));
    EXPECT_EQ(settings->ShownYear, 3000);
}

TEST_F(MonthWindowTest, KeysFollowTheMenuLabels) {
    QHash<QString, int> keys;
    // A later entry with the same key text would replace an earlier one in this hash, so the
    // lookups below see the last command listed for a key.
    for (const auto& [key, id] : MonthWindow::Keys())
        keys.insert(key.toString(), id);
    EXPECT_EQ(keys.value("Ctrl+F"), CmdFloatingHolidays);
    EXPECT_EQ(keys.value("Ctrl+M"), CmdMonthlyEvents);
    EXPECT_EQ(keys.value("Ctrl+P"), CmdPrint);
    EXPECT_EQ(keys.value("Ctrl+E"), CmdHolidays);
    EXPECT_EQ(keys.value("PgDown"), CmdPreviousYear);
    EXPECT_EQ(keys.value("Home"), CmdThisMonth);
    // Walks the list itself and not the hash, so an entry hidden by a duplicate key would be found
    // too.
    for (const auto& [key, id] : MonthWindow::Keys())
        EXPECT_NE(id, CmdSetWorldClocks) << key.toString().toStdString();
}

// The grid starts at x 12 and y 80 with cells 54 apart. May 2004 begins on a Saturday, so (63,
// 100) falls in column 0 of the first row, a Sunday before the 1st, and no popup opens. The point
// (22, 144) is in column 0 one row lower, which is the 2nd; the week row is counted from 1 and so
// is 2.
TEST_F(MonthWindowTest, TheDayPopupNeedsADayAndAListWithRoom) {
    MonthWindow w(*settings);
    settings->ShownYear = 2004;
    settings->ShownMonth = 4;
    EXPECT_EQ(w.ShowDayPopup(QPoint(12 + 51, 100)), 0);
    EXPECT_TRUE(w.RecordClickedDay(QPoint(12 + 54 * 0 + 10, 80 + 54 * 1 + 10)));
    EXPECT_EQ(settings->ClickedDay, 2);
    EXPECT_EQ(settings->ClickedWeekRow, 2);
    // This many appends fill the list of fixed holidays whatever it held at the start. The other
    // two lists have room of their own, so their commands stay enabled.
    for (int i = 0; i < kListCapacity; ++i)
        AppendFixedHoliday(*settings, FixedHoliday{1, 1, 0, "x"});
    w.UpdateCommandStates();
    EXPECT_FALSE(enabled(w, CmdAddFixed));
    EXPECT_TRUE(enabled(w, CmdAddFloating));
    EXPECT_TRUE(enabled(w, CmdAddMonthly));
}

// The command is a toggle. Switching on must set the option, the check mark and the Show value of
// the clock places; switching off must clear them. One clock is checked on the way up and the
// other on the way down.
TEST_F(MonthWindowTest, AlwaysOnTopIsCheckedAndCarriedToTheClockPlaces) {
    MonthWindow w(*settings);
    w.DispatchCommand(CmdTopMost);
    EXPECT_EQ(settings->TopMost, 1);
    EXPECT_TRUE(w.action(CmdTopMost)->isChecked());
    EXPECT_EQ(settings->Places[PlaceSunClock].Show, 1);
    w.DispatchCommand(CmdTopMost);
    EXPECT_EQ(settings->Places[PlaceWorldClock].Show, 0);
}

// Answer 2 refuses the close and leaves the window visible. Answer 1 lets it close, and the false
// given with it ends up as Confirm 0, so later closes would not ask. Each answer is queued before
// the close that uses it, because the question comes up inside close().
TEST_F(MonthWindowTest, ClosingAsksWhileConfirmIsOnAndRecordsThePlace) {
    MonthWindow w(*settings);
    w.move(120, 90);
    w.show();
    messages.expect(" Exit Kalvenor", 2);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    messages.expect(" Exit Kalvenor", 1, false);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(settings->Confirm, 0);
    // The stored place is that of the window's own area, without the frame, which is why it is
    // compared with geometry() and not with the 120 given to move().
    EXPECT_EQ(settings->Places[PlaceWindow].Left, w.geometry().left());
}

TEST_F(MonthWindowTest, AnotherStartBringsBackAMinimizedWindow) {
    MonthWindow w(*settings);
    w.showMinimized();
    // If the platform did not minimize the window, the checks below would pass without showing
    // anything.
    ASSERT_TRUE(w.isMinimized());
    w.ShowFromOtherStart();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}

// The month's keys work in the clock windows too: they reach the month window while a
// clock window has the keyboard.
struct ClockKeyCase {
    // The month expected after the key is counted from the fixture's December (11): 0 means one
    // month forward, 10 one month back, and 11 that the key did not move the month.
    const char* name;
    int clock; // 0 World Clocks, 1 Sun Clock
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int month;      // the shown month after the key
    bool worldOpen; // the World Clocks window is open after the key
    bool sunOpen;   // the Sun Clock window is open after the key
};

class KeysInClockWindows : public MonthWindowTest,
                           public ::testing::WithParamInterface<ClockKeyCase> {};

// Opens one clock from the month window, gives it the keyboard and presses a key there. The effect
// is then read from the settings and from which clock windows exist, not from the window that got
// the key.
TEST_P(KeysInClockWindows, ReachTheMonthWindow) {
    const ClockKeyCase& c = GetParam();
    MonthWindow w(*settings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    w.DispatchCommand(c.clock == 0 ? CmdWorldClocks : CmdSunClock);
    // Both branches are cast to QWidget* because the two window classes are different types and
    // the conditional needs a common one.
    QWidget* clock = c.clock == 0 ? static_cast<QWidget*>(WorldClocksIfOpen())
                                  : static_cast<QWidget*>(SunClockIfOpen());
    ASSERT_NE(clock, nullptr);
    clock->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(clock, 60000));
    // An active window may have no focused child; the key then goes to the clock window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : clock, c.key,
                    c.modifiers);
    EXPECT_EQ(settings->ShownMonth, c.month);
    EXPECT_EQ(WorldClocksIfOpen() != nullptr, c.worldOpen);
    EXPECT_EQ(SunClockIfOpen() != nullptr, c.sunOpen);
    // The clocks are found through global functions, so one left open would be seen by the next
    // case, which may expect it closed. Both calls are made even where just one clock is open.
    CloseWorldClocksIfOpen();
    CloseSunClockIfOpen();
}

// The arrows move the shown month and leave the other clock closed. Ctrl+S pressed in World Clocks
// and Ctrl+W pressed in Sun Clock each open the other clock, so both are open and the month stays
// 11.
INSTANTIATE_TEST_SUITE_P(
    Calendar, KeysInClockWindows,
    ::testing::Values(
        ClockKeyCase{"rightInWorldClocks", 0, Qt::Key_Right, Qt::NoModifier, 0, true, false},
        ClockKeyCase{"leftInSunClock", 1, Qt::Key_Left, Qt::NoModifier, 10, false, true},
        ClockKeyCase{"ctrlSInWorldClocks", 0, Qt::Key_S, Qt::ControlModifier, 11, true, true},
        ClockKeyCase{"ctrlWInSunClock", 1, Qt::Key_W, Qt::ControlModifier, 11, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The toolbar's tips follow the option as it is when a tip is asked for, and its
// buttons are flat only with the button-style option.
struct ToolbarCase {
    // The start value is in force while the window is built and the later one when the tip is
    // asked for. A case where they differ shows which of the two counts.
    const char* name;
    int tipsAtStart;
    int tipsLater; // as the Options sheet's OK leaves it
    int flat;
    const char* tip; // "" for none
};

class ToolbarOptions : public MonthWindowTest, public ::testing::WithParamInterface<ToolbarCase> {};

TEST_P(ToolbarOptions, TakeEffectAsThePartsOfTheWindowAreAsked) {
    const ToolbarCase& c = GetParam();
    settings->Tips = c.tipsAtStart;
    settings->FlatStyle = c.flat;
    MonthWindow w(*settings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    // Changed after the window is built and shown, so a tip fixed at construction would give the
    // wrong result in the second and third cases.
    settings->Tips = c.tipsLater;
    auto* button =
        qobject_cast<QToolButton*>(w.toolBar()->widgetForAction(w.action(CmdPreviousYear)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->autoRaise(), c.flat != 0);
    // The tip is shared by the whole application, so one left from an earlier case has to be asked
    // to go first.
    QToolTip::hideText();
    const QPoint at = button->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
    // Sent directly, the event is handled before the call returns; no hovering or tip delay has to
    // be waited for.
    QApplication::sendEvent(button, &help);
    if (*c.tip) {
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), c.tip);
    } else {
        EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(Calendar, ToolbarOptions,
                         ::testing::Values(ToolbarCase{"tipsStayOn", 1, 1, 0, "Previous Year"},
                                           ToolbarCase{"tipsTurnedOff", 1, 0, 1, ""},
                                           ToolbarCase{"tipsTurnedOn", 0, 1, 0, "Previous Year"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The clock stands 200 ms before midnight when the window is built, and is then put 100 ms into
// the new year. No key, click or command follows, so the window must notice the new day by itself.
TEST_F(MonthWindowTest, MidnightMovesTodayWithoutAnyInput) {
    fixClock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 800)));
    MonthWindow w(*settings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    EXPECT_FALSE(enabled(w, CmdThisMonth));
    // Counting starts after the window is exposed, so its first paints are not taken for the one
    // that midnight causes.
    int paints = 0;
    PaintCounter counter(w.page(), &paints);
    fixClock(QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 100)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 60000));
    EXPECT_TRUE(enabled(w, CmdThisMonth)) << "December 2026 is no longer this month";
    EXPECT_EQ(settings->ShownMonth, 11) << "the shown month stays";
}

// Confirm is on, so an ordinary close would ask. The end of the session must instead signal ended,
// close both clocks, record the window's place and save the settings without a message.
TEST_F(MonthWindowTest, TheEndOfTheSessionShutsDownWithoutAQuestion) {
    settings->Confirm = 1;
    MonthWindow w(*settings);
    w.move(140, 70);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    w.DispatchCommand(CmdWorldClocks);
    w.DispatchCommand(CmdSunClock);
    ASSERT_NE(WorldClocksIfOpen(), nullptr);
    bool ended = false;
    QObject::connect(&w, &MonthWindow::ended, &w, [&ended] { ended = true; });
    // The signal is private to QCoreApplication and cannot be emitted from here, so it is invoked
    // by name. The direct connection runs its receivers before the call returns, and the test
    // program itself goes on.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(messages.shown().empty()) << "no exit question";
    // The clocks' going is waited for with the event loop running, unlike ended, which has to be
    // set already.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WorldClocksIfOpen() == nullptr; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SunClockIfOpen() == nullptr; }, 60000));
    EXPECT_EQ(settings->Places[PlaceWindow].Left, w.geometry().left());
    EXPECT_FALSE(readFile(gCalendar.settingsFile).isEmpty()) << "the settings are saved";
}

// Where the desktop has no tray, the option acts as off: the window is never hidden
// where nobody could bring it back.
struct NoTrayCase {
    const char* name;
    bool closeBox; // else View, Minimize
};

class WithoutATrayHost : public MonthWindowTest,
                         public ::testing::WithParamInterface<NoTrayCase> {};

// TaskTray is on but there is no tray, so no icon is made. Confirm is off so that closing brings
// no question. The close box must really close the window and Ctrl+Y must minimize it while it
// stays visible to Qt; the option keeps its value for a desktop that has a tray.
TEST_P(WithoutATrayHost, TheTrayOptionActsAsOff) {
    ASSERT_FALSE(MonthWindow::TrayAvailable()) << "offscreen has no tray";
    settings->TaskTray = 1;
    settings->Confirm = 0;
    MonthWindow w(*settings);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
    EXPECT_EQ(w.trayIcon(), nullptr);
    if (GetParam().closeBox) {
        EXPECT_TRUE(w.close()) << "the close box closes";
    } else {
        QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isMinimized(); }, 60000));
        EXPECT_TRUE(w.isVisible()) << "minimized in the task bar, not hidden";
    }
    EXPECT_EQ(settings->TaskTray, 1) << "the choice is kept";
}

INSTANTIATE_TEST_SUITE_P(Calendar, WithoutATrayHost,
                         ::testing::Values(NoTrayCase{"closeBox", true},
                                           NoTrayCase{"minimize", false}),
                         [](const auto& info) { return std::string(info.param.name); });
