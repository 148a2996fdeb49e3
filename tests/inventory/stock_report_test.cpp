/*
 * Opens the on-hand report from the inventory hub over batches written straight to the test
 * database, and checks its rows, its search, its arrow keys and its printed text. The report has
 * one row a batch, ordered by item and then batch, and il_rownum is the chosen row, with 0 for
 * none. Search and arrow keys both move that number together with the highlight, and the arrow
 * keys are also checked to set is_supplier_name. The look-up from a supplier's name to its number
 * is tested here too, without a window.
 */
#include "inventory/w_inventory.h"
#include "inventory/w_inventory_report.h"
#include "runtime/datafolder.h"
#include "runtime/ui/controlfactory.h"
#include "tests/inventory/itemstest.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>

namespace {

class StockReport : public ListTest {
protected:
    // Goes through the hub's own button, so the hub is disabled behind the report just as it is
    // for the operator.
    w_inventory_report* openReport() {
        hub = dynamic_cast<w_inventory*>(rt::open("w_inventory"));
        EXPECT_NE(hub, nullptr);
        hub->triggerevent("pb_onhand_report", rt::Event::Clicked);
        auto* w =
            dynamic_cast<w_inventory_report*>(rt::WindowRegistry::instance("w_inventory_report"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // One unit more is received than is on hand, so the two columns can be told apart. The batch
    // number is also the day in November, which limits it to 1 to 30; a higher one would give an
    // invalid date.
    static void batch(long item, long batch, long onHand, const QString& supplier = "Acme") {
        exec("INSERT INTO inventory_purchased_tb (item_no, batch_no, supplier, units_in_batch, "
             "units_on_hand, unit_cost, date_purchased) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {item, batch, supplier, onHand + 1, onHand, rt::Decimal::fromString("3.3333"),
              QDate(2026, 11, batch)});
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        // The layout option keeps a label and its amount on one line, which the total cost pattern
        // needs, and the dash sends the text to standard output. If the program cannot run, the
        // text is empty and the checks for expected words fail.
        p.start("pdftotext", {"-layout", rt::dataFile(file), "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    w_inventory* hub = nullptr;
};

TEST_F(StockReport, OpensFromTheHubOverADisabledHubAndGivesItBackOnExit) {
    addItem(12, "Towels", 10);
    batch(12, 1, 3);
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory_report");
    EXPECT_EQ(w->windowTitle(), "Inventory On Hand Report");
    // A fixed count: adding a control to the window or taking one away means changing it here.
    EXPECT_EQ(w->controlNames().size(), 18);
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Up/Dn Arrows");
    EXPECT_FALSE(w->control("st_message")->isVisibleTo(w));
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
    // Unlike the re-order report, no row is highlighted by number yet; the arrow keys start from
    // this 0.
    EXPECT_EQ(w->il_rownum, 0);
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory");
}

TEST_F(StockReport, AnEmptyReportSaysSoAndItsSearchChangesNothing) {
    auto* w = openReport();
    QWidget* message = w->control("st_message");
    EXPECT_TRUE(message->isVisibleTo(w));
    EXPECT_EQ(rt::text(message), "No Inventory Items have been received");
    // A row number the empty report would not set itself, so a write by the search would show. The
    // search still empties the field, and no message is expected.
    w->il_rownum = 4;
    rt::setText(w->control("em_item_no"), "12");
    w->cb_display_clicked();
    EXPECT_EQ(w->il_rownum, 4);
    EXPECT_EQ(rt::text(w->control("em_item_no")), "");
}

// The total is 7 x 3.3333 = 23.3331, printed as 23.33, while the unit cost keeps its four
// decimals.
TEST_F(StockReport, ItemTotalsAndTheTotalCostArePrinted) {
    addItem(12, "Towels", 10);
    batch(12, 1, 3);
    batch(12, 2, 4);
    auto* w = openReport();
    w->triggerevent("pb_print", rt::Event::Clicked);
    rt::Window* print = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(print, nullptr);
    print->triggerevent("cb_print", rt::Event::Clicked);
    const QString text = pdfText("d_inventory_report.pdf");
    EXPECT_TRUE(text.contains("Item Totals")) << text.toStdString();
    // The summary's label whole on the line of the total cost, not the heading's words.
    EXPECT_TRUE(text.contains(
        QRegularExpression("^ *Total Cost +23\\.33 *$", QRegularExpression::MultilineOption)))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1")) << text.toStdString();
    // 7 units at 3.3333 each.
    EXPECT_TRUE(text.contains("23.33")) << text.toStdString();
    EXPECT_TRUE(text.contains("3.3333")) << text.toStdString();
    // The item has two batches, but its name is printed once for the group.
    EXPECT_EQ(text.count("Towels"), 1) << text.toStdString();
}

// A second company row once paired every batch with each company row.
TEST_F(StockReport, ASecondCompanyRowListsEachBatchOnce) {
    exec("INSERT INTO company_tb (company_name) VALUES ('One')");
    exec("INSERT INTO company_tb (company_name) VALUES ('Two')");
    addItem(12, "Towels", 10);
    batch(12, 1, 3);
    auto* w = openReport();
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
}

// Batch 2 is added before batch 1, so finding batch 1 on row 2 proves the report's own order and
// not the order of insertion.
TEST_F(StockReport, FindHighlightsTheItemsFirstBatch) {
    addItem(5, "Soap", 2);
    addItem(12, "Towels", 10);
    batch(5, 1, 1);
    batch(12, 2, 4);
    batch(12, 1, 3);
    auto* w = openReport();
    rt::setText(w->control("em_item_no"), "12");
    w->cb_display_clicked();
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->dw_datawindow()->getitemnumber(2, 4).toLongLong(), 1);
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{2});
    EXPECT_EQ(rt::text(w->control("em_item_no")), "");
}

// Starts on row 2, so that the move back to row 1 after the refusal can be seen.
TEST_F(StockReport, ANumberNotListedIsRefusedAndRowOneHighlighted) {
    addItem(5, "Soap", 2);
    addItem(12, "Towels", 10);
    batch(5, 1, 1);
    batch(12, 1, 3);
    auto* w = openReport();
    w->il_rownum = 2;
    rt::setText(w->control("em_item_no"), "77");
    messages.expect("FIND");
    w->cb_display_clicked();
    // Stops here if no message came, because last() must not be called on an empty list.
    ASSERT_FALSE(messages.log().isEmpty());
    EXPECT_EQ(messages.log().last(), "FIND: Number 77 is not on file");
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{1});
}

// The row chosen before the key, the key, and the row expected after it; a start of 0 means none
// chosen.
struct StepCase {
    const char* name;
    long from;
    int key;
    long to;
};

class StockReportKeys : public StockReport, public ::testing::WithParamInterface<StepCase> {};

// Each of the three rows has its own supplier, so the name shows that the row was really read and
// not just counted.
TEST_P(StockReportKeys, UpAndDownStepAndWrap) {
    addItem(5, "Soap", 2);
    batch(5, 1, 1, "North");
    batch(5, 2, 1, "South");
    batch(5, 3, 1, "East");
    auto* w = openReport();
    w->il_rownum = GetParam().from;
    // The key is marked as held before the handler runs and released afterwards, so that it does
    // not stay held for the next case.
    rt::KeyTracker::install()->press(GetParam().key);
    w->key(GetParam().key, 0);
    rt::KeyTracker::install()->releaseAll();
    EXPECT_EQ(w->il_rownum, GetParam().to);
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{GetParam().to});
    // Rows count from 1, so the first entry only fills index 0.
    const char* suppliers[] = {"", "North", "South", "East"};
    EXPECT_EQ(w->is_supplier_name, suppliers[GetParam().to]);
}

// With three rows, Down from 3 wraps to 1, and Up from 1 or from none goes to 3. A start of 9
// behaves like the last row, 3: Down wraps to 1 and Up gives 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, StockReportKeys,
    ::testing::Values(StepCase{"DownFromNone", 0, rt::KeyDownArrow, 1},
                      StepCase{"UpFromNone", 0, rt::KeyUpArrow, 3},
                      StepCase{"DownFromLast", 3, rt::KeyDownArrow, 1},
                      StepCase{"UpFromFirst", 1, rt::KeyUpArrow, 3},
                      StepCase{"DownFromARowNoLongerShown", 9, rt::KeyDownArrow, 1},
                      StepCase{"UpFromARowNoLongerShown", 9, rt::KeyUpArrow, 2}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

// Number 4 is added before 2, so the answer cannot be just the first one written. A name that is
// not on file gives 0, the number the pop-up treats as not entered.
TEST_F(StockReport, ANameSharedByTwoSuppliersGivesTheLowestNumber) {
    addSupplier(4, "Acme");
    addSupplier(2, "Acme");
    addSupplier(1, "Bolt");
    EXPECT_EQ(f_supplier_number("Acme"), 2);
    EXPECT_EQ(f_supplier_number("Bolt"), 1);
    EXPECT_EQ(f_supplier_number("Nobody"), 0);
}

} // namespace
