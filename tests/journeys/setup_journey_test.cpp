/*
 * Works through the set-up windows by clicks and typed keys, then reads the tables with SQL to see
 * what was stored. The first test goes from rooms to rates to a user, and its steps depend on that
 * order: the rates are looked up by the numbers the new rooms were given. The second stays in one
 * grid and follows the keyboard through a refused save and the corrected one. Handlers for windows
 * and boxes are set before the click that brings them up, because the click is answered while they
 * are open.
 */
#include "tests/journeys/journey.h"

#include <QApplication>

namespace {

class SetupJourney : public Journey {
protected:
};

// The set-up of two new rooms, a rate for each, and a clerk who may log on.
TEST_F(SetupJourney, TwoRoomsWithRatesAndAUser) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    ASSERT_TRUE(click(frame(), "pb_setup"));
    rt::Window* setup = window("w_setup");
    ASSERT_NE(setup, nullptr);

    // Rooms: Add proposes the next number; the location typed, Save.
    ASSERT_TRUE(click(setup, "pb_rooms"));
    rt::Window* rooms = window("w_rooms");
    ASSERT_NE(rooms, nullptr);
    rt::DataWindow* room = datawindow(rooms, "dw_detail");
    for (const char* location : {"Garden cottage", "Loft suite"}) {
        SCOPED_TRACE(location);
        ASSERT_TRUE(click(rooms, "cb_add"));
        ASSERT_TRUE(clickCell(room, "location", 1));
        input::type(location);
        ASSERT_TRUE(clickCell(room, "number_of_double_beds", 1));
        input::type("1");
        ASSERT_TRUE(click(rooms, "cb_update"));
        EXPECT_EQ(value("SELECT count(*) FROM rooms_tb WHERE location = ?", {location}).toLong(),
                  1);
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
    // The second room's number is not read back: the steps below take it as first + 1, which holds
    // as long as Add numbers the two rooms consecutively.
    const qint64 first =
        value("SELECT room_number FROM rooms_tb WHERE location = 'Garden cottage'").toLong();
    ASSERT_TRUE(click(rooms, "cb_close"));

    // Rates: the new rooms' rows, a rate typed into each.
    ASSERT_TRUE(click(setup, "pb_room_rates"));
    rt::Window* rates = window("w_room_rates");
    ASSERT_NE(rates, nullptr);
    rt::DataWindow* grid = datawindow(rates, "dw_datawindow");
    // Search finds a new room's first rate; the rate is typed into it.
    for (auto [number, rate] : {std::pair{first, "140"}, {first + 1, "150"}}) {
        input::whenOpen("w_searchnumber", [number](rt::Window* search) {
            typeInto(search, "sle_number", QString::number(number));
            EXPECT_TRUE(click(search, "cb_search"));
        });
        ASSERT_TRUE(click(rates, "cb_search"));
        // The search leaves its match as the current row. The room number is checked before
        // typing, since a missed search would otherwise put the rate on another room.
        const long row = grid->getrow();
        ASSERT_EQ(grid->getitemnumber(row, "room_rate_tb_room_number").toLongLong(), number);
        ASSERT_TRUE(clickCell(grid, "room_rate_tb_room_rate", row));
        input::type(rate);
    }
    // Both rates are still unsaved here; one Save stores the two rows and reports once.
    messages.expect("TABLE UPDATE");
    ASSERT_TRUE(click(rates, "cb_update"));

    for (auto [number, rate] : {std::pair{first, 140}, {first + 1, 150}})
        EXPECT_EQ(value("SELECT count(*) FROM room_rate_tb WHERE room_number = ? AND room_rate = ?",
                        {number, rt::Decimal(rate)})
                      .toLong(),
                  1)
            << number;
    ASSERT_TRUE(click(rates, "cb_close"));

    // A clerk of the lowest level, with a password, in Maintain Users.
    input::whenOpen("w_user_control",
                    [](rt::Window* control) { EXPECT_TRUE(click(control, "cb_users")); });
    ASSERT_TRUE(click(setup, "pb_user"));
    rt::Window* users = window("w_user");
    ASSERT_NE(users, nullptr);
    rt::DataWindow* user = datawindow(users, "dw_datawindow");
    ASSERT_TRUE(click(users, "cb_add"));
    // The row is kept because the later cell steps and the check of the shown level must address
    // the same new user.
    const long added = user->getrow();
    ASSERT_TRUE(clickCell(user, "user_name", added));
    input::type("Dana Night");
    // Tab alone carries the typing on from the name, so this also checks the tab order: "dana"
    // must land in user_id for the queries below to find the row.
    input::tab();
    input::type("dana");
    input::tab();
    input::type("moon");
    choose(user, "access_code", added, "L");
    ASSERT_TRUE(click(users, "cb_update"));
    // The choice typed as L is stored as 3 and shown as "Lowest".
    EXPECT_EQ(value("SELECT access_code FROM user_tb WHERE user_id = 'dana'").toLong(), 3);
    EXPECT_EQ(shown(user, "access_code", added), "Lowest");
    const QString stored = value("SELECT password FROM user_tb WHERE user_id = 'dana'").toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, "moon") << "passwords are kept only as hashes";
    // The log runs from the clear at the start, so this single entry is the rates' save; saving
    // the user added no box.
    EXPECT_EQ(messages.log().join("\n"), "TABLE UPDATE: Update Successful");
}

// After a message box is answered, the keys typed next reach the cell that has the
// keyboard, and Tab goes on to a cell that takes typing: nothing typed is dropped or put
// into another cell.
TEST_F(SetupJourney, KeysTypedAfterAMessageBoxReachTheCells) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    ASSERT_TRUE(click(frame(), "pb_setup"));
    rt::Window* setup = window("w_setup");
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(click(setup, "pb_discounts"));
    rt::Window* discounts = window("w_discounts");
    ASSERT_NE(discounts, nullptr);
    rt::DataWindow* dw = datawindow(discounts, "dw_datawindow");
    ASSERT_NE(dw, nullptr);
    ASSERT_TRUE(click(discounts, "cb_add"));
    // No cell is clicked first: Add itself has to leave the keyboard in the new row's first cell.
    input::type("TS4");
    input::tab();
    input::type("T4");
    input::tab();
    input::type("0.5");
    input::tab();
    input::type("0");
    {
        // Here the box is answered by a real Return key, not through messages.expect, and the
        // braces end this object's life before typing resumes.
        const ShownBoxes shown;
        bool answered = false;
        input::whenDialog("PERCENTAGE ERROR",
                          [&answered](QWidget*) { answered = input::key(Qt::Key_Return); });
        ASSERT_TRUE(click(discounts, "cb_update"));
        ASSERT_TRUE(answered);
    }
    input::settle();
    // The amount was the last cell typed in, yet the keyboard must be back in the refused
    // percentage.
    ASSERT_EQ(dw->getcolumnname(), "discount_percentage");
    // Nothing is selected or deleted first, so the 9 has to replace the 0.5; the stored value of 9
    // below proves it.
    input::type("9");
    input::tab();
    input::type("-10");
    EXPECT_EQ(dw->getcolumnname(), "discount_amount");
    // The exact text shows that the minus sign arrived and the earlier 0 is gone. No Tab follows,
    // so Save must also take the cell still being edited.
    EXPECT_EQ(dw->gettext(), "-10");
    ASSERT_TRUE(click(discounts, "cb_update"));
    EXPECT_EQ(value("SELECT discount_percentage FROM discount_tb WHERE discount_code = 'TS4'")
                  .toDecimal(),
              rt::Decimal(9));
    EXPECT_EQ(
        value("SELECT discount_amount FROM discount_tb WHERE discount_code = 'TS4'").toDecimal(),
        rt::Decimal(-10));
}

} // namespace
