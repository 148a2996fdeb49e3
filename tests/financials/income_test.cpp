/*
 * Checks which period the income window shows and how it gets there: on opening, by a typed
 * period, and by the arrow keys. Most tests seed stays, open the window, set the date field and
 * call its display handler, then compare the window's month, year and row with the report and the
 * message line. Month 0 stands for a whole year and selects the year report; other accepted months
 * select the month report.
 */
#include "financials/w_income.h"
#include "runtime/dwui/monthyear.h"
#include "tests/financials/financialstest.h"

#include <QLabel>

namespace {

class Income : public FinancialsTest {
protected:
    // ASSERT can't be used in a function that returns a value, so a failed open is recorded here
    // and null is still returned.
    w_income* openIncome() {
        auto* w = dynamic_cast<w_income*>(rt::open("w_income"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QString field(w_income* w) { return rt::text(w->em_date()); }
    // A label in a window that isn't on screen is not visible, yet not hidden either, and counts
    // as shown. Text left in a hidden label reads as none.
    static QString message(w_income* w) {
        return w->st_message()->isVisible() || !w->st_message()->isHidden()
                   ? rt::text(w->st_message())
                   : QString();
    }
    static void display(w_income* w, const QString& typed) {
        rt::setText(w->em_date(), typed);
        w->cb_display_clicked();
    }
    // Departure order differs from reservation order: 2026 lists reservations 2, 3, 1. The 2025
    // and 2005 stays must not appear in that year's report.
    static void seed() {
        addStay(1, {2026, 12, 20}, "300.00", "40.00", "12.50", 102);
        addStay(2, {2026, 3, 5}, "200.00", "0.00");
        addStay(3, {2026, 12, 2}, "100.00", "10.00", "", 101);
        addStay(4, {2025, 12, 10}, "50.00", "5.00");
        addStay(5, {2005, 3, 9}, "80.00", "20.00", "10.00");
        addStay(6, {2005, 6, 1}, "70.00", "0.00");
    }
};

TEST_F(Income, OpensOnTheWholeCurrentYearOnTheFirstRowOfThisMonth) {
    seed();
    auto* w = openIncome();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gs_current_window, "w_income");
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(rt::MonthYear::month(field(w)), 0);
    EXPECT_EQ(rt::MonthYear::year(field(w)), 2026);
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->definition().name, "d_income_year");
    ASSERT_EQ(dw->rowcount(), 3);
    // Sorted by departure: March, then 2 and 20 December; the first December row is 2.
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_TRUE(dw->isselected(2));
    EXPECT_EQ(dw->getitemnumber(2, w_income::kReservationNumber).toLongLong(), 3);
    EXPECT_EQ(rt::text(w->control("st_4")), "Income is realized\non departure");
    EXPECT_EQ(message(w), "");
}

// March is 80.00 + 20.00 - 10.00 = 90.00 and June adds 70.00, which makes 160.00; room rent alone
// is 80.00 + 70.00 = 150.00. Commissions count as negative amounts. Read on row 1, the month
// totals cover March and the final totals both rows.
TEST_F(Income, AYearReportTotalsEachMonthAndTheYear) {
    seed();
    auto* w = openIncome();
    display(w, "00/2005");
    rt::DataWindow* dw = w->dw_datawindow();
    ASSERT_EQ(dw->rowcount(), 2);
    EXPECT_EQ(dw->getitemstring(1, 1), "Mar");
    EXPECT_EQ(dw->evaluateField("month_total_income_c", 1).toDecimal().toString(), "90.00");
    EXPECT_EQ(dw->evaluateField("month_total_commissions_c", 1).toDecimal().toString(), "-10.00");
    EXPECT_EQ(dw->evaluateField("final_total_income_c", 1).toDecimal().toString(), "160.00");
    EXPECT_EQ(dw->evaluateField("final_total_room_rent_c", 1).toDecimal().toString(), "150.00");
    EXPECT_EQ(dw->evaluateField("commissions_c", 1).toDecimal().toString(), "-10.00");
}

struct DisplayCase {
    const char* name;
    const char* typed;
    const char* box; // nullptr: none
    const char* dataObject;
    // What the window and its date field hold afterwards, for a refused period too.
    int month, year;
    long rows;
    const char* message;
};

class IncomeDisplay : public Income, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(IncomeDisplay, ChoosesOrRefusesThePeriod) {
    const DisplayCase& c = GetParam();
    seed();
    auto* w = openIncome();
    // The box is registered before the display that raises it; the pending count of 0 then shows
    // that it came up.
    if (c.box)
        messages.expect("DATE ERROR");
    display(w, QString::fromLatin1(c.typed));
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(w->dw_datawindow()->definition().name, c.dataObject);
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(w->dw_datawindow()->rowcount(), c.rows);
    EXPECT_EQ(message(w), c.message);
    EXPECT_EQ(rt::MonthYear::month(field(w)), c.month);
    EXPECT_EQ(rt::MonthYear::year(field(w)), c.year);
}

// A refused period leaves the opening report, the year 2026 with its 3 rows, in place. Month and
// year still move: 05/1999 is held as 5 and 1999, while 13/2005 takes month 13 but stays in 2026.
// January 2000 is the earliest month accepted here, and an empty field reads as month 0 of year 0.
INSTANTIATE_TEST_SUITE_P(
    Periods, IncomeDisplay,
    ::testing::Values(DisplayCase{"AMonth", "03/2005", nullptr, "d_income_month", 3, 2005, 1, ""},
                      DisplayCase{"AnEmptyMonth", "05/2005", nullptr, "d_income_month", 5, 2005, 0,
                                  "There is no Income for May 2005"},
                      DisplayCase{"AnEmptyYear", "00/2010", nullptr, "d_income_year", 0, 2010, 0,
                                  "There is no Income for 2010"},
                      DisplayCase{"FirstYear", "01/2000", nullptr, "d_income_month", 1, 2000, 0,
                                  "There is no Income for January 2000"},
                      DisplayCase{"MonthTooHigh", "13/2005", "DATE ERROR: Month is incorrect",
                                  "d_income_year", 13, 2026, 3, ""},
                      DisplayCase{"EarlyYear", "05/1999", "DATE ERROR: Years begin at 2000",
                                  "d_income_year", 5, 1999, 3, ""},
                      DisplayCase{"Empty", "", "DATE ERROR: Years begin at 2000", "d_income_year",
                                  0, 0, 3, ""}),
    [](const ::testing::TestParamInfo<DisplayCase>& i) { return std::string(i.param.name); });

struct StepCase {
    const char* name;
    const char* from;
    int key;
    const char* box;
    int month, year;
};

class IncomeSteps : public Income, public ::testing::WithParamInterface<StepCase> {};

TEST_P(IncomeSteps, LeftAndRightStepTheMonth) {
    const StepCase& c = GetParam();
    auto* w = openIncome();
    display(w, QString::fromLatin1(c.from));
    // Registered only after the starting period is displayed, so the box must come from the key
    // press.
    if (c.box)
        messages.expect("DATE ERROR");
    pressKeys(w, {c.key});
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
}

// A whole year steps as if it lay just before its January: from 00/2026 Left gives 12/2025 and
// Right gives 1/2026. Stepping back from 01/2000 is refused, yet the window is left holding
// 12/1999.
INSTANTIATE_TEST_SUITE_P(
    Keys, IncomeSteps,
    ::testing::Values(StepCase{"YearLeft", "00/2026", rt::KeyLeftArrow, nullptr, 12, 2025},
                      StepCase{"YearRight", "00/2026", rt::KeyRightArrow, nullptr, 1, 2026},
                      StepCase{"DecemberRight", "12/2026", rt::KeyRightArrow, nullptr, 1, 2027},
                      StepCase{"January2000Left", "01/2000", rt::KeyLeftArrow,
                               "DATE ERROR: Years begin at 2000", 12, 1999}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

// Of three rows, Up from 1 goes to 3 and Down from 3 goes to 1, and the reservation number follows
// the row. Row 9 is first taken as row 3, so Up ends on 2. The payments report differs: there, Up
// from past the end lands on the last row itself.
TEST_F(Income, UpAndDownWrapAndAKeptRowPastTheEndCountsAsTheLast) {
    seed();
    auto* w = openIncome();
    rt::DataWindow* dw = w->dw_datawindow();
    ASSERT_EQ(dw->rowcount(), 3);
    w->il_rownum = 1;
    pressKeys(w, {rt::KeyUpArrow});
    EXPECT_EQ(w->il_rownum, 3);
    EXPECT_EQ(w->il_reservation_number, 1);
    pressKeys(w, {rt::KeyDownArrow});
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, 2);
    // A row beyond a report that has since shrunk is never read.
    w->il_rownum = 9;
    pressKeys(w, {rt::KeyUpArrow});
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_TRUE(dw->isselected(2));
}

// With both keys down Enter wins: had Right been obeyed as well, the month would be 1 and not 0.
TEST_F(Income, EnterHeldWithRightOnlyDisplays) {
    auto* w = openIncome();
    pressKeys(w, {rt::KeyRightArrow, rt::KeyEnter});
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
}

// The hub is enabled again and becomes the current window once the income window closes. The
// second opening has no hub to disable and must still come up on the current year.
TEST_F(Income, ItDisablesTheHubOnlyWhenTheHubIsOpen) {
    rt::Window* hub = rt::open("w_financials");
    ASSERT_NE(hub, nullptr);
    auto* w = openIncome();
    EXPECT_FALSE(hub->isEnabled());
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
    rt::close(hub);
    flush();
    auto* alone = openIncome();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->ii_year, 2026);
}

} // namespace
