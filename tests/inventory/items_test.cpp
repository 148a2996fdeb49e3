/*
 * Works the item list window against a database: opening, layout, adding, saving, deleting,
 * sorting, printing, exporting and clashes with another desk. Each test stores its rows, acts on
 * the window inside a body run while it shows, and mostly reads the tables afterwards to see what
 * was really written. Edits go straight into the list's DataWindow and buttons are triggered by
 * name. A message box has to be announced with expect before the click that raises it. The
 * window's il_rownum, il_item_number and ib_add are checked beside the list, as they must agree
 * with it.
 */
#include "functions/save_delete_export.h"
#include "inventory/inventory_columns.h"
#include "runtime/datafolder.h"
#include "runtime/dwui/reportpage.h"
#include "runtime/filedialog.h"
#include "runtime/ui/units.h"
#include "tests/inventory/itemstest.h"

#include <QFile>
#include <QProcess>

namespace {

namespace col = InventorySetupList;

class Items : public ListTest {
protected:
    // Items numbered 1..n named "Item <n>", minimum n.
    static void items(int n) {
        // With the minimum equal to the number, an untouched row can be recognised by its minimum:
        // item 5 still holding 5 was not written.
        for (int i = 1; i <= n; ++i)
            addItem(i, QStringLiteral("Item %1").arg(i), i);
    }
    // Gives false when the window never showed, which is why callers wrap it in ASSERT_TRUE. An
    // ASSERT that fails inside the body leaves only the body.
    bool run(const std::function<void(w_inventory_setup*)>& body) {
        return drive<w_inventory_setup>("w_inventory_setup", body);
    }
    // Puts the value into the row directly, without keystrokes or a change of the current row.
    // Tests that depend on the current row or column set it themselves.
    static void type(rt::DataWindow* dw, long row, int column, const rt::Value& v) {
        dw->setitem(row, column, v);
    }
};

TEST_F(Items, AnEmptyTableOpensAnEmptyListInListMode) {
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        EXPECT_EQ(w->dw_list()->rowcount(), 0);
        EXPECT_EQ(w->il_item_number, 0);
        // The search for a selected row starts after row 0, so a result of 0 means that no row is
        // highlighted.
        EXPECT_EQ(w->dw_list()->getselectedrow(0), 0);
        for (const char* b : {"cb_number_search", "cb_name_search", "pb_print", "pb_export",
                              "cb_add", "cb_delete", "cb_update", "cb_help", "cb_close"})
            EXPECT_TRUE(w->control(QString::fromLatin1(b))->isEnabled()) << b;
        EXPECT_EQ(gs_current_window, "w_inventory_setup");
    }));
    EXPECT_EQ(gs_current_window, "w_inventory");
}

struct ScreenCase {
    const char* name;
    int pixels;
    // Held as text so that 1.28 becomes an exact decimal.
    const char* factor;
    rt::UnitRect list;
    int zoom;
};

class ItemsScreen : public Items, public ::testing::WithParamInterface<ScreenCase> {};

// The globals are changed before the window opens, because it takes its layout from them. The
// larger rectangle is the smaller one times 1.28, rounded to the nearest unit: 66 gives 84.48 and
// so 84, 1935 gives 2476.8 and so 2477. The zoom does not follow that product, as 99 goes with
// 1.00 and 128 with 1.28.
TEST_P(ItemsScreen, TheListIsMovedWidenedAndZoomed) {
    const ScreenCase& c = GetParam();
    gi_pixel_screenwidth = c.pixels;
    gd_resize_factor = rt::Decimal::fromString(c.factor);
    ASSERT_TRUE(run([&c](w_inventory_setup* w) {
        EXPECT_EQ(rt::unitGeometry(w->dw_list()), c.list);
        EXPECT_EQ(w->dw_list()->zoom(), c.zoom);
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ItemsScreen,
    ::testing::Values(ScreenCase{"Pixels800", 800, "1.00", {66, 248, 1935, 1612}, 99},
                      ScreenCase{"Pixels1024", 1024, "1.28", {84, 317, 2477, 2063}, 128}),
    [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });

TEST_F(Items, RowOneIsHighlightedAndNumbersShowGrouped) {
    addItem(1234, "Towels", 3);
    addItem(7, "Soap", 2);
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        EXPECT_EQ(selected(dw), std::vector<long>{1});
        // The number is compared with whatever row 1 holds, so the test does not depend on the
        // order of the list.
        EXPECT_EQ(w->il_item_number, dw->getitemnumber(1, col::item_no).toLongLong());
        const long row = dw->find("item_no = 1234", 1, 2);
        dw->show();
        dw->resize(800, 600);
        // Without this flag the test would pass if the loop met no drawn number for the row.
        bool shown = false;
        for (const rt::DrawItem& item : dw->shownPage().items)
            if (item.name == "item_no" && item.row == row) {
                EXPECT_EQ(item.text, "1,234");
                shown = true;
            }
        EXPECT_TRUE(shown);
    }));
}

// The new number is one more than the highest stored: 1 for an empty table, and 42 when only 41 is
// there, although the lower numbers are free.
TEST_F(Items, AddTakesTheNextNumber) {
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->getitemnumber(1, col::item_no).toLongLong(), 1);
        EXPECT_TRUE(w->ib_add);
        // While a row is being added, searching, printing, exporting and a second add are shut
        // off, but Delete stays open.
        for (const char* b :
             {"cb_number_search", "cb_name_search", "pb_print", "pb_export", "cb_add"})
            EXPECT_FALSE(w->control(QString::fromLatin1(b))->isEnabled()) << b;
        EXPECT_TRUE(w->control("cb_delete")->isEnabled());
    }));
    // The row added above was never saved, so the table is still empty here and the next added row
    // comes second, after Soap.
    addItem(41, "Soap");
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->getitemnumber(2, col::item_no).toLongLong(), 42);
        EXPECT_EQ(w->il_rownum, 2);
        EXPECT_EQ(w->dw_list()->getcolumn(), col::item_no);
    }));
}

struct SaveCase {
    const char* name;
    const char* itemName;
    rt::Value minimum;
    const char* message; // empty: saved
    // The column the cursor must be in after a refusal; not looked at when the save succeeds.
    int column;
};

class ItemsSave : public Items, public ::testing::WithParamInterface<SaveCase> {};

// A refused save must leave the window in add mode with the row still in the list, so that the
// user can correct it. A successful one ends add mode and opens the Add button again.
TEST_P(ItemsSave, AddThenSaveTestsTheNewRow) {
    const SaveCase& c = GetParam();
    ASSERT_TRUE(run([this, &c](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        w->triggerevent("cb_add", rt::Event::Clicked);
        // For the missing name the column is left untouched, so the test covers a name that was
        // never filled in, not one that was emptied.
        if (*c.itemName)
            type(dw, 1, col::item_name, QString::fromLatin1(c.itemName));
        type(dw, 1, col::minimum_units, c.minimum);
        if (*c.message)
            messages.expect("INPUT ERROR");
        w->triggerevent("cb_update", rt::Event::Clicked);
        if (*c.message) {
            EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(dw->getcolumn(), c.column);
            EXPECT_TRUE(w->ib_add);
            EXPECT_EQ(dw->rowcount(), 1);
        } else {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_FALSE(w->ib_add);
            EXPECT_TRUE(w->control("cb_add")->isEnabled());
        }
    }));
    // Counted after the window has closed, so a refused row written on closing would be caught as
    // well.
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), *c.message ? 0 : 1);
}

// Zero and empty share the "Required" message, while a negative minimum gets its own. One is the
// smallest minimum accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsSave,
    ::testing::Values(
        SaveCase{"NameMissing", "", rt::Value(3L),
                 "INPUT ERROR: Item Name is Required. \nUpdate was not done.", col::item_name},
        SaveCase{"MinimumZero", "Soap", rt::Value(0L),
                 "INPUT ERROR: Minimum Quantity is Required. \nUpdate was not done.",
                 col::minimum_units},
        SaveCase{"MinimumEmpty", "Soap", rt::Value(),
                 "INPUT ERROR: Minimum Quantity is Required. \nUpdate was not done.",
                 col::minimum_units},
        SaveCase{"MinimumNegative", "Soap", rt::Value(-3L),
                 "INPUT ERROR: Positive Minimum Quantity is Required. \nUpdate was not done.",
                 col::minimum_units},
        SaveCase{"MinimumOne", "Soap", rt::Value(1L), "", 0}),
    [](const ::testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST_F(Items, NumberEmptyOrZeroIsRefused) {
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        w->triggerevent("cb_add", rt::Event::Clicked);
        type(dw, 1, col::item_name, "Soap");
        type(dw, 1, col::minimum_units, 2L);
        for (const rt::Value& number : {rt::Value(), rt::Value(0L)}) {
            type(dw, 1, col::item_no, number);
            // The column is moved away first, so finding it on item_no afterwards proves that the
            // refusal put it there.
            dw->setcolumn(col::item_name);
            messages.expect("INPUT ERROR");
            w->triggerevent("cb_update", rt::Event::Clicked);
            EXPECT_EQ(dw->getcolumn(), col::item_no);
        }
        EXPECT_EQ(messages.shown().size(), 2u);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 0);
}

// An empty list and a list without edits give different messages, so the first run needs the table
// empty and the second needs one unchanged row.
TEST_F(Items, NothingToSaveAndNoChanges) {
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    addItem(1, "Soap");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log(),
              (QStringList{"UPDATE: Nothing to Update.", "UPDATE: No Changes have been made."}));
}

// Saving with the taken number 2 writes nothing: the row is given 4, one past the stored 3, and
// the table still has three rows. The user thus sees the new number before a second save stores
// it.
TEST_F(Items, ATakenNumberIsReplacedByTheNextFreeOneAndTheNextSaveStoresIt) {
    items(3);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        w->triggerevent("cb_add", rt::Event::Clicked);
        type(dw, 4, col::item_no, 2L);
        type(dw, 4, col::item_name, "Soap");
        type(dw, 4, col::minimum_units, 2L);
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"UPDATE: Item Number 2 already exists.\nThe next "
                                              "available Item Number will\nautomatically be "
                                              "selected."});
        EXPECT_EQ(dw->getitemnumber(4, col::item_no).toLongLong(), 4);
        EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 3);
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_FALSE(w->ib_add);
    }));
    EXPECT_EQ(keys("SELECT item_name FROM inventory_items_tb WHERE item_no = 4"),
              QStringList{"Soap"});
}

TEST_F(Items, EveryChangedRowIsTestedAndTheFirstFailingOneBecomesCurrent) {
    items(6);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        type(dw, 2, col::item_name, "");
        type(dw, 5, col::minimum_units, 0L);
        // The current row is 5, which is wrong too. That row 2 is reported shows that testing
        // starts from the top and stops at the first failure.
        dw->setrow(5);
        messages.expect("INPUT ERROR");
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_EQ(messages.log(),
                  QStringList{"INPUT ERROR: Item Name is Required. \nUpdate was not done."});
        EXPECT_EQ(dw->getrow(), 2);
        EXPECT_EQ(dw->getcolumn(), col::item_name);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb WHERE item_name = 'Item 2'"), 1);
    // Here count reads the stored minimum itself. It is still 5, so the zero was not written.
    EXPECT_EQ(count("SELECT minimum_units FROM inventory_items_tb WHERE item_no = 5"), 5);
}

// Each changed item gets ten times its number, so a value written to the wrong row would show.
// Item 2 is left out and keeps its 2.
TEST_F(Items, ChangesInSeveralRowsAreWrittenByOneSave) {
    items(4);
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        for (long r : {1, 3, 4})
            type(dw, r, col::minimum_units, r * 10);
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(keys("SELECT minimum_units FROM inventory_items_tb ORDER BY item_no"),
              (QStringList{"10", "2", "30", "40"}));
}

TEST_F(Items, AStoredNumberCannotBeChanged) {
    items(2);
    // The batch refers to item 2, so a changed number would leave a purchase pointing at an item
    // that is gone. The refusal names the stored number 2, not the 9 typed over it.
    addBatch(2, 1);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        type(dw, 2, col::item_no, 9L);
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"UPDATE: Item Number 2 is already stored and cannot "
                                              "be changed.\nUpdate was not done."});
        EXPECT_EQ(dw->getcolumn(), col::item_no);
    }));
    EXPECT_EQ(keys("SELECT item_no FROM inventory_items_tb ORDER BY 1"), (QStringList{"1", "2"}));
}

TEST_F(Items, InAddModeSaveWorksOnTheAddedRowWhateverIsCurrent) {
    items(3);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        w->triggerevent("cb_add", rt::Event::Clicked);
        type(dw, 4, col::item_name, "Soap");
        type(dw, 4, col::minimum_units, 2L);
        dw->setrow(1);                 // a click on another row
        type(dw, 1, col::item_no, 3L); // and a taken number typed there
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
        // Row 1 is not renumbered: its changed stored number is refused.
        EXPECT_EQ(messages.log(), QStringList{"UPDATE: Item Number 1 is already stored and cannot "
                                              "be changed.\nUpdate was not done."});
        // Putting the 1 back makes row 1 agree with the table again. The save then stores the
        // added row 4 although row 2 is current.
        type(dw, 1, col::item_no, 1L);
        dw->setrow(2);
        w->triggerevent("cb_update", rt::Event::Clicked);
    }));
    EXPECT_EQ(keys("SELECT item_no, item_name FROM inventory_items_tb ORDER BY 1"),
              (QStringList{"1/Item 1", "2/Item 2", "3/Item 3", "4/Soap"}));
}

TEST_F(Items, TheSavedRowIsHighlightedByItsNumber) {
    items(3);
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        // Descending by name gives Item 3, Item 2, Item 1 and then Aardvark, so the saved item
        // belongs in row 4.
        w->sort.is_sort = "item_name D";
        w->triggerevent("cb_add", rt::Event::Clicked);
        type(dw, 4, col::item_name, "Aardvark");
        type(dw, 4, col::minimum_units, 2L);
        w->triggerevent("cb_update", rt::Event::Clicked);
        // The two checks that follow read the current row, so they mean something only if this
        // holds.
        ASSERT_EQ(dw->getrow(), 4) << "the new item sorts last";
        EXPECT_EQ(dw->getitemstring(dw->getrow(), col::item_name), "Aardvark");
        EXPECT_EQ(selected(dw), std::vector<long>{4});
    }));
}

TEST_F(Items, DeletingRowFiveOfEightHighlightsRowFour) {
    items(8);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        dw->setrow(5);
        // The second argument is the button the box is answered with; here 1 confirms the delete.
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Item Number 5?"});
        EXPECT_EQ(messages.shown()[0].icon, rt::Question);
        // The highlight moves to the row before the deleted one, and the recorded row and item
        // number must move with it.
        EXPECT_EQ(w->il_rownum, 4);
        EXPECT_EQ(w->il_item_number, 4);
        EXPECT_EQ(selected(dw), std::vector<long>{4});
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 7);
}

// The list shows this number as 1,234, but the question must show it without the comma. Answering
// with button 2 leaves the row stored.
TEST_F(Items, TheQuestionShowsPlainDigitsAndNoKeepsEverything) {
    addItem(1234, "Towels");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        messages.expect("DELETE", 2);
        w->triggerevent("cb_delete", rt::Event::Clicked);
    }));
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Item Number 1234?"});
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 1);
}

TEST_F(Items, DeletingTheOnlyItemLeavesAnEmptyList) {
    addItem(3, "Soap");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->rowcount(), 0);
        // Row 0 is what tells that the list is empty. The item number keeps the deleted 3, so it
        // does not show whether a row is there.
        EXPECT_EQ(w->il_rownum, 0);
        EXPECT_EQ(w->il_item_number, 3);
        EXPECT_FALSE(w->ib_add);
    }));
}

TEST_F(Items, AnItemAPurchaseNamesIsNotDeleted) {
    items(2);
    addBatch(2, 1);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        w->dw_list()->setrow(2);
        // Two boxes come in this order: the question first, and only after a yes the refusal
        // because of the purchase.
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
    }));
    EXPECT_TRUE(messages.log().last().startsWith(
        "DELETE: This Item is referenced in the Inventory Purchased Window and\n"));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 2);
}

TEST_F(Items, ARefusedDeleteShowsTheDatabasesText) {
    items(2);
    // The trigger makes the database itself turn the delete down, after the user has confirmed it.
    refuse("inventory_items_tb");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        w->dw_list()->setrow(2);
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        // The row has to be in the list again after the failure, or the list would no longer match
        // the table.
        EXPECT_EQ(w->dw_list()->rowcount(), 2);
        EXPECT_EQ(w->dw_list()->getcolumn(), col::item_no);
    }));
    EXPECT_TRUE(messages.log().last().contains("inventory_items_tb is locked"))
        << messages.log().last().toStdString();
    // The wording about references is kept for items that purchases name; a failure of another
    // kind must not be reported as one.
    EXPECT_FALSE(messages.log().last().contains("referenced"));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 2);
}

// Deleting also saves the list's pending edits, so these are tested first. The -1 in row 2 stops
// the whole action: item 5 stays, the stored minimum stays 2, and row 2 becomes current.
TEST_F(Items, DeleteTestsTheListsOtherEditsBeforeWritingThem) {
    items(5);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        type(dw, 2, col::minimum_units, -1L);
        dw->setrow(5);
        messages.expect("DELETE", 1);
        messages.expect("INPUT ERROR");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(dw->getrow(), 2);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 5);
    EXPECT_EQ(count("SELECT minimum_units FROM inventory_items_tb WHERE item_no = 2"), 2);
}

struct SortCase {
    const char* name;
    std::vector<const char*> headings;
    const char* sort;
    std::vector<int> firstColumn; // minimum_units in list order
};

class ItemsSort : public Items, public ::testing::WithParamInterface<SortCase> {};

// The direction flips with every heading click, not separately for each heading. A first click
// sorts ascending, so a click on a second heading sorts descending, and three clicks on one
// heading end ascending again. By name the items run Apron, Bath mat, Candle, which gives the
// minimums 2, 3, 1.
TEST_P(ItemsSort, HeadingClicksAlternateTheDirection) {
    const SortCase& c = GetParam();
    addItem(1, "Bath mat", 3);
    addItem(2, "Candle", 1);
    addItem(3, "Apron", 2);
    ASSERT_TRUE(run([&c](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        // Row 0 makes the click land on the heading and not on a data row.
        for (const char* h : c.headings)
            clickOn(dw, QString::fromLatin1(h), 0);
        EXPECT_EQ(w->sort.is_sort, c.sort);
        std::vector<int> minimums;
        for (long r = 1; r <= dw->rowcount(); ++r)
            minimums.push_back(int(dw->getitemnumber(r, col::minimum_units).toLongLong()));
        EXPECT_EQ(minimums, c.firstColumn);
        EXPECT_EQ(selected(dw), std::vector<long>{1});
        const QString last = QString::fromLatin1(c.headings.back());
        EXPECT_EQ(dw->describe(last + ".border"), "5");
        // A heading clicked both first and last carries the border of the last one, so the other
        // border is looked for only when the two differ.
        if (c.headings.size() > 1 && QString::fromLatin1(c.headings.front()) != last) {
            EXPECT_EQ(dw->describe(QString::fromLatin1(c.headings.front()) + ".border"), "6");
        }
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsSort,
    ::testing::Values(SortCase{"NameAscending", {"item_name_t"}, "item_name A", {2, 3, 1}},
                      SortCase{"ThenMinimumDescending",
                               {"item_name_t", "minimum_units_t"},
                               "minimum_units D",
                               {3, 2, 1}},
                      SortCase{"SameHeadingThrice",
                               {"item_no_t", "item_no_t", "item_no_t"},
                               "item_no A",
                               {3, 1, 2}}),
    [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

TEST_F(Items, AClickOnARowRecordsAndHighlightsIt) {
    items(6);
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        clickOn(dw, "item_name", 5);
        EXPECT_EQ(w->il_rownum, 5);
        // The item number equals the row here only because items() numbers the rows from 1.
        EXPECT_EQ(w->il_item_number, 5);
        EXPECT_EQ(selected(dw), std::vector<long>{5});
    }));
}

// The print window opens from within the list window's body, so it is fetched from the registry
// and its own button triggered. The PDF is then turned into text, which needs the pdftotext
// program on the machine running the test.
TEST_F(Items, PrintedThroughThePrintDialogToThePdf) {
    addItem(1234, "Bath towels", 3);
    ASSERT_TRUE(run([](w_inventory_setup* w) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* print = rt::WindowRegistry::instance("w_print");
        ASSERT_NE(print, nullptr);
        print->triggerevent("cb_print", rt::Event::Clicked);
    }));
    QProcess p;
    p.start("pdftotext", {"-layout", rt::dataFile("d_inventory_setup_list.pdf"), "-"});
    // Also fails when the program could not be started, so empty output is not mistaken for an
    // empty report.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Bath towels")) << text.toStdString();
    EXPECT_TRUE(text.contains("1,234")) << text.toStdString();
}

TEST_F(Items, ExportedAsCommaSeparatedText) {
    addItem(7, "Soap", 2);
    const QString file = dataPath("items.txt");
    // Stands in for the file dialog: it hands over the path and returns 1, as for a file that was
    // chosen.
    rt::SetFileDialogAnswerer([file](const rt::FileDialogRequest&, QString* out) {
        *out = file;
        return 1;
    });
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        // Button 2 in this box goes with the comma separated form expected below.
        messages.expect("TEXT EXPORT", 2);
        w->triggerevent("pb_export", rt::Event::Clicked);
    }));
    // The answerer is shared, so it is taken out again before another test can be handed this
    // path.
    rt::SetFileDialogAnswerer(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Trimming drops a line break at the end, while the one between the heading line and the row
    // must be a carriage return and line feed.
    EXPECT_EQ(text.trimmed(), QString("Item No,Item Name,Minimum Quantity\r\n7,Soap,2"));
}

} // namespace

namespace {

// The row passes the window's own tests, so it is the database that refuses the insert. The list
// then holds three rows and the table two, and add mode stays on so that the entry is not lost.
TEST_F(Items, ARefusedSaveShowsTheDatabasesTextAndKeepsTheRow) {
    items(2);
    refuse("inventory_items_tb", "INSERT");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        w->triggerevent("cb_add", rt::Event::Clicked);
        dw->setitem(3, col::item_name, "Soap");
        dw->setitem(3, col::minimum_units, 2L);
        messages.expect("WARNING! - SQL ERROR on Inventory Items Table");
        w->triggerevent("cb_update", rt::Event::Clicked);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.contains("inventory_items_tb is locked"))
            << messages.shown()[0].text.toStdString();
        EXPECT_TRUE(w->ib_add);
        EXPECT_EQ(dw->rowcount(), 3);
        EXPECT_EQ(dw->getcolumn(), col::item_no);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 2);
}

} // namespace

namespace {

// With the purchases table renamed, the count of references fails. That must stop the delete and
// not be taken as a count of zero, which would let the item go.
TEST_F(Items, AFailedReferenceCountStopsTheDeleteWithTheDatabasesText) {
    items(2);
    exec("ALTER TABLE inventory_purchased_tb RENAME TO purchases_elsewhere");
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->rowcount(), 2);
    }));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].text.contains("inventory_purchased_tb"))
        << messages.shown()[1].text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 2);
}

} // namespace

namespace {

// The other desk renamed item 1 first: this desk's rename is refused under the title every
// window gives that refusal, and the name stored is shown.
TEST_F(Items, ARenameMadeAtAnotherDeskMeanwhileIsRefusedUnderUpdate) {
    items(2);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        rt::DataWindow* dw = w->dw_list();
        // The list has already read its rows, so this change leaves it holding an old name for
        // item 1.
        elsewhere("UPDATE inventory_items_tb SET item_name = 'Towels' WHERE item_no = 1");
        type(dw, 1, col::item_name, "Soap");
        messages.expect("UPDATE");
        w->triggerevent("cb_update", rt::Event::Clicked);
        ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
        EXPECT_TRUE(messages.shown()[0].text.contains("now stands in: Item Name."))
            << messages.shown()[0].text.toStdString();
        // The row is looked up by its number, so the check holds wherever the row stands after the
        // refusal.
        EXPECT_EQ(dw->getitemstring(dw->find("item_no = 1", 1, 2), col::item_name), "Towels");
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb WHERE item_name = 'Soap'"), 0);
}

// The other desk deleted item 1 first: this desk's delete says so, not that it failed.
TEST_F(Items, AnItemDeletedAtAnotherDeskMeanwhileIsSaidToBe) {
    items(2);
    ASSERT_TRUE(run([this](w_inventory_setup* w) {
        // The row is removed after the list was read, so it is still shown and can still be chosen
        // for deletion.
        elsewhere("DELETE FROM inventory_items_tb WHERE item_no = 1");
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
        // The expected wording comes from the function itself, so the text can change without
        // breaking this test.
        EXPECT_EQ(messages.shown()[1].text, f_deleted_meanwhile_text(*w->dw_list()));
        // The item is gone from the table, so its row leaves the list too, and only item 2 remains
        // in both.
        EXPECT_EQ(w->dw_list()->rowcount(), 1);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM inventory_items_tb"), 1);
}

} // namespace
