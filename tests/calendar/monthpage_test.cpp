/*
 * Checks the month page from arithmetic to pixels: which cell a day stands in, which day a point
 * hits, which names a day carries and what is painted. MonthPage takes year, month and start of
 * week from the settings, so a test changes those first and then asks a page about them. The cell
 * rectangles come from a static function, which lets the tests aim at the same places for hit
 * testing and for reading the painted image.
 */
#include "calendar/monthpage.h"
#include "calendar/settingsstore.h"
#include "calendar/util/datemath.h"
#include "calendartest.h"

#include <QImage>
#include <QPainter>

class MonthPageTest : public CalendarTest {
protected:
    // The month counts from 0, so 4 is May. `euro` starts the week on Monday instead of Sunday.
    void show(int year, int month0, bool euro = false) {
        settings->ShownYear = year;
        settings->ShownMonth = month0;
        settings->EuroWeek = euro ? 1 : 0;
    }
    std::pair<int, int> cellOf(int day) {
        // Start at -1, so a day that is given no cell would come back as row 0, column 0, which no
        // real day has once 1 is added.
        int r = -1, c = -1;
        MonthPage(*settings).cellOfDay(day, &r, &c);
        return {r + 1, c + 1};
    }
};

TEST_F(MonthPageTest, DaysStandInTheirRowsAndColumns) {
    show(2004, 4);
    EXPECT_EQ(cellOf(1), std::make_pair(1, 7));
    // With Sunday first, 1 May 2004 leaves six empty cells, so the 31st is at index 6 + 30 = 36:
    // row 6, column 2. Starting on Monday leaves five, and index 35 is row 6, column 1.
    EXPECT_EQ(cellOf(31), std::make_pair(6, 2));
    show(2004, 4, true);
    EXPECT_EQ(cellOf(1), std::make_pair(1, 6));
    EXPECT_EQ(cellOf(31), std::make_pair(6, 1));
    // February 2009 begins on a Sunday and has 28 days, so it fills exactly four rows with no
    // empty cell in front.
    show(2009, 1);
    EXPECT_EQ(cellOf(1), std::make_pair(1, 1));
    EXPECT_EQ(cellOf(28), std::make_pair(4, 7));
    show(2009, 1, true);
    EXPECT_EQ(cellOf(1), std::make_pair(1, 7));
    EXPECT_EQ(MonthPage(*settings).headerName(6), "Sun");
    EXPECT_EQ(MonthPage(*settings).headerName(0), "Mon");
}

TEST_F(MonthPageTest, TheHitTestUsesThePaintedCells) {
    show(2004, 4); // May 2004: the 1st is a Saturday
    MonthPage page(*settings);
    MonthPage::Hit hit;
    ASSERT_TRUE(page.hitTest(MonthPage::cellRect(0, 6).center(), &hit));
    EXPECT_EQ(hit.day, 1);
    EXPECT_EQ(hit.weekday, 6);
    EXPECT_EQ(hit.weekRow, 1);
    // A cell's top-left pixel already belongs to it. In the hit, the weekday counts from Sunday as
    // 0 and the week row from 1.
    ASSERT_TRUE(page.hitTest(MonthPage::cellRect(1, 0).topLeft(), &hit));
    EXPECT_EQ(hit.day, 2);
    EXPECT_EQ(hit.weekday, 0);
    EXPECT_EQ(hit.weekRow, 2);
    EXPECT_FALSE(page.hitTest(QPoint(12 + 51, 100), &hit)) << "gap between cells";
    EXPECT_FALSE(page.hitTest(MonthPage::cellRect(0, 0).center(), &hit)) << "April's cell";
    EXPECT_FALSE(page.hitTest(QPoint(200, 45), &hit)) << "title";
    show(2004, 4, true);
    ASSERT_TRUE(MonthPage(*settings).hitTest(MonthPage::cellRect(1, 6).center(), &hit));
    // The last column is Sunday when the week starts on Monday, and the weekday still comes back
    // as 0: it names the day and not the column.
    EXPECT_EQ(hit.weekday, 0);
}

TEST_F(MonthPageTest, ADayNamesFixedThenFloatingThenEasterThenMonthly) {
    LoadSettings(*settings); // the first-run lists
    AppendFixedHoliday(*settings, FixedHoliday{23, 2, 0, "Fixed"});
    AppendFloatingHoliday(*settings, FloatingHoliday{4, 0, 2, "Floating"});
    AppendMonthlyEvent(*settings, MonthlyEvent{1, 23, 1, 0, "Monthly"});
    AppendFixedHoliday(*settings, FixedHoliday{23, 2, 2009, "Other year"});
    show(2008, 2);
    // 23 March 2008 is both Easter and the fourth Sunday, so all four kinds meet on one day. The
    // fixed entry for 2009 must stay out.
    EXPECT_EQ(MonthPage(*settings).dayTexts(23),
              QStringList({"Fixed", "Floating", "Easter", "Monthly"}));
    show(2004, 1);
    EXPECT_EQ(MonthPage(*settings).dayTexts(29), QStringList({"Leap Year"}));
    show(2003, 1);
    EXPECT_FALSE(MonthPage(*settings).inMonth(29)) << "no cell for the 29th";
    show(2003, 9);
    // 26 October 2003 is the last Sunday of its month.
    EXPECT_EQ(MonthPage(*settings).dayTexts(26), QStringList({"DST Ends at 2:00 AM"}));
    show(2004, 4);
    EXPECT_EQ(MonthPage(*settings).dayTexts(31), QStringList({"Memorial Day"}));
}

TEST_F(MonthPageTest, MonthlyEventsOnTheLastDayAndTheFifthWeekday) {
    AppendMonthlyEvent(*settings, MonthlyEvent{1, kLastDayOfMonth, 1, 0, "Last"});
    AppendMonthlyEvent(*settings, MonthlyEvent{1, 31, 1, 0, "Day 31"});
    AppendFloatingHoliday(*settings, FloatingHoliday{5, 5, 1, "Fifth Friday"});
    // February 2003 has 28 days: the last-day event moves to the 28th, the event for day 31 does
    // not move with it, and there is no fifth Friday.
    show(2003, 1);
    EXPECT_EQ(MonthPage(*settings).dayTexts(28), QStringList({"Last"}));
    EXPECT_TRUE(MonthPage(*settings).dayTexts(29).isEmpty());
    show(2008, 1);
    // February 2008 starts on a Friday, so the 29th is the fifth one as well as the last day.
    EXPECT_EQ(MonthPage(*settings).dayTexts(29), QStringList({"Fifth Friday", "Last"}));
    show(2004, 3);
    EXPECT_EQ(MonthPage(*settings).dayTexts(30), QStringList({"Last"}));
    show(2004, 0);
    EXPECT_EQ(MonthPage(*settings).dayTexts(31), QStringList({"Last", "Day 31"}));
}

TEST_F(MonthPageTest, TheTextsOfADayStopAt255CharactersKeepingTheEarlierOnes) {
    for (int i = 0; i < 12; ++i)
        AppendFixedHoliday(
            *settings, FixedHoliday{5, 0, 0, QString("Holiday number %1 abcdefghijk").arg(i, 2)});
    show(2026, 0);
    const QStringList texts = MonthPage(*settings).dayTexts(5);
    EXPECT_LE(texts.join('\r').size(), 255);
    EXPECT_EQ(texts.first(), "Holiday number  0 abcdefghijk");
    EXPECT_LT(texts.size(), 12);
}

TEST_F(MonthPageTest, ThePaintedPageShowsTodayMoonsAndNamesCutAtTheCellBottom) {
    show(2026, 11); // December 2026; today is the 14th (row 3, column 2)
    AppendFixedHoliday(*settings, FixedHoliday{3, 11, 0, "Short"});
    for (int i = 0; i < 12; ++i)
        AppendFixedHoliday(*settings, FixedHoliday{10, 11, 0, "Many words on one day"});
    // Filled with black first, so a part the page failed to paint would show up as dark in the
    // checks below.
    QImage image(400, 410, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in a block of its own, so it has finished with the image before pixels
        // are read.
        QPainter p(&image);
        MonthPage(*settings).paint(p, QDate(2026, 12, 14));
    }
    auto inCell = [&](int r, int c, int dx, int dy) {
        return image.pixelColor(MonthPage::cellRect(r, c).topLeft() + QPoint(dx, dy));
    };
    // This offset is clear of the day's own drawing, so it shows the cell's background.
    EXPECT_EQ(inCell(2, 1, 20, 45), QColor(255, 255, 0)) << "today";
    EXPECT_EQ(inCell(2, 2, 20, 45), QColor(255, 255, 255)) << "another day";
    // December 9, 2026 is a new moon: a filled dot at the cell's top-left corner.
    ASSERT_EQ(MoonAge(9, 12, 2026), 0);
    int row = 0, col = 0;
    MonthPage(*settings).cellOfDay(9, &row, &col);
    EXPECT_EQ(inCell(row, col, 5, 5), QColor(0, 0, 0));
    // A day with one name has ink near its bottom only; a crowded one from its top down.
    auto inkRows = [&](int day) {
        // Collects the rows, counted from the cell's top, that hold a dark pixel. Each row is
        // noted once and in rising order, so first() is the highest ink and last() the lowest.
        int r = 0, c = 0;
        MonthPage(*settings).cellOfDay(day, &r, &c);
        QList<int> rows;
        const QRect cell = MonthPage::cellRect(r, c);
        for (int y = 0; y < 50; ++y)
            for (int x = 1; x < 30; ++x)
                if (image.pixelColor(cell.left() + x, cell.top() + y).lightness() < 100) {
                    rows << y;
                    break;
                }
        return rows;
    };
    const QList<int> shortRows = inkRows(3);
    ASSERT_FALSE(shortRows.isEmpty());
    EXPECT_GT(shortRows.last(), 40);
    const QList<int> crowded = inkRows(10);
    EXPECT_LT(crowded.first(), 10);
    // Row 1, column 4 is the cell of the 10th. Just below it the colour must match a spot near the
    // page's lower left corner, so the twelve names may not run out of the cell.
    EXPECT_EQ(image.pixelColor(MonthPage::cellRect(1, 4).left() + 10,
                               MonthPage::cellRect(1, 4).bottom() + 4),
              image.pixelColor(5, 405))
        << "nothing drawn below the cell";
}
