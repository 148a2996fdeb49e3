#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/settingsstore.h"
#include "calendartest.h"

#include <QAction>
#include <QMenu>

class MonthWindowTest : public CalendarTest {
protected:
    bool enabled(MonthWindow& w, int id) { return w.action(id)->isEnabled(); }
};

TEST_F(MonthWindowTest, OpensOnTodaysMonthAndMovesWithinItsYears) {
    MonthWindow w(*settings);
    EXPECT_EQ(w.windowTitle(), "Kalvenor");
    EXPECT_EQ(settings->ShownYear, 2026);
    EXPECT_EQ(settings->ShownMonth, 11);
    EXPECT_FALSE(enabled(w, CmdThisMonth));
    w.DispatchCommand(CmdNextMonth);
    EXPECT_EQ(settings->ShownYear, 2027);
    EXPECT_EQ(settings->ShownMonth, 0);
    EXPECT_TRUE(enabled(w, CmdThisMonth));
    w.DispatchCommand(CmdThisMonth);
    EXPECT_EQ(settings->ShownMonth, 11);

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
    EXPECT_TRUE(enabled(w, CmdPreviousYear));
    EXPECT_EQ(settings->ShownYear, 3000);
}

TEST_F(MonthWindowTest, KeysFollowTheMenuLabels) {
    QHash<QString, int> keys;
    for (const auto& [key, id] : MonthWindow::Keys())
        keys.insert(key.toString(), id);
    EXPECT_EQ(keys.value("Ctrl+F"), CmdFloatingHolidays);
    EXPECT_EQ(keys.value("Ctrl+M"), CmdMonthlyEvents);
    EXPECT_EQ(keys.value("Ctrl+P"), CmdPrint);
    EXPECT_EQ(keys.value("Ctrl+E"), CmdHolidays);
    EXPECT_EQ(keys.value("PgDown"), CmdPreviousYear);
    EXPECT_EQ(keys.value("Home"), CmdThisMonth);
    for (const auto& [key, id] : MonthWindow::Keys())
        EXPECT_NE(id, CmdSetWorldClocks) << key.toString().toStdString();
}

TEST_F(MonthWindowTest, TheDayPopupNeedsADayAndAListWithRoom) {
    MonthWindow w(*settings);
    settings->ShownYear = 2004;
    settings->ShownMonth = 4;
    EXPECT_EQ(w.ShowDayPopup(QPoint(12 + 51, 100)), 0);
    EXPECT_TRUE(w.RecordClickedDay(QPoint(12 + 54 * 0 + 10, 80 + 54 * 1 + 10)));
    EXPECT_EQ(settings->ClickedDay, 2);
    EXPECT_EQ(settings->ClickedWeekRow, 2);
    for (int i = 0; i < kListCapacity; ++i)
        AppendFixedHoliday(*settings, FixedHoliday{1, 1, 0, "x"});
    w.UpdateCommandStates();
    EXPECT_FALSE(enabled(w, CmdAddFixed));
    EXPECT_TRUE(enabled(w, CmdAddFloating));
    EXPECT_TRUE(enabled(w, CmdAddMonthly));
}

TEST_F(MonthWindowTest, AlwaysOnTopIsCheckedAndCarriedToTheClockPlaces) {
    MonthWindow w(*settings);
    w.DispatchCommand(CmdTopMost);
    EXPECT_EQ(settings->TopMost, 1);
    EXPECT_TRUE(w.action(CmdTopMost)->isChecked());
    EXPECT_EQ(settings->Places[PlaceSunClock].Show, 1);
    w.DispatchCommand(CmdTopMost);
    EXPECT_EQ(settings->Places[PlaceWorldClock].Show, 0);
}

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
    EXPECT_EQ(settings->Places[PlaceWindow].Left, w.frameGeometry().left());
}

TEST_F(MonthWindowTest, AnotherStartBringsBackAMinimizedWindow) {
    MonthWindow w(*settings);
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    w.ShowFromOtherStart();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
}
