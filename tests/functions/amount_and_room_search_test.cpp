/*
 * Checks two functions that walk a DataWindow's rows: f_amount_checksize looks down a column for
 * amounts too large to store, and f_find_room moves to a room's row. Each test fills the list,
 * calls the function and reads back the return code, current row, selection, focus and messages.
 * The codes run opposite ways: the amount check gives 1 when the amounts pass, the room search
 * gives 0 when it has moved to a row.
 */
#include "functions/date_helpers.h"
#include "functions/room_availability.h"

#include "datawindow_test.h"

class AmountCheck : public DataWindowTest {
protected:
    void amounts(std::initializer_list<const char*> values) {
        showPayments(7);
        for (const char* v : values) {
            // Row 0 appends, so the values keep their order from row 1 on; column 3 is
            // payment_amount.
            const long row = dw.insertrow(0);
            dw.setitem(row, 3, v ? rt::Value(rt::Decimal::fromString(v)) : rt::Value());
        }
        // Starts away from column 3 and row 3, so that finding the cursor there later proves the
        // check moved it.
        dw.setrow(1);
        dw.setcolumn(1);
    }
};

TEST_F(AmountCheck, AnEmptyListGivesZeroSilently) {
    amounts({});
    EXPECT_EQ(f_amount_checksize(dw, 3), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AmountCheck, AmountsUpToTheLimitsPass) {
    amounts({"9999999999999.99", "-9999999999999.99", nullptr, "0"});
    EXPECT_EQ(f_amount_checksize(dw, 3), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AmountCheck, TheFirstAmountTooLargeIsShown) {
    // Row 2 lies exactly on the negative limit and passes. Rows 3 and 4 are each one cent beyond
    // it, and only row 3 is reported.
    amounts({"1.00", "-9999999999999.99", "10000000000000.00", "-10000000000000.00"});
    messages.expect("UPDATE ERROR");
    EXPECT_EQ(f_amount_checksize(dw, 3), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, rt::Exclamation);
    EXPECT_EQ(messages.shown()[0].text,
              "Amount entered is too large for the Amount Field, which will only accept \nup to "
              "13 Integers and 2 Decimals, (One cent less than 10 Trillion Dollars). \n\n\t\tNo "
              "Database Tables have been Updated. \n\n\t\tPlease check Amount in Row Number '3'");
    EXPECT_EQ(dw.getrow(), 3);
    EXPECT_EQ(dw.getcolumn(), 3);
    EXPECT_EQ(selected(), std::vector<long>{3});
    EXPECT_TRUE(focused());
}

class RoomSearch : public DataWindowTest {
protected:
    void SetUp() override {
        DataWindowTest::SetUp();
        dw.setDataObject(rooms());
        dw.settransobject(sqlca);
    }
};

TEST_F(RoomSearch, TheRoomsRowIsShown) {
    for (long room : {101, 102, 103})
        addRoom(room);
    ASSERT_EQ(dw.retrieve(), 3);
    EXPECT_EQ(f_find_room(dw, 102, 1), 0);
    EXPECT_EQ(dw.getrow(), 2);
    EXPECT_EQ(selected(), std::vector<long>{2});
    EXPECT_TRUE(focused());
    // Not listed: the first row.
    EXPECT_EQ(f_find_room(dw, 999, 1), 0);
    EXPECT_EQ(dw.getrow(), 1);
    EXPECT_EQ(selected(), std::vector<long>{1});
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RoomSearch, NothingAskedChangesNothing) {
    for (long room : {101, 102})
        addRoom(room);
    ASSERT_EQ(dw.retrieve(), 2);
    // Room 101 is in row 1, so a search that ran in spite of the zero argument would leave row 2.
    dw.setrow(2);
    dw.selectrow(2, true);
    EXPECT_EQ(f_find_room(dw, 0, 1), 1);
    EXPECT_EQ(f_find_room(dw, 101, 0), 1);
    EXPECT_EQ(dw.getrow(), 2);
    EXPECT_EQ(selected(), std::vector<long>{2});
    EXPECT_FALSE(focused());
}

TEST_F(RoomSearch, AnEmptyListIsReported) {
    ASSERT_EQ(dw.retrieve(), 0);
    messages.expect("SEARCH");
    EXPECT_EQ(f_find_room(dw, 101, 1), 1);
    EXPECT_EQ(messages.log(), QStringList{"SEARCH: No List Rows Available"});
    EXPECT_TRUE(focused());
}
