/*
 * Checks the pixel geometry of a printed calendar page and which cells of the month grid stay
 * empty. The layout cases run one page size through ComputePrintLayout with and without the
 * picture and compare the bands from top to bottom. The grid cases put month, year and week start
 * into the settings before building a MonthPage, then probe it with dayAt and inMonth.
 */
#include "calendar/monthpage.h"
#include "calendar/printlayout.h"
#include "calendartest.h"

struct LayoutCase {
    const char* name;
    bool picture;
    int pictureBottom, titleTop, titleBottom, headerTop, headerBottom, CW, RH, gridBottom;
};
class PrintLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintLayouts, SplitALetterPageAt600Dpi) {
    const LayoutCase& c = GetParam();
    const PrintLayout l = ComputePrintLayout(5100, 6600, 600, 600, c.picture);
    EXPECT_EQ(l.MX, 150);
    EXPECT_EQ(l.MY, 150);
    EXPECT_EQ(l.page.left(), 150);
    // QRect's right() and bottom() give the last pixel inside, so 1 is added to get the edge where
    // the next band starts.
    EXPECT_EQ(l.page.right() + 1, 4950);
    EXPECT_EQ(l.picture.bottom() + 1, c.pictureBottom);
    EXPECT_EQ(l.title.top(), c.titleTop);
    EXPECT_EQ(l.title.bottom() + 1, c.titleBottom);
    EXPECT_EQ(l.header.top(), c.headerTop);
    EXPECT_EQ(l.header.bottom() + 1, c.headerBottom);
    EXPECT_EQ(l.CW, c.CW);
    EXPECT_EQ(l.RH, c.RH);
    EXPECT_EQ(l.gridBottom(), c.gridBottom);
    // The last cell starts at 150 + 6 * 685 = 4260. Without the picture the rows end at 950 + 6 *
    // 891 = 6296.
    const QRect last = l.cell(5, 6);
    EXPECT_EQ(last.left(), 150 + 6 * c.CW);
    EXPECT_EQ(last.bottom() + 1, c.gridBottom);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, PrintLayouts,
    ::testing::Values(LayoutCase{"withPicture", true, 2800, 2800, 3400, 3400, 3600, 685, 450, 6300},
                      LayoutCase{"plain", false, 2800, 150, 750, 750, 950, 685, 891, 6296}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridCase {
    const char* name;
    int month, year; // month 0..11
    bool euroWeek;
    int emptyBefore; // cells of the first row left empty
    int filledRows;
};
class PrintGrids : public CalendarTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PrintGrids, LeaveTheCellsOutsideTheMonthEmpty) {
    const GridCase& c = GetParam();
    settings->ShownMonth = c.month;
    settings->ShownYear = c.year;
    settings->EuroWeek = c.euroWeek;
    const MonthPage page(*settings);
    int empty = 0;
    while (empty < 7 && !page.inMonth(page.dayAt(0, empty)))
        ++empty;
    EXPECT_EQ(empty, c.emptyBefore);
    EXPECT_EQ(page.dayAt(0, c.emptyBefore), 1);
    int rows = 0;
    // Days run on without gaps, so a row holding one has a day in its first or last column.
    // November 2026 fills 6 + 30 = 36 cells, hence 6 rows.
    for (int r = 0; r < 6; ++r)
        rows += page.inMonth(page.dayAt(r, 0)) || page.inMonth(page.dayAt(r, 6));
    EXPECT_EQ(rows, c.filledRows);
}

INSTANTIATE_TEST_SUITE_P(Calendar, PrintGrids,
                         ::testing::Values(
                             // 2026-11-01 is a Sunday.
                             GridCase{"sundayFirstWithMondayWeeks", 10, 2026, true, 6, 6},
                             // 2015-02-01 is a Sunday in a non-leap year.
                             GridCase{"shortFebruary", 1, 2015, false, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });
