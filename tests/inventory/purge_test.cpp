/*
 * Drives the window w_inventory_purge, which clears up to four inventory tables chosen by check
 * boxes, and checks the rows left, the messages and the state of the controls. The tables are
 * worked through in the order uses, batches, items, suppliers, so each step frees rows for the
 * next. The deletes run before the confirmation is asked, and only a Yes makes them permanent; a
 * No or a failure brings every row back. Tests fill the tables, open the window, set boxes and
 * date, queue the expected messages and then trigger cb_purge. The last two tests make the commit
 * and the rollback themselves fail.
 */
#include "inventory/w_inventory_purge.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"
#include "tests/inventory/inventorytest.h"

#include <QSqlQuery>

namespace {

class Purge : public InventoryTest {
protected:
    w_inventory_purge* openPurge() {
        // The cast gives null if the opened window is of another type. EXPECT_NE is used because a
        // fatal assertion needs a function that returns void.
        auto* w = dynamic_cast<w_inventory_purge*>(rt::open("w_inventory_purge"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Sets the named boxes and leaves the others as they are. The caption of pb_check_all does not
    // follow, because it changes only when that button is clicked.
    static void check(rt::Window* w, std::initializer_list<const char*> boxes) {
        for (const char* b : boxes)
            rt::setChecked(w->control(QString::fromLatin1(b)), true);
    }
    static void setDate(rt::Window* w, const QString& text) {
        rt::setText(w->control("em_date"), text);
    }
    static bool isChecked(rt::Window* w, const char* box) {
        return rt::isChecked(w->control(QString::fromLatin1(box)));
    }
    // Purge, answering the confirmation with Yes.
    void purge(rt::Window* w) {
        // Queues the two messages of a purge that succeeds, the question and then the closing
        // report. Tests that expect a refusal or a failure queue their own messages and trigger
        // the button themselves.
        messages.expect("DATA PURGE", 1);
        messages.expect("PURGE", 1);
        w->triggerevent("cb_purge", rt::Event::Clicked);
    }
    // Gives the text of the first confirmation shown, or an empty string if the question never
    // came.
    QString confirmation() const {
        for (const rt::MessageRequest& r : messages.shown())
            if (r.title == "DATA PURGE")
                return r.text;
        return {};
    }
    // The batches of the step-2 example: items 1, 2 and 3 in batches 1, 2 and 5.
    static void threeBatches() {
        addSupplier(1, "Acme");
        addSupplier(2, "Bolt");
        addSupplier(3, "Crane");
        for (long i : {1, 2, 3})
            addItem(i, QStringLiteral("Item %1").arg(i));
        // Four rows in all. Batches 1/1 and 3/5 still hold units (4 and 7), which the confirmation
        // counts separately; the two Bolt batches hold none.
        addBatch(1, 1, "Acme", 4);
        addBatch(1, 2, "Bolt");
        addBatch(2, 2, "Bolt");
        addBatch(3, 5, "Crane", 7);
    }
};

TEST_F(Purge, OpensEmptyWithTheDateFocusedAndTheHubDisabled) {
    // The hub is opened first so that there is a window for the purge window to disable, and to
    // enable again on closing.
    auto* hub = rt::open("w_inventory");
    ASSERT_NE(hub, nullptr);
    auto* w = openPurge();
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory_purge");
    for (const char* b : {"cbx_suppliers", "cbx_items", "cbx_purchased", "cbx_used"})
        EXPECT_FALSE(isChecked(w, b)) << b;
    EXPECT_EQ(rt::text(w->control("em_date")), "");
    EXPECT_EQ(rt::text(w->control("pb_check_all")), "Check All Tables");
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_TRUE(
        rt::text(w->control("st_notice")).endsWith("Removing Inventory Used requires a Date."));
    w->triggerevent("cb_close", rt::Event::Clicked);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory_purge") << "the hub's activation names it";
}

struct ToggleCase {
    const char* name;
    std::vector<const char*> checkedFirst; // boxes checked by hand before the clicks
    int clicks;
    // Applies to all four boxes after the last click, so a case cannot describe a mixed result.
    bool allChecked;
    const char* caption;
};

class PurgeToggle : public Purge, public ::testing::WithParamInterface<ToggleCase> {};

// A click looks at the button's caption and not at the boxes: "Check All Tables" checks them all,
// "Uncheck All Tables" clears them all, and the caption then switches to the other text.
TEST_P(PurgeToggle, GoesByTheCaptionAlone) {
    const ToggleCase& c = GetParam();
    auto* w = openPurge();
    for (const char* b : c.checkedFirst)
        rt::setChecked(w->control(QString::fromLatin1(b)), true);
    for (int i = 0; i < c.clicks; ++i)
        w->triggerevent("pb_check_all", rt::Event::Clicked);
    for (const char* b : {"cbx_suppliers", "cbx_items", "cbx_purchased", "cbx_used"})
        EXPECT_EQ(isChecked(w, b), c.allChecked) << b;
    EXPECT_EQ(rt::text(w->control("pb_check_all")), c.caption);
}

// With all four boxes checked by hand the caption still offers to check, so the first click
// changes no box and only switches the caption. Three clicks go checked, unchecked, checked,
// whatever was set before.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurgeToggle,
    ::testing::Values(ToggleCase{"OneClickChecksAll", {}, 1, true, "Uncheck All Tables"},
                      ToggleCase{"TwoClicksUncheckAll", {}, 2, false, "Check All Tables"},
                      ToggleCase{"AllCheckedByHandStillChecksFirst",
                                 {"cbx_suppliers", "cbx_items", "cbx_purchased", "cbx_used"},
                                 1,
                                 true,
                                 "Uncheck All Tables"},
                      ToggleCase{
                          "ThreeClicksCheckAgain", {"cbx_items"}, 3, true, "Uncheck All Tables"}),
    [](const ::testing::TestParamInfo<ToggleCase>& i) { return std::string(i.param.name); });

// The reverse of the case above: the caption already says "Uncheck", so clearing one box by hand
// does not make the next click fill it again.
TEST_F(Purge, UncheckingOneBoxByHandThenTheToggleUnchecksTheRest) {
    auto* w = openPurge();
    w->triggerevent("pb_check_all", rt::Event::Clicked);
    rt::setChecked(w->control("cbx_items"), false);
    EXPECT_EQ(rt::text(w->control("pb_check_all")), "Uncheck All Tables");
    w->triggerevent("pb_check_all", rt::Event::Clicked);
    for (const char* b : {"cbx_suppliers", "cbx_items", "cbx_purchased", "cbx_used"})
        EXPECT_FALSE(isChecked(w, b)) << b;
}

TEST_F(Purge, NothingCheckedIsRefusedBeforeAnyQuestion) {
    threeBatches();
    auto* w = openPurge();
    // Only the error is queued; no "DATA PURGE" question may appear when nothing is chosen.
    messages.expect("ERROR");
    w->triggerevent("cb_purge", rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{"ERROR: No Tables have been selected for Purging"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 4);
}

// A batch is kept if its item or its batch number occurs in a use. The use of 1/2 keeps 1/2
// itself, 1/1 through the item and 2/2 through the number; only 3/5 goes. That leaves item 3 and
// supplier Crane without a batch, so they go in the later steps.
TEST_F(Purge, UsesOfItemOneBatchTwoKeepEveryBatchTheyNameByItemOrNumber) {
    threeBatches();
    addUse(1, 2, 1, QDate(2026, 12, 20));
    auto* w = openPurge();
    check(w, {"cbx_purchased", "cbx_items", "cbx_suppliers"});
    purge(w);
    EXPECT_EQ(keys("SELECT item_no, batch_no FROM inventory_purchased_tb ORDER BY 1, 2"),
              (QStringList{"1/1", "1/2", "2/2"}));
    // No use's batch, nor the item or supplier of a batch left, is ever removed.
    EXPECT_EQ(keys("SELECT item_no FROM inventory_items_tb ORDER BY 1"), (QStringList{"1", "2"}));
    EXPECT_EQ(keys("SELECT name FROM supplier_tb ORDER BY 1"), (QStringList{"Acme", "Bolt"}));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1);
    // Each count is of rows to be deleted. The one batch going is 3/5, which still holds 7 units,
    // hence the remark in brackets.
    EXPECT_TRUE(confirmation().contains("Inventory Purchased Table: 1 row (1 still holding units)\n"
                                        "Inventory Items Table: 1 row\n"
                                        "Suppliers Table: 1 row\n"))
        << confirmation().toStdString();
}

TEST_F(Purge, WithoutUsesEveryBatchItemAndSupplierGoesAndTheReportNamesFourTables) {
    threeBatches();
    // This use would keep batch 3/5, but its date lies before the purge date. It is removed in the
    // first step, and no batch is held back after that.
    addUse(3, 5, 1, QDate(2026, 12, 1));
    auto* w = openPurge();
    w->triggerevent("pb_check_all", rt::Event::Clicked);
    setDate(w, "12/14/2026");
    purge(w);
    for (const char* t :
         {"inventory_used_tb", "inventory_purchased_tb", "inventory_items_tb", "supplier_tb"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(t)), 0) << t;
    // The report lists the tables in the order in which they were purged, uses first.
    EXPECT_EQ(messages.log().last(),
              "PURGE: Purge Operation completed for these Tables:\n\n\tInventory Used "
              "Table\n\tInventory Purchased Table\n\tInventory Items Table\n\tSuppliers Table");
    // This counts tables, not rows: 1 + 4 + 3 + 3 = 11 rows were deleted, but the value is 4.
    EXPECT_EQ(w->ii_purged_count, 4);
    // The confirmation counted each table after the steps before it.
    EXPECT_TRUE(confirmation().contains("Inventory Used Table: 1 row\nInventory Purchased Table: 4 "
                                        "rows (2 still holding units)\nInventory Items Table: 3 "
                                        "rows\nSuppliers Table: 3 rows\n\n\t\tDo you wish to "
                                        "proceed?"))
        << confirmation().toStdString();
    // Set back for the next run.
    EXPECT_FALSE(isChecked(w, "cbx_used"));
    EXPECT_EQ(rt::text(w->control("pb_check_all")), "Check All Tables");
    EXPECT_EQ(rt::text(w->control("em_date")), "");
    // The date kept in the window is cleared as well as the field, so an old date cannot carry
    // over into another run.
    EXPECT_FALSE(w->id_purge_date.isValid());
}

// The purge date itself is included: use 1 of 12/14 goes, use 2 of 12/15 stays.
TEST_F(Purge, AUseOnThePurgeDateGoesTheNextDaysStays) {
    addBatch(1, 1);
    addUse(1, 1, 1, QDate(2026, 12, 14));
    addUse(1, 1, 2, QDate(2026, 12, 15));
    auto* w = openPurge();
    check(w, {"cbx_used"});
    setDate(w, "12/14/2026");
    purge(w);
    EXPECT_EQ(keys("SELECT use_no FROM inventory_used_tb"), QStringList{"2"});
}

struct DateCase {
    const char* name;
    const char* text;
    // True if the date is accepted and the purge runs; false if it is refused with an error.
    bool taken;
};

class PurgeDate : public Purge, public ::testing::WithParamInterface<DateCase> {};

// The whole year 1900 is refused, even its last day, and 01/01/1901 is the first date accepted.
TEST_P(PurgeDate, UsesNeedADateAfter1900AskedBeforeTheConfirmation) {
    const DateCase& c = GetParam();
    addBatch(1, 1);
    // The use is dated on the one accepted date, so it is removed in that case, and a wrongly
    // accepted earlier date would leave it.
    addUse(1, 1, 1, QDate(1901, 1, 1));
    auto* w = openPurge();
    check(w, {"cbx_used", "cbx_items"});
    setDate(w, QString::fromLatin1(c.text));
    if (c.taken) {
        purge(w);
        EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 0);
    } else {
        // No confirmation is queued, as the date is checked before the question is asked.
        messages.expect("ERROR");
        w->triggerevent("cb_purge", rt::Event::Clicked);
        EXPECT_EQ(
            messages.log(),
            QStringList{"ERROR: No Date has been entered, or \nDate entered is not acceptable"});
        EXPECT_EQ(messages.shown().front().icon, rt::StopSign);
        EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1);
        // A refusal leaves the boxes as they were, so only the date has to be corrected.
        EXPECT_TRUE(isChecked(w, "cbx_items"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PurgeDate,
                         ::testing::Values(DateCase{"Empty", "", false},
                                           DateCase{"Year1900", "12/31/1900", false},
                                           DateCase{"FirstOf1900", "01/01/1900", false},
                                           DateCase{"Year1901", "01/01/1901", true}),
                         [](const ::testing::TestParamInfo<DateCase>& i) {
                             return std::string(i.param.name);
                         });

// The date field is left empty, yet the purge runs, because only the Inventory Used step needs it.
// The report names the items table although no row in it was deleted.
TEST_F(Purge, WithoutUsesCheckedTheDateIsNeverRead) {
    threeBatches();
    addUse(1, 2, 1, QDate(2026, 1, 1));
    auto* w = openPurge();
    check(w, {"cbx_items"});
    purge(w);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 3) << "every item has a batch";
    EXPECT_EQ(messages.log().last(),
              "PURGE: Purge Operation completed for these Tables:\n\n\tInventory Items Table");
}

TEST_F(Purge, AnsweringNoDeletesNothingAndKeepsTheChoice) {
    threeBatches();
    auto* w = openPurge();
    check(w, {"cbx_purchased", "cbx_items"});
    // The 2 answers No. The deletes already made for counting are undone, so all four batches and
    // three items are there again.
    messages.expect("DATA PURGE", 2);
    w->triggerevent("cb_purge", rt::Event::Clicked);
    // The question is the only message; a purge that was declined gives no report.
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 3);
    EXPECT_TRUE(isChecked(w, "cbx_purchased"));
}

// The uses are deleted first, then the batch step is refused, and the use has to come back with
// the rest. The boxes and the date stay, unlike after a completed purge.
TEST_F(Purge, AFailingStepDeletesNothingAtAllAndKeepsTheChoiceAndDate) {
    threeBatches();
    addUse(3, 5, 1, QDate(2026, 12, 1));
    refuse("inventory_purchased_tb");
    auto* w = openPurge();
    check(w, {"cbx_used", "cbx_purchased", "cbx_items"});
    setDate(w, "12/14/2026");
    // Only the warning is queued. The steps run before the question, so a failing one ends the
    // purge without a confirmation.
    messages.expect("WARNING! - ERROR on Inventory Purchased Table Purge");
    w->triggerevent("cb_purge", rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("inventory_purchased_tb is locked"))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1) << "the uses stay too";
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 3);
    EXPECT_TRUE(isChecked(w, "cbx_used"));
    EXPECT_EQ(rt::text(w->control("em_date")), "12/14/2026");
}

// In SQL, a NOT IN test against a list that contains a null is never true, so one batch without a
// supplier could keep every supplier from being deleted. Bolt, which no batch names, has to go all
// the same.
TEST_F(Purge, ABatchWithoutSupplierDoesNotKeepEverySupplier) {
    addSupplier(1, "Acme");
    addSupplier(2, "Bolt");
    addItem(1, "Soap");
    // An empty rt::Value stores a null supplier.
    addBatch(1, 1, rt::Value());
    addBatch(1, 2, "ACME");
    addUse(1, 1, 1, QDate(2026, 12, 1));
    auto* w = openPurge();
    check(w, {"cbx_suppliers"});
    purge(w);
    // The batch naming "ACME" keeps Acme (names compare without regard to case).
    EXPECT_EQ(keys("SELECT name FROM supplier_tb"), QStringList{"Acme"});
}

} // namespace

namespace {

// Each delete succeeds here and only the final commit fails, after the question was answered Yes.
// Everything has to be back afterwards, and no table may count as purged.
TEST_F(Purge, AFailingCommitKeepsNothingAndReportsNothingPurged) {
    if (sqlca.dialect().name() != QLatin1String("SQLite"))
        GTEST_SKIP() << "a deferred reference spelt for SQLite";
    threeBatches();
    // A reference checked only at COMMIT: deleting item 3 then makes the COMMIT fail.
    exec("CREATE TABLE purge_guard (item_no integer REFERENCES inventory_items_tb (item_no) "
         "DEFERRABLE INITIALLY DEFERRED)");
    // Without this row nothing would refer to item 3 and the commit would succeed.
    exec("INSERT INTO purge_guard (item_no) VALUES (3)");
    // SQLite ignores REFERENCES clauses unless this is switched on for the connection, and it
    // ignores the switch inside a transaction, so it has to be set before the purge starts.
    QSqlQuery(sqlca.database()).exec("PRAGMA foreign_keys = ON");
    auto* w = openPurge();
    check(w, {"cbx_purchased", "cbx_items"});
    messages.expect("DATA PURGE", 1);
    // The failed commit is reported under the last table chosen, here the items, although it
    // covers the batches as well.
    messages.expect("WARNING! - ERROR on Inventory Items Table Purge");
    w->triggerevent("cb_purge", rt::Event::Clicked);
    // Switched off again before the checks, so that the setting does not outlast the purge it was
    // meant for.
    QSqlQuery(sqlca.database()).exec("PRAGMA foreign_keys = OFF");
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join(" | ").toStdString();
    EXPECT_TRUE(messages.shown()[1].text.contains("FOREIGN KEY", Qt::CaseInsensitive))
        << messages.shown()[1].text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 3);
    EXPECT_TRUE(isChecked(w, "cbx_purchased"));
    // Both steps had run by then, but the count covers only what was committed.
    EXPECT_EQ(w->ii_purged_count, 0);
}

} // namespace

namespace {

// Records whether the close handler ran; the end handler stands in for the exit.
class StoppingApplication : public rt::Application {
public:
    void close() override { ++closes; }
    int closes = 0;
};

TEST_F(Purge, AFailedRollbackSaysErrorAndStopsTheProgramWithoutItsCloseHandler) {
    StoppingApplication app;
    int exits = 0;
    // Counting here takes the place of really ending the process, so the test can go on and check
    // that the stop was asked for exactly once.
    app.setEndHandler([&exits] { ++exits; });
    threeBatches();
    addUse(3, 5, 1, QDate(2026, 12, 1));
    refuse("inventory_purchased_tb");
    auto* w = openPurge();
    check(w, {"cbx_used", "cbx_purchased", "cbx_items"});
    setDate(w, "12/14/2026");
    messages.expect("WARNING! - ERROR on Inventory Purchased Table Purge");
    // The second message, about the failed rollback, comes after the warning about the failed
    // step.
    messages.expect("ERROR!");
    // The connection is lost while the failure shows, so the ROLLBACK after it fails.
    rt::MessageAnswerer script = rt::SetMessageAnswerer(nullptr);
    // Setting a null answerer handed back the fixture's own, which is now wrapped. The connection
    // is closed only for the warning; every message is then passed on to the queued expectations
    // as usual.
    rt::SetMessageAnswerer([&script](const rt::MessageRequest& r) {
        if (r.title.startsWith(QLatin1String("WARNING!")))
            sqlca.database().close();
        return script(r);
    });
    w->triggerevent("cb_purge", rt::Event::Clicked);
    // The wrapper refers to the local variable script, so the fixture's answerer has to be put
    // back before the test ends.
    rt::SetMessageAnswerer(script);
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join(" | ").toStdString();
    EXPECT_EQ(messages.shown()[1].text, "Inventory Purchased Table Rollback FAILED!");
    EXPECT_EQ(messages.shown()[1].icon, rt::Exclamation);
    // With the rollback failed, the window cannot tell what state the data is in, so the program
    // ends at once instead of carrying on.
    EXPECT_EQ(exits, 1) << "the program stops";
    EXPECT_EQ(app.closes, 0) << "without its close handler";
    // Every window is closed by the stop, so w must not be used from here on.
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
    // The program would start again: a fresh connection.
    sqlca.disconnect();
    // The checks below need a working connection, since the old one was closed in the middle of
    // the purge.
    ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText.toStdString();
    // The use had been deleted in the first step but not committed, and the lost connection
    // dropped that change.
    EXPECT_EQ(count("SELECT count(*) FROM inventory_used_tb"), 1) << "nothing was committed";
    EXPECT_EQ(count("SELECT count(*) FROM inventory_purchased_tb"), 4);
}

} // namespace
