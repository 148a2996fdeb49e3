/*
 * Runs the single-table window on a small table of credit cards, from retrieval through adding,
 * saving and deleting to closing. Each test calls open() with the cards it needs, clicks buttons
 * by name, and then compares two things: the rows in the list and the rows in the database. The
 * gap between them matters, because an added row reaches the table only through cb_update, while a
 * delete is written as soon as it is confirmed.
 */
#include "ancestor/w_main_window_ancestor.h"
#include "tests/ancestor/ancestortest.h"

#include <QApplication>

namespace {

RT_DATAOBJECT(d_test_credit_cards) {
    rt::DataObjectDef d("d_test_credit_cards");
    d.select("SELECT credit_card_name FROM credit_card_tb ORDER BY credit_card_name");
    // The name is the table's key and the only column. Its tab position lets the tests type into a
    // new row.
    d.column("credit_card_name", rt::ColumnType::text(35)).key().at(10, 4, 700).tab(10);
    d.update("credit_card_tb");
    return d;
}

// A single-table window on the credit cards, keeping every handler of the ancestor.
class w_test_cards : public w_main_window_ancestor {
protected:
    void layout(Layout& rows) override { rows["dw_datawindow"].className = "d_test_credit_cards"; }
};
RT_REGISTER_WINDOW(w_test_cards);

class MainWindowAncestor : public AncestorTest {
protected:
    // The cards must be in the table before the window opens, since the window retrieves while it
    // is being created. They are listed by name, whatever order they are given in.
    void open(std::initializer_list<const char*> cards) {
        for (const char* c : cards)
            ASSERT_EQ(sqlca.execute("INSERT INTO credit_card_tb VALUES (?)", {c}), 0);
        ASSERT_EQ(sqlca.commit(), 0);
        window = openWindow<w_test_cards>("w_test_cards");
        ASSERT_NE(window, nullptr);
        dw = window->dw_datawindow();
    }
    void press(const char* button) {
        window->triggerevent(QString::fromUtf8(button), rt::Event::Clicked);
    }
    // Asks the database rather than the list, so rows that were added but not saved are not
    // counted.
    long cards() { return count(QStringLiteral("SELECT count(*) FROM credit_card_tb")); }
    w_test_cards* window = nullptr;
    rt::DataWindow* dw = nullptr;
};

TEST_F(MainWindowAncestor, RowsAreRetrievedAsTheWindowIsCreated) {
    open({"Amex", "Visa"});
    EXPECT_EQ(dw->rowcount(), 2);
    EXPECT_EQ(dw->getrow(), 1);
    EXPECT_TRUE(dw->isselected(1));
    EXPECT_EQ(rt::text(window->control(QStringLiteral("st_company"))), "Lakeside Inn");
}

TEST_F(MainWindowAncestor, SaveRightAfterOpeningHasNothingToUpdate) {
    open({"Amex"});
    messages.expect(QStringLiteral("TABLE UPDATE"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("TABLE UPDATE: Nothing to update")});
}

TEST_F(MainWindowAncestor, AnUntouchedAddedRowIsNotWritten) {
    open({});
    press("cb_add");
    EXPECT_EQ(dw->rowcount(), 1);
    EXPECT_EQ(dw->getrow(), 1) << "the new row is row 1";
    EXPECT_EQ(dw->getcolumn(), 1);
    messages.expect(QStringLiteral("TABLE UPDATE"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("TABLE UPDATE: Nothing to update")});
    EXPECT_EQ(cards(), 0);
}

TEST_F(MainWindowAncestor, AddTypeAndSaveWritesOneRow) {
    open({"Amex", "Visa"});
    dw->setrow(2);
    press("cb_add");
    EXPECT_EQ(dw->getrow(), 3);
    EXPECT_FALSE(dw->isselected(1));
    // The text is still in the edit field and has not been accepted. Save has to take it over
    // first, or the row would count as untouched and nothing would be written.
    dw->settext(QStringLiteral("Diners"));
    messages.expect(QStringLiteral("TABLE UPDATE"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("TABLE UPDATE: Update Successful")});
    EXPECT_EQ(cards(), 3);
    EXPECT_EQ(dw->getrow(), 3);
    EXPECT_EQ(dw->getcolumn(), 1);
    EXPECT_TRUE(dw->isselected(3));
}

TEST_F(MainWindowAncestor, DeleteAsksAndWritesAtOnce) {
    open({"Amex", "Diners", "Visa"});
    dw->setrow(2);
    // The second argument is the button that answers the box: 2 is No and 1 is Yes.
    messages.expect(QStringLiteral("DELETE"), 2);
    press("cb_delete");
    EXPECT_EQ(cards(), 3) << "answered No";
    EXPECT_TRUE(dw->isselected(2));
    messages.expect(QStringLiteral("DELETE"), 1);
    press("cb_delete");
    // Checked without pressing cb_update: the confirmed delete has already reached the table.
    EXPECT_EQ(cards(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM credit_card_tb WHERE "
                                   "credit_card_name = 'Diners'")),
              0);
    EXPECT_EQ(dw->getrow(), 1) << "the row before the deleted one";
}

TEST_F(MainWindowAncestor, DeleteWithoutRowsDoesNothing) {
    open({});
    press("cb_delete");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MainWindowAncestor, TwoAddsAndExitWriteNothing) {
    open({});
    press("cb_add");
    dw->settext(QStringLiteral("Amex"));
    // The second Add leaves a typed row and a blank one in the list; closing writes neither.
    press("cb_add");
    press("cb_close");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_cards")));
    EXPECT_EQ(cards(), 0);
}

TEST_F(MainWindowAncestor, HelpStartsTheHelpProgram) {
    open({"Amex"});
    DesktopSeen desktop;
    dw->setrow(1);
    // hasFocus() is true only in the active window. The focus is first moved to a button, so
    // finding it on the list afterwards proves that the help handler put it there.
    QApplication::setActiveWindow(window);
    window->control(QStringLiteral("cb_add"))->setFocus();
    ASSERT_FALSE(dw->hasFocus());
    press("cb_help");
    EXPECT_TRUE(desktop.helpStarted());
    EXPECT_TRUE(dw->hasFocus());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
