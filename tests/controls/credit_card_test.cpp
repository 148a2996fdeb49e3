/*
 * Tests the window that lists the accepted credit cards: adding, renaming and deleting names, and
 * the order in which they are shown. Each test calls open() with the cards already stored, works
 * on the data window and the buttons, then compares stored() with the names that should be
 * committed. Expected boxes are named before the button that brings them up. A successful save
 * shows no box here, so several tests check that no message came.
 */
#include "controls/w_credit_card.h"
#include "tests/controls/controlstest.h"

namespace {

class CreditCards : public ControlsTest {
protected:
    // The cards are inserted first because the list is read as the window opens. GoogleTest's
    // fatal assertions need a function returning void, so the window and its data window are kept
    // in fields instead of being returned.
    void open(const QStringList& cards) {
        insert("credit_card_tb", "credit_card_name", cards);
        window = openWindow<w_credit_card>("w_credit_card");
        ASSERT_NE(window, nullptr);
        dw = window->dw_datawindow();
    }
    // The first rollback undoes whatever the window left uncommitted, so only saved names are
    // returned. They come in name order, so expected lists must be written in that order too.
    QStringList stored() {
        QStringList names;
        sqlca.rollback();
        rt::Cursor c = sqlca.declare(QStringLiteral(
            "SELECT credit_card_name FROM credit_card_tb ORDER BY credit_card_name"));
        c.open();
        QString name;
        // fetch gives 0 for each row read, and another result ends the loop.
        while (c.fetch({&name}) == 0)
            names << name;
        c.close();
        sqlca.rollback();
        return names;
    }
    w_credit_card* window = nullptr;
    rt::DataWindow* dw = nullptr;
};

TEST_F(CreditCards, OpensOverTheHubWithTheCardsInNameOrder) {
    open({"Visa", "Amex", "Diners"});
    EXPECT_EQ(window->windowTitle(), "Set Up Credit Cards Accepted");
    ASSERT_EQ(dw->rowcount(), 3);
    // Rows and columns count from 1. The cards went in as Visa, Amex, Diners, so Amex in row 1
    // shows the sorting.
    EXPECT_EQ(dw->getitemstring(1, 1), "Amex");
    EXPECT_EQ(dw->getitemstring(3, 1), "Visa");
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_credit_card");
    // SetUp puts this name in gs_company_name.
    EXPECT_EQ(rt::text(window->control("st_company")), "Lakeside Inn");
    EXPECT_TRUE(rt::text(window->control("st_1")).startsWith("Enter only the Credit Cards"));
    press(window, "cb_close");
    EXPECT_TRUE(hub->isEnabled());
}

TEST_F(CreditCards, ANewNameIsSavedSilentlyAndHighlighted) {
    open({"Amex"});
    press(window, "cb_add");
    EXPECT_TRUE(window->ib_add);
    // No row is chosen before typing, so cb_add must have made the new row current.
    dw->settext(QStringLiteral("Visa"));
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), (QStringList{"Amex", "Visa"}));
    EXPECT_FALSE(window->ib_add);
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_TRUE(dw->isselected(2));
}

// The stored names must be listed in name order, since they are compared with stored() after the
// refusal.
struct BadName {
    const char* name;
    QStringList stored;
    QStringList typed; // one new row each
    const char* title;
    const char* text;
};

class CreditCardRefusals : public CreditCards, public ::testing::WithParamInterface<BadName> {};

TEST_P(CreditCardRefusals, NothingIsWrittenAndTheRowIsShown) {
    const BadName& c = GetParam();
    open(c.stored);
    for (const QString& t : c.typed) {
        press(window, "cb_add");
        // An empty entry leaves the new row untouched, which is how the missing name is tested.
        if (!t.isEmpty()) {
            dw->settext(t);
            // Moves the text from the edit into its row before the next cb_add starts another.
            dw->accepttext();
        }
    }
    // With names typed, the first row is current: the new rows are checked all the same.
    if (!c.typed.contains(QString()))
        dw->setrow(1);
    messages.expect(c.title);
    press(window, "cb_update");
    EXPECT_EQ(messages.log(),
              QStringList{QString::fromUtf8(c.title) + ": " + QString::fromUtf8(c.text)});
    EXPECT_EQ(stored(), c.stored);
    // New rows follow the stored ones. With Amex stored and Diners typed twice, row 2 is expected,
    // so the first of the two is reported, not the second.
    EXPECT_EQ(dw->getrow(), long(c.stored.size()) + 1) << "the first refused row is made current";
    EXPECT_EQ(dw->getcolumn(), 1);
    // Add mode outlasts a refused save, so the operator can correct the name and press Save again.
    EXPECT_TRUE(window->ib_add);
}

// Duplicates are found without regard to case, and the box quotes the name as typed: 'VISA' is
// refused because Visa is stored.
INSTANTIATE_TEST_SUITE_P(
    Save, CreditCardRefusals,
    ::testing::Values(
        BadName{"Empty",
                {"Amex"},
                {""},
                "CREDIT CARD NAME ERROR",
                "Credit Card Name is required. \nUpdate was not done."},
        BadName{"StoredName",
                {"Amex", "Visa"},
                {"Visa"},
                "INPUT ERROR",
                "Credit Card Name 'Visa' already exists in Table.\nUpdate was not done."},
        BadName{"StoredNameInOtherCase",
                {"Amex", "Visa"},
                {"VISA"},
                "INPUT ERROR",
                "Credit Card Name 'VISA' already exists in Table.\nUpdate was not done."},
        BadName{"TwoNewRowsAlike",
                {"Amex"},
                {"Diners", "Diners"},
                "INPUT ERROR",
                "Credit Card Name 'Diners' already exists in Table.\nUpdate was not done."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditCards, AStoredRowIsNotItsOwnDuplicate) {
    open({"Amex", "Visa"});
    press(window, "cb_add");
    dw->settext(QStringLiteral("Diners"));
    dw->accepttext();
    // Leaves the new row before Save, so Diners has to be found and written although row 1 is
    // current.
    dw->setrow(1);
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), (QStringList{"Amex", "Diners", "Visa"}));
    EXPECT_TRUE(dw->isselected(1)) << "the row current at Save is highlighted";
}

TEST_F(CreditCards, ANameThatPaymentsCarryCannotBeChangedOrDeleted) {
    open({"Amex", "Visa"});
    run("INSERT INTO reservations_tb (reservation_number) VALUES (1)");
    run("INSERT INTO payments_tb (reservation_number, payment_no, payment_method) "
        "VALUES (1, 1, 'Visa')");
    type(dw, 2, 1, QStringLiteral("Visa Gold"));
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    // The box names the stored Visa, not the typed Visa Gold, because payments carry the old name.
    EXPECT_EQ(messages.log().value(0),
              "INPUT ERROR: Credit Card Name 'Visa' is referenced \nby a Payment Method entry. "
              "\n\nIt cannot be changed now.");
    EXPECT_EQ(stored(), (QStringList{"Amex", "Visa"}));
    // Empties the log so that entry 0 below is the box from Delete.
    messages.clear();
    messages.expect("DELETE");
    press(window, "cb_delete");
    EXPECT_EQ(messages.log().value(0),
              "DELETE: Credit Card Name 'Visa' is referenced \nby a Payment Method entry. "
              "\n\nIt cannot be deleted now.");
    EXPECT_EQ(stored(), (QStringList{"Amex", "Visa"}));
}

// Payments carry visa, yet VISA is accepted because only the case differs. Amex can become another
// name altogether, since no payment carries it.
TEST_F(CreditCards, ACaseChangeOrAnUnusedNameIsSaved) {
    open({"Amex", "visa"});
    run("INSERT INTO reservations_tb (reservation_number) VALUES (1)");
    run("INSERT INTO payments_tb (reservation_number, payment_no, payment_method) "
        "VALUES (1, 1, 'visa')");
    type(dw, 2, 1, QStringLiteral("VISA"));
    dw->accepttext();
    // Left in the edit on purpose of the last step: Save has to take in this text as well as the
    // row accepted before it.
    type(dw, 1, 1, QStringLiteral("American Express"));
    press(window, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored(), (QStringList{"American Express", "VISA"}));
}

TEST_F(CreditCards, AFailedUpdateIsRolledBackAndTold) {
    open({"Amex"});
    press(window, "cb_add");
    dw->settext(QStringLiteral("Visa"));
    // The table is renamed only after the list is loaded and the name typed, so the save is the
    // step that fails.
    breakTable("credit_card_tb");
    messages.expect("UPDATE");
    press(window, "cb_update");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.isEmpty()) << "the database's own text";
    EXPECT_TRUE(window->ib_add);
    restore();
    // Nothing is typed again. Visa can be stored now only if the failed save kept the new row
    // marked as unsaved.
    press(window, "cb_update");
    EXPECT_EQ(stored(), (QStringList{"Amex", "Visa"})) << "the edits waited for the next Save";
}

TEST_F(CreditCards, DeleteAsksAndEndsAddMode) {
    open({"Amex", "Visa"});
    press(window, "cb_add");
    // Delete works on the current row, so this moves it from the new row back to Amex.
    dw->setrow(1);
    // The answer 1 confirms the deletion.
    messages.expect("DELETE", 1);
    press(window, "cb_delete");
    EXPECT_EQ(stored(), QStringList{"Visa"});
    EXPECT_FALSE(window->ib_add);
}

} // namespace

namespace {

// The set-up list and the payment method's drop-down read the cards as every other list
// of names reads: an accented letter with its letter, without regard to case.
TEST_F(CreditCards, BothListsOrderTheCardsAsTheyAreRead) {
    // Plain character codes would give Amex, Visa, diners, Électron, because small and accented
    // letters come after the capitals. The expected order differs from that, so such a sort would
    // fail.
    open({"Visa", QString::fromUtf8("Électron"), "Amex", "diners"});
    const QStringList read = {"Amex", "diners", QString::fromUtf8("Électron"), "Visa"};
    QStringList shown;
    for (long row = 1; row <= dw->rowcount(); ++row)
        shown << dw->getitemstring(row, 1);
    EXPECT_EQ(shown, read);
    rt::DataStore dropDown(QStringLiteral("d_credit_card2"));
    // The data store has no window to connect it, so it is given the transaction before it
    // retrieves.
    dropDown.settransobject(sqlca);
    ASSERT_EQ(dropDown.retrieve(), 4);
    QStringList offered;
    for (long row = 1; row <= dropDown.rowcount(); ++row)
        offered << dropDown.getitemstring(row, 1);
    EXPECT_EQ(offered, read);
}

} // namespace
