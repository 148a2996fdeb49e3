// New items, suppliers and batches go under the number shown, or under the next free one
// when another terminal stored that number between the check and the write.
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory_purchased.h"
#include "tests/inventory/itemstest.h"

namespace {

// The fixture's helpers, for the cases' set-up.
class Hotel : public ListTest {
public:
    using InventoryTest::addBatch;
    using InventoryTest::addItem;
    using InventoryTest::addSupplier;
    using InventoryTest::drive;
    using InventoryTest::exec;
};

struct NumberCase {
    const char* name;
    // The set-up and the entry are held as functions, so that one test body can run the same race
    // for three windows.
    std::function<void()> setUp;
    // Starts the entry, fills it in and presses Save.
    std::function<bool()> addAndSave;
    // Also forms the start of the INSERT statement that the test waits for.
    const char* table;
    const char* otherTerminal; // the row another terminal stores under the number shown
    const char* rows;          // the table's rows afterwards (its keys and one text)
    // One text for each row, its columns joined by a slash, as in "12/2/7".
    QStringList expected;
};

class NewNumbers : public ListTest, public ::testing::WithParamInterface<NumberCase> {
protected:
    // Runs even when an ASSERT ends the test early. The hook refers to the test's locals, which
    // are gone by then, so it is removed before the base class's clean-up can run a statement.
    void TearDown() override {
        sqlca.onStatement = nullptr;
        ListTest::TearDown();
    }
};

TEST_P(NewNumbers, AreTakenAgainWhenAnotherTerminalStoredTheOneShown) {
    const NumberCase& c = GetParam();
    // Before the hook is set, since the set-up inserts into the same table and would set off the
    // other terminal's row too soon.
    c.setUp();
    // The other terminal's row reaches the table just before this one's insert.
    const QString insert = QStringLiteral("INSERT INTO %1").arg(QLatin1String(c.table));
    bool stored = false;
    sqlca.onStatement = [&](const QString& sql, const std::vector<rt::Value>&) {
        // The comparison is exact and case-sensitive, so the window's statement must begin with
        // just this text and table name.
        if (stored || !sql.startsWith(insert))
            return;
        // Set before the insert below, which starts with the same text and would otherwise bring
        // the hook back here without end.
        stored = true;
        EXPECT_EQ(sqlca.execute(QString::fromLatin1(c.otherTerminal)), 0)
            << sqlca.SQLErrText.toStdString();
    };
    ASSERT_TRUE(c.addAndSave());
    sqlca.onStatement = nullptr;
    // Shows that the race took place; had the hook never matched, the number shown would simply
    // have been free.
    EXPECT_TRUE(stored);
    // The next number is taken without a message to the operator.
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(keys(QString::fromLatin1(c.rows)), c.expected);
}

// In each case number 1 is stored, the window offers 2, the other terminal stores 2, and the entry
// must end as 3 with both other rows unchanged.
const NumberCase numberCases[] = {
    {"Item",
     [] {
         Hotel::exec("INSERT INTO inventory_items_tb (item_no, item_name, minimum_units) "
                     "VALUES (1, 'Soap', 5)");
     },
     [] {
         return Hotel::drive<w_inventory_setup>("w_inventory_setup", [](auto* w) {
             namespace col = InventorySetupList;
             w->triggerevent("cb_add", rt::Event::Clicked);
             rt::DataWindow* list = w->dw_list();
             // The new item is the list's second row, and its number must be the one the other
             // terminal is about to store.
             ASSERT_EQ(list->getitemnumber(2, col::item_no).toLongLong(), 2);
             list->setitem(2, col::item_name, QStringLiteral("Towels"));
             list->setitem(2, col::minimum_units, 3);
             w->triggerevent("cb_update", rt::Event::Clicked);
             EXPECT_FALSE(w->ib_add);
             // The window's own item number must follow to the one stored, not stay at the 2 it
             // offered.
             EXPECT_EQ(w->il_item_number, 3);
         });
     },
     "inventory_items_tb",
     "INSERT INTO inventory_items_tb (item_no, item_name, minimum_units) VALUES (2, 'Linen', 1)",
     "SELECT item_no, item_name FROM inventory_items_tb ORDER BY item_no",
     {"1/Soap", "2/Linen", "3/Towels"}},
    {"Supplier",
     [] { Hotel::addSupplier(1, QStringLiteral("Acme")); },
     [] {
         return Hotel::drive<w_suppliers>("w_suppliers", [](auto* w) {
             namespace form_col = SupplierDetail;
             w->triggerevent("cb_add", rt::Event::Clicked);
             rt::DataWindow* form = w->dw_detail();
             // The form holds a single record, so its row is 1 whatever the supplier's number.
             ASSERT_EQ(form->getitemnumber(1, form_col::supplier_no).toLongLong(), 2);
             form->setitem(1, form_col::name, QStringLiteral("Bolt Ltd"));
             w->triggerevent("cb_update", rt::Event::Clicked);
             EXPECT_FALSE(w->ib_add);
             EXPECT_EQ(form->getitemnumber(1, form_col::supplier_no).toLongLong(), 3)
                 << "the form shows the supplier as stored";
         });
     },
     "supplier_tb",
     "INSERT INTO supplier_tb (supplier_no, name) VALUES (2, 'Zenith')",
     "SELECT supplier_no, name FROM supplier_tb ORDER BY supplier_no",
     {"1/Acme", "2/Zenith", "3/Bolt Ltd"}},
    {"Batch",
     [] {
         Hotel::addSupplier(1, QStringLiteral("Acme"));
         Hotel::addItem(12, QStringLiteral("Soap"));
         // The 5 units of this batch are the last figure of "12/1/5" in the expected rows.
         Hotel::addBatch(12, 1, QStringLiteral("Acme"), 5);
     },
     [] {
         return Hotel::drive<w_inventory_purchased>("w_inventory_purchased", [](auto* w) {
             namespace col = PurchaseDetail;
             w->triggerevent("cb_add", rt::Event::Clicked);
             rt::DataWindow* d = w->dw_detail();
             // Sets the text and accepts it as an edit, where setitem would put the value in
             // directly; the batch number checked below appears after the item number is accepted
             // this way.
             const auto type = [d](int column, const QString& text) {
                 d->setrow(1);
                 d->setcolumn(column);
                 d->settext(text);
                 d->accepttext();
             };
             // The item number goes first, because batches are numbered within an item: item 12
             // has batch 1, so 2 is offered.
             type(col::inventory_purchased_tb_item_no, QStringLiteral("12"));
             ASSERT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 2);
             type(col::inventory_purchased_tb_batch_cost, QStringLiteral("80.00"));
             // A new batch starts with its whole size on hand, so the 40 comes back as
             // units_on_hand in "12/3/40".
             type(col::inventory_purchased_tb_units_in_batch, QStringLiteral("40"));
             w->triggerevent("cb_update", rt::Event::Clicked);
             EXPECT_FALSE(w->ib_add);
         });
     },
     "inventory_purchased_tb",
     "INSERT INTO inventory_purchased_tb (item_no, batch_no, supplier, units_in_batch, "
     "units_on_hand) VALUES (12, 2, 'Acme', 7, 7)",
     "SELECT item_no, batch_no, units_on_hand FROM inventory_purchased_tb ORDER BY batch_no",
     {"12/1/5", "12/2/7", "12/3/40"}},
};

INSTANTIATE_TEST_SUITE_P(Windows, NewNumbers, ::testing::ValuesIn(numberCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
