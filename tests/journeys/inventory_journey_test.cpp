/*
 * Follows one batch of supplies through the purchase and the use windows and checks in the
 * database that the units on hand and the unit cost agree with what was typed. Each window is
 * worked by a handler set before the click that opens it, because that click returns only once the
 * window has closed. The item and batch numbers found in the purchase handler are kept in locals
 * of the test, and the use handler and the later queries pick the same batch by them.
 */
#include "tests/journeys/journey.h"

#include <QApplication>

namespace {

class InventoryJourney : public Journey {
protected:
    // A failed ASSERT leaves just this helper: the failure is recorded, nothing is typed, and the
    // caller goes on.
    static void typeCell(rt::DataWindow* dw, const QString& column, long row, const QString& text) {
        ASSERT_TRUE(clickCell(dw, column, row));
        input::type(text);
    }
};

// A batch of supplies bought, then some of it used: what is on hand follows.
TEST_F(InventoryJourney, APurchaseAndAUse) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    // Counted first because the generated hotel may have batches already; the purchase is then
    // checked as one more than this.
    const qint64 batches = value("SELECT count(*) FROM inventory_purchased_tb").toLong();
    ASSERT_TRUE(click(frame(), "pb_inventory"));
    rt::Window* hub = window("w_inventory");
    ASSERT_NE(hub, nullptr);

    // The purchase window waits for its answer: everything in it happens while it is up.
    qint64 batchNo = 0, item = 0;
    input::whenOpen("w_inventory_purchased", [&](rt::Window* bought) {
        rt::DataWindow* batch = datawindow(bought, "dw_detail");
        ASSERT_TRUE(click(bought, "cb_add"));
        choose(batch, "inventory_purchased_tb_item_no", 1, "1");
        input::tab();
        // Read after the Tab has left the item cell, so that the item chosen has been taken in by
        // the row.
        batchNo = batch->getitemnumber(1, "inventory_purchased_tb_batch_no").toLongLong();
        typeCell(batch, "inventory_purchased_tb_batch_cost", 1, "48.00");
        typeCell(batch, "inventory_purchased_tb_units_in_batch", 1, "24");
        typeCell(batch, "inventory_purchased_tb_location", 1, "Linen room");
        input::tab();
        // The item is read back rather than taken to be 1: what choose() types may pick an entry
        // of a drop-down list, whose stored number can differ.
        item = batch->getitemnumber(1, "inventory_purchased_tb_item_no").toLongLong();
        ASSERT_TRUE(click(bought, "cb_update"));
        EXPECT_TRUE(click(bought, "cb_close"));
    });
    ASSERT_TRUE(click(hub, "pb_purchased"));
    EXPECT_EQ(value("SELECT count(*) FROM inventory_purchased_tb").toLong(), batches + 1);
    EXPECT_EQ(value("SELECT units_on_hand FROM inventory_purchased_tb WHERE item_no = ? AND "
                    "batch_no = ?",
                    {item, batchNo})
                  .toLong(),
              24);
    // The unit cost is never typed: 48.00 for 24 units gives 2.
    EXPECT_EQ(value("SELECT unit_cost FROM inventory_purchased_tb WHERE item_no = ? AND "
                    "batch_no = ?",
                    {item, batchNo})
                  .toDecimal(),
              rt::Decimal(2));

    input::whenOpen("w_inventory_used", [&](rt::Window* used) {
        rt::DataWindow* use = datawindow(used, "dw_detail");
        ASSERT_TRUE(click(used, "cb_use"));
        choose(use, "item_no", 1, QString::number(item));
        choose(use, "batch_no", 1, QString::number(batchNo));
        typeCell(use, "units_used", 1, "5");
        input::tab();
        ASSERT_TRUE(click(used, "cb_update"));
        EXPECT_TRUE(click(used, "cb_close"));
    });
    ASSERT_TRUE(click(hub, "pb_used_entry"));
    // 24 units bought less 5 used leaves 19.
    EXPECT_EQ(value("SELECT units_on_hand FROM inventory_purchased_tb WHERE item_no = ? AND "
                    "batch_no = ?",
                    {item, batchNo})
                  .toLong(),
              19);
    EXPECT_EQ(value("SELECT sum(units_used) FROM inventory_used_tb WHERE item_no = ? AND "
                    "batch_no = ?",
                    {item, batchNo})
                  .toLong(),
              5);
    // The use changes the units on hand of this same row; the location typed at the purchase must
    // outlast that.
    EXPECT_EQ(value("SELECT location FROM inventory_purchased_tb WHERE item_no = ? AND "
                    "batch_no = ?",
                    {item, batchNo})
                  .toString(),
              "Linen room");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
}

} // namespace
