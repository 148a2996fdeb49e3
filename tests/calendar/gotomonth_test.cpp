/*
 * Checks the go-to-month dialog, first on its own and then through the month window's command.
 * Alone, it is filled in and accepted, and its answer is read from work(): the chosen month and
 * year after OK, the old ones after a refusal. Through the window, the settings themselves must
 * change after OK and stay as they were after Cancel. The fixture starts at December 2026, with
 * months counted from 0.
 */
#include "calendar/commands.h"
#include "calendar/gotomonthdialog.h"
#include "calendar/monthwindow.h"
#include "calendar/util/numberfield.h"
#include "calendartest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

class GoToMonthTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        settings->ShownYear = 2026;
        settings->ShownMonth = 11;
    }
};

struct YearInput {
    const char* name;
    QString year;
    bool accepted;
};
class GoToMonthYears : public GoToMonthTest, public ::testing::WithParamInterface<YearInput> {};

TEST_P(GoToMonthYears, AcceptsOnlyTheProgramsYears) {
    const YearInput& in = GetParam();
    GoToMonthDialog dialog(nullptr, *settings);
    // The month is changed along with the year, so a refused year must leave May chosen in the
    // list but December in work().
    dialog.monthList()->setCurrentIndex(4);
    dialog.yearField()->edit()->setText(in.year);
    if (!in.accepted)
        messages.expect("Kalvenor");
    dialog.accept();
    if (in.accepted) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.work().ShownYear, in.year.toInt());
        EXPECT_EQ(dialog.work().ShownMonth, 4);
        return;
    }
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
    const QString text = messages.shown().back().text;
    EXPECT_TRUE(text.contains("Invalid Year!")) << text.toStdString();
    EXPECT_TRUE(text.contains("Please specify a Year between 1583 and 3000."))
        << text.toStdString();
    EXPECT_EQ(dialog.yearField()->edit()->text(), "2026") << "the shown year comes back";
    EXPECT_EQ(dialog.monthList()->currentIndex(), 4) << "the chosen month stays";
    EXPECT_EQ(dialog.work().ShownYear, 2026);
    EXPECT_EQ(dialog.work().ShownMonth, 11);
    EXPECT_EQ(dialog.work().Places[PlaceGoTo], settings->Places[PlaceGoTo]);
}

// 1583 and 3000 are the limits, each tried with its neighbour outside. 67119 is 65536 + 1583, so a
// year cut to 16 bits would pass as the first valid one.
INSTANTIATE_TEST_SUITE_P(
    Calendar, GoToMonthYears,
    ::testing::Values(YearInput{"first", "1583", true}, YearInput{"last", "3000", true},
                      YearInput{"empty", "", false}, YearInput{"zero", "0", false},
                      YearInput{"before", "1582", false}, YearInput{"after", "3001", false},
                      YearInput{"wraps16Bits", "67119", false},
                      YearInput{"twentyDigits", "12345678901234567890", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoToMonthTest, ListsTheBuiltInMonthNamesWhateverTheUserCalledThem) {
    // The dialog must still list "January": it takes its names from the program, not from the
    // settings.
    settings->MonthNames[0] = "Janvier";
    GoToMonthDialog dialog(nullptr, *settings);
    ASSERT_EQ(dialog.monthList()->count(), 12);
    EXPECT_EQ(dialog.monthList()->itemText(0), "January");
    EXPECT_EQ(dialog.monthList()->itemText(11), "December");
    EXPECT_EQ(dialog.monthList()->currentIndex(), 11);
    EXPECT_EQ(dialog.yearField()->edit()->text(), "2026");
}

struct Ending {
    const char* name;
    bool ok;
};
class GoToMonthEndings : public GoToMonthTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(GoToMonthEndings, TheMonthWindowsCommandShowsTheChosenMonthOnlyAfterOk) {
    gCalendar.CenterDialogs = false;
    settings->Places[PlaceGoTo].Left = 100;
    settings->Places[PlaceGoTo].Top = 100;
    MonthWindow window(*settings);
    const bool ok = GetParam().ok;
    QPoint placed; // the dialog's own area, its frame round it, once moved
    // DispatchCommand does not return while the modal dialog is open, so the answers are queued
    // beforehand. The timer fires in the dialog's own event loop, and placed is filled before the
    // command returns.
    QTimer::singleShot(0, [ok, &placed] {
        auto* dialog = qobject_cast<GoToMonthDialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, not the test around it.
        ASSERT_NE(dialog, nullptr);
        dialog->move(300, 200);
        placed = dialog->geometry().topLeft();
        dialog->monthList()->setCurrentIndex(11);
        dialog->yearField()->edit()->setText("3000");
        ok ? dialog->accept() : dialog->reject();
    });
    window.DispatchCommand(CmdGoToMonth);
    if (ok) {
        EXPECT_EQ(settings->ShownYear, 3000);
        EXPECT_EQ(settings->ShownMonth, 11);
        EXPECT_EQ(settings->Places[PlaceGoTo].Left, placed.x());
        // December 3000 is the last month the program shows, so there is no next year to go to.
        EXPECT_FALSE(window.action(CmdNextYear)->isEnabled());
    } else {
        EXPECT_EQ(settings->ShownYear, 2026);
        // Holds whatever happens, since the dialog also chose month 11; the year above is what
        // proves the cancel.
        EXPECT_EQ(settings->ShownMonth, 11);
        EXPECT_EQ(settings->Places[PlaceGoTo].Left, 100) << "Cancel keeps no new place";
    }
}

INSTANTIATE_TEST_SUITE_P(Calendar, GoToMonthEndings,
                         ::testing::Values(Ending{"ok", true}, Ending{"cancel", false}),
                         [](const auto& info) { return std::string(info.param.name); });
