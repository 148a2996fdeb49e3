/*
 * Drives the supplier window, a list beside a form for one supplier, through adding, saving,
 * deleting, sorting, searching, printing and exporting. The list's current row decides which
 * supplier the form shows, and il_supplier_no follows it; the tests check that the three agree
 * after each kind of move. Add mode, held in ib_add, opens the form for a new supplier that is not
 * in the table until it is saved. Checks on the window run inside a body while it is open, and
 * checks on the table mostly follow once it has closed. A message is announced before the click
 * that raises it.
 */
#include "inventory/inventory_columns.h"
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "runtime/ui/units.h"
#include "tests/inventory/itemstest.h"
#include "tests/support/userinput.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>

namespace {

namespace list_col = SupplierList;
namespace form_col = SupplierDetail;

class Suppliers : public ListTest {
protected:
    // Suppliers numbered 1..n named "Supplier <n>".
    static void suppliers(int n) {
        for (int i = 1; i <= n; ++i)
            addSupplier(i, QStringLiteral("Supplier %1").arg(i));
    }
    // Runs the body on the open window. Callers assert the result, so a false one ends the test
    // before the checks on the table.
    bool run(const std::function<void(w_suppliers*)>& body) {
        return drive<w_suppliers>("w_suppliers", body);
    }
    static bool protectedForm(w_suppliers* w) {
        // One column stands for the whole form: name is protected when the form is read-only and
        // open in add mode.
        return w->dw_detail()->describe("name.protect") == "1";
    }
};

TEST_F(Suppliers, OpensOnRowOneWithTheFormReadOnly) {
    suppliers(3);
    ASSERT_TRUE(run([](w_suppliers* w) {
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{1});
        EXPECT_EQ(w->il_supplier_no, 1);
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name), "Supplier 1");
        EXPECT_TRUE(protectedForm(w));
        EXPECT_EQ(rt::unitGeometry(w->dw_list()), (rt::UnitRect{93, 240, 1583, 1636}));
        EXPECT_EQ(w->dw_list()->zoom(), 99);
        EXPECT_EQ(w->dw_detail()->zoom(), 99);
    }));
    EXPECT_EQ(gs_current_window, "w_inventory");
}

// The number is the highest on file plus one, not the count plus one: 1 for an empty table, and 18
// after a lone supplier 17. The first run does not save, so it leaves nothing that could affect
// the second.
TEST_F(Suppliers, AddTakesTheNextNumberAndOpensTheForm) {
    ASSERT_TRUE(run([](w_suppliers* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, form_col::supplier_no).toLongLong(), 1);
        EXPECT_FALSE(protectedForm(w));
        // Add cannot be pressed again until this new supplier has been saved or dropped.
        EXPECT_FALSE(w->control("cb_add")->isEnabled());
    }));
    addSupplier(17, "Acme");
    ASSERT_TRUE(run([](w_suppliers* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        EXPECT_EQ(w->dw_detail()->getitemnumber(1, form_col::supplier_no).toLongLong(), 18);
    }));
}

// What is entered in the form, and either the message that refuses it or, with no message, a save.
struct SupplierSaveCase {
    const char* name;
    // A value and not a plain number, so that a case can leave the number empty as well as zero.
    rt::Value number;
    const char* supplierName;
    const char* message; // empty: saved
    // Where the cursor must stand after a refusal; not checked for a save.
    int column;
};

class SuppliersSave : public Suppliers, public ::testing::WithParamInterface<SupplierSaveCase> {};

// Supplier 5 is on file already, so number 5 is refused as taken and 6 is free. A refusal leaves
// one row in the table, and a save makes two.
TEST_P(SuppliersSave, TheNewSupplierIsTestedBeforeItIsWritten) {
    const SupplierSaveCase& c = GetParam();
    addSupplier(5, "Acme");
    ASSERT_TRUE(run([this, &c](w_suppliers* w) {
        rt::DataWindow* form = w->dw_detail();
        w->triggerevent("cb_add", rt::Event::Clicked);
        // Replaces the number that Add has just proposed.
        form->setitem(1, form_col::supplier_no, c.number);
        // With no name given the column is left untouched, which differs from the blank case,
        // where spaces are written into it.
        if (*c.supplierName)
            form->setitem(1, form_col::name, QString::fromLatin1(c.supplierName));
        if (*c.message)
            messages.expect("");
        w->triggerevent("cb_update", rt::Event::Clicked);
        if (*c.message) {
            EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(form->getcolumn(), c.column);
            // A refusal keeps add mode, so the entries can be corrected and saved again.
            EXPECT_TRUE(w->ib_add);
        } else {
            EXPECT_TRUE(messages.shown().empty());
            EXPECT_FALSE(w->ib_add);
            EXPECT_TRUE(protectedForm(w));
        }
    }));
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), *c.message ? 1 : 2);
}

// Spaces alone count as a missing name, and zero counts as a missing number. Each refusal names
// the field at fault, and the cursor goes to that field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuppliersSave,
    ::testing::Values(
        SupplierSaveCase{"Saved", rt::Value(6L), "Bolt", "", 0},
        SupplierSaveCase{"NameMissing", rt::Value(6L), "",
                         "INPUT ERROR: Supplier Name is Required. \nUpdate was not done.",
                         form_col::name},
        SupplierSaveCase{"NameBlank", rt::Value(6L), "   ",
                         "INPUT ERROR: Supplier Name is Required. \nUpdate was not done.",
                         form_col::name},
        SupplierSaveCase{"NumberEmpty", rt::Value(), "Bolt",
                         "INPUT ERROR: Supplier Number is Required. \nUpdate was not done.",
                         form_col::supplier_no},
        SupplierSaveCase{"NumberZero", rt::Value(0L), "Bolt",
                         "INPUT ERROR: Supplier Number is Required. \nUpdate was not done.",
                         form_col::supplier_no},
        SupplierSaveCase{"NumberTaken", rt::Value(5L), "Bolt",
                         "UPDATE: Supplier Number 5 already exists in Table.\nUpdate was not done.",
                         form_col::supplier_no}),
    [](const ::testing::TestParamInfo<SupplierSaveCase>& i) { return std::string(i.param.name); });

// The new supplier gets number 3, but under the descending name order it comes after Zeta and Yew.
// Its row is known only once the list has been sorted, so the window has to look for it by number.
TEST_F(Suppliers, TheSavedSupplierIsHighlightedByItsNumber) {
    addSupplier(1, "Zeta");
    addSupplier(2, "Yew");
    ASSERT_TRUE(run([](w_suppliers* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        w->dw_detail()->setitem(1, form_col::name, "Acme");
        // Set directly, before the save, so that the list is in this order when the new supplier
        // is looked for.
        w->sort.is_sort = "name D";
        w->triggerevent("cb_update", rt::Event::Clicked);
        rt::DataWindow* list = w->dw_list();
        ASSERT_EQ(list->rowcount(), 3);
        EXPECT_EQ(list->getitemstring(list->getrow(), list_col::name), "Acme");
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name), "Acme");
    }));
}

// After a delete the row above becomes current, and list, form and number must all move to it
// together.
TEST_F(Suppliers, DeletingRowFiveOfEightShowsRowFour) {
    suppliers(8);
    ASSERT_TRUE(run([this](w_suppliers* w) {
        rt::DataWindow* list = w->dw_list();
        // Moving the current row is enough to load that supplier; no click is needed.
        list->setrow(5);
        EXPECT_EQ(w->il_supplier_no, 5);
        // The question must be announced with its reply before the button is pressed; this reply
        // lets the delete go ahead.
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Supplier Number 5?"});
        EXPECT_EQ(list->getrow(), 4);
        EXPECT_EQ(selected(list), std::vector<long>{4});
        EXPECT_EQ(w->il_supplier_no, 4);
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name), "Supplier 4");
    }));
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), 7);
}

TEST_F(Suppliers, DeletingTheLastSupplierEmptiesTheForm) {
    addSupplier(3, "Acme");
    ASSERT_TRUE(run([this](w_suppliers* w) {
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->rowcount(), 0);
        EXPECT_EQ(w->dw_detail()->rowcount(), 0);
        // The number of the deleted supplier remains, so it does not prove that a supplier is
        // shown; the row counts do.
        EXPECT_EQ(w->il_supplier_no, 3);
    }));
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), 0);
}

// A purchase holds the supplier's name and not its number, so the reference is found by comparing
// names, and ACME must count as Acme.
TEST_F(Suppliers, ASupplierAPurchaseNamesIsNotDeletedWhateverTheCase) {
    addSupplier(1, "Acme");
    addItem(1, "Soap");
    addBatch(1, 1, "ACME");
    ASSERT_TRUE(run([this](w_suppliers* w) {
        // The question comes first and the refusal second: the purchases are checked only after
        // the operator has confirmed.
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
    }));
    EXPECT_TRUE(messages.log().last().startsWith(
        "DELETE: This Supplier is referenced in the Inventory Purchased Window\n"));
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), 1);
}

// The number in the question, 4, belongs to the unsaved supplier. Nothing is deleted from the
// table, so all three rows remain, and the list and form return to row 2, which was current before
// Add.
TEST_F(Suppliers, DeleteInAddModeDropsTheNewSupplierOnly) {
    suppliers(3);
    ASSERT_TRUE(run([this](w_suppliers* w) {
        w->dw_list()->setrow(2);
        w->triggerevent("cb_add", rt::Event::Clicked);
        messages.expect("DELETE", 1);
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm Delete for Supplier Number 4?"});
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(w->dw_list()->getrow(), 2);
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name), "Supplier 2");
    }));
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), 3);
}

// The click drops the unsaved supplier without a question: no message is announced here.
TEST_F(Suppliers, AListClickInAddModeShowsThatSupplierAndEndsAddMode) {
    suppliers(6);
    ASSERT_TRUE(run([](w_suppliers* w) {
        w->triggerevent("cb_add", rt::Event::Clicked);
        clickOn(w->dw_list(), "name", 5);
        EXPECT_FALSE(w->ib_add);
        EXPECT_EQ(w->il_supplier_no, 5);
        EXPECT_EQ(selected(w->dw_list()), std::vector<long>{5});
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name), "Supplier 5");
        EXPECT_TRUE(protectedForm(w));
    }));
}

// The direction does not start again with each heading: the first click sorts ascending, and the
// second sorts descending although it is on another column.
TEST_F(Suppliers, HeadingClicksSortAscendingThenDescending) {
    addSupplier(1, "Bolt");
    addSupplier(2, "Acme");
    addSupplier(3, "Crane");
    ASSERT_TRUE(run([](w_suppliers* w) {
        rt::DataWindow* list = w->dw_list();
        // A heading belongs to no row, so it is clicked with row 0.
        clickOn(list, "supplier_no_t", 0);
        EXPECT_EQ(w->sort.is_sort, "supplier_no A");
        clickOn(list, "name_t", 0);
        EXPECT_EQ(w->sort.is_sort, "name D");
        EXPECT_EQ(column(list, list_col::name), (QStringList{"Crane", "Bolt", "Acme"}));
        // The heading last clicked has border 5 and the other has 6, which marks the column that
        // the list is sorted by.
        EXPECT_EQ(list->describe("supplier_no_t.border"), "6");
        EXPECT_EQ(list->describe("name_t.border"), "5");
        // Sorting may put another supplier on the current row, so the form is compared with
        // whatever that row now holds.
        EXPECT_EQ(w->dw_detail()->getitemstring(1, form_col::name),
                  list->getitemstring(list->getrow(), list_col::name));
    }));
}

} // namespace

namespace {

// Renaming the purchases table makes the count of references fail. A count that failed must not be
// taken for zero, or the supplier would be deleted although a purchase may name it.
TEST_F(Suppliers, AFailedReferenceCountStopsTheDeleteWithTheDatabasesText) {
    suppliers(2);
    exec("ALTER TABLE inventory_purchased_tb RENAME TO purchases_elsewhere");
    ASSERT_TRUE(run([this](w_suppliers* w) {
        messages.expect("DELETE", 1);
        messages.expect("DELETE");
        w->triggerevent("cb_delete", rt::Event::Clicked);
        EXPECT_EQ(w->dw_list()->rowcount(), 2);
    }));
    // The first message is the question and the second the error; the size is asserted first
    // because the second is read by index.
    ASSERT_EQ(messages.shown().size(), 2u);
    // The database's own text names the table it could not find, so the operator sees the cause
    // and not just that the delete failed.
    EXPECT_TRUE(messages.shown()[1].text.contains("inventory_purchased_tb"))
        << messages.shown()[1].text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM supplier_tb"), 2);
}

} // namespace

namespace {

// The list's Print and Export buttons, pressed as the operator does.
TEST_F(Suppliers, ThePrintButtonPrintsTheListThroughThePrintDialog) {
    addSupplier(1234, "Acme Linen");
    addSupplier(7, "Bolt & Sons");
    ASSERT_TRUE(run([](w_suppliers* w) {
        auto* print = w->control<QPushButton>(QStringLiteral("pb_print"));
        ASSERT_NE(print, nullptr);
        QTest::mouseClick(print, Qt::LeftButton);
        // The dialog is still open when the click on Print returns, so it can be fetched here and
        // its own button pressed.
        rt::Window* dialog = rt::WindowRegistry::instance("w_print");
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->control<QPushButton>(QStringLiteral("cb_print")), Qt::LeftButton);
    }));
    QProcess p;
    // The file is named after the list's data object, so the name changes with it.
    p.start("pdftotext", {"-layout", rt::dataFile("d_supplier_list.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Acme Linen")) << text.toStdString();
    // The ampersand must reach the page as it stands.
    EXPECT_TRUE(text.contains("Bolt & Sons")) << text.toStdString();
    EXPECT_TRUE(text.contains("Supplier No")) << text.toStdString();
}

// The second name contains a comma, so it must be quoted in the file; without the quotes it would
// read as two columns.
TEST_F(Suppliers, TheExportButtonWritesTheListAsCommaSeparatedText) {
    addSupplier(1, "Acme");
    addSupplier(2, "Bolt, Nuts & Sons");
    const QString file = dataPath("suppliers.txt");
    // Stands in for the file dialog: it fills in the path and returns 1 as the answer. It must be
    // in place before the Export button is pressed.
    rt::SetFileDialogAnswerer([file](const rt::FileDialogRequest&, QString* out) {
        *out = file;
        return 1;
    });
    ASSERT_TRUE(run([this](w_suppliers* w) {
        messages.expect("TEXT EXPORT", 2);
        QTest::mouseClick(w->control<QPushButton>(QStringLiteral("pb_export")), Qt::LeftButton);
    }));
    // The answerer is shared by the whole program, so it is removed before another test can meet
    // it.
    rt::SetFileDialogAnswerer(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The headings come first and the lines end in a carriage return and line feed; trimming
    // removes the ending after the last line.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(),
              QString("Supplier No,Name\r\n1,Acme\r\n2,\"Bolt, Nuts & Sons\""));
}

// However the list's row was reached, a click into the form keeps the form on that row's
// supplier: it never goes back to the row clicked before.
struct FollowCase {
    // Names the case; the function beside it makes the move and may use the keyboard or another
    // window.
    const char* name;
    std::function<void(rt::Window*)> reach; // from row 1, clicked, to row 4
};

class SuppliersFollow : public Suppliers, public ::testing::WithParamInterface<FollowCase> {};

// The form must show row 4 twice: when the list arrives there, and again after the click that
// moves the focus from the list to the form.
TEST_P(SuppliersFollow, AClickIntoTheFormShowsTheListsCurrentRow) {
    // Each number is the count so far plus one, giving 1 to 5. The list is in number order, so
    // Blue Lagoon, number 4, is on row 4; by name it would be on row 3.
    for (const char* name : {"Acme", "Birch", "Cedar", "Blue Lagoon", "Elm"})
        addSupplier(count("SELECT count(*) FROM supplier_tb") + 1, QString::fromLatin1(name));
    input::Attended attended;
    // Registered before the window is opened, because the open call below returns only when the
    // window has closed.
    input::whenOpen(QStringLiteral("w_suppliers"), [](rt::Window* window) {
        auto* w = static_cast<w_suppliers*>(window);
        rt::DataWindow* list = w->dw_list();
        rt::DataWindow* form = w->dw_detail();
        // This click makes row 1 the row clicked last, the one the form must not go back to.
        ASSERT_TRUE(input::click(list->viewport(), list->pointOf(QStringLiteral("name"), 1)));
        GetParam().reach(w);
        ASSERT_EQ(list->getrow(), 4);
        EXPECT_EQ(form->getitemstring(1, form_col::name), "Blue Lagoon");
        ASSERT_TRUE(
            input::click(form->viewport(), form->pointOf(QStringLiteral("contact_name"), 1)));
        EXPECT_EQ(list->getrow(), 4);
        EXPECT_EQ(selected(list), std::vector<long>{4});
        EXPECT_EQ(w->il_supplier_no, 4);
        EXPECT_EQ(form->getitemstring(1, form_col::name), "Blue Lagoon");
        // Closes the window, so that the open call can return and the test can check that it is
        // gone.
        EXPECT_TRUE(input::click(w->control(QStringLiteral("cb_close"))));
    });
    rt::open(QStringLiteral("w_suppliers"));
    EXPECT_EQ(rt::WindowRegistry::instance(QStringLiteral("w_suppliers")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reached, SuppliersFollow,
    ::testing::Values(FollowCase{"ByKeys",
                                 [](rt::Window*) {
                                     // Three steps down from row 1 pass rows 2 and 3 and end on
                                     // row 4.
                                     for (int i = 0; i < 3; ++i)
                                         input::key(Qt::Key_Down);
                                 }},
                      FollowCase{"ByNameSearch",
                                 [](rt::Window* w) {
                                     // Also registered ahead of the click, since the search window
                                     // takes its keys while it is open. Of the five names only
                                     // Blue Lagoon begins with Blue; Birch shares just the first
                                     // letter.
                                     input::whenOpen(QStringLiteral("w_searchname"),
                                                     [](rt::Window*) {
                                                         input::type(QStringLiteral("Blue"));
                                                         input::key(Qt::Key_Return);
                                                     });
                                     input::click(w->control(QStringLiteral("cb_name_search")));
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
