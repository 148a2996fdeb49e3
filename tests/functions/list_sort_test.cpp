/*
 * Checks that a click on a column's heading sorts the list by that column, and that a further
 * click on the same heading turns the direction. The fixture builds a small DataWindow without a
 * database, sends it mouse events, and then calls f_list_sort, which has to find the clicked
 * heading from the DataWindow itself. The ListSortState member lives through a whole test, since
 * the next direction depends on the sort before.
 */
#include "functions/list_sort.h"
#include "runtime/dwui/datawindow.h"
#include "tests/support/harness.h"

#include <QTest>

namespace {

// A list of three rooms with two headings over its columns and a title in its header
// whose name also ends in "_t".
class ListSort : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void SetUp() override {
        LodvaneTest::SetUp();
        rt::DataObjectDef d("d_test_sorted_rooms");
        d.column("room_number", rt::ColumnType::number()).at(10, 4, 300, 64);
        d.column("location", rt::ColumnType::text(35)).at(320, 4, 600, 64);
        d.heading("room_number", "Room").at(10, 4, 300, 64);
        d.heading("location", "Location").at(320, 4, 600, 64);
        d.text("list_t", "Rooms").at(1000, 4, 300, 64).in(rt::Band::Header);
        d.bandHeight(rt::Band::Header, 80);
        d.bandHeight(rt::Band::Detail, 76);
        dw.setDataObject(d);
        // Entered as 2, 1, 3, which is neither ascending nor descending, so an unsorted list
        // cannot pass for a sorted one.
        for (auto [room, where] : {std::pair{2, "East"}, {1, "West"}, {3, "North"}}) {
            const long r = dw.insertrow(0);
            dw.setitem(r, 1, room);
            dw.setitem(r, 2, where);
        }
        dw.resize(900, 400);
        dw.show();
    }
    // Gives what f_list_sort returns: 1 when it sorted, 0 when the clicked object heads no column.
    int clickAndSort(const QString& object) {
        const QPoint at = dw.pointOf(object, 0);
        EXPECT_NE(at, QPoint(-1, -1)) << object.toStdString();
        QTest::mouseMove(dw.viewport(), at);
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, at);
        return f_list_sort(dw, state, nullptr);
    }
    QStringList rooms() const {
        QStringList out;
        for (long r = 1; r <= dw.rowcount(); ++r)
            out << dw.getitemstring(r, 1);
        return out;
    }
    rt::DataWindow dw;
    ListSortState state;
};

TEST_F(ListSort, EachHeadingClickTurnsTheDirection) {
    EXPECT_EQ(clickAndSort("room_number_t"), 1);
    EXPECT_EQ(rooms(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(clickAndSort("room_number_t"), 1);
    EXPECT_EQ(rooms(), (QStringList{"3", "2", "1"}));
    // A different column starts ascending again, although the last sort was descending.
    EXPECT_EQ(clickAndSort("location_t"), 1);
    EXPECT_EQ(state.is_sort, "location A");
    // The border follows the sort, so the heading left behind and the one now in use must differ.
    EXPECT_EQ(dw.describe("room_number_t.border"), "6");
    EXPECT_EQ(dw.describe("location_t.border"), "5");
}

TEST_F(ListSort, AHeaderTextThatHeadsNoColumnSortsNothing) {
    // Without its ending the name is "list", which is no column, so the state and the row order
    // stay as they were.
    EXPECT_EQ(clickAndSort("list_t"), 0);
    EXPECT_EQ(state.is_order, "");
    EXPECT_EQ(rooms(), (QStringList{"2", "1", "3"}));
}

} // namespace
