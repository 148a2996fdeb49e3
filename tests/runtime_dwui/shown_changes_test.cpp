/*
 * Changes the rows of a DataWindow that is already on show and reads back what it shows, with no
 * event processing in between. The first test runs once for each entry of a table that pairs a
 * change with the rows expected after it. The second does the same for a composite, where the
 * change goes through the store of a nested report and the outer control has to follow.
 */
#include "tests/runtime_dwui/dwuifixture.h"

#include <functional>

// What the control shows follows every change of its rows at once, without waiting for
// the event loop, however often it was shown before.
struct ShownChange {
    const char* name;
    // Runs on a control that has already retrieved and shown its four rows.
    std::function<void(rt::DataWindow&)> change;
    // Expected guest by row number, counted from 1 after the change.
    std::map<long, QString> guests;
};

class ShownChangeTest : public DwUiTest, public ::testing::WithParamInterface<ShownChange> {};

TEST_P(ShownChangeTest, ShowsTheChangedRowsAtOnce) {
    auto dw = makeList();
    dw->resize(900, 600);
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    // This first reading is part of the test: anything the control keeps from showing the four
    // rows would turn up again as a stale row after the change.
    ASSERT_EQ(shown(*dw, "guest").size(), 4u);
    GetParam().change(*dw);
    EXPECT_EQ(shown(*dw, "guest"), GetParam().guests);
}

// The last entry makes a row 3000 units high, so only row 1 still fits in the control: the map
// holds the rows in view, not all the rows retrieved.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShownChangeTest,
    ::testing::Values(
        ShownChange{"setitem",
                    [](rt::DataWindow& dw) { dw.setitem(2, "guest", QString("Black, Jo")); },
                    {{1, "Smith, Ann"}, {2, "Black, Jo"}, {3, "Adams, Cy"}, {4, "Young, Di"}}},
        ShownChange{"insertrow",
                    [](rt::DataWindow& dw) {
                        // Inserts before row 1 and returns the new row's number, so the four old
                        // rows move down to 2 to 5.
                        const long r = dw.insertrow(1);
                        dw.setitem(r, "guest", QString("New, Guest"));
                    },
                    {{1, "New, Guest"},
                     {2, "Smith, Ann"},
                     {3, "Brown, Bob"},
                     {4, "Adams, Cy"},
                     {5, "Young, Di"}}},
        ShownChange{"deleterow",
                    [](rt::DataWindow& dw) { dw.deleterow(1); },
                    {{1, "Brown, Bob"}, {2, "Adams, Cy"}, {3, "Young, Di"}}},
        ShownChange{"sort",
                    [](rt::DataWindow& dw) {
                        // Setting the sort order does not move the rows; sort() applies it. The
                        // filter below works in the same two steps.
                        dw.setsort("guest A");
                        dw.sort();
                    },
                    {{1, "Adams, Cy"}, {2, "Brown, Bob"}, {3, "Smith, Ann"}, {4, "Young, Di"}}},
        ShownChange{"filter",
                    [](rt::DataWindow& dw) {
                        dw.setfilter("city = 'York'");
                        dw.filter();
                    },
                    {{1, "Brown, Bob"}}},
        ShownChange{"reset", [](rt::DataWindow& dw) { dw.reset(); }, {}},
        ShownChange{"retrieve",
                    [](rt::DataWindow& dw) {
                        // Deletes behind the control's back, so it is retrieve() that has to drop
                        // rows 2 to 4.
                        sqlca.execute("DELETE FROM stay_tb WHERE stay_no > 1");
                        sqlca.commit();
                        dw.retrieve();
                    },
                    {{1, "Smith, Ann"}}},
        ShownChange{"modify",
                    [](rt::DataWindow& dw) { dw.modify("DataWindow.Detail.Height=3000"); },
                    {{1, "Smith, Ann"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A nested report of a composite changed through its own store shows changed at once.
TEST_F(DwUiTest, CompositeShowsTheChangedRowsOfANestedReportAtOnce) {
    rt::DataObjectDef head("d_test_shown_head");
    head.select("SELECT city FROM city_tb WHERE city = :city");
    head.argument("city", rt::ColumnType::text(35));
    head.presentation(rt::Presentation::Freeform);
    head.column("city", rt::ColumnType::text(35)).at(10, 10, 600);
    head.bandHeight(rt::Band::Detail, 100);
    rt::DataObjectDef stays("d_test_shown_stays");
    stays.select("SELECT stay_no, guest FROM stay_tb WHERE city = :city ORDER BY stay_no");
    stays.argument("city", rt::ColumnType::text(35));
    stays.presentation(rt::Presentation::Tabular);
    stays.column("stay_no", rt::ColumnType::number()).at(10, 4, 200);
    stays.column("guest", rt::ColumnType::text(35)).at(220, 4, 800);
    stays.bandHeight(rt::Band::Detail, 80);
    // The composite refers to its parts by these names, so both are registered before it is used.
    rt::DataObjects::add(head);
    rt::DataObjects::add(stays);
    rt::DataObjectDef composite("d_test_shown_composite");
    composite.argument("city", rt::ColumnType::text(35));
    composite.presentation(rt::Presentation::Composite);
    composite.report("part_head", "d_test_shown_head").in(rt::Band::Detail).at(0, 0, 3000, 100);
    // The part is designed 80 high, the height of one row. Leeds has two stays, so it has to grow
    // for both to show.
    composite.report("part_stays", "d_test_shown_stays").in(rt::Band::Detail).at(0, 100, 3000, 80);
    composite.bandHeight(rt::Band::Header, 0);

    rt::DataWindow dw;
    dw.resize(900, 600);
    dw.show();
    ASSERT_EQ(dw.setDataObject(composite), 1);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve("Leeds"), 2);
    EXPECT_EQ(shown(dw, "guest"), (std::map<long, QString>{{1, "Smith, Ann"}, {2, "Adams, Cy"}}));
    rt::DataStore* part = dw.nestedReport("part_stays");
    ASSERT_NE(part, nullptr);
    part->deleterow(1);
    EXPECT_EQ(shown(dw, "guest"), (std::map<long, QString>{{1, "Adams, Cy"}}));
    // Row 0 means append. One row is left after the deletion, so the new one is row 2, which the
    // next line fills.
    part->insertrow(0);
    part->setitem(2, "guest", QString("Late, Lu"));
    EXPECT_EQ(shown(dw, "guest"), (std::map<long, QString>{{1, "Adams, Cy"}, {2, "Late, Lu"}}));
}
