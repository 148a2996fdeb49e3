/*
 * Checks how a month, a day or a row number moves one step back or on, and how a month is looked
 * up in a list of dated rows. The month and day functions change the caller's variables in place,
 * so the tests copy a case into locals, make the call and compare the locals; the row function
 * returns its answer instead. Zero stands for a part left blank, and the start values passed last
 * take its place before the step is made.
 */
#include "functions/report_steps.h"
#include "runtime/dwui/datawindow.h"
#include "tests/support/harness.h"

namespace {

struct MonthCase {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int month, year, step;
    int toMonth, toYear;
};

class StepMonth : public ::testing::TestWithParam<MonthCase> {};

// Whole years and all years start from December 2026 here.
TEST_P(StepMonth, CarriesTheYear) {
    const MonthCase& c = GetParam();
    int month = c.month, year = c.year;
    // With month 0 and year 2009 the month starts as 12: one on gives 13, which carries to 1/2010,
    // and one back gives 11/2009. Year 0 starts as 2026 in the same way. Going back, a month that
    // is too high is just lowered, so 40 becomes 39 and the year stays.
    f_step_month(month, year, c.step, 12, 2026);
    EXPECT_EQ(month, c.toMonth);
    EXPECT_EQ(year, c.toYear);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepMonth,
    ::testing::Values(MonthCase{"OnFromDecember", 12, 2009, 1, 1, 2010},
                      MonthCase{"BackFromJanuary", 1, 2010, -1, 12, 2009},
                      MonthCase{"OnInsideAYear", 5, 2009, 1, 6, 2009},
                      MonthCase{"OnFromAWholeYear", 0, 2009, 1, 1, 2010},
                      MonthCase{"BackFromAWholeYear", 0, 2009, -1, 11, 2009},
                      MonthCase{"OnFromAllYears", 0, 0, 1, 1, 2027},
                      MonthCase{"BackFromAllYears", 0, 0, -1, 11, 2026},
                      MonthCase{"OnFromAMonthTooHigh", 13, 2009, 1, 1, 2010},
                      MonthCase{"BackFromAMonthTooHighIsOnlyLowered", 13, 2009, -1, 12, 2009},
                      MonthCase{"BackFromAFarTooHighMonth", 40, 2009, -1, 39, 2009},
                      MonthCase{"BackFromJanuary2000", 1, 2000, -1, 12, 1999}),
    [](const ::testing::TestParamInfo<MonthCase>& i) { return std::string(i.param.name); });

TEST(StepMonthStart, TheMonthForAWholeYearIsTheCallersChoice) {
    int month = 0, year = 2009;
    // A start of 13 makes the step back land on December of the same year, 13 - 1 = 12; the start
    // of 0 further down makes the step on land on January, 0 + 1 = 1.
    f_step_month(month, year, -1, 13, 2026);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2009);
    month = 0;
    // The year is not set again: it must still be 2009 from the call before.
    f_step_month(month, year, 1, 0, 2026);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2009);
}

struct DayCase {
    const char* name;
    int day, month, year, step;
    int toDay, toMonth, toYear;
};

class StepDay : public ::testing::TestWithParam<DayCase> {};

// Blank parts start from 30 April 2009 here.
TEST_P(StepDay, CarriesMonthAndYear) {
    const DayCase& c = GetParam();
    int day = c.day, month = c.month, year = c.year;
    // Blank parts are filled first: 0/0/2008 becomes 30 April 2008, and one back is the 29th. A
    // filled day is not cut to the month's length, so a blank day in February 2009 starts as 30
    // and steps back to 29.
    f_step_day(day, month, year, c.step, QDate(2009, 4, 30));
    EXPECT_EQ(day, c.toDay);
    EXPECT_EQ(month, c.toMonth);
    EXPECT_EQ(year, c.toYear);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepDay,
    ::testing::Values(DayCase{"OnFromNewYearsEve", 31, 12, 2008, 1, 1, 1, 2009},
                      DayCase{"BackFromNewYearsDay", 1, 1, 2009, -1, 31, 12, 2008},
                      DayCase{"BackIntoALeapFebruary", 1, 3, 2008, -1, 29, 2, 2008},
                      DayCase{"BackIntoAPlainFebruary", 1, 3, 2009, -1, 28, 2, 2009},
                      DayCase{"CenturyYearsLeapOnlyBy400", 1, 3, 2100, -1, 28, 2, 2100},
                      DayCase{"OnTo29February", 28, 2, 2008, 1, 29, 2, 2008},
                      DayCase{"OnFrom28FebruaryOfAPlainYear", 28, 2, 2009, 1, 1, 3, 2009},
                      DayCase{"BlankMonthAndDayFromToday", 0, 0, 2008, -1, 29, 4, 2008},
                      DayCase{"AFilledDayIsNotHeldToTheMonth", 0, 2, 2009, -1, 29, 2, 2009},
                      DayCase{"OnFromATooHighMonth", 5, 13, 2009, 1, 1, 1, 2010},
                      DayCase{"NoLowerBoundOnTheYear", 1, 1, 2000, -1, 31, 12, 1999}),
    [](const ::testing::TestParamInfo<DayCase>& i) { return std::string(i.param.name); });

struct RowCase {
    const char* name;
    // Rows count from 1, and 0 or less means that no row is current.
    long row, rows;
    int step;
    long to;
};

class StepRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(StepRow, WrapsAtBothEnds) {
    const RowCase& c = GetParam();
    // A row past the end counts as the last one: 9 of 3 goes up to 2 and down to 1. With no rows
    // there is nowhere to wrap to, so row 4 of 0 stays 4.
    EXPECT_EQ(f_step_row(c.row, c.rows, c.step), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepRow,
    ::testing::Values(RowCase{"DownInside", 1, 3, 1, 2}, RowCase{"UpInside", 3, 3, -1, 2},
                      RowCase{"DownFromTheLast", 3, 3, 1, 1},
                      RowCase{"UpFromTheFirst", 1, 3, -1, 3}, RowCase{"DownFromNoRow", 0, 3, 1, 1},
                      RowCase{"UpFromNoRow", 0, 3, -1, 3},
                      RowCase{"DownFromBelowNoRow", -1, 3, 1, 1}, RowCase{"OneRowDown", 1, 1, 1, 1},
                      RowCase{"OneRowUp", 1, 1, -1, 1}, RowCase{"DownFromPastTheEnd", 9, 3, 1, 1},
                      RowCase{"UpFromPastTheEnd", 9, 3, -1, 2},
                      RowCase{"EmptyListKeepsTheRow", 4, 0, 1, 4}),
    [](const ::testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

class FindMonthRow : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
};

TEST_F(FindMonthRow, GivesTheFirstRowOfTheMonthAndYearOrNone) {
    rt::DataObjectDef d("d_test_departures");
    d.column("guest_name", rt::ColumnType::text(35));
    d.column("departure_date", rt::ColumnType::date());
    rt::DataWindow dw;
    dw.setDataObject(d);
    // Row 1 has the right month in the wrong year. Rows 3 and 4 both fall in December 2026 with
    // the later day first, so the answer 3 shows that row order decides, not the earliest date.
    const QDate dates[] = {{2025, 12, 3}, {2026, 11, 30}, {2026, 12, 31}, {2026, 12, 1}};
    for (const QDate& day : dates)
        dw.setitem(dw.insertrow(0), 2, day);
    EXPECT_EQ(f_find_month_row(dw, "departure_date", QDate(2026, 12, 14)), 3);
    EXPECT_EQ(f_find_month_row(dw, "departure_date", QDate(2026, 11, 1)), 2);
    EXPECT_EQ(f_find_month_row(dw, "departure_date", QDate(2027, 1, 1)), 0);
    rt::DataWindow empty;
    empty.setDataObject(d);
    EXPECT_EQ(f_find_month_row(empty, "departure_date", QDate(2026, 12, 14)), 0);
}

} // namespace
