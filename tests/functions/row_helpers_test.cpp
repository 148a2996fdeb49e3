/*
 * Exercises the helpers that move, select and focus rows in a DataWindow, using lists read from
 * the test database. A test stores the rows it needs, shows them in dw, calls one helper and
 * compares the current row, the selection and the focus. The row focus helper also depends on
 * which key the KeyTracker holds down, so key state has to be released between tests.
 */
#include "functions/row_helpers.h"

#include "datawindow_test.h"
#include "runtime/ui/keyboard.h"

class RowHelpers : public DataWindowTest {
protected:
    void TearDown() override {
        // The row focus test ends with Enter still held down; releasing it here keeps it from
        // reaching the next test.
        rt::KeyTracker::install()->releaseAll();
        DataWindowTest::TearDown();
    }
};

TEST_F(RowHelpers, HighlightShowsOneRow) {
    addPayments(7, 5);
    showPayments(7);
    dw.selectrow(2, true);
    dw.selectrow(4, true);
    dw.setcolumn(2);
    std::vector<bool> skipDuringRowChange;
    dw.rowfocuschanged = [&skipDuringRowChange](long) {
        skipDuringRowChange.push_back(gb_skipevent);
    };
    // Starting from true shows that f_highlight ends by clearing the flag, not by putting the old
    // value back. The handler above records it as still set during the single row change.
    gb_skipevent = true;
    f_highlight(dw, 3, 0);
    EXPECT_EQ(dw.getrow(), 3);
    EXPECT_EQ(selected(), std::vector<long>{3});
    EXPECT_EQ(dw.getcolumn(), 2); // column 0 leaves it
    EXPECT_TRUE(focused());
    EXPECT_FALSE(gb_skipevent);
    EXPECT_EQ(skipDuringRowChange, std::vector<bool>{true});

    f_highlight(dw, 5, 3);
    EXPECT_EQ(dw.getcolumn(), 3);
    // Row numbers below 1 fall back to row 1. Row 5 is current before the loop, so the first pass
    // really has to move.
    for (long row : {0L, -4L}) {
        f_highlight(dw, row, 1);
        EXPECT_EQ(dw.getrow(), 1);
        EXPECT_EQ(selected(), std::vector<long>{1});
    }
}

TEST_F(RowHelpers, HighlightOnAnEmptyListSelectsNothingButFocuses) {
    showPayments(7);
    f_highlight(dw, 1, 1);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(focused());
    EXPECT_FALSE(gb_skipevent);
}

TEST_F(RowHelpers, ConstructorRetrievesEverythingAndShowsTheFirstRow) {
    addRoom(3, "Annex");
    addRoom(1, "Main");
    dw.setDataObject(rooms());
    f_dw_constructor(dw);
    EXPECT_EQ(dw.rowcount(), 2);
    EXPECT_EQ(dw.getrow(), 1);
    EXPECT_EQ(selected(), std::vector<long>{1});
    EXPECT_TRUE(focused());
}

TEST_F(RowHelpers, ConstructorOnAnEmptyTable) {
    dw.setDataObject(rooms());
    f_dw_constructor(dw);
    EXPECT_EQ(dw.rowcount(), 0);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(focused());
}

TEST_F(RowHelpers, RowFocusFollowsTheKeysAndMouseOnly) {
    addPayments(7, 4);
    showPayments(7);
    dw.selectrow(1, true);
    dw.setrow(3);
    f_dw_rowfocuschanged(dw);
    EXPECT_EQ(selected(), std::vector<long>{1}) << "no key held";
    EXPECT_FALSE(focused());
    rt::KeyTracker* keys = rt::KeyTracker::install();
    long row = 3;
    for (int key : {rt::KeyDownArrow, rt::KeyUpArrow, rt::KeyTab, rt::KeyLeftButton}) {
        // Starting from 3 this visits rows 4, 1, 2 and 3, so each key meets a row other than the
        // one already selected.
        dw.setrow(++row > 4 ? row = 1 : row);
        keys->press(key);
        f_dw_rowfocuschanged(dw);
        keys->release(key);
        EXPECT_EQ(selected(), std::vector<long>{row}) << key;
    }
    EXPECT_TRUE(focused());
    keys->press(rt::KeyEnter);
    dw.setrow(2);
    f_dw_rowfocuschanged(dw);
    EXPECT_NE(selected(), std::vector<long>{2});
}

TEST_F(RowHelpers, ItemChangedAcceptsTheTypedText) {
    addPayments(7, 1);
    showPayments(7);
    dw.setrow(1);
    dw.setcolumn(3);
    dw.settext("12.50");
    f_dw_itemchanged(dw);
    EXPECT_EQ(dw.getitemdecimal(1, 3).toString(2), "12.50");
}

TEST_F(RowHelpers, AddAppendsAnEmptyRowAndWritesNothing) {
    addPayments(7, 3);
    showPayments(7);
    dw.selectrow(2, true);
    f_add(dw);
    EXPECT_EQ(dw.rowcount(), 4);
    EXPECT_EQ(dw.getrow(), 4);
    EXPECT_EQ(selected(), std::vector<long>{4});
    EXPECT_TRUE(dw.getitem(4, 3).isNull());
    EXPECT_TRUE(focused());
    EXPECT_EQ(count("payments_tb"), 3);
}
