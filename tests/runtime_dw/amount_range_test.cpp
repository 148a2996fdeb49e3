#include "tests/runtime_dw/dwfixture.h"

using rt::Decimal;

namespace {

struct AmountCase {
    std::string name;
    int scale;
    Decimal value;
};

void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<AmountCase> amountCases() {
    std::vector<AmountCase> cases;
    __int128 p = 1;
    for (int k = 1; k <= 13; ++k) {
        p *= 10;
        const Decimal cents = Decimal::fromMantissa(p * 100 - 1, 2);
        cases.push_back({"Cents" + std::to_string(k), 2, cents});
        cases.push_back({"MinusCents" + std::to_string(k), 2, -cents});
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
    EXPECT_EQ(ds.getitemnumber(1, "a").toString(c.scale), c.value.toString(c.scale));
}

INSTANTIATE_TEST_SUITE_P(Table, AmountRange, testing::ValuesIn(amountCases()),
                         [](const testing::TestParamInfo<AmountCase>& i) { return i.param.name; });
