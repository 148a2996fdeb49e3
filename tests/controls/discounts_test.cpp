/*
 * Drives the discount set-up window through its buttons and checks the messages, the row and
 * column left current, and what discount_tb holds afterwards. Rows that must already exist are
 * stored before open(), which sets the window and DataWindow pointers the other steps use. New
 * rows go through addRow(), and an expected message is announced before the press that raises it.
 * A table of percentage and amount pairs covers the value rules; single tests cover required and
 * unique codes, codes in use by reservations, and a failing database.
 */
#include "controls/d_discounts.h"
#include "controls/w_discounts.h"
#include "tests/controls/controlstest.h"

namespace {

using namespace Discounts;

// Holds the open window and its DataWindow for one test; both stay null until open() has run.
class DiscountsTest : public ControlsTest {
protected:
    void open() {
        window = openWindow<w_discounts>("w_discounts");
        ASSERT_NE(window, nullptr);
        dw = window->dw_datawindow();
    }
    // The INSERT names no columns, so the values must follow the table's own order: code, name,
    // percentage, amount.
    void store(const QString& code, const QString& name, int percentage, int amount) {
        run("INSERT INTO discount_tb VALUES (?, ?, ?, ?)", {code, name, percentage, amount});
    }
    // A new row with these values, current.
    void addRow(const rt::Value& code, const rt::Value& name, const rt::Value& percentage,
                const rt::Value& amount) {
        press(window, "cb_add");
        // The add button leaves the new row current, so its number is read back instead of
        // assumed.
        const long row = dw->getrow();
        dw->setitem(row, discount_code, code);
        dw->setitem(row, discount_name, name);
        dw->setitem(row, discount_percentage, percentage);
        dw->setitem(row, discount_amount, amount);
    }
    // The column name is put into the SQL text because a placeholder can stand only for a value;
    // the code is bound.
    rt::Decimal stored(const QString& column, const QString& code) {
        return value(
                   QStringLiteral("SELECT %1 FROM discount_tb WHERE discount_code = ?").arg(column),
                   {code})
            .toDecimal();
    }
    w_discounts* window = nullptr;
    rt::DataWindow* dw = nullptr;
};

// Windows address these columns by number, so each constant must equal the column's position in
// the definition.
TEST_F(DiscountsTest, ColumnsAreInTheOrderTheReservationWindowReads) {
    open();
    const rt::DataObjectDef& d = dw->definition();
    EXPECT_EQ(d.columnNumber("discount_code"), discount_code);
    EXPECT_EQ(d.columnNumber("discount_name"), discount_name);
    EXPECT_EQ(d.columnNumber("discount_percentage"), discount_percentage);
    EXPECT_EQ(d.columnNumber("discount_amount"), discount_amount);
    EXPECT_EQ(window->windowTitle(), "Set Up Guest Discounts");
    // Opening the window also disables the hub and records the window's name in the global.
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_discounts");
}

struct Values {
    const char* name;
    const char* percentage; // "" for null
    const char* amount;
    const char* title; // "" when saved
    // The saved values are read only when title is empty; refused cases leave them "".
    const char* savedPercentage;
    const char* savedAmount;
};

class DiscountValues : public DiscountsTest, public ::testing::WithParamInterface<Values> {};

// An empty text becomes a null value, not zero, which is what separates the BothEmpty case from
// BothZero.
rt::Value decimal(const char* text) {
    return *text ? rt::Value(rt::Decimal::fromString(QString::fromUtf8(text))) : rt::Value();
}

// Enters one pair in a new row and presses Save. AmountWins, for example, types 10 and 25 and
// finds 0 and 25 stored: the amount replaces the percentage.
TEST_P(DiscountValues, SaveTakesOrRefusesThem) {
    const Values& v = GetParam();
    open();
    addRow(QStringLiteral("LOY"), QStringLiteral("Loyalty"), decimal(v.percentage),
           decimal(v.amount));
    if (*v.title)
        messages.expect(v.title);
    press(window, "cb_update");
    if (*v.title) {
        EXPECT_EQ(count("discount_tb"), 0);
        // A refusal stores nothing, puts the cursor on the percentage and leaves ib_add set; only
        // the successful save below clears it.
        EXPECT_EQ(dw->getcolumn(), discount_percentage);
        EXPECT_TRUE(window->ib_add);
        return;
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored("discount_percentage", "LOY"), rt::Decimal::fromString(v.savedPercentage));
    EXPECT_EQ(stored("discount_amount", "LOY"), rt::Decimal::fromString(v.savedAmount));
    EXPECT_FALSE(window->ib_add);
}

// The cases sit on both sides of the limit at 1: 0.99 is refused and 1 is saved, so .10 typed for
// ten percent does not pass. With no percentage and no amount the title is INPUT ERROR instead,
// whether the fields hold zero or null.
INSTANTIATE_TEST_SUITE_P(
    Save, DiscountValues,
    ::testing::Values(Values{"TenPercent", "10", "0", "", "10", "0"},
                      Values{"AmountWins", "10", "25", "", "0", "25"},
                      Values{"Fraction", ".10", "0", "PERCENTAGE ERROR", "", ""},
                      Values{"JustBelowOne", "0.99", "0", "PERCENTAGE ERROR", "", ""},
                      Values{"NegativePercentage", "-5", "0", "PERCENTAGE ERROR", "", ""},
                      Values{"OnePercent", "1", "0", "", "1", "0"},
                      Values{"OverAHundred", "150", "0", "", "150", "0"},
                      Values{"NegativeAmountAlone", "0", "-5", "PERCENTAGE ERROR", "", ""},
                      Values{"NegativeAmountWithPercentage", "10", "-5", "", "10", "-5"},
                      Values{"BothZero", "0", "0", "INPUT ERROR", "", ""},
                      Values{"BothEmpty", "", "", "INPUT ERROR", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The refused Save still turns the nulls in the row into zeros, so the operator sees 0 in both
// fields.
TEST_F(DiscountsTest, EmptyValuesShowAsZeroAfterTheRefusal) {
    open();
    addRow(QStringLiteral("LOY"), QStringLiteral("Loyalty"), {}, {});
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: No Percentage or Amount has been "
                                          "entered.\nUpdate was not done."});
    EXPECT_EQ(dw->getitemdecimal(1, discount_percentage), rt::Decimal(0));
    EXPECT_EQ(dw->getitemdecimal(1, discount_amount), rt::Decimal(0));
}

// One new row is corrected step by step, and each Save stops at the next fault: missing code,
// duplicate code, missing name. It is row 2 because LOY is already stored.
TEST_F(DiscountsTest, CodeAndNameAreRequiredAndTheCodeUnique) {
    store("LOY", "Loyalty", 10, 0);
    open();
    addRow({}, QStringLiteral("Stay"), 10, 0);
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    // Differs from the stored LOY only in capitals, so the uniqueness check must ignore case; the
    // message quotes the code as typed.
    dw->setitem(2, discount_code, QStringLiteral("loy"));
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    dw->setitem(2, discount_code, QStringLiteral("EXT"));
    dw->setitem(2, discount_name, rt::Value());
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    EXPECT_EQ(messages.log(),
              (QStringList{"INPUT ERROR: No Discount Code has been entered.\nUpdate was not done.",
                           "INPUT ERROR: Discount Code 'loy' already exists in Table.\nUpdate was "
                           "not done.",
                           "INPUT ERROR: No Discount Name has been entered.\nUpdate was not "
                           "done."}));
    EXPECT_EQ(dw->getcolumn(), discount_name);
    // Only the seeded row is there: none of the three refused saves wrote anything.
    EXPECT_EQ(count("discount_tb"), 1);
}

TEST_F(DiscountsTest, EveryChangedRowIsCheckedNotOnlyTheCurrentOne) {
    store("LOY", "Loyalty", 10, 0);
    store("EXT", "Extended", 5, 0);
    open();
    dw->setitem(2, discount_percentage, rt::Decimal::fromString("0.5"));
    // Makes a valid row current, so a check of the current row alone would let the 0.5 in row 2
    // through. The refusal must move back to row 2.
    dw->setrow(1);
    messages.expect("PERCENTAGE ERROR");
    press(window, "cb_update");
    EXPECT_EQ(dw->getrow(), 2);
    EXPECT_EQ(stored("discount_percentage", "EXT"), rt::Decimal(5));
}

// No reservation carries LOYAL, so both refusals must come from LOY, the code the row was read
// with. The messages name the discount by its name, not its code.
TEST_F(DiscountsTest, ACodeThatReservationsCarryStaysAsItIs) {
    store("LOY", "Loyalty", 10, 0);
    reservation(1, "discount_code", QStringLiteral("LOY"));
    open();
    dw->setitem(1, discount_code, QStringLiteral("LOYAL"));
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    // No answer is given here because Delete refuses at once, without asking for confirmation.
    messages.expect("DELETE");
    press(window, "cb_delete");
    EXPECT_EQ(messages.log(),
              (QStringList{"INPUT ERROR: Discount 'Loyalty' is referenced \nby a Reservation "
                           "entry. \n\nIt cannot be changed now.",
                           "DELETE: Discount 'Loyalty' is referenced \nby a Reservation entry. "
                           "\n\nIt cannot be deleted now."}));
    EXPECT_EQ(count("discount_tb", "discount_code = 'LOY'"), 1);
}

// A new code refused as a stored one in other capitals is only dropped by Delete: the
// stored code's reservations are not the new row's.
TEST_F(DiscountsTest, ARowNeverStoredIsDeletedWhateverItsCodeMatches) {
    // The accented letters make the match depend on more than ASCII case rules: été10 must count
    // as ÉTÉ10.
    store(QString::fromUtf8("ÉTÉ10"), QStringLiteral("Summer"), 10, 0);
    reservation(1, "discount_code", QString::fromUtf8("ÉTÉ10"));
    open();
    addRow(QString::fromUtf8("été10"), QStringLiteral("Summer again"), 10, 0);
    messages.expect("INPUT ERROR");
    press(window, "cb_update");
    ASSERT_EQ(dw->rowcount(), 2);
    messages.expect("DELETE", 1);
    press(window, "cb_delete");
    // Getting the confirmation, not the reservation refusal, shows that the unsaved row was not
    // taken for the stored one.
    EXPECT_EQ(messages.log().value(1), "DELETE: Confirm: Delete this row?")
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(dw->rowcount(), 1);
    EXPECT_EQ(count("discount_tb"), 1);
}

TEST_F(DiscountsTest, AFailedUpdateIsTold) {
    open();
    addRow(QStringLiteral("LOY"), QStringLiteral("Loyalty"), 10, 0);
    // Done after the window has opened and the row is filled in, so that Save is the step that
    // fails.
    breakTable("discount_tb");
    messages.expect("UPDATE");
    press(window, "cb_update");
    ASSERT_EQ(messages.shown().size(), 1u);
    // Only the presence of a text is checked, not its wording.
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    // The row is still unsaved, so ib_add must stay set as it does after a refusal.
    EXPECT_TRUE(window->ib_add);
}

} // namespace
