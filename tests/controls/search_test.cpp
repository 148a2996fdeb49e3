/*
 * Searches by number from the room rates grid and from the rooms list and checks the row each
 * lands on. searchFor() presses cb_search and answers the dialog from within that press, so the
 * search is over when it returns. A number that is not stored brings a message and moves nothing.
 */
#include "controls/rate_dataobjects.h"
#include "controls/w_room_rates.h"
#include "controls/w_rooms.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"

namespace {

// Answers the number search with `typed` and presses its Search; records whether the
// calling button was disabled meanwhile.
class SearchTest : public ControlsTest {
protected:
    void searchFor(rt::Window* w, const QString& typed) {
        // Set before the press, because the dialog is answered during it, and removed afterwards
        // so that no later dialog gets this answer.
        rt::WindowRegistry::setResponseHook([this, w, typed](rt::Window* dialog) {
            buttonDisabled = !w->control("cb_search")->isEnabled();
            rt::setText(dialog->control("sle_number"), typed);
            dialog->triggerevent("cb_search", rt::Event::Clicked);
        });
        press(w, "cb_search");
        rt::WindowRegistry::setResponseHook(nullptr);
    }
    bool buttonDisabled = false;
};

TEST_F(SearchTest, TheGridLandsOnTheFirstRowOfTheRoom) {
    rooms({1, 2, 3});
    // 2 x 2 x 3 combinations give 12 rows a room: room 1 fills rows 1 to 12 and room 2 begins at
    // 13.
    parameters({"Rack", "Web"}, {"Single", "Double"}, {"High", "Low", "Off"});
    f_populate_rate_table(0);
    auto* grid = openWindow<w_room_rates>("w_room_rates", QStringLiteral("Setup Normal Call"));
    ASSERT_NE(grid, nullptr);
    searchFor(grid, QStringLiteral("2"));
    EXPECT_TRUE(buttonDisabled);
    EXPECT_TRUE(grid->control("cb_search")->isEnabled());
    EXPECT_EQ(grid->dw_datawindow()->getrow(), 13) << "room 2's first of its 12 rows";
    EXPECT_TRUE(grid->dw_datawindow()->isselected(13));
}

TEST_F(SearchTest, TheRoomsListShowsTheRoomFoundOrStaysAsItWas) {
    rooms({1, 2, 5});
    auto* window = openWindow<w_rooms>("w_rooms");
    ASSERT_NE(window, nullptr);
    searchFor(window, QStringLiteral("5"));
    EXPECT_EQ(window->dw_list()->getrow(), 3);
    EXPECT_EQ(window->dw_detail()->getitemnumber(1, 1), rt::Decimal(5));
    messages.expect("SEARCH");
    searchFor(window, QStringLiteral("4"));
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: Number is not on file"});
    EXPECT_EQ(window->dw_list()->getrow(), 3);
    EXPECT_EQ(window->dw_detail()->getitemnumber(1, 1), rt::Decimal(5));
}

} // namespace
