// Values that another program (an import, a database tool) stored in a form Lodvane
// writes differently: a save that changes them stands, and a real change made meanwhile
// by another terminal is still refused.
#include "tests/runtime_dw/dwfixture.h"

using rt::ColumnType;
using rt::DataStore;
using rt::Value;

namespace {

struct StoredFormCase {
    const char* name;
    const char* column;
    const char* stored;  // the SQL literal another program wrote
    const char* changed; // another terminal's real change, as such a literal
    Value reads;         // the value read from `stored`; null: not checked
    Value typed;         // this terminal's change
};

void PrintTo(const StoredFormCase& c, std::ostream* os) {
    *os << c.name;
}

// One stay, read by this terminal's store of it. Its departure is kept as text, as an
// import may have left a date on either database.
class Stays : public DwTest {
protected:
    void SetUp() override {
        DwTest::SetUp();
        ASSERT_EQ(
            sqlca.executeImmediate(
                QStringLiteral("CREATE TABLE stay_tb (stay_no NUMERIC(15,0) PRIMARY KEY, guest %1, "
                               "check_out_time TIME, arrival DATE, nights NUMERIC(15,0), "
                               "amount NUMERIC(15,2), departure %2)")
                    .arg(sqlca.dialect().textType(35, "guest"),
                         sqlca.dialect().textType(20, "departure"))),
            0);
        ASSERT_EQ(sqlca.execute("INSERT INTO stay_tb VALUES (1, 'Avery, Jo', '11:00:00', "
                                "'2026-12-15', 2, 101.00, NULL)"),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
        rt::DataObjectDef d("d_test_stays");
        d.select("SELECT stay_no, guest, check_out_time, arrival, nights, amount, departure "
                 "FROM stay_tb");
        d.column("stay_no", ColumnType::number()).key();
        d.column("guest", ColumnType::text(35));
        d.column("check_out_time", ColumnType::time());
        d.column("arrival", ColumnType::date());
        d.column("nights", ColumnType::number());
        d.column("amount", ColumnType::decimal(2));
        d.column("departure", ColumnType::date());
        d.text("departure_t", "Check-Out Date:");
        d.update("stay_tb");
        ds.setDataObject(d);
        ds.settransobject(sqlca);
    }

    // Another terminal stores `literal` in `column` (and a guest name).
    void store(const char* column, const char* literal, const char* guest) {
        elsewhere(QStringLiteral("UPDATE stay_tb SET %1 = %2, guest = ? WHERE stay_no = 1")
                      .arg(QLatin1String(column), QLatin1String(literal)),
                  {QString::fromLatin1(guest)});
    }
    // `column` as this terminal reads it now, and the guest's name.
    std::pair<Value, QString> stored(const char* column) {
        sqlca.rollback();
        DataStore again;
        again.setDataObject(ds.definition());
        again.settransobject(sqlca);
        EXPECT_EQ(again.retrieve(), 1);
        return {again.getitem(1, QString::fromLatin1(column)), again.getitemstring(1, "guest")};
    }

    DataStore ds;
};

class StoredForms : public Stays, public testing::WithParamInterface<StoredFormCase> {
protected:
    void store(const char* literal, const char* guest) {
        Stays::store(GetParam().column, literal, guest);
    }
    std::pair<Value, QString> stored() { return Stays::stored(GetParam().column); }
};

TEST_P(StoredForms, ASaveOfTheColumnStands) {
    const StoredFormCase& c = GetParam();
    store(c.stored, "Brown, Bo");
    ASSERT_EQ(ds.retrieve(), 1);
    if (!c.reads.isNull()) {
        EXPECT_EQ(ds.getitem(1, c.column).toString(), c.reads.toString());
    }
    ASSERT_EQ(ds.setitem(1, c.column, c.typed), 1);
    ASSERT_EQ(ds.update(), 1) << sqlca.SQLErrText.toStdString();
    EXPECT_FALSE(ds.changedmeanwhile());
    ASSERT_EQ(sqlca.commit(), 0);
    const auto [value, guest] = stored();
    EXPECT_EQ(value.toString(), c.typed.toString());
    EXPECT_EQ(guest, "Brown, Bo"); // the row's other column is left as it was
    EXPECT_TRUE(messages.log().isEmpty()) << messages.log().join('\n').toStdString();
}

TEST_P(StoredForms, AChangeMadeMeanwhileIsStillRefused) {
    const StoredFormCase& c = GetParam();
    store(c.stored, "Brown, Bo");
    ASSERT_EQ(ds.retrieve(), 1);
    store(c.changed, "Cole, Cy");
    ASSERT_EQ(ds.setitem(1, c.column, c.typed), 1);
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    ASSERT_EQ(sqlca.rollback(), 0);
    const auto [value, guest] = stored();
    EXPECT_NE(value.toString(), c.typed.toString());
    EXPECT_EQ(guest, "Cole, Cy");
}

// On PostgreSQL the column types keep only their own form of most of these: there the
// same saves go through the form the server made of them.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoredForms,
    testing::Values(StoredFormCase{"TimeWithoutSeconds", "check_out_time", "'11:00'", "'09:15'",
                                   Value(QTime(11, 0)), Value(QTime(12, 30))},
                    StoredFormCase{"TimeWithFraction", "check_out_time", "'11:00:00.25'",
                                   "'11:00:01.5'", Value(QTime(11, 0)), Value(QTime(12, 30))},
                    StoredFormCase{"DateWithTimeOfDay", "arrival", "'2026-12-15 10:00:00'",
                                   "'2026-12-16 08:00:00'", Value(QDate(2026, 12, 15)),
                                   Value(QDate(2026, 12, 17))},
                    StoredFormCase{"WholeNumberWithFraction", "nights", "2.5", "3.75", Value(),
                                   Value(5)},
                    StoredFormCase{"MoneyWithMorePlaces", "amount", "101.0049999", "99.0049999",
                                   Value(rt::Decimal::fromString("101.00")),
                                   Value(rt::Decimal::fromString("90.00"))},
                    StoredFormCase{"TimeWithAOneDigitHour", "check_out_time", "'9:05'", "'9:15'",
                                   Value(QTime(9, 5)), Value(QTime(12, 30))}),
    [](const testing::TestParamInfo<StoredFormCase>& i) { return std::string(i.param.name); });

// A value Lodvane cannot read (a date stored as 'n/a') reads as empty, yet is no empty
// value: a Save of the entry is refused, naming it, and leaves the value stored, whether
// it was stored so when read or stored so meanwhile over an empty one.
class Unreadable : public Stays, public testing::WithParamInterface<bool> {};

TEST_P(Unreadable, ASaveOverItIsRefusedNamingTheEntry) {
    const bool meanwhile = GetParam();
    if (!meanwhile)
        store("departure", "'n/a'", "Brown, Bo");
    ASSERT_EQ(ds.retrieve(), 1);
    EXPECT_TRUE(ds.getitem(1, "departure").isNull());
    if (meanwhile)
        store("departure", "'n/a'", "Brown, Bo");
    ASSERT_EQ(ds.setitem(1, "departure", QDate(2026, 12, 17)), 1);
    messages.expect("UPDATE");
    EXPECT_EQ(ds.update(), -1);
    EXPECT_FALSE(ds.changedmeanwhile());
    EXPECT_TRUE(ds.toldrefusal());
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Check-Out Date is stored as 'n/a', which Lodvane "
                          "cannot read: it is not written over.\nNothing has been saved."});
    ASSERT_EQ(sqlca.rollback(), 0);
    Value text;
    ASSERT_EQ(sqlca.selectInto("SELECT departure FROM stay_tb", {}, {&text}), 0);
    EXPECT_EQ(text.toString(), "n/a");
}

INSTANTIATE_TEST_SUITE_P(, Unreadable, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "StoredMeanwhile" : "StoredWhenRead");
});

} // namespace
