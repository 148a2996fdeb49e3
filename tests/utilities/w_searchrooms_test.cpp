/*
 * Tests the room search by amenities, which needs two sources: the list shown to the user and the
 * matching rows in rooms_tb. SetUp fills both, and search() opens the window on the list and runs
 * a test's steps in it. The tests tick numbered boxes, start or cancel the search, and compare the
 * selected list rows afterwards.
 */
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "tests/utilities/utilitiestest.h"

#include <QCheckBox>

namespace {

class SearchRoomsWindow : public UtilitiesTest {
protected:
    void SetUp() override {
        UtilitiesTest::SetUp();
        struct Room {
            int number;
            const char* phone;
            const char* tv;
            const char* bath;
            int single, dbl;
        };
        // All four have phone and TV, so bath and beds decide. None has a queensize or kingsize
        // bed, as the insert below writes 0 for both.
        const Room rooms[] = {{101, "Y", "Y", "Both", 1, 0},
                              {102, "Y", "Y", "Bath", 0, 2},
                              {104, "Y", "Y", "Bath", 1, 0},
                              {105, "Y", "Y", "Bath", 1, 1}};
        // The assertions stop SetUp at the first failed insert, and gtest then skips the test
        // body.
        for (const Room& r : rooms)
            ASSERT_EQ(sqlca.execute("INSERT INTO rooms_tb (room_number, phone, tv, bath_or_shower, "
                                    "number_of_single_beds, number_of_double_beds, "
                                    "number_of_queensize_beds, number_of_kingsize_beds, status) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 'Free')",
                                    {r.number, r.phone, r.tv, r.bath, r.single, r.dbl}),
                      0);
        ASSERT_EQ(sqlca.commit(), 0);
        // Room 103 is listed but has no row in rooms_tb.
        rooms_ = list("room_number", rt::ColumnType::number(), {101, 102, 103, 104, 105});
    }

    // Opens the search on the room list, runs `drive` in it.
    void search(const std::function<void(rt::Window*)>& drive) {
        openDriven("w_searchrooms", rt::Parm::of(rooms_.get()), drive);
    }
    // Goes through click() rather than setting the state, so the box toggles and signals as it
    // does for a user.
    static void click(rt::Window* w, int box) {
        w->control<QCheckBox>(QString("cbx_%1").arg(box))->click();
    }
    static std::vector<int> ticked(rt::Window* w) {
        std::vector<int> t;
        for (int k = 1; k <= 12; ++k)
            if (rt::isChecked(w->control(QString("cbx_%1").arg(k))))
                t.push_back(k);
        return t;
    }

    // After SetUp, row k holds room 100 + k. The window receives a bare pointer to this list, so a
    // test may replace it before search() but not while the window is open.
    std::unique_ptr<rt::DataWindow> rooms_;
};

TEST_F(SearchRoomsWindow, TicksActAsOptionButtonsPerGroup) {
    search([&](rt::Window* w) {
        EXPECT_EQ(ticked(w), (std::vector<int>{1, 3, 5, 9}));
        // A plain check box would be cleared by this click; the window has to keep one tick in the
        // group.
        click(w, 9);  // the ticked box stays ticked
        click(w, 7);  // Both
        click(w, 12); // King
        click(w, 2);  // no phone
        // 2 replaced 1, 7 replaced 5 and 12 replaced 9; 3 stays because nothing in its group was
        // clicked.
        EXPECT_EQ(ticked(w), (std::vector<int>{2, 3, 7, 12}));
    });
}

// Searches with the opening ticks. Room 105 fits as well, but row 4 comes before row 5.
TEST_F(SearchRoomsWindow, FirstRoomWithEveryFacilityIsSelected) {
    rooms_->selectrow(1, true);
    search([&](rt::Window* w) {
        EXPECT_EQ(gs_current_window, "w_searchrooms");
        w->triggerevent("cb_search", rt::Event::Clicked);
        EXPECT_FALSE(w->isOpen());
    });
    // Bath and a single bed: 101 has Both, 102 no single bed, 103 no row: 104.
    EXPECT_EQ(selected(*rooms_), std::vector<long>{4});
    EXPECT_EQ(rooms_->getrow(), 4);
}

// Room 102 has two double beds and no single, so the count need not be exactly 1. Room 105 also
// has a double but comes later.
TEST_F(SearchRoomsWindow, DoubleWhateverTheOtherBeds) {
    search([&](rt::Window* w) {
        click(w, 10);
        w->triggerevent("cb_search", rt::Event::Clicked);
    });
    EXPECT_EQ(selected(*rooms_), std::vector<long>{2});
}

TEST_F(SearchRoomsWindow, NoMatchKeepsTheDialogAndItsTicks) {
    messages.expect("SEARCH");
    search([&](rt::Window* w) {
        click(w, 12);
        w->triggerevent("cb_search", rt::Event::Clicked);
        EXPECT_TRUE(w->isOpen());
        EXPECT_EQ(ticked(w), (std::vector<int>{1, 3, 5, 12}));
    });
    EXPECT_EQ(messages.log(),
              QStringList{"SEARCH: No Rooms are available\nwith the selected amenities"});
    EXPECT_TRUE(selected(*rooms_).empty());
}

// Room 104 would match the opening ticks, so its row is deleted; then neither listed room has one.
TEST_F(SearchRoomsWindow, ARoomWithoutARowNeverMatches) {
    rooms_ = list("room_number", rt::ColumnType::number(), {104, 103});
    ASSERT_EQ(sqlca.execute("DELETE FROM rooms_tb WHERE room_number = 104"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    messages.expect("SEARCH");
    search([&](rt::Window* w) { w->triggerevent("cb_search", rt::Event::Clicked); });
    EXPECT_TRUE(selected(*rooms_).empty());
}

TEST_F(SearchRoomsWindow, EmptyListClosesAndStoredColourApplies) {
    // The colour is stored as decimal text and must come back as a number: 239 + 256 x 203 + 65536
    // x 254 = 16698351. The row has to be there before the window opens.
    ASSERT_EQ(sqlca.execute("INSERT INTO color_tb VALUES ('w_searchrooms', '16698351')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rooms_ = list("room_number", rt::ColumnType::number(), {});
    messages.expect("SEARCH");
    search([&](rt::Window* w) {
        EXPECT_EQ(rt::backColor(w), 16698351);
        w->triggerevent("cb_search", rt::Event::Clicked);
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No Rows available for search"});
}

// Cancel and Esc leave the list as it was; Enter searches, also with Esc held too.
TEST_F(SearchRoomsWindow, CancelEscAndEnter) {
    // Room 102 does not fit the opening ticks, so a search started by mistake would move the
    // selection to row 4 and show up in the cancelling cases.
    rooms_->selectrow(2, true);
    const struct {
        const char* name;
        std::vector<int> keys; // none: the Cancel button
        std::vector<long> selectedAfter;
    } cases[] = {
        {"Cancel", {}, {2}},
        {"Esc", {rt::KeyEscape}, {2}},
        {"Enter and Esc", {rt::KeyEscape, rt::KeyEnter}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool openAfter = true;
        search([&](rt::Window* w) {
            endSearch(w, c.keys);
            openAfter = w->isOpen();
        });
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(selected(*rooms_), c.selectedAfter);
    }
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
