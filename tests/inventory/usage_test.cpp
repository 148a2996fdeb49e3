/*
 * Tests the window that records units used and takes them out of purchased batches. Each test
 * fills the tables, lets run() open the window and work it through its events, then reads the
 * message log and the tables. Saving an entry draws on the batches in rising number and writes one
 * use row for each batch it takes from; deleting a use puts its units back. Stock and use rows
 * must change together or not at all, so many tests check both. Message boxes are announced before
 * the step that raises them.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory_used.h"
#include "tests/inventory/itemstest.h"

#include <QPushButton>

namespace {

namespace col = UsedDetail;

class Usage : public ListTest {
protected:
    // Returns whether the window could be driven, so callers assert on it; otherwise a body that
    // never ran would go unnoticed.
    bool run(const std::function<void(w_inventory_used*)>& body) {
        return drive<w_inventory_used>("w_inventory_used", body);
    }
    // A supplier and item 3, with no batches yet.
    static void setUpTables() {
        addSupplier(1, "Acme");
        addItem(3, "Soap", 5);
    }
    // The row names the supplier Acme, which setUpTables() adds, so that call comes first. Size
    // and stock are given apart: size minus units on hand is the room a deleted use can be put
    // back into.
    static void batch(long item, long no, long size, long onHand, const char* unitCost = "1") {
        exec("INSERT INTO inventory_purchased_tb (item_no, batch_no, units_in_batch, "
             "units_on_hand, unit_cost, supplier) VALUES (?, ?, ?, ?, ?, 'Acme')",
             {item, no, size, onHand, rt::Decimal::fromString(QString::fromLatin1(unitCost))});
    }
    // Row and column are set first because the text goes to the current cell. accepttext() then
    // makes the window react, so a proposed batch or a message box comes from this call.
    static void type(rt::DataWindow* detail, int column, const QString& text) {
        detail->setrow(1);
        detail->setcolumn(column);
        detail->settext(text);
        detail->accepttext();
    }
    // Use, the item, then the units.
    static void enter(w_inventory_used* w, long item, long units) {
        // The item is typed before the units, so the batch is already proposed when the units
        // arrive. Nothing is saved yet; tests trigger cb_update themselves.
        w->triggerevent("cb_use", rt::Event::Clicked);
        type(w->dw_detail(), col::item_no, QString::number(item));
        type(w->dw_detail(), col::units_used, QString::number(units));
    }
    // Gives one string for each batch, in batch order, so {"0", "8"} means batch 1 is empty and
    // batch 2 holds 8.
    static QStringList onHand(long item = 3) {
        return keys(QStringLiteral("SELECT units_on_hand FROM inventory_purchased_tb WHERE "
                                   "item_no = %1 ORDER BY batch_no")
                        .arg(item));
    }
};

// The three flags say which tables get a row; names is the tail of the message, listing the
// windows whose tables are still empty.
struct UseSetupCase {
    const char* name;
    bool supplier, item, purchase;
    const char* names;
};

class UsageSetup : public Usage, public ::testing::WithParamInterface<UseSetupCase> {};

TEST_P(UsageSetup, UseNeedsSuppliersItemsAndPurchases) {
    const UseSetupCase& c = GetParam();
    if (c.supplier)
        addSupplier(1, "Acme");
    if (c.item)
        addItem(3, "Soap");
    if (c.purchase)
        batch(3, 1, 5, 5);
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        messages.expect("INVENTORY SETUP CHECK");
        w->triggerevent("cb_use", rt::Event::Clicked);
        // The refusal must come before an entry begins, so the window is not left in add mode.
        EXPECT_FALSE(w->ib_add);
    }));
    EXPECT_EQ(messages.log(),
              QStringList{"INVENTORY SETUP CHECK: This Entry cannot be made before data\nare "
                          "entered in these Referenced Windows:\n" +
                          QString::fromLatin1(c.names)});
}

// The missing windows are listed in the order suppliers, items, purchases, and one that has data
// is left out: with an item present, its line drops from the middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageSetup,
    ::testing::Values(
        UseSetupCase{"AllThree", false, false, false,
                     "\nSet Up Suppliers\nSet Up Inventory Items\nInventory Purchases"},
        UseSetupCase{"SuppliersAndPurchases", false, true, false,
                     "\nSet Up Suppliers\nInventory Purchases"}),
    [](const ::testing::TestParamInfo<UseSetupCase>& i) { return std::string(i.param.name); });

TEST_F(Usage, TheItemsLowestBatchWithStockIsProposed) {
    setUpTables();
    batch(3, 1, 5, 0);
    batch(3, 2, 5, 5);
    batch(3, 3, 8, 8);
    ASSERT_TRUE(run([](w_inventory_used* w) {
        w->triggerevent("cb_use", rt::Event::Clicked);
        rt::DataWindow* d = w->dw_detail();
        type(d, col::item_no, "3");
        // Batch 1 has no stock, so batch 2 is proposed with its own 5 units, not the 13 of the
        // whole item. It has no uses yet, so the use number starts at 1.
        EXPECT_EQ(d->getitemnumber(1, col::batch_no).toLongLong(), 2);
        EXPECT_EQ(d->getitemnumber(1, col::use_no).toLongLong(), 1);
        EXPECT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_units_on_hand).toLongLong(), 5);
        EXPECT_EQ(d->getitemstring(1, col::inventory_items_tb_item_name), "Soap");
    }));
}

TEST_F(Usage, AnItemWithoutStockIsReported) {
    setUpTables();
    batch(3, 1, 5, 0);
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        w->triggerevent("cb_use", rt::Event::Clicked);
        // The box comes as soon as the item is typed, before any units are entered or Save is
        // pressed.
        messages.expect("AVAILABILITY PROBLEM");
        type(w->dw_detail(), col::item_no, "3");
    }));
    EXPECT_EQ(messages.log(), QStringList{"AVAILABILITY PROBLEM: There are no Units available\n"
                                          "for this Inventory Item"});
}

TEST_F(Usage, UseNumbersCountOnWithinTheirBatch) {
    setUpTables();
    batch(3, 2, 60, 50);
    // The numbers leave a gap at 3 and 4. The next number is one above the highest, here 6, and
    // does not fill the gap.
    for (long u : {1, 2, 5})
        addUse(3, 2, u, QDate(2026, 12, 1));
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        w->triggerevent("cb_use", rt::Event::Clicked);
        type(w->dw_detail(), col::item_no, "3");
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, col::use_no).toLongLong(), 6);
        // Deleting use 5 makes 3 the next.
        w->dw_list_clicked();
        // Row 3 is use 5, as the confirm text below shows. With it gone the highest number is 2,
        // so the next entry gets 3.
        w->dw_list()->setrow(3);
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(messages.log(),
                  QStringList{"DELETE: Confirm Delete for Item 3, Batch 2, Use 5 ?"});
        w->triggerevent("cb_use", rt::Event::Clicked);
        type(w->dw_detail(), col::item_no, "3");
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, col::use_no).toLongLong(), 3);
    }));
}

TEST_F(Usage, SevenUnitsComeFromTheFirstBatchThenTheSecond) {
    setUpTables();
    batch(3, 1, 5, 5, "2.5");
    batch(3, 2, 10, 10, "3");
    ASSERT_TRUE(run([](w_inventory_used* w) {
        // Batch 1 gives its 5 units and batch 2 the other 2. Each row takes the unit cost of its
        // own batch: 5 × 2.5 = 12.5 and 2 × 3 = 6.
        enter(w, 3, 7);
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(w->dw_list()->rowcount(), 2);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb WHERE batch_no = 1 AND use_no = 1 "
                    "AND units_used = 5 AND unit_cost = 2.5 AND total_cost = 12.5"),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb WHERE batch_no = 2 AND use_no = 1 "
                    "AND units_used = 2 AND unit_cost = 3 AND total_cost = 6"),
              1);
    EXPECT_EQ(onHand(), (QStringList{"0", "8"}));
}

TEST_F(Usage, TenUnitsSkipAnEmptyBatchAndLeaveTheRest) {
    setUpTables();
    batch(3, 1, 4, 4);
    batch(3, 2, 6, 0);
    batch(3, 3, 9, 9);
    ASSERT_TRUE(run([](w_inventory_used* w) {
        enter(w, 3, 10);
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    // 10 units are 4 from batch 1 and 6 from batch 3, which keeps 3. The empty batch 2 must not
    // get a use row of zero units.
    EXPECT_EQ(keys("SELECT batch_no, units_used FROM inventory_used_tb ORDER BY batch_no"),
              (QStringList{"1/4", "3/6"}));
    EXPECT_EQ(onHand(), (QStringList{"0", "0", "3"}));
}

TEST_F(Usage, TheWalkGoesOnPastAGapInTheBatchNumbers) {
    setUpTables();
    batch(3, 2, 3, 3);
    batch(3, 7, 4, 4);
    ASSERT_TRUE(run([](w_inventory_used* w) {
        enter(w, 3, 6);
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    // The walk has to look for the next batch that exists, not add one to the number: batch 2
    // gives 3 units, batch 7 the other 3 and keeps 1.
    EXPECT_EQ(keys("SELECT batch_no, units_used FROM inventory_used_tb ORDER BY batch_no"),
              (QStringList{"2/3", "7/3"}));
    EXPECT_EQ(onHand(), (QStringList{"0", "1"}));
}

struct StockCase {
    const char* name;
    long units;
    const char* message; // empty: saved
};

class UsageStock : public Usage, public ::testing::WithParamInterface<StockCase> {};

TEST_P(UsageStock, TheUnitsAskedMustBeOnHand) {
    const StockCase& c = GetParam();
    setUpTables();
    batch(3, 1, 5, 5);
    batch(3, 2, 4, 4);
    ASSERT_TRUE(run([this, &c](w_inventory_used* w) {
        enter(w, 3, c.units);
        // The title differs between the cases, so none is named here; the full text is compared
        // after the window has closed.
        if (*c.message)
            messages.expect("");
        w->triggerevent("cb_update", rt::Event::Clicked);
        // A refused entry stays open for correction, while a saved one ends add mode.
        EXPECT_EQ(w->ib_add, *c.message != 0);
        EXPECT_FALSE(w->ib_update);
    }));
    if (*c.message) {
        EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 0);
        // The check covers the item's whole stock before anything is taken, so a refusal leaves
        // both batches as they were.
        EXPECT_EQ(onHand(), (QStringList{"5", "4"}));
    } else {
        EXPECT_EQ(onHand(), (QStringList{"0", "0"}));
    }
}

// The limit is the sum of both batches, 5 + 4 = 9: asking for 9 empties them and 10 is refused.
// Zero and negative units get the same message as a missing entry; a negative use would otherwise
// add stock.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageStock,
    ::testing::Values(
        StockCase{"Exactly", 9, ""},
        StockCase{"OneMore", 10,
                  "AVAILABILITY: There are not enough Units\nleft for Item Number 3. \n\nYou are "
                  "asking for 10 Units,\nbut only 9 are available.\n\nUpdate was not done."},
        StockCase{"None", 0, "INPUT ERROR: Units Used is Required.\nUpdate was not done."},
        StockCase{"Negative", -4, "INPUT ERROR: Units Used is Required.\nUpdate was not done."}),
    [](const ::testing::TestParamInfo<StockCase>& i) { return std::string(i.param.name); });

TEST_F(Usage, SaveOnARecordedUseWritesNothing) {
    setUpTables();
    batch(3, 1, 5, 4);
    addUse(3, 1, 1, QDate(2026, 12, 1));
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        // No entry was begun, so the detail shows the stored use. Save refuses to change it,
        // because its units have already left the batch.
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log(), QStringList{"UPDATE: Please Delete and then Re-Enter"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1);
    EXPECT_EQ(onHand(), QStringList{"4"});
}

TEST_F(Usage, AFailureAtTheSecondBatchKeepsNothing) {
    setUpTables();
    batch(3, 1, 5, 5);
    batch(3, 2, 10, 10);
    // The trigger makes the database itself refuse batch 2, so the failure strikes in the middle
    // of the save. SQLite takes the condition and the error in the trigger; PostgreSQL needs a
    // function, whose RETURN NEW lets updates of other batches through.
    if (sqlca.dialect().name() == QLatin1String("SQLite")) {
        exec("CREATE TRIGGER refuse_second BEFORE UPDATE ON inventory_purchased_tb WHEN "
             "NEW.batch_no = 2 BEGIN SELECT RAISE(ABORT, 'batch 2 is locked'); END");
    } else {
        exec("CREATE FUNCTION refuse_second() RETURNS trigger AS $$ BEGIN IF NEW.batch_no = 2 "
             "THEN RAISE EXCEPTION 'batch 2 is locked'; END IF; RETURN NEW; END $$ LANGUAGE "
             "plpgsql");
        exec("CREATE TRIGGER refuse_second BEFORE UPDATE ON inventory_purchased_tb FOR EACH ROW "
             "EXECUTE FUNCTION refuse_second()");
    }
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        enter(w, 3, 7);
        // 7 units need 5 from batch 1 and 2 from batch 2, where the trigger fails.
        messages.expect("WARNING! - SQL ERROR on Inventory Purchased Table Update");
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_TRUE(w->ib_add) << "the entry stays";
        EXPECT_FALSE(w->ib_update);
    }));
    EXPECT_TRUE(messages.log().last().contains("batch 2 is locked"));
    // Batch 1 back at 5 and no use row show that the whole save was rolled back, not just the part
    // for batch 2.
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 0);
    EXPECT_EQ(onHand(), (QStringList{"5", "10"}));
}

// Deletes the only use (item 3, batch `from`, `units` units) and returns the stock.
class UsageAddBack : public Usage {
protected:
    // The use is inserted directly and the stock is not touched, so the figures given to batch()
    // must already be those after the use. A refused delete raises two boxes of the same title:
    // the confirmation, answered with 1, and then the refusal.
    void deleteUse(long from, long units, bool refused = false) {
        exec("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, units_used) "
             "VALUES (3, ?, 1, ?, ?)",
             {from, QDate(2026, 12, 1), units});
        ASSERT_TRUE(run([this, refused](w_inventory_used* w) {
            messages.expect("DELETE", 1);
            if (refused)
                messages.expect("DELETE");
            w->triggerevent("cb_delete", rt::Event::Clicked);
        }));
    }
};

TEST_F(UsageAddBack, UnitsGoBackToTheirBatch) {
    setUpTables();
    batch(3, 2, 50, 40);
    deleteUse(2, 10);
    EXPECT_EQ(messages.log().first(), "DELETE: Confirm Delete for Item 3, Batch 2, Use 1 ?");
    EXPECT_EQ(onHand(), QStringList{"50"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 0);
}

TEST_F(UsageAddBack, WhatDoesNotFitGoesToTheBatchesBelow) {
    setUpTables();
    batch(3, 1, 20, 10); // room 10
    batch(3, 2, 10, 7);  // room 3
    batch(3, 3, 10, 6);  // room 4
    deleteUse(3, 10);
    // Batch 3 takes 4 of the 10 units and batch 2 takes 3, which fills both. The last 3 go to
    // batch 1, making 13.
    EXPECT_EQ(onHand(), (QStringList{"13", "10", "10"}));
}

TEST_F(UsageAddBack, UnitsWithoutRoomKeepTheUse) {
    setUpTables();
    batch(3, 1, 10, 9);
    batch(3, 2, 10, 8);
    deleteUse(2, 5, true);
    // Batch 2 has room for 2 and batch 1 for 1, so 2 of the 5 units have nowhere to go. The delete
    // is then dropped as a whole, and the 3 units that would fit are not put back either.
    EXPECT_EQ(messages.log().last(), "DELETE: The batches of Item 3 have no room for 2 of the "
                                     "units of this Use.\nDelete was not done.");
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1);
    EXPECT_EQ(onHand(), (QStringList{"9", "8"}));
}

TEST_F(Usage, UnitsGoBackToTheDeletedRowsOwnBatch) {
    setUpTables();
    batch(3, 1, 5, 0);
    batch(3, 2, 10, 8);
    addUse(3, 1, 1, QDate(2026, 12, 1));
    addUse(3, 2, 1, QDate(2026, 12, 1));
    // addUse() is not told a number of units, so the second use is set to 2 here to make the sum
    // checkable.
    exec("UPDATE inventory_used_tb SET units_used = 2 WHERE batch_no = 2");
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        // Batch 1 has room for 5 units, so they would show up there if the delete worked from the
        // first row. They must go to batch 2, from 8 to 10.
        w->dw_list()->setrow(2);
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Item 3, Batch 2, Use 1 ?"});
    EXPECT_EQ(onHand(), (QStringList{"0", "10"}));
}

// The window's arrows step through the list in an entry too, and a step ends the entry:
// Save then finds the stored use shown and records nothing. During an entry no arrow
// typed reaches the window: the detail keeps it (its one row stays) and a button passes
// the focus on; the runtime raises the window's key event as it would for one.
TEST_F(Usage, AnArrowEndsAnEntry) {
    setUpTables();
    batch(3, 1, 20, 16);
    exec("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, units_used) "
         "VALUES (3, 1, 1, ?, 4)",
         {QDate(2026, 12, 1)});
    ASSERT_TRUE(run([this](w_inventory_used* w) {
        auto* use = w->control<QPushButton>(QStringLiteral("cb_use"));
        auto* save = w->control<QPushButton>(QStringLiteral("cb_update"));
        QTest::mouseClick(use, Qt::LeftButton);
        ASSERT_TRUE(w->ib_add);
        // The key goes to whichever widget has the focus after the click, as it would for a user.
        QTest::keyClick(w->focusWidget(), Qt::Key_Down);
        ASSERT_TRUE(w->ib_add) << "the detail kept the arrow";
        EXPECT_EQ(w->dw_detail()->rowcount(), 1);

        // The tracker marks the key as held while the window's key event runs. Releasing it
        // afterwards keeps later events from seeing the arrow still down.
        rt::KeyTracker::install()->press(rt::KeyDownArrow);
        w->triggerevent("key");
        rt::KeyTracker::install()->releaseAll();
        EXPECT_FALSE(w->ib_add);
        // The list has one row, so the step stays on row 1. It still ends the entry and brings the
        // stored use with its 4 units back into the detail.
        EXPECT_EQ(w->il_rownum, 1);
        EXPECT_EQ(rt::text(w->control(QStringLiteral("st_add_cancel"))),
                  "Click USE button\nto add Entry");
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, col::units_used), rt::Decimal(4));
        messages.expect("UPDATE");
        QTest::mouseClick(save, Qt::LeftButton);
    }));
    EXPECT_EQ(messages.log(), QStringList{"UPDATE: Please Delete and then Re-Enter"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1);
    // Stock stays at 16, the 20 of the batch less the 4 already used, so the abandoned entry took
    // nothing.
    EXPECT_EQ(onHand(), QStringList{"16"});
}

TEST_F(Usage, ArrowsOnAnEmptyListDoNothing) {
    setUpTables();
    ASSERT_TRUE(run([](w_inventory_used* w) {
        rt::KeyTracker::install()->press(rt::KeyDownArrow);
        w->triggerevent("key");
        rt::KeyTracker::install()->releaseAll();
        // Row 0 means no current row; an arrow must not move it to a row that is not there.
        EXPECT_EQ(w->il_rownum, 0);
    }));
}

} // namespace
