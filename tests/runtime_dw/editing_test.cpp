/*
 * Checks how a DataStore takes typed text: settext leaves it pending on the current row and
 * column, and accepttext, or update before it writes, turns it into an item value. The tests fill
 * a store from guest_tb, type into row 1 and look at the return code, the stored item, the pending
 * text and the message boxes. Text has to fit the column's type, mask, list and validation rule.
 * The answer of itemerror settles what happens to text that does not fit, while itemchanged can
 * still refuse text that does. Both handlers run inside the accepting call, so a test sets them
 * first.
 */
#include "tests/runtime_dw/dwfixture.h"

#include <stdexcept>

using rt::DataStore;
using rt::Decimal;
using rt::Value;

class DwEdit : public DwTest {
protected:
    void SetUp() override {
        DwTest::SetUp();
        auto def = guests();
        // The mask has room for six characters beside its slash, while the column could hold ten.
        // A text of seven characters is therefore refused by the mask, not by the column's size.
        def.column("expiry", rt::ColumnType::text(10)).mask("XX/XXXX").tab(60);
        // Each list entry is a display text, a tab and the data value, closed by a slash.
        def.column("confirmed", rt::ColumnType::text(5)).dropdownlist("No\tNo/Yes\tYes/").tab(70);
        // Result columns are matched to the definition by position, so the two constants fill
        // expiry and confirmed. Every row starts with an empty expiry and 'No', and a new column
        // has to be added in the same place in both lists.
        def.select("SELECT guest_no, name, city, rate, arrival, checkin, '', 'No' FROM guest_tb "
                   "ORDER BY guest_no");
        ds.setDataObject(def);
        ds.settransobject(sqlca);
        // A fatal failure in SetUp keeps the test body from running on a store without its four
        // rows.
        ASSERT_EQ(ds.retrieve(), 4);
    }
    // Types `text` into `column` of row 1 and accepts it.
    int type(const QString& column, const QString& text) {
        // Pending text belongs to the current row and column, so both are set before settext. The
        // checks are EXPECT because ASSERT leaves with a bare return, which does not compile in a
        // method that gives back an int.
        ds.setrow(1);
        EXPECT_EQ(ds.setcolumn(column), 1);
        EXPECT_EQ(ds.settext(text), 1);
        return ds.accepttext();
    }
    DataStore ds;
};

struct TypedCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* column;
    const char* text;
    bool accepted;
    const char* stored; // getitemstring of row 1 afterwards
};

class DwTyped : public DwEdit, public testing::WithParamInterface<TypedCase> {};

TEST_P(DwTyped, AcceptTextChecksTypeMaskAndLimit) {
    const TypedCase& c = GetParam();
    int errors = 0;
    // Answer 1 refuses the text without a message box. The counter shows that the handler runs
    // once for a refused text and not at all for an accepted one.
    ds.itemerror = [&errors](long, const QString&, const QString&) {
        ++errors;
        return 1;
    };
    EXPECT_EQ(type(c.column, c.text), c.accepted ? 1 : -1);
    EXPECT_EQ(errors, c.accepted ? 0 : 1);
    // QString treats a null string and an empty one as equal, so the empty-number case passes for
    // either.
    EXPECT_EQ(ds.getitemstring(1, c.column), c.stored);
}

// A refused text leaves the value from the table, such as 80.50 for rate. Zeros past the second
// place lose nothing, so 12.5000 becomes 12.50, but 1,234.567 would lose its 7 and is refused.
// Dates are typed month first, which makes 31/31/2026 invalid. The mask's slash is not stored:
// 07/2027 and 072027 typed bare both end as six characters, and 12/28 as 1228.
INSTANTIATE_TEST_SUITE_P(
    Texts, DwTyped,
    testing::Values(TypedCase{"Decimal", "rate", "1,234.5", true, "1234.50"},
                    TypedCase{"DecimalTrailingZeros", "rate", "12.5000", true, "12.50"},
                    TypedCase{"DecimalMorePlacesThanKept", "rate", "1,234.567", false, "80.50"},
                    TypedCase{"DecimalNotANumber", "rate", "12a", false, "80.50"},
                    TypedCase{"EmptyNumberIsNull", "rate", "", true, ""},
                    TypedCase{"LongWithFraction", "guest_no", "2.5", false, "1"},
                    TypedCase{"Date", "arrival", "12/24/2026", true, "2026-12-24"},
                    TypedCase{"BadDate", "arrival", "31/31/2026", false, "2026-12-01"},
                    TypedCase{"Time", "checkin", "15:30", true, "15:30:00"},
                    TypedCase{"BadTime", "checkin", "25:99", false, "14:00:00"},
                    TypedCase{"TextTooLong", "city", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false,
                              "Leeds"},
                    TypedCase{"MaskLiteralsDropped", "expiry", "07/2027", true, "072027"},
                    TypedCase{"MaskBareCharacters", "expiry", "082028", true, "082028"},
                    TypedCase{"MaskLiteralTypedBeforeAShortYear", "expiry", "12/28", true, "1228"},
                    TypedCase{"MaskTooLong", "expiry", "08/20281", false, ""},
                    TypedCase{"CodeTableValue", "confirmed", "Yes", true, "Yes"},
                    TypedCase{"CodeTableValueInOtherCapitals", "confirmed", "yES", true, "Yes"},
                    TypedCase{"NotInCodeTable", "confirmed", "Maybe", false, "No"}),
    [](const testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.name); });

// Answer 0 stores the text, 1 refuses it and leaves it pending, and 2 drops it but still lets
// accepttext return 1, so the old value shows again.
TEST_F(DwEdit, ItemChangedAcceptsRejectsOrLetsTheFocusMove) {
    struct Case {
        int answer;
        int accept;
        const char* stored;
        bool stillPending;
    };
    for (Case c :
         {Case{0, 1, "Hull", false}, Case{1, -1, "Leeds", true}, Case{2, 1, "Leeds", false}}) {
        SCOPED_TRACE(c.answer);
        // Case 0 has stored "Hull", so the item is put back before each round.
        ds.setitem(1, "city", "Leeds");
        QString seenText;
        long seenRow = 0;
        QString seenColumn;
        // The handler refers to locals of this round, so it must be replaced before text is
        // accepted in the next one.
        ds.itemchanged = [&](long row, const QString& column, const QString& data) {
            seenRow = row;
            seenColumn = column;
            seenText = data;
            EXPECT_EQ(ds.gettext(), "Hull"); // the typed text while the handler runs
            return c.answer;
        };
        EXPECT_EQ(type("city", "Hull"), c.accept);
        EXPECT_EQ(seenRow, 1);
        EXPECT_EQ(seenColumn, "city");
        EXPECT_EQ(seenText, "Hull");
        EXPECT_EQ(ds.getitemstring(1, "city"), c.stored);
        EXPECT_EQ(ds.gettext(), c.stillPending ? "Hull" : c.stored);
    }
}

TEST_F(DwEdit, TheTypedValueWinsOverOneTheHandlerSetOnTheSameItem) {
    // The handler runs before the typed value is written. Its own value for city is therefore
    // overwritten by "Typed", while its value for name, another column, remains.
    ds.itemchanged = [this](long row, const QString&, const QString&) {
        ds.setitem(row, "city", "Handler");
        ds.setitem(row, "name", "Set, By Handler");
        return 0;
    };
    EXPECT_EQ(type("city", "Typed"), 1);
    EXPECT_EQ(ds.getitemstring(1, "city"), "Typed");
    EXPECT_EQ(ds.getitemstring(1, "name"), "Set, By Handler");
}

// A window's handler that fails on the typed text (a sum too large to hold) refuses it with
// the failure's message; the text stays to be mended and the program goes on.
TEST_F(DwEdit, AHandlerThatFailsRefusesTheText) {
    // The title is announced beforehand because the box comes up inside accepttext.
    messages.expect(QStringLiteral("Application Error"));
    ds.itemchanged = [](long, const QString&, const QString&) -> int {
        throw std::overflow_error("decimal overflow");
    };
    EXPECT_EQ(type("city", "Hull"), -1);
    // Has to be fatal, since the next line reads the first box.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("decimal overflow"));
    EXPECT_EQ(ds.getitemstring(1, "city"), "Leeds");
    EXPECT_EQ(ds.gettext(), "Hull");
}

TEST_F(DwEdit, AcceptTextInsideItemChangedDoesNotReEnter) {
    int calls = 0;
    ds.itemchanged = [&](long, const QString&, const QString&) {
        ++calls;
        // The outer accepttext is still running its handler here. The inner call returns 1 at once
        // instead of raising itemchanged again, which would otherwise go on without end.
        EXPECT_EQ(ds.accepttext(), 1);
        EXPECT_EQ(ds.update(), 1); // update accepts the text first: no re-entry either
        return 0;
    };
    EXPECT_EQ(type("city", "Hull"), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ds.getitemstring(1, "city"), "Hull");
}

// Answer 0 refuses with the standard box, 1 and 3 refuse silently, and 2 stores the value although
// the rule fails.
TEST_F(DwEdit, ItemErrorAnswers) {
    struct Case {
        int answer;
        int accept;
        const char* stored;
        int boxes;
    };
    // The rule has to see the typed value under the column's own name: the stored 80.50 would
    // pass, and only 900 fails.
    ds.setvalidate("rate", "rate < 500");
    for (Case c : {Case{0, -1, "80.50", 1}, Case{1, -1, "80.50", 0}, Case{2, 1, "900.00", 0},
                   Case{3, -1, "80.50", 0}}) {
        SCOPED_TRACE(c.answer);
        // Boxes are counted for each answer, so those of the round before are cleared.
        messages.clear();
        // Undoes the 900.00 that answer 2 leaves behind, ready for answer 3.
        ds.setitem(1, "rate", Decimal::fromString("80.5"));
        if (c.boxes)
            messages.expect("DataWindow Error");
        ds.itemerror = [&c](long, const QString&, const QString& data) {
            EXPECT_EQ(data, "900");
            return c.answer;
        };
        EXPECT_EQ(type("rate", "900"), c.accept);
        EXPECT_EQ(ds.getitemstring(1, "rate"), c.stored);
        EXPECT_EQ(int(messages.shown().size()), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(messages.log(),
                      QStringList{"DataWindow Error: Item '900' does not pass validation test."});
        }
    }
}

TEST_F(DwEdit, ValidationRuleWithGetTextAndTheHandlerStoringTheRefusedText) {
    // A rule that no code-table value passes: the item-error handler stores the text.
    ASSERT_EQ(ds.setvalidate(8, "Number(GetText( )) >= 2001/01/01"), 1);
    // The handler writes the text itself and then answers 1. So accepttext returns -1 although the
    // item already holds "Yes". Column 8 is confirmed, the last in the select list.
    ds.itemerror = [this](long, const QString&, const QString& data) {
        ds.setitem(1, 8, data);
        return 1;
    };
    EXPECT_EQ(type("confirmed", "Yes"), -1);
    EXPECT_EQ(ds.getitemstring(1, "confirmed"), "Yes");
    // Without a handler a refused text brings up the standard box, here with the column's own
    // message.
    ds.itemerror = nullptr;
    EXPECT_EQ(ds.modify("city.validation='len(gettext()) > 2' city.validationmsg='Too short'"), "");
    messages.expect("DataWindow Error");
    // Two characters are not more than two, so "Xy" fails where "Xyz" passes.
    EXPECT_EQ(type("city", "Xy"), -1);
    EXPECT_EQ(messages.log().last(), "DataWindow Error: Too short");
    EXPECT_EQ(type("city", "Xyz"), 1);
}

TEST_F(DwEdit, NothingPendingAcceptsAtOnceAndMovingTheRowDropsTheEdit) {
    int calls = 0;
    ds.itemchanged = [&calls](long, const QString&, const QString&) {
        ++calls;
        return 0;
    };
    // With no text pending there is nothing to check, so the answer is 1 and itemchanged stays
    // silent.
    EXPECT_EQ(ds.accepttext(), 1);
    ds.setcolumn("city");
    EXPECT_EQ(ds.gettext(), "Leeds");
    ds.settext("Hull");
    // Leaving the row discards "Hull" without accepting it. The column stays city, so gettext now
    // shows row 2's value.
    ds.setrow(2);
    EXPECT_EQ(ds.gettext(), "York");
    EXPECT_EQ(ds.accepttext(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ds.getitemstring(1, "city"), "Leeds");
}

TEST_F(DwEdit, UpdateAcceptsThePendingTextFirst) {
    ds.setcolumn("rate");
    ds.settext("77");
    ASSERT_EQ(ds.update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    // Read back from the table after the commit, so the pending 77 was accepted, rounded out to
    // two places and written by update alone.
    EXPECT_EQ(tableRows()[0], "1 Smith, Ann 77.00");
    ds.itemerror = [](long, const QString&, const QString&) {
        return 1;
    };
    ds.settext("bad");
    // The column is still rate, so "bad" is refused and update gives up with -1.
    EXPECT_EQ(ds.update(), -1);
}

// A list that takes values it does not hold: a typed text that names an entry in other
// capitals stands for the entry as the list spells it, accented letters alike; the entry
// spelled exactly as typed comes first.
struct ListedCase {
    const char* name;
    const char* typed;
    const char* stored;
};

class DwListed : public DwTest, public testing::WithParamInterface<ListedCase> {};

TEST_P(DwListed, ATypedEntryIsStoredAsTheListSpellsIt) {
    // With "LEEDS" added the list holds two entries that differ only in capitals, which the
    // exact-spelling case needs. Both rows must be in the table before the retrieve fills the
    // list.
    for (const char* city : {"Évora", "LEEDS"})
        elsewhere("INSERT INTO guest_tb (guest_no, name, city) VALUES ((SELECT max(guest_no) + 1 "
                  "FROM guest_tb), 'Listed, Only', ?)",
                  {QString::fromUtf8(city)});
    rt::DataObjectDef cities("d_test_listed_cities");
    cities.select("SELECT DISTINCT city FROM guest_tb ORDER BY city");
    cities.column("city", rt::ColumnType::text(35));
    // The drop-down refers to its list by name, so the definition is registered before the store
    // is set up.
    rt::DataObjects::add(cities);
    auto def = guests();
    // The last argument lets the column take values outside the list, which is why "hull" is
    // stored as typed.
    def.findColumn("city")->dddw("d_test_listed_cities", "city", "city", true);
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_GT(ds.retrieve(), 0);
    ds.setrow(1);
    ds.setcolumn("city");
    ds.settext(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(ds.accepttext(), 1);
    EXPECT_EQ(ds.getitemstring(1, "city"), QString::fromUtf8(GetParam().stored));
}

// "YORK" has one entry to stand for and becomes "York". "LEEDS" could mean two, and the one
// spelled the same way wins over "Leeds".
INSTANTIATE_TEST_SUITE_P(Cities, DwListed,
                         testing::Values(ListedCase{"SmallLetters", "bath", "Bath"},
                                         ListedCase{"Capitals", "YORK", "York"},
                                         ListedCase{"AccentedSmall", "évora", "Évora"},
                                         ListedCase{"AccentedCapitals", "ÉVORA", "Évora"},
                                         ListedCase{"SpelledAsAnotherEntry", "LEEDS", "LEEDS"},
                                         ListedCase{"NotListed", "hull", "hull"}),
                         [](const testing::TestParamInfo<ListedCase>& i) {
                             return std::string(i.param.name);
                         });
