/*
 * Tests amounts at the edge of fifteen-digit numeric columns. A generated list of all-nines
 * amounts, each with its negative, is inserted by SQL and read back through a DataStore, one test
 * for each amount. A separate test sets a balance that is too wide and checks that update()
 * refuses it, reports the cause and leaves the table as it was.
 */
#include "tests/runtime_dw/dwfixture.h"

using rt::Decimal;

namespace {

struct AmountCase {
    std::string name;
    int scale;
    Decimal value;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in its
// messages instead of raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<AmountCase> amountCases() {
    std::vector<AmountCase> cases;
    __int128 p = 1;
    for (int k = 1; k <= 13; ++k) {
        // p is 10 to the power k, so each mantissa is all nines: k = 1 gives 999, or 9.99, and k =
        // 13 gives fifteen nines, or 9999999999999.99, which fills numeric(15,2).
        p *= 10;
        const Decimal cents = Decimal::fromMantissa(p * 100 - 1, 2);
        cases.push_back({"Cents" + std::to_string(k), 2, cents});
        cases.push_back({"MinusCents" + std::to_string(k), 2, -cents});
        // With four places only eleven digits fit before the point: k = 11 gives 99999999999.9999,
        // fifteen digits again.
        if (k <= 11) {
            const Decimal fine = Decimal::fromMantissa(p * 10000 - 1, 4);
            cases.push_back({"Fine" + std::to_string(k), 4, fine});
            cases.push_back({"MinusFine" + std::to_string(k), 4, -fine});
        }
    }
    return cases;
}

} // namespace

class AmountRange : public DwTest, public testing::WithParamInterface<AmountCase> {};

// Every amount up to the largest the amount check allows reads back unchanged.
TEST_P(AmountRange, ReadsBackUnchanged) {
    const AmountCase& c = GetParam();
    ASSERT_EQ(
        sqlca.executeImmediate(
            QStringLiteral("CREATE TABLE amount_tb (id integer PRIMARY KEY, a numeric(15,%1))")
                .arg(c.scale)),
        0);
    ASSERT_EQ(sqlca.execute("INSERT INTO amount_tb VALUES (1, ?)", {c.value}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataObjectDef d("d_test_amounts");
    d.select("SELECT id, a FROM amount_tb");
    d.column("id", rt::ColumnType::number()).key();
    d.column("a", rt::ColumnType::decimal(c.scale));
    rt::DataStore ds;
    ds.setDataObject(d);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 1);
    // Compared as text at the column's own scale, so a change in the last decimal place shows.
    EXPECT_EQ(ds.getitemnumber(1, "a").toString(c.scale), c.value.toString(c.scale));
}

// Test names may hold only letters, digits and underscores, hence "Minus" in the case names rather
// than a sign.
INSTANTIATE_TEST_SUITE_P(Table, AmountRange, testing::ValuesIn(amountCases()),
                         [](const testing::TestParamInfo<AmountCase>& i) { return i.param.name; });

// A figure worked out from what was entered, with more digits before its point than the
// database keeps, is refused before anything is written, naming the entry that makes it
// so: the server would refuse it, and SQLite store it as a floating-point number with its
// cents lost.
TEST_F(DwTest, AWorkedOutFigureTooLargeToKeepIsRefusedBeforeAnythingIsWritten) {
    ASSERT_EQ(sqlca.executeImmediate("CREATE TABLE stay_tb (id integer PRIMARY KEY, nights "
                                     "numeric(15,0), discount numeric(15,2), balance "
                                     "numeric(15,2))"),
              0);
    ASSERT_EQ(sqlca.execute("INSERT INTO stay_tb VALUES (1, 2, 0, 100), (2, 2, 0, 100)"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataObjectDef d("d_test_stays");
    d.select("SELECT id, nights, discount, balance FROM stay_tb ORDER BY id");
    d.column("id", rt::ColumnType::number()).key();
    d.column("nights", rt::ColumnType::number()).tab(10);
    d.column("discount", rt::ColumnType::decimal(2)).tab(20);
    d.column("balance", rt::ColumnType::decimal(2));
    d.text("discount_t", "Discount:");
    d.text("balance_t", "Balance Due:");
    d.update("stay_tb");
    rt::DataStore ds;
    ds.setDataObject(d);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 2);
    // Row 1 gets a change that fits its columns, to show below that it is held back along with row
    // 2.
    ASSERT_EQ(ds.setitem(1, "discount", Decimal(5)), 1);
    ASSERT_EQ(ds.setitem(1, "balance", Decimal(95)), 1);
    ASSERT_EQ(ds.setitem(2, "nights", 3), 1);
    // Thirteen digits still fit numeric(15,2); it is the balance set next, with fourteen before
    // its point, that does not.
    ASSERT_EQ(ds.setitem(2, "discount", Decimal::fromString("9999999999999")), 1);
    ASSERT_EQ(ds.setitem(2, "balance", Decimal::fromString("-10724999999957.60")), 1);
    messages.expect("UPDATE");
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.toldrefusal());
    // Row 2 has a new nights value too, yet the message must name Discount, using the text of the
    // labels without their colons.
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Discount would make Balance Due "
                          "-10,724,999,999,957.60, more than the 13 digits before the decimal "
                          "point the database keeps.\nNothing has been saved."});
    ASSERT_EQ(sqlca.rollback(), 0);
    // Both rows must still hold the inserted values: a discount of 5 in row 1 would mean that part
    // of the update was written.
    for (long id : {1, 2}) {
        rt::Value nights, discount, balance;
        ASSERT_EQ(sqlca.selectInto("SELECT nights, discount, balance FROM stay_tb WHERE id = ?",
                                   {id}, {&nights, &discount, &balance}),
                  0);
        EXPECT_EQ(nights.toLong(), 2);
        EXPECT_EQ(discount.toDecimal(), Decimal(0));
        EXPECT_EQ(balance.toDecimal(), Decimal(100));
    }
    EXPECT_EQ(ds.getitemstatus(2, 0), rt::ItemStatus::DataModified); // still to be saved
}
