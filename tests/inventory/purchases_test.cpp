/*
 * Drives the window w_inventory_purchased through its buttons and fields and checks both what it
 * shows and what ends up in the tables. Each test fills the tables first and then passes run() a
 * body that triggers events on the open window. Messages are queued with messages.expect() before
 * the event that raises them and are read back from messages.log(). Most database checks follow
 * run(), so they see what the whole session left behind. The parameterised fixtures share one case
 * table and one test body per rule, and the delete and arrow tests share one set of six batches.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory_purchased.h"
#include "tests/inventory/itemstest.h"

namespace {

namespace col = PurchaseDetail;

class Purchases : public ListTest {
protected:
    // One supplier and items 10, 11 and 12.
    static void setUpTables() {
        // The batches name their supplier by this text, not by the number 1.
        addSupplier(1, "Acme");
        // The 5 is each item's minimum units; the batch numbering test reads it back from the
        // detail row after choosing item 12.
        for (long i : {10, 11, 12})
            addItem(i, QStringLiteral("Item %1").arg(i), 5);
    }
    // The result is for an ASSERT_TRUE in the test itself, because a fatal assertion inside the
    // body would only leave the lambda and let the test go on.
    bool run(const std::function<void(w_inventory_purchased*)>& body) {
        return drive<w_inventory_purchased>("w_inventory_purchased", body);
    }
    // Types a value into a field of the new batch, as the operator leaves the field.
    static void type(rt::DataWindow* detail, int column, const QString& text) {
        // The text goes to the current row and column, so both have to be set before settext.
        // Nothing reaches the row until accepttext, which is also what makes the window react to
        // the change, for instance by working out a batch number.
        detail->setrow(1);
        detail->setcolumn(column);
        detail->settext(text);
        detail->accepttext();
    }
    // This text tells whether an entry is open: it speaks of cancelling during an add and of
    // adding otherwise.
    static QString status(w_inventory_purchased* w) {
        return rt::text(w->control("st_add_cancel"));
    }
    // A whole new batch: item, cost, units; the batch number the item change worked out.
    static void enter(w_inventory_purchased* w, long item, const char* cost, const char* units) {
        // The click has to come first, since it creates the row that the fields are typed into.
        // The entry is left unsaved, so a test can alter it further before it triggers cb_update.
        w->triggerevent("cb_add", rt::Event::Clicked);
        rt::DataWindow* d = w->dw_detail();
        // Choosing the item sets the batch number, so a test that wants its own number must type
        // it after enter(), or it would be overwritten.
        type(d, col::inventory_purchased_tb_item_no, QString::number(item));
        type(d, col::inventory_purchased_tb_batch_cost, QString::fromLatin1(cost));
        type(d, col::inventory_purchased_tb_units_in_batch, QString::fromLatin1(units));
    }
};

// The batches are added in the opposite order to the one expected. Landing on item 10, batch 1
// therefore shows that the list goes by item and not by order of insertion.
TEST_F(Purchases, OpensOnTheFirstBatchReadOnly) {
    setUpTables();
    addBatch(11, 2, "Acme", 3);
    addBatch(10, 1, "Acme", 4);
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        EXPECT_EQ(gs_current_window, "w_inventory_purchased");
        EXPECT_EQ(w->il_item_number, 10);
        EXPECT_EQ(w->il_batch_number, 1);
        EXPECT_EQ(w->dw_detail()->getitemstring(1, col::inventory_items_tb_item_name), "Item 10");
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{1});
        // A protect value of "1" means the field cannot be edited; an open entry turns it to "0".
        EXPECT_EQ(w->dw_detail()->describe("inventory_purchased_tb_batch_cost.protect"), "1");
    }));
    // Once the window has closed, the name is that of the hub window again.
    EXPECT_EQ(gs_current_window, "w_inventory");
}

// The two flags say which table gets a row. The names are the tail of the message, listing just
// the tables that are still empty, suppliers before items.
struct SetupCase {
    const char* name;
    bool supplier;
    bool item;
    const char* names;
};

class PurchasesSetup : public Purchases, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(PurchasesSetup, AddNeedsSuppliersAndItems) {
    const SetupCase& c = GetParam();
    if (c.supplier)
        addSupplier(1, "Acme");
    if (c.item)
        addItem(1, "Soap");
    ASSERT_TRUE(run([this, &c](w_inventory_purchased* w) {
        // The message has to be queued before the click, because it is answered while the event is
        // still running.
        messages.expect("INVENTORY SETUP CHECK");
        w->triggerevent("cb_add", rt::Event::Clicked);
        // The refusal comes before any entry is started, so the button stays usable for another
        // try once the tables are filled.
        EXPECT_FALSE(w->ib_add);
        EXPECT_TRUE(w->control("cb_add")->isEnabled());
    }));
    // The fixed text ends in a line break and each name begins with one, which leaves a blank line
    // between them. For NoItems the log ends with "Windows:", an empty line and "Set Up Inventory
    // Items".
    EXPECT_EQ(messages.log(),
              QStringList{"INVENTORY SETUP CHECK: This Entry cannot be made before data\nare "
                          "entered in these Referenced Windows:\n" +
                          QString::fromLatin1(c.names)});
}

// The case with both tables filled is missing here because the add then succeeds, which the next
// test covers. The lambda turns each case name into part of the test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchasesSetup,
    ::testing::Values(SetupCase{"Neither", false, false,
                                "\nSet Up Suppliers\nSet Up Inventory Items"},
                      SetupCase{"NoItems", true, false, "\nSet Up Inventory Items"},
                      SetupCase{"NoSuppliers", false, true, "\nSet Up Suppliers"}),
    [](const ::testing::TestParamInfo<SetupCase>& i) { return std::string(i.param.name); });

TEST_F(Purchases, AddStartsAnEmptyBatchDatedToday) {
    setUpTables();
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        rt::DataWindow* d = w->dw_detail();
        EXPECT_TRUE(w->ib_add);
        EXPECT_EQ(d->rowcount(), 1);
        // The date is filled in by the add itself; nothing has been typed yet.
        EXPECT_EQ(d->getitemdate(1, col::inventory_purchased_tb_date_purchased), rt::today());
        // The cursor waits on the item number, the field from which the batch number, item name
        // and minimum units are derived.
        EXPECT_EQ(d->getcolumn(), col::inventory_purchased_tb_item_no);
        EXPECT_EQ(status(w), "Click List Panel\nto cancel Entry");
        // While an entry is open, a second add, a delete and both searches are blocked, so nothing
        // can move the window off the unsaved row.
        for (const char* b : {"cb_add", "cb_delete", "cb_number_search", "cb_name_search"})
            EXPECT_FALSE(w->control(QString::fromLatin1(b))->isEnabled()) << b;
        EXPECT_EQ(d->describe("inventory_purchased_tb_batch_cost.protect"), "0");
    }));
}

// The next number is the item's highest plus one, and gaps are not filled. Item 12 holds 1, 2, 3
// and 9, so it gets 10 and not 4; item 11 has no batch and starts at 1.
TEST_F(Purchases, TheNextBatchCountsOnFromTheItemsHighestBatch) {
    setUpTables();
    for (long b : {1, 2, 3, 9})
        addBatch(12, b, "Acme");
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        rt::DataWindow* d = w->dw_detail();
        type(d, col::inventory_purchased_tb_item_no, "11");
        EXPECT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 1);
        // Changing the item within the same entry works the number out afresh, from 1 to 10, and
        // replaces the item's name and minimum units too.
        type(d, col::inventory_purchased_tb_item_no, "12");
        EXPECT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 10);
        EXPECT_EQ(d->getitemstring(1, col::inventory_items_tb_item_name), "Item 12");
        EXPECT_EQ(d->getitemnumber(1, col::inventory_items_tb_minimum_units).toLongLong(), 5);
    }));
}

// All amounts are text so that they reach rt::Decimal exactly, without passing through a binary
// floating-point value.
struct CostCase {
    const char* name;
    const char* cost;
    const char* units;
    const char* unitCost;
};

class PurchasesCost : public Purchases, public ::testing::WithParamInterface<CostCase> {};

TEST_P(PurchasesCost, TheUnitCostIsTheCostOverTheUnitsToFourPlaces) {
    const CostCase& c = GetParam();
    setUpTables();
    ASSERT_TRUE(run([&c](w_inventory_purchased* w) {
        enter(w, 12, c.cost, c.units);
        // The unit cost is already there before the save, worked out as cost and units were typed.
        EXPECT_EQ(w->dw_detail()->getitemdecimal(1, col::inventory_purchased_tb_unit_cost),
                  rt::Decimal::fromString(QString::fromLatin1(c.unitCost)));
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    // The stored value is read separately because the save could round differently from the
    // screen. The item alone finds the row, as the entry is the only batch in the table.
    rt::Decimal stored;
    ASSERT_EQ(sqlca.selectInto("SELECT unit_cost FROM inventory_purchased_tb WHERE item_no = 12",
                               {}, {&stored}),
              0);
    EXPECT_EQ(stored, rt::Decimal::fromString(QString::fromLatin1(c.unitCost)));
}

// Results are kept to four places with halves rounded up: 20.02 / 16 is 1.25125 and becomes
// 1.2513, where rounding halves to even would give 1.2512. 100.00 / 7 is 14.28571... and becomes
// 14.2857. The two costs below one make sure small amounts are not cut to zero.
INSTANTIATE_TEST_SUITE_P(Cases, PurchasesCost,
                         ::testing::Values(CostCase{"TenOverThree", "10.00", "3", "3.3333"},
                                           CostCase{"TwentyFiveOverTen", "25.00", "10", "2.5000"},
                                           CostCase{"HundredOverSeven", "100.00", "7", "14.2857"},
                                           CostCase{"BelowOneKept", "5.00", "8", "0.6250"},
                                           CostCase{"SmallCostKept", "0.50", "4", "0.1250"},
                                           CostCase{"HalfRoundsUp", "20.02", "16", "1.2513"}),
                         [](const ::testing::TestParamInfo<CostCase>& i) {
                             return std::string(i.param.name);
                         });

struct DateCase {
    const char* name;
    int offset; // days from today; 999: left empty
    // Days from today that the stored date should lie; 0 is today.
    int expected;
};

class PurchasesDate : public Purchases, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PurchasesDate, APastDateBecomesTodayAnEmptyOneTodayAtSave) {
    const DateCase& c = GetParam();
    setUpTables();
    ASSERT_TRUE(run([&c](w_inventory_purchased* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        rt::DataWindow* d = w->dw_detail();
        // The date is put straight into the row instead of being typed, which also allows a null
        // for the empty case. The fields typed afterwards and the save then have to deal with it.
        d->setitem(1, col::inventory_purchased_tb_date_purchased,
                   c.offset == 999 ? rt::Value() : rt::Value(rt::today().addDays(c.offset)));
        type(d, col::inventory_purchased_tb_item_no, "12");
        type(d, col::inventory_purchased_tb_batch_cost, "10.00");
        type(d, col::inventory_purchased_tb_units_in_batch, "2");
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    QDate stored;
    // No condition is needed, since the saved entry is the only batch.
    ASSERT_EQ(sqlca.selectInto("SELECT date_purchased FROM inventory_purchased_tb", {}, {&stored}),
              0);
    EXPECT_EQ(stored, rt::today().addDays(c.expected));
}

// Only a past or empty date is replaced: yesterday (-1) is stored as today (0), while tomorrow (1)
// is kept as it is.
INSTANTIATE_TEST_SUITE_P(Cases, PurchasesDate,
                         ::testing::Values(DateCase{"Yesterday", -1, 0}, DateCase{"Tomorrow", 1, 1},
                                           DateCase{"Empty", 999, 0}),
                         [](const ::testing::TestParamInfo<DateCase>& i) {
                             return std::string(i.param.name);
                         });

// A clash does not save under another number silently. The first update only reports it and puts
// in the next free number; the operator has to save again.
TEST_F(Purchases, AStoredBatchNumberIsReplacedByTheNextFreeOne) {
    setUpTables();
    for (long b = 1; b <= 7; ++b)
        addBatch(12, b, "Acme");
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        enter(w, 12, "10.00", "2");
        rt::DataWindow* d = w->dw_detail();
        // enter() has already worked out 8 from the seven stored batches; typing 3 over it creates
        // the clash.
        type(d, col::inventory_purchased_tb_batch_no, "3");
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"UPDATE: Item 12, Batch 3 already exists.\t\nThe "
                                              "next available Batch Number will\nautomatically "
                                              "be selected."});
        // The highest stored number is 7, so the replacement is 8. The entry is still open at this
        // point and nothing has been written.
        EXPECT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 8);
        EXPECT_TRUE(w->ib_add);
        // The second save finds no clash and stores batch 8, which the count after run() confirms.
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb WHERE item_no = 12 AND "
                    "batch_no = 8"),
              1);
}

struct RefusalCase {
    const char* name;
    const char* cost;
    const char* units;
    const char* message; // empty: saved
};

class PurchasesRefusal : public Purchases, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PurchasesRefusal, CostAndUnitsMustBeAboveZero) {
    const RefusalCase& c = GetParam();
    setUpTables();
    ASSERT_TRUE(run([this, &c](w_inventory_purchased* w) {
        enter(w, 12, c.cost, c.units);
        // The first character of an empty string is zero, so this is true just for the cases that
        // expect a refusal. A message is queued for those alone.
        if (*c.message)
            messages.expect("INPUT ERROR");
        w->triggerevent("cb_update", rt::Event::Clicked);
        // A refused save keeps the entry open for correction, while a successful one ends it.
        EXPECT_EQ(w->ib_add, *c.message != 0);
    }));
    if (*c.message) {
        EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.message)});
    }
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), *c.message ? 0 : 1);
}

// One cent is the smallest cost accepted, which sets the limit right above zero. Negative values
// get the same message as zero, and the cost and the units are each tried alone so that the
// message names the right field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchasesRefusal,
    ::testing::Values(RefusalCase{"CostZero", "0.00", "4",
                                  "INPUT ERROR: Batch Cost is Required.\nUpdate was not done."},
                      RefusalCase{"CostOneCent", "0.01", "4", ""},
                      RefusalCase{"CostNegative", "-5.00", "4",
                                  "INPUT ERROR: Batch Cost is Required.\nUpdate was not done."},
                      RefusalCase{"UnitsZero", "5.00", "0",
                                  "INPUT ERROR: Units In Batch is Required.\nUpdate was not done."},
                      RefusalCase{
                          "UnitsNegative", "5.00", "-4",
                          "INPUT ERROR: Units In Batch is Required.\nUpdate was not done."}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// The units typed for a new batch become its units on hand, as none have been used. The two older
// batches make the new one number 3 and let the query tell it apart.
TEST_F(Purchases, ASavedBatchHasAllItsUnitsOnHand) {
    setUpTables();
    addBatch(12, 1, "Acme");
    addBatch(12, 2, "Acme");
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        enter(w, 12, "80.00", "40");
        EXPECT_EQ(
            w->dw_detail()->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 3);
        w->triggerevent("cb_update", rt::Event::Clicked);
        // A successful save closes the entry, and the status text changes back with it.
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(status(w), "Click ADD button\nto add Entry");
    }));
    // count() returns the number the query selects, so here it reads the column's value, 40, and
    // not a number of rows.
    EXPECT_EQ(count("SELECT units_on_hand FROM inventory_purchased_tb WHERE item_no = 12 AND "
                    "batch_no = 3"),
              40);
}

// Only a change of item works out the batch number. Location, cost and supplier changes must leave
// the typed 5 alone, although the number offered for an item without batches was 1.
TEST_F(Purchases, ATypedBatchNumberStaysWhenAnotherFieldChanges) {
    setUpTables();
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        enter(w, 12, "10.00", "2");
        rt::DataWindow* d = w->dw_detail();
        type(d, col::inventory_purchased_tb_batch_no, "5");
        type(d, col::inventory_purchased_tb_location, "Cellar");
        // This raises the cost after the unit cost was worked out: 10.00 / 2 gave 5, and 12.00 / 2
        // has to give 6 in the stored row.
        type(d, col::inventory_purchased_tb_batch_cost, "12.00");
        type(d, col::inventory_purchased_tb_supplier, "Acme");
        EXPECT_EQ(d->getitemnumber(1, col::inventory_purchased_tb_batch_no).toLongLong(), 5);
        EXPECT_EQ(d->getitemdecimal(1, col::inventory_purchased_tb_batch_cost),
                  rt::Decimal::fromString("12.00"));
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    rt::Decimal unitCost;
    ASSERT_EQ(sqlca.selectInto("SELECT unit_cost FROM inventory_purchased_tb WHERE batch_no = 5",
                               {}, {&unitCost}),
              0);
    EXPECT_EQ(unitCost, rt::Decimal(6)) << "worked out again from the saved cost";
}

// No add is started, so the window still shows the stored batch. Stored batches cannot be edited
// and saved; the message sends the operator to delete and enter again.
TEST_F(Purchases, SaveOnAStoredBatchIsRefused) {
    setUpTables();
    addBatch(12, 1, "Acme", 3);
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log(), QStringList{"UPDATE: Please Delete and then Re-Enter"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 1);
}

TEST_F(Purchases, ARefusedInsertShowsTheDatabasesTextAndKeepsTheEntry) {
    setUpTables();
    // From here on the database rejects inserts into this table with an error text of its own,
    // which the window has to pass on.
    refuse("inventory_purchased_tb", "INSERT");
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        enter(w, 12, "10.00", "2");
        messages.expect("WARNING! - SQL ERROR");
        w->triggerevent("cb_update", rt::Event::Clicked);
        // The entry stays open with its values, so the operator can try again without retyping.
        EXPECT_TRUE(w->ib_add);
        EXPECT_FALSE(w->ib_update);
        EXPECT_EQ(
            w->dw_detail()->getitemnumber(1, col::inventory_purchased_tb_item_no).toLongLong(), 12);
    }));
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("inventory_purchased_tb is locked"));
}

// Rows: 10/1, 10/2, 11/1, 11/2, 12/3, 12/4.
class PurchasesDelete : public Purchases {
protected:
    void SetUp() override {
        Purchases::SetUp();
        setUpTables();
        // The first element spells out std::pair, which settles the type for the bare braces after
        // it.
        for (auto [item, batch] :
             {std::pair{10L, 1L}, {10L, 2L}, {11L, 1L}, {11L, 2L}, {12L, 3L}, {12L, 4L}})
            addBatch(item, batch, "Acme", 2);
    }
};

// Row 5 is item 12, batch 3. After the delete the window moves to the row above, item 11, batch 2,
// and not to batch 4, which slides up into row 5.
TEST_F(PurchasesDelete, RowFiveGoesAndRowFourIsShown) {
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        rt::DataWindow* list = w->dw_list();
        list->setrow(5);
        // The 1 answers the confirmation with Yes.
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(list->getrow(), 4);
        EXPECT_EQ(selected(list), std::vector<long>{4});
        EXPECT_EQ(w->il_item_number, 11);
        EXPECT_EQ(w->il_batch_number, 2);
    }));
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Item 12, Batch 3 ?"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 5);
}

TEST_F(PurchasesDelete, ABatchAUseDrewOnStays) {
    // One use drawn from item 12, batch 3 is enough to block the delete of row 5.
    addUse(12, 3, 1, QDate(2026, 12, 1));
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        w->dw_list()->setrow(5);
        // Two messages share the title: first the confirmation, answered Yes, then the refusal.
        // They are answered in the order in which they are queued.
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log().last(),
              "DELETE: This Purchase is referenced in the Inventory Used Window\nand cannot be "
              "deleted unless the Inventory Used reference\nhas been removed first.\n\n\t\tDelete "
              "Failed.");
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 6);
}

// A refusal that does not come from a use is shown in the database's own words instead of the text
// about the Inventory Used Window.
TEST_F(PurchasesDelete, AnyOtherRefusalShowsTheDatabasesText) {
    refuse("inventory_purchased_tb");
    ASSERT_TRUE(run([this](w_inventory_purchased* w) {
        w->dw_list()->setrow(5);
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        // The selection stays on the row that could not be deleted.
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{5});
    }));
    EXPECT_TRUE(messages.log().last().contains("inventory_purchased_tb is locked"));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 6);
}

// Rows count from 1, and the list has the six rows of PurchasesDelete. Up from row 1 leads to 6
// and Down from row 6 to 1; the middle case, 2 to 3, is the plain step.
struct ArrowCase {
    const char* name;
    long from;
    int key;
    long to;
};

class PurchasesArrows : public PurchasesDelete, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(PurchasesArrows, TheArrowsWrapAroundTheList) {
    const ArrowCase& c = GetParam();
    ASSERT_TRUE(run([&c](w_inventory_purchased* w) {
        // The starting row is set directly, as the move is reckoned from this number.
        w->il_rownum = c.from;
        // The "key" event carries no key here; the window learns from the tracker which one is
        // held down. The press must therefore come before the event, and the release after it
        // keeps the key from still counting as held in later tests.
        rt::KeyTracker::install()->press(c.key);
        w->triggerevent("key");
        rt::KeyTracker::install()->releaseAll();
        EXPECT_EQ(w->il_rownum, c.to);
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{c.to});
    }));
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchasesArrows,
                         ::testing::Values(ArrowCase{"UpFromTheFirst", 1, rt::KeyUpArrow, 6},
                                           ArrowCase{"DownFromTheLast", 6, rt::KeyDownArrow, 1},
                                           ArrowCase{"Down", 2, rt::KeyDownArrow, 3}),
                         [](const ::testing::TestParamInfo<ArrowCase>& i) {
                             return std::string(i.param.name);
                         });

// With no rows there is nothing to wrap to, so the row number has to stay 0 and must not become a
// row that does not exist.
TEST_F(Purchases, ArrowsOnAnEmptyListDoNothing) {
    setUpTables();
    ASSERT_TRUE(run([](w_inventory_purchased* w) {
        rt::KeyTracker::install()->press(rt::KeyUpArrow);
        w->triggerevent("key");
        rt::KeyTracker::install()->releaseAll();
        EXPECT_EQ(w->il_rownum, 0);
    }));
}

} // namespace
