// Texts compare without regard to case in searches and sorts, yet another terminal's change
// of case alone is a change: a save from the copy read before it is refused, not stored
// over it.
#include "tests/runtime_dw/dwfixture.h"

using rt::ColumnType;
using rt::DataStore;

namespace {

struct CaseChange {
    const char* name;
    const char* read;   // the guest's name as this terminal reads it
    const char* theirs; // the other terminal's change of case, saved first
    const char* mine;   // this terminal's change, from the copy read before
};

void PrintTo(const CaseChange& c, std::ostream* os) {
    *os << c.name;
}

class DwTwoDesksCase : public DwTest, public testing::WithParamInterface<CaseChange> {};

TEST_P(DwTwoDesksCase, AChangeOfCaseMeanwhileRefusesTheSave) {
    const CaseChange& c = GetParam();
    elsewhere("UPDATE guest_tb SET name = ? WHERE guest_no = 2", {QString::fromUtf8(c.read)});
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    elsewhere("UPDATE guest_tb SET name = ? WHERE guest_no = 2", {QString::fromUtf8(c.theirs)});
    ds.setitem(2, "name", QString::fromUtf8(c.mine));
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    EXPECT_FALSE(ds.gonemeanwhile());
    sqlca.rollback();
    QString name;
    sqlca.selectInto("SELECT name FROM guest_tb WHERE guest_no = 2", {}, {&name});
    EXPECT_EQ(name, QString::fromUtf8(c.theirs));
    // A search still finds the name in any case.
    long found = 0;
    sqlca.selectInto("SELECT count(*) FROM guest_tb WHERE name = ?",
                     {QString::fromUtf8(c.read).toLower()}, {&found});
    sqlca.rollback();
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DwTwoDesksCase,
    testing::Values(CaseChange{"UpperCased", "Smith, John", "SMITH, JOHN", "Smyth, John"},
                    CaseChange{"Corrected", "mcdonald, ANN", "Mcdonald, Ann", "McDonald, Anne"}),
    [](const testing::TestParamInfo<CaseChange>& i) { return std::string(i.param.name); });

// Rows stored under a text key: the other terminal changed the key's case only.
struct KeyCase {
    const char* name;
    std::function<void(DataStore&)> change; // this terminal's, on the row read as 'Visa'
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class DwTwoDesksKeyCase : public DwTest, public testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override {
        DwTest::SetUp();
        const rt::SqlDialect& d = sqlca.dialect();
        ASSERT_EQ(sqlca.executeImmediate(
                      QStringLiteral("CREATE TABLE card_tb (card_name %1 NOT NULL PRIMARY KEY, "
                                     "note %2, closes TIME)")
                          .arg(d.textType(35, "card_name"), d.textType(35, "note"))),
                  0);
        // '11:00' is how an import may store 11:00:00 (SQLite keeps it so).
        ASSERT_EQ(sqlca.execute("INSERT INTO card_tb VALUES ('Visa', 'Gold', '11:00')"), 0);
        ASSERT_EQ(sqlca.commit(), 0);
        rt::DataObjectDef def("d_test_cards");
        def.select("SELECT card_name, note, closes FROM card_tb");
        def.column("card_name", ColumnType::text(35)).key().tab(10);
        def.column("note", ColumnType::text(35)).tab(20);
        def.column("closes", ColumnType::time()).tab(30);
        def.update("card_tb");
        ds.setDataObject(def);
        ds.settransobject(sqlca);
    }
    DataStore ds;
};

TEST_P(DwTwoDesksKeyCase, TheRowIsNoLongerStoredUnderItsKey) {
    ASSERT_EQ(ds.retrieve(), 1);
    elsewhere("UPDATE card_tb SET card_name = 'VISA'");
    GetParam().change(ds);
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    sqlca.rollback();
    QString stored;
    sqlca.selectRows(
        "SELECT card_name, note, closes FROM card_tb", {}, [&stored](std::vector<rt::Value>& v) {
            stored += v[0].toString() + QLatin1Char('|') + v[1].toString() + QLatin1Char('|') +
                      rt::ColumnType::time().coerce(v[2]).toString() + QLatin1Char(';');
        });
    sqlca.rollback();
    EXPECT_EQ(stored, "VISA|Gold|11:00:00;");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DwTwoDesksKeyCase,
    testing::Values(KeyCase{"Note",
                            [](DataStore& ds) {
                                ds.setitem(1, "note", "Platinum");
                            }},
                    // The time as stored is found by its stored form; the key still not.
                    KeyCase{"TimeStoredInAnotherForm",
                            [](DataStore& ds) {
                                ds.setitem(1, "closes", QTime(12, 0));
                            }},
                    KeyCase{"Removal",
                            [](DataStore& ds) {
                                ds.deleterow(1);
                                ds.settransobject(sqlca);
                            }}),
    [](const testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

// A save that removes guest 3 and changes guest 1's city: removals are written first, so
// a refusal is the removal's only where guest 3 is gone.
struct RefusedRow {
    const char* name;
    const char* elsewhere;
    bool gone;
};

void PrintTo(const RefusedRow& c, std::ostream* os) {
    *os << c.name;
}

class DwRefusedRow : public DwTest, public testing::WithParamInterface<RefusedRow> {};

TEST_P(DwRefusedRow, ARefusedRemovalIsARowGoneUnderItsKey) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    elsewhere(QString::fromLatin1(GetParam().elsewhere));
    ds.setitem(1, "city", "Hull");
    ds.deleterow(3);
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    EXPECT_EQ(ds.gonemeanwhile(), GetParam().gone);
    sqlca.rollback();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DwRefusedRow,
    testing::Values(RefusedRow{"Removed", "DELETE FROM guest_tb WHERE guest_no = 3", true},
                    RefusedRow{"Changed", "UPDATE guest_tb SET city = 'Selby' WHERE guest_no = 1",
                               false}),
    [](const testing::TestParamInfo<RefusedRow>& i) { return std::string(i.param.name); });

} // namespace
