/*
 * Checks that a click on a column heading sorts the list, reverses the direction each time and
 * marks the heading by its border. The fixture builds a small list by hand, sends real mouse
 * events to it and then calls f_heading_sort, which learns of the click through the DataWindow.
 * The ListSortState member carries the last sort from one click to the next, so the clicks of a
 * case depend on their order.
 */
#include "functions/heading_sort.h"
#include "runtime/dwui/datawindow.h"
#include "tests/support/harness.h"

#include <QTest>

namespace {

// Three rooms under two headings, and a title in the header band.
class HeadingSort : public LodvaneTest {
protected:
    // The rows are inserted by hand, so no database is needed.
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        LodvaneTest::SetUp();
        rt::DataObjectDef d("d_test_heading_rooms");
        d.column("room_number", rt::ColumnType::number()).at(10, 4, 300, 64);
        d.column("location", rt::ColumnType::text(35)).at(320, 4, 600, 64);
        d.heading("room_number", "Room").at(10, 90, 300, 64).border(6);
        d.heading("location", "Location").at(320, 90, 600, 64).border(6);
        d.text("title", "Rooms").at(1000, 4, 300, 64).in(rt::Band::Header).border(6);
        // A name shorter than the "_t" that a heading ends with.
        d.text("t", "#").at(1000, 90, 100, 64).in(rt::Band::Header);
        d.bandHeight(rt::Band::Header, 160);
        d.bandHeight(rt::Band::Detail, 76);
        dw.setDataObject(d);
        // Entered as 2, 1, 3, which is neither ascending nor descending by room or by location, so
        // any sort is visible.
        for (auto [room, where] : {std::pair{2, "East"}, {1, "West"}, {3, "North"}}) {
            const long r = dw.insertrow(0);
            dw.setitem(r, 1, room);
            dw.setitem(r, 2, where);
        }
        dw.resize(1400, 400);
        dw.show();
    }
    void click(const QPoint& at) {
        QTest::mouseMove(dw.viewport(), at);
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, at);
    }
    // The click has to come before the call, which is given no position. Row 0 serves for objects
    // in the header; a detail object needs its row number.
    int clickAndSort(const QString& object, long row = 0) {
        const QPoint at = dw.pointOf(object, row);
        EXPECT_NE(at, QPoint(-1, -1)) << object.toStdString();
        click(at);
        return f_heading_sort(dw, state, nullptr);
    }
    QStringList rooms() const {
        QStringList out;
        for (long r = 1; r <= dw.rowcount(); ++r)
            out << dw.getitemstring(r, 1);
        return out;
    }
    // One digit for each heading, room number first: "56" means the list is sorted by room and the
    // location heading keeps its initial border of 6.
    QString borders() const {
        return dw.describe("room_number_t.border") + dw.describe("location_t.border");
    }
    rt::DataWindow dw;
    ListSortState state;
};

struct Click {
    const char* object;
    const char* order; // the rooms after the click
    const char* borders;
    // The clicked object's name without its last two characters, then A or D for the direction.
    const char* sort;
};

struct SortCase {
    const char* name;
    std::vector<Click> clicks;
};

// HeadingSort is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HeadingSortRuns : public HeadingSort, public ::testing::WithParamInterface<SortCase> {};

TEST_P(HeadingSortRuns, AlternatesTheDirectionAndMarksTheHeading) {
    for (const Click& c : GetParam().clicks) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(clickAndSort(c.object), 0);
        EXPECT_EQ(rooms().join(""), c.order);
        EXPECT_EQ(borders(), c.borders);
        EXPECT_EQ(state.is_sort, c.sort);
    }
}

// The direction alternates from click to click, whichever heading is hit. After room_number A,
// location sorts descending: West, North, East, which is rooms 1, 3, 2. A click on the title
// leaves the rows as they are and clears the mark, yet uses up the D, so the location click after
// it sorts ascending: East, North, West, or 2, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, HeadingSortRuns,
    ::testing::Values(SortCase{"SameHeadingThrice",
                               {{"room_number_t", "123", "56", "room_number A"},
                                {"room_number_t", "321", "56", "room_number D"},
                                {"room_number_t", "123", "56", "room_number A"}}},
                      SortCase{"AnotherHeadingGoesOnAlternating",
                               {{"room_number_t", "123", "56", "room_number A"},
                                {"location_t", "132", "65", "location D"}}},
                      SortCase{"TheTitleCountsAsAHeadingClick",
                               {{"room_number_t", "123", "56", "room_number A"},
                                {"title", "123", "66", "tit D"},
                                {"location_t", "231", "65", "location A"}}},
                      SortCase{"ANameShorterThanTheEndingNamesNoColumn",
                               {{"room_number_t", "123", "56", "room_number A"},
                                {"t", "123", "66", " D"},
                                {"t", "123", "66", " A"}}}),
    [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

// Both clicks give 1 instead of 0, and the state, the order of entry and the borders stay as SetUp
// left them.
TEST_F(HeadingSort, AClickOnARowOrOnNothingSortsNothing) {
    EXPECT_EQ(clickAndSort("location", 2), 1);
    click(QPoint(5, dw.viewport()->height() - 5));
    EXPECT_EQ(f_heading_sort(dw, state, nullptr), 1);
    EXPECT_EQ(state.is_order, "");
    EXPECT_EQ(rooms().join(""), "213");
    EXPECT_EQ(borders(), "66");
}

} // namespace
