/*
 * Opens the item, supplier, purchase and usage windows on a small known stock, clicks and types in
 * them, and compares what their lists and detail panes then show. setUpStock has to run before a
 * window opens, because the row numbers in the cases are positions in the lists that this data
 * yields. Most checks sit in a lambda that gets the open window, so a failed ASSERT there leaves
 * the lambda and not the test. The repeated-value and look tests read the drawn page, while the
 * click and search tests read the selection, the current row and the window's own fields.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory_purchased.h"
#include "inventory/w_inventory_used.h"
#include "runtime/dwui/reportpage.h"
#include "runtime/ui/fonts.h"
#include "tests/inventory/itemstest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The purchase and usage lists as the operator sees them: clicks on their panes.
class EntryLists : public ListTest {
protected:
    // Items 3 "Soap" and 4 "Towel"; Soap has batches 1 to 3, Towel batch 1, each with
    // stock; the uses are Soap 1/1, 1/2, 2/1, 3/1 and Towel 1/1.
    static void setUpStock(bool uses) {
        // Supplier and items come first, then the batches that name them, then the uses of those
        // batches, so no row refers to one not yet stored.
        addSupplier(1, "Acme");
        addItem(3, "Soap", 5);
        addItem(4, "Towel", 5);
        // Only the first element spells out its type: the list's type is deduced from it, and the
        // bare braces after it are converted to the same pair of longs. The four batches become
        // purchase rows 1 to 4, Towel being row 4.
        for (const auto& [item, batch] : {std::pair{3L, 1L}, {3L, 2L}, {3L, 3L}, {4L, 1L}})
            addBatch(item, batch, "Acme", 10);
        if (!uses)
            return;
        // These become usage rows 1 to 5 in this order; row 3, for instance, is Soap's batch 2,
        // use 1, and row 5 is Towel.
        for (const auto& [item, batch, use] :
             {std::tuple{3L, 1L, 1L}, {3L, 1L, 2L}, {3L, 2L, 1L}, {3L, 3L, 1L}, {4L, 1L, 1L}})
            addUse(item, batch, use, QDate(2026, 12, 1));
    }
    // What the list shows of one column, row by row from the top.
    static QStringList shown(const rt::DataWindow* dw, const QString& column) {
        // The texts come from the drawn page and not from the stored values, so a blanked repeat
        // gives an empty string. A cell that is not drawn at all adds nothing, which makes the
        // result shorter and fails the comparison.
        QStringList out;
        const rt::ReportPage page = dw->shownPage();
        for (long r = 1; r <= dw->rowcount(); ++r)
            for (const rt::DrawItem& item : page.items)
                if (item.row == r && item.name == column)
                    out << item.text;
        return out;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
};

// Each item's number, name and minimum stand once over its batches; in the usage list
// each batch number stands once within its item.
struct RepeatCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ within the suite.
    const char* name;
    // True opens the usage window with uses stored, false the purchase window without them.
    bool usage;
    // A column's name with the texts expected in it from the top row down; an empty text stands
    // for a repeat left blank.
    std::vector<std::pair<const char*, QStringList>> columns;
};

class RepeatedValues : public EntryLists, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedValues, StandOnceForEachItem) {
    const RepeatCase& c = GetParam();
    setUpStock(c.usage);
    auto check = [&c](rt::DataWindow* list) {
        list->show();
        // EXPECT lets the remaining columns be compared after one differs, and the column's name
        // tells which it was.
        for (const auto& [column, texts] : c.columns)
            EXPECT_EQ(shown(list, QString::fromLatin1(column)), texts) << column;
    };
    // The ASSERT macros are written to stand in an if without braces; the else below still belongs
    // to this if.
    if (c.usage)
        ASSERT_TRUE(drive<w_inventory_used>("w_inventory_used",
                                            [&](w_inventory_used* w) { check(w->dw_list()); }));
    else
        ASSERT_TRUE(drive<w_inventory_purchased>(
            "w_inventory_purchased", [&](w_inventory_purchased* w) { check(w->dw_list()); }));
}

// Both items have the minimum 5, yet Towel's row shows it again: the blank follows a repeated
// item, not merely an equal value. In the usage list the second row leaves the batch blank because
// it is still Soap's batch 1, while its use number 2 is shown.
INSTANTIATE_TEST_SUITE_P(
    Inventory, RepeatedValues,
    ::testing::Values(RepeatCase{"purchases",
                                 false,
                                 {{"inventory_purchased_tb_item_no", {"3", "", "", "4"}},
                                  {"inventory_items_tb_item_name", {"Soap", "", "", "Towel"}},
                                  {"inventory_items_tb_minimum_units", {"5", "", "", "5"}},
                                  {"inventory_purchased_tb_batch_no", {"1", "2", "3", "1"}}}},
                      RepeatCase{"usage",
                                 true,
                                 {{"inventory_used_tb_item_no", {"3", "", "", "", "4"}},
                                  {"inventory_items_tb_item_name", {"Soap", "", "", "", "Towel"}},
                                  {"inventory_used_tb_batch_no", {"1", "", "2", "3", "1"}},
                                  {"inventory_used_tb_use_no", {"1", "2", "1", "1", "1"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The usage list's look: headings white on dark blue; the item number centred on cream,
// name, batch and use on pale blue, date and units on white; all bold 11-point Arial.
TEST_F(EntryLists, TheUsageListShowsItsColoursAlignmentsAndFont) {
    setUpStock(true);
    struct Look {
        // The column's name; its heading is the drawn object of the same name with _t added.
        const char* column;
        QColor background;
        int align; // 0 left, 1 centred, 2 right
    };
    const QColor cream(250, 249, 222), blue(231, 238, 254), white(255, 255, 255);
    const Look looks[] = {
        {"inventory_used_tb_item_no", cream, 1},   {"inventory_items_tb_item_name", blue, 0},
        {"inventory_used_tb_batch_no", blue, 1},   {"inventory_used_tb_use_no", blue, 1},
        {"inventory_used_tb_date_used", white, 1}, {"inventory_used_tb_units_used", white, 2}};
    ASSERT_TRUE(drive<w_inventory_used>("w_inventory_used", [&](w_inventory_used* w) {
        w->dw_list()->show();
        const rt::ReportPage page = w->dw_list()->shownPage();
        for (const Look& l : looks) {
            const QString column = QString::fromLatin1(l.column);
            // Counted because the loop checks only what it finds: a column missing from the page
            // would otherwise pass unnoticed.
            int cells = 0, headings = 0;
            for (const rt::DrawItem& item : page.items) {
                // A heading is known by its name alone, a cell also by its row, so that row 1
                // stands for the whole column.
                const bool heading = item.name == column + "_t";
                if (!heading && !(item.name == column && item.row == 1))
                    continue;
                (heading ? headings : cells)++;
                EXPECT_EQ(item.font.family(), rt::fontFamily("Arial")) << l.column;
                EXPECT_EQ(item.font.pointSize(), 11) << l.column;
                EXPECT_TRUE(item.font.bold()) << l.column;
                EXPECT_EQ(item.colour, heading ? white : QColor(Qt::black)) << l.column;
                EXPECT_EQ(item.background, heading ? QColor(0, 0, 196) : l.background) << l.column;
                // Headings are centred whatever their column does; units used, for example, is
                // right-aligned under a centred heading.
                EXPECT_EQ(item.align, heading ? 1 : l.align) << l.column;
            }
            EXPECT_EQ(cells, 1) << l.column;
            EXPECT_EQ(headings, 1) << l.column;
        }
    }));
}

TEST_F(EntryLists, AHeadingClickInTheUsageListShowsRowOne) {
    setUpStock(true);
    ASSERT_TRUE(drive<w_inventory_used>("w_inventory_used", [](w_inventory_used* w) {
        clickOn(w->dw_list(), "inventory_used_tb_use_no", 3);
        // The list must have left row 1 first, or the checks after the heading click would hold
        // without it.
        ASSERT_EQ(w->il_rownum, 3);
        clickOn(w->dw_list(), "inventory_used_tb_use_no_t", 0);
        EXPECT_EQ(w->il_rownum, 1);
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{1});
        EXPECT_EQ(w->dw_list()->getrow(), 1);
        // The use number is 1 in rows 1 and 3 alike, so the batch number decides: it was 2 on row
        // 3 and must be 1 now.
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, UsedDetail::use_no), 1);
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, UsedDetail::batch_no), 1);
    }));
}

// A click on the detail pane in browse mode gives the keyboard back to the list, on the
// row shown; during an entry the click stays in the detail.
struct DetailClickCase {
    const char* name;
    bool usage;
    bool entry; // Add (Use) pressed first
    bool twice; // a double click
};

class DetailClicks : public EntryLists, public ::testing::WithParamInterface<DetailClickCase> {};

TEST_P(DetailClicks, HandTheFocusBackToTheListInBrowseMode) {
    const DetailClickCase& c = GetParam();
    setUpStock(c.usage);
    // Generic because the two windows are separate types that share these member names; the
    // differing button and column names are passed in.
    auto body = [&c](auto* w, const char* button, const char* listColumn,
                     const char* detailColumn) {
        // Row 2 and not row 1, so that keeping the row can be told from a jump back to the top.
        clickOn(w->dw_list(), QString::fromLatin1(listColumn), 2);
        ASSERT_EQ(w->il_rownum, 2);
        // The type of w depends on the lambda's argument, so the template keyword is needed for
        // control to be parsed as a template.
        if (c.entry)
            click(w->template control<QPushButton>(QString::fromLatin1(button)));
        rt::DataWindow* detail = w->dw_detail();
        // Looked up after the button press, so that the point fits the pane as it stands during an
        // entry. The detail's record is its row 1, whichever list row it shows.
        const QPoint at = detail->pointOf(QString::fromLatin1(detailColumn), 1);
        ASSERT_NE(at, QPoint(-1, -1));
        if (c.twice)
            QTest::mouseDClick(detail->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(detail->viewport(), Qt::LeftButton, {}, at);
        // In an entry the flag must still be set and the list must not have taken the keyboard, so
        // the operator can go on typing.
        if (c.entry) {
            EXPECT_TRUE(w->ib_add);
            EXPECT_FALSE(w->dw_list()->hasFocus());
        } else {
            EXPECT_TRUE(w->dw_list()->hasFocus());
            EXPECT_EQ(selected(w->dw_list()), std::vector<long>{2});
            EXPECT_EQ(w->dw_list()->getrow(), 2);
        }
    };
    if (c.usage)
        ASSERT_TRUE(drive<w_inventory_used>("w_inventory_used", [&](w_inventory_used* w) {
            body(w, "cb_use", "inventory_used_tb_use_no", "units_used");
        }));
    else
        ASSERT_TRUE(
            drive<w_inventory_purchased>("w_inventory_purchased", [&](w_inventory_purchased* w) {
                body(w, "cb_add", "inventory_purchased_tb_batch_no",
                     "inventory_purchased_tb_location");
            }));
}

// The entry is tried with a single click in the usage window and a double click in the purchase
// window.
INSTANTIATE_TEST_SUITE_P(Inventory, DetailClicks,
                         ::testing::Values(DetailClickCase{"usageClick", true, false, false},
                                           DetailClickCase{"usageDoubleClick", true, false, true},
                                           DetailClickCase{"usageEntry", true, true, false},
                                           DetailClickCase{"purchaseClick", false, false, false},
                                           DetailClickCase{"purchaseEntry", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryLists, AClickOnThePurchaseListCancelsTheEntry) {
    setUpStock(false);
    ASSERT_TRUE(drive<w_inventory_purchased>("w_inventory_purchased", [](w_inventory_purchased* w) {
        click(w->control<QPushButton>(QStringLiteral("cb_add")));
        ASSERT_TRUE(w->ib_add);
        auto* notice = w->control<QLabel>(QStringLiteral("st_add_cancel"));
        ASSERT_EQ(notice->text(), "Click List Panel\nto cancel Entry");
        clickOn(w->dw_list(), "inventory_purchased_tb_batch_no", 3);
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(notice->text(), "Click ADD button\nto add Entry");
        EXPECT_EQ(w->il_rownum, 3);
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{3});
        // Row 3 of the list is Soap's batch 3, so the detail has left the new entry and shows the
        // clicked row.
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, PurchaseDetail::inventory_purchased_tb_batch_no),
                  3);
    }));
    // The four batches of setUpStock; a cancelled entry that was stored all the same would make
    // five.
    EXPECT_EQ(count("SELECT COUNT(*) FROM inventory_purchased_tb"), 4) << "nothing written";
}

} // namespace

namespace {

// The Name and Number searches of the four inventory lists, as the operator uses them:
// the window's button, the typed name or number, then Search.
struct SearchCase {
    const char* name;
    const char* window;
    // Also tells which search window to expect: cb_name_search means typing into sle_name, any
    // other value sle_number.
    const char* button;
    const char* typed;
    long row; // the list row found, selected and current
};

class ListSearches : public EntryLists, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ListSearches, SelectTheRowFound) {
    const SearchCase& c = GetParam();
    setUpStock(true);
    // With Acme alone the supplier searches could only find row 1; Bolt and Crane become rows 2
    // and 3.
    addSupplier(2, "Bolt");
    addSupplier(3, "Crane");
    bool searched = false;
    auto body = [&c, &searched](InventoryEntryWindow* w) {
        // QByteArray compares the characters; two plain char pointers would be compared by
        // address.
        const bool byName = QByteArray(c.button) == "cb_name_search";
        // Set before the button is clicked, because the search window is handled from this hook
        // while that click is still being processed.
        rt::WindowRegistry::setResponseHook([&c, &searched, byName](rt::Window* s) {
            auto* entry = s->control<QLineEdit>(byName ? "sle_name" : "sle_number");
            ASSERT_NE(entry, nullptr);
            entry->setFocus();
            QTest::keyClicks(entry, QString::fromLatin1(c.typed));
            searched = true;
            click(s->control<QPushButton>("cb_search"));
        });
        click(w->control<QPushButton>(QString::fromLatin1(c.button)));
        rt::WindowRegistry::setResponseHook(nullptr);
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{c.row});
        EXPECT_EQ(w->dw_list()->getrow(), c.row);
    };
    // The hook removes itself first, so that the search window opened from body meets body's own
    // hook and not this one.
    rt::WindowRegistry::setResponseHook([&body](rt::Window* w) {
        rt::WindowRegistry::setResponseHook(nullptr);
        if (auto* entry = dynamic_cast<InventoryEntryWindow*>(w))
            body(entry);
    });
    rt::open(QString::fromLatin1(c.window));
    // Needed when no window reached the hook: it refers to locals of this test and must not
    // outlive them.
    rt::WindowRegistry::setResponseHook(nullptr);
    // Without this the case could pass with no window opened, as the row checks sit inside the
    // hook's body.
    EXPECT_TRUE(searched);
    EXPECT_EQ(messages.shown().size(), 0u) << messages.log().join(" | ").toStdString();
}

// The typed names differ in case from the stored ones and may be just their start: "CR" finds
// Crane on row 3, "tow" finds Towel on row 2. In the purchase and usage lists Towel comes after
// Soap's rows, hence rows 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Inventory, ListSearches,
    ::testing::Values(
        SearchCase{"itemsByName", "w_inventory_setup", "cb_name_search", "tow", 2},
        SearchCase{"itemsByNumber", "w_inventory_setup", "cb_number_search", "4", 2},
        SearchCase{"suppliersByName", "w_suppliers", "cb_name_search", "CR", 3},
        SearchCase{"suppliersByNumber", "w_suppliers", "cb_number_search", "2", 2},
        SearchCase{"purchasesByName", "w_inventory_purchased", "cb_name_search", "towel", 4},
        SearchCase{"purchasesByNumber", "w_inventory_purchased", "cb_number_search", "4", 4},
        SearchCase{"usageByName", "w_inventory_used", "cb_name_search", "Tow", 5},
        SearchCase{"usageByNumber", "w_inventory_used", "cb_number_search", "4", 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
