/*
 * Opens the re-order report from the inventory hub over rows just written to the test database,
 * then reads the outcome from the window's public fields, its data window and its printed PDF.
 * Quantities and colours are taken from the data window's own expressions, so the tests cover the
 * report's definition as well as the window's code. The window starts on the summary, with one row
 * an item, and a click on cb_switch swaps in the detail, with one row a batch. A row number kept
 * across that click can therefore point at something else, which several tests rely on.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_reorder_report.h"
#include "inventory/w_suppliers2.h"
#include "runtime/dw/expression.h"
#include "tests/inventory/reporttest.h"

namespace {

// The background expected while there is something to re-order.
const qint64 kYellow = rt::RGB(247, 254, 207);
// The background expected when the quantity to re-order is zero.
const qint64 kBlue = rt::RGB(232, 232, 255);

class ReorderReport : public ReportTest {
protected:
    // Null when the hub or the report did not open; hub is set by this call, so read it only
    // afterwards.
    w_reorder_report* openReport() {
        return openFromHub<w_reorder_report>("pb_reorder", "w_reorder_report");
    }
    // Units received and units on hand get the same figure, and a negative one makes an overdrawn
    // batch.
    static void batch(long item, long batch, long onHand, const char* supplier = "Acme") {
        exec("INSERT INTO inventory_purchased_tb (item_no, batch_no, supplier, units_in_batch, "
             "units_on_hand, unit_cost) VALUES (?, ?, ?, ?, ?, ?)",
             {item, batch, QString::fromLatin1(supplier), onHand, onHand, rt::Decimal(2)});
    }
    // The background an object's colour expression gives at a row.
    static qint64 background(const rt::DataWindow* dw, const QString& object, long row) {
        const rt::DwObject* o = dw->definition().findObject(object);
        EXPECT_NE(o, nullptr) << object.toStdString();
        // EXPECT_NE does not leave the function, so a missing object needs its own return; -1
        // equals neither of the two colours.
        if (!o)
            return -1;
        // The property holds a default colour, a tab and then the expression. Taking everything
        // after the first tab keeps the default out of the parser.
        const rt::Expression e = rt::Expression::parse(
            o->prop(QStringLiteral("background.color")).section(QLatin1Char('\t'), 1));
        EXPECT_TRUE(e.isValid()) << e.error().toStdString();
        return e.evaluate(*dw, row).toLong();
    }
    // Calls the display handler directly after filling the number field, so no button click or
    // focus change is involved.
    static void find(w_reorder_report* w, const QString& number) {
        rt::setText(w->control("em_item_no"), number);
        w->cb_display_clicked();
    }
};

// One item with a single batch: its minimum and stock, and the quantity and colour the summary
// must give for them.
struct QuantityCase {
    const char* name;
    long minimum;
    long onHand;
    long reorder;
    qint64 colour;
};

class ReorderQuantities : public ReorderReport,
                          public ::testing::WithParamInterface<QuantityCase> {};

// The item number and the quantity are checked separately because each object carries its own
// colour expression, and one could be changed without the other.
TEST_P(ReorderQuantities, TheSummaryGivesWhatToReorderOnItsColour) {
    const QuantityCase& c = GetParam();
    addItem(7, "Soap", c.minimum);
    batch(7, 1, c.onHand);
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    rt::DataWindow* dw = w->dw_datawindow();
    ASSERT_EQ(dw->dataobject(), "d_reorder_summary");
    ASSERT_EQ(dw->rowcount(), 1);
    EXPECT_EQ(dw->evaluateField("reorder_quantity", 1).toLong(), c.reorder);
    EXPECT_EQ(background(dw, "item_no", 1), c.colour);
    EXPECT_EQ(background(dw, "reorder_quantity", 1), c.colour);
}

// The quantity is the minimum less the stock, and not below zero: 10 - 3 = 7, 10 - 10 = 0, 0 -
// (-2) = 2, and 5 - 12 = -7 gives 0. An overdrawn item thus needs re-ordering even with no
// minimum.
INSTANTIATE_TEST_SUITE_P(Quantities, ReorderQuantities,
                         ::testing::Values(QuantityCase{"Short", 10, 3, 7, kYellow},
                                           QuantityCase{"AtMinimum", 10, 10, 0, kBlue},
                                           QuantityCase{"NoMinimumOverdrawn", 0, -2, 2, kYellow},
                                           QuantityCase{"Plenty", 5, 12, 0, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two batches hold 3 + 4 = 7 units against a minimum of 10, so 3 are to be re-ordered. Both
// figures belong to the item, yet they can be read on the row of its first batch.
TEST_F(ReorderReport, OpensOnTheSummaryAndTheDetailTotalsAnItemsBatches) {
    addItem(12, "Towels", 10);
    batch(12, 1, 3);
    batch(12, 2, 4);
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(w->controlNames().size(), 22);
    EXPECT_EQ(rt::text(w->control("st_title")), "Inventory Re-Order Reports");
    EXPECT_EQ(rt::text(w->control("cb_switch")), "Detail");
    EXPECT_EQ(rt::text(w->control("pb_list_control")), "Summary List");
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{1});
    // Row 1 is highlighted on opening, but that is not yet a choice of item, so the number stays
    // 0.
    EXPECT_EQ(w->il_item_no, 0);
    EXPECT_FALSE(w->ib_open);

    w->triggerevent("cb_switch", rt::Event::Clicked);
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->dataobject(), "d_reorder_report");
    EXPECT_EQ(rt::text(w->control("st_title")), "Inventory Re-Order Detail");
    // Narrowing works on the summary, so its button is hidden while the detail is shown.
    EXPECT_FALSE(w->control("pb_list_control")->isVisibleTo(w));
    ASSERT_EQ(dw->rowcount(), 2);
    EXPECT_EQ(dw->evaluateField("total_units_on_hand", 1).toLong(), 7);
    EXPECT_EQ(dw->evaluateField("reorder_units_c", 1).toLong(), 3);
    EXPECT_EQ(background(dw, "item_no", 1), kYellow);
    const QString text = printed(w, "d_reorder_report");
    for (const char* expected : {"Total", "Towels", "Acme", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// The summary lists item 5 on row 1 and item 12 on row 2. A hit moves to the item and empties the
// field; a refused number moves back to row 1, so the earlier hit does not stay highlighted.
TEST_F(ReorderReport, FindsAnItemAndRefusesANumberNotListedOrBlank) {
    addItem(5, "Soap", 2);
    addItem(12, "Towels", 10);
    batch(5, 1, 1);
    batch(12, 1, 3, "Linen Co");
    auto* w = openReport();
    find(w, "12");
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_item_no, 12);
    EXPECT_EQ(rt::text(w->control("em_item_no")), "");
    messages.expect("FIND");
    find(w, "77");
    EXPECT_EQ(messages.log().last(), "FIND: Number 77 is not on file");
    EXPECT_EQ(w->il_rownum, 1);
    messages.expect("FIND");
    find(w, "");
    EXPECT_EQ(messages.log().last(), "FIND: Number field is blank");
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{1});
}

// The detail's rows are 5/1, 12/1 and 12/2, so item 12 starts on row 2 in both views. Its second
// batch has another supplier, which would show up if the switch landed on row 3.
TEST_F(ReorderReport, ASwitchFindsTheSameItemAgainAndKeepsItsSupplier) {
    addItem(5, "Soap", 2);
    addItem(12, "Towels", 10);
    batch(5, 1, 1);
    batch(12, 1, 3, "Linen Co");
    batch(12, 2, 3, "Other");
    auto* w = openReport();
    find(w, "12");
    w->triggerevent("cb_switch", rt::Event::Clicked);
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->is_supplier_name, "Linen Co");
    w->triggerevent("cb_switch", rt::Event::Clicked);
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_reorder_summary");
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->is_supplier_name, "Linen Co");
}

TEST_F(ReorderReport, WideningTheNarrowedSummaryShowsEveryItemAgain) {
    addItem(1, "Overdrawn", 0);
    addItem(2, "Short", 10);
    addItem(3, "Plenty", 1);
    batch(1, 1, -2);
    batch(2, 1, 3);
    batch(3, 1, 9);
    auto* w = openReport();
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->rowcount(), 3);
    // Puts the kept row on Plenty, the item the narrowing removes: it has 9 units against a
    // minimum of 1.
    w->il_rownum = 3;
    // The button's text names the list that the next click will give, not the one now shown.
    w->triggerevent("pb_list_control", rt::Event::Clicked);
    EXPECT_EQ(rt::text(w->control("pb_list_control")), "Full Item List");
    EXPECT_EQ(column(dw, ReorderSummary::item_no), QStringList({"1", "2"}));
    // The kept row lies past the narrowed list: the last row shown is highlighted.
    EXPECT_EQ(selected(dw), std::vector<long>{2});
    w->triggerevent("pb_list_control", rt::Event::Clicked);
    EXPECT_EQ(rt::text(w->control("pb_list_control")), "Summary List");
    EXPECT_EQ(column(dw, ReorderSummary::item_no), QStringList({"1", "2", "3"}));
}

TEST_F(ReorderReport, ADoubleClickShowsTheSupplierOnlyInTheDetail) {
    addSupplier(1, "Acme");
    addSupplier(2, "Acme");
    addItem(12, "Towels", 10);
    batch(12, 1, 3);
    auto* w = openReport();
    // Still -1 afterwards means that no supplier pop-up was opened.
    long shown = -1;
    bool reportEnabled = true;
    rt::WindowRegistry::setResponseHook([&](rt::Window* popup) {
        if (popup->className() == QLatin1String("w_suppliers2")) {
            shown = dynamic_cast<w_suppliers2*>(popup)->il_supplier_no;
            reportEnabled = w->isEnabled();
        }
    });
    w->dw_datawindow_clicked(1);
    w->dw_datawindow_doubleclicked();
    EXPECT_EQ(shown, -1);
    w->triggerevent("cb_switch", rt::Event::Clicked);
    // A row is clicked again after the switch, as the double click takes the supplier from the row
    // chosen.
    w->dw_datawindow_clicked(1);
    EXPECT_EQ(w->is_supplier_name, "Acme");
    w->dw_datawindow_doubleclicked();
    // The hook holds references to locals of this test, so it is taken off before they go out of
    // scope.
    rt::WindowRegistry::setResponseHook(nullptr);
    // Two suppliers share the name: the lower number is shown.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(reportEnabled);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(gs_current_window, "w_reorder_report");
}

TEST_F(ReorderReport, AnEmptyReportSaysSoAndIgnoresTheArrows) {
    auto* w = openReport();
    QWidget* band = w->control("st_message");
    EXPECT_TRUE(band->isVisibleTo(w));
    EXPECT_EQ(rt::text(band), "There are no Re-Order Items");
    // True here, where there are no rows; a report with rows opens with it false.
    EXPECT_TRUE(w->ib_open);
    press(w, rt::KeyDownArrow);
    EXPECT_EQ(w->il_rownum, 1);
}

} // namespace
