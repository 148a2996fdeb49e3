/*
 * Checks the expressions a DataStore evaluates over its rows: filters, finds, sorts, computed
 * fields, protection and retrieval arguments, together with the drop-down lists filled beside
 * them. A test gives the store a definition and a transaction, retrieves, and then compares guest
 * numbers or values. An expression is checked when it is set, but setfilter and setsort move no
 * rows until filter or sort is called. Filtered rows go to a buffer of their own and remain part
 * of the store, so later filters and update still reach them.
 */
#include "tests/runtime_dw/dwfixture.h"

using rt::Buffer;
using rt::DataStore;
using rt::Decimal;

namespace {

// The order has to follow the select lists that use it, because result columns are matched by
// position. It also makes guest_no column 1 and rate column 4.
void guestColumns(rt::DataObjectDef& d) {
    d.column("guest_no", rt::ColumnType::number()).key();
    d.column("name", rt::ColumnType::text(35));
    d.column("city", rt::ColumnType::text(35));
    d.column("rate", rt::ColumnType::decimal(2));
    d.column("arrival", rt::ColumnType::date());
    d.column("checkin", rt::ColumnType::time());
}

rt::DataObjectDef withComputes() {
    rt::DataObjectDef d("d_test_guests");
    d.select("SELECT guest_no, name, city, rate, arrival, checkin FROM guest_tb");
    guestColumns(d);
    d.compute("weekly", "rate * 7");
    // Group 1 is the first group level declared, here city.
    d.compute("city_total", "sum(rate for group 1)");
    d.compute("grand_total", "sum(rate for all)");
    d.group({"city"});
    // Rows of one group must lie next to each other for the group totals, so city leads the sort.
    d.sortBy("city A, guest_no A");
    d.update("guest_tb");
    return d;
}

} // namespace

struct FilterCase {
    const char* name;
    const char* filter;
    // Guest numbers in the order shown. The rest of the four are expected in the filter buffer.
    std::vector<long> shown;
};

class DwFilter : public DwTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(DwFilter, MovesHiddenRowsToTheFilterBuffer) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Only checks and keeps the expression; the rows move when filter is called.
    ASSERT_EQ(ds.setfilter(GetParam().filter), 1);
    ASSERT_EQ(ds.filter(), 1);
    EXPECT_EQ(keys(ds), GetParam().shown);
    EXPECT_EQ(ds.filteredcount(), 4 - long(GetParam().shown.size()));
    // Hidden rows must not count as deleted, or update would remove them from the table.
    EXPECT_EQ(ds.deletedcount(), 0);
    // The filter stays in force for the next retrieve.
    ASSERT_EQ(ds.retrieve(), long(GetParam().shown.size()));
    EXPECT_EQ(keys(ds), GetParam().shown);
    // An empty filter brings every row back.
    ds.setfilter("");
    ds.filter();
    EXPECT_EQ(ds.rowcount(), 4);
    EXPECT_EQ(ds.filteredcount(), 0);
}

// The rates are 80.50, 95.00, 70.13 and 120.00, so "rate >= 95" shows guests 2 and 4. Guest 1
// arrives on 2026-12-01 itself and fails the strict date comparison. In the last case one number
// has 14 decimal places and the other 25 digits, so one common scale would take 39 digits. The
// comparison has to come out false without making the filter fail.
INSTANTIATE_TEST_SUITE_P(
    Filters, DwFilter,
    testing::Values(FilterCase{"ByText", "city = 'Leeds'", {1, 3}},
                    FilterCase{"ByNumber", "rate >= 95", {2, 4}},
                    FilterCase{"ByDate", "arrival > date('2026-12-01')", {2, 4}},
                    FilterCase{"Combined", "city = 'Leeds' or rate > 100", {1, 3, 4}},
                    FilterCase{"Nothing", "guest_no > 10", {}},
                    FilterCase{"QuotedName", "name = 'Smith, Ann'", {1}},
                    FilterCase{"NumberTooLargeToCompare",
                               "rate < 1 or .77777772777776 = 7100771071000007100771000",
                               {}}),
    [](const testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// Names are read as written in the definition, whatever their case, and a column
// comes before a computed field of the same name; rows hidden by one filter come back
// with the next, and the hidden ones keep their order.
TEST_F(DwTest, RefilteringReadsColumnsBeforeComputedFieldsOfTheSameName) {
    DataStore ds;
    ds.setDataObject(mixedCaseGuests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Reads guest numbers from the filter buffer, whose rows count from 1 like the visible ones.
    auto hidden = [&ds] {
        std::vector<long> k;
        for (long r = 1; r <= ds.filteredcount(); ++r)
            k.push_back(long(ds.getitem(r, 1, Buffer::Filter).toLong()));
        return k;
    };
    ASSERT_EQ(ds.setfilter("weekly > 600"), 1);
    ds.filter();
    EXPECT_EQ(keys(ds), (std::vector<long>{2, 4}));
    EXPECT_EQ(hidden(), (std::vector<long>{1, 3}));
    // Guests 1 and 3 are the very rows the first filter hid. They can only show up if filtering
    // looks through the hidden rows as well as the visible ones.
    ASSERT_EQ(ds.setfilter("rate < 90 and arrival < date('2026-12-05')"), 1);
    ds.filter();
    EXPECT_EQ(keys(ds), (std::vector<long>{1, 3}));
    EXPECT_EQ(hidden(), (std::vector<long>{2, 4}));
}

TEST_F(DwTest, BadFiltersAreRefusedAndTheOldOneStays) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ASSERT_EQ(ds.setfilter("city = 'York'"), 1);
    // Both a syntax error and an unknown column are found when the filter is set. The York filter
    // stays in place, and filter then leaves guest 2 alone.
    EXPECT_EQ(ds.setfilter("city = = 'York'"), -1);
    EXPECT_EQ(ds.setfilter("no_such_column = 1"), -1);
    ds.filter();
    EXPECT_EQ(keys(ds), (std::vector<long>{2}));
}

TEST_F(DwTest, FilteredRowsAreStillWrittenByUpdate) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Row 2 is Brown in York, which the Leeds filter hides while the change is still unsaved.
    ds.setitem(2, "rate", Decimal(50));
    ds.setfilter("city = 'Leeds'");
    ds.filter();
    // The count includes the hidden row, and update writes it too.
    EXPECT_EQ(ds.modifiedcount(), 1);
    ASSERT_EQ(ds.update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows()[1], "2 Brown, Bob 50.00");
}

struct FindCase {
    const char* name;
    const char* expression;
    // The search runs from start to end, and downwards when start is the larger.
    long start, end;
    // The row found or 0 for none. A negative number here stands for any negative answer, as the
    // exact code is not compared.
    long found;
};

class DwFind : public DwTest, public testing::WithParamInterface<FindCase> {};

TEST_P(DwFind, ReturnsTheRowZeroOrANegativeNumber) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    const FindCase& c = GetParam();
    long r = ds.find(c.expression, c.start, c.end);
    if (c.found < 0)
        EXPECT_LT(r, 0);
    else
        EXPECT_EQ(r, c.found);
}

// Leeds is in rows 1 and 3. Going from 4 down to 1 meets row 3 first, and a start of 99 is brought
// down to the last row. "O~'Hara" gives 0 and not an error because the tilde makes the quote part
// of the text. A column of text alone is no condition and is refused. In the last case "rate < 1"
// is false for row 1, so the match rests on comparing the two large numbers correctly.
INSTANTIATE_TEST_SUITE_P(
    Finds, DwFind,
    testing::Values(FindCase{"First", "city = 'Leeds'", 1, 4, 1},
                    FindCase{"FromARow", "city = 'Leeds'", 2, 4, 3},
                    FindCase{"EndBeyondRowCount", "guest_no = 4", 1, 99, 4},
                    FindCase{"NotFound", "city = 'Hull'", 1, 4, 0},
                    FindCase{"OutsideTheRange", "guest_no = 4", 1, 3, 0},
                    FindCase{"Backwards", "city = 'Leeds'", 4, 1, 3},
                    FindCase{"BackwardsFromBeyond", "city = 'Leeds'", 99, 2, 3},
                    FindCase{"ReservationNumber", "guest_no = 2", 1, 4, 2},
                    FindCase{"TextWithQuote", "name = 'O~'Hara'", 1, 4, 0},
                    FindCase{"Malformed", "city = ", 1, 4, -1},
                    FindCase{"UnknownName", "town = 'Leeds'", 1, 4, -1},
                    FindCase{"TextComparedWithNumber", "city > 5", 1, 4, -1},
                    FindCase{"TextAsCondition", "city", 1, 4, -1},
                    // Numbers too large to bring to one scale still compare.
                    FindCase{"NumberTooLargeToCompare",
                             "rate < 1 or .77777772777776 < 7100771071000007100771000", 1, 4, 1}),
    [](const testing::TestParamInfo<FindCase>& i) { return std::string(i.param.name); });

TEST_F(DwTest, FindOfTypedTextUsesItAsALiteral) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Row 0 means append, so r is the fifth row.
    long r = ds.insertrow(0);
    ds.setitem(r, "name", "O'Hara, Eve");
    EXPECT_EQ(ds.find("name = " + rt::ExpressionLiteral("O'Hara, Eve"), 1, ds.rowcount()), r);
    // The whole text has to stay one name. If its quotes ended the literal, "1=1" would hold for
    // every row and the answer would be 1, not 0.
    EXPECT_EQ(ds.find("name = " + rt::ExpressionLiteral("x' or 1=1 or name='y"), 1, 9), 0);
}

TEST_F(DwTest, ComputedFieldsAndGroupAggregates) {
    DataStore ds;
    ds.setDataObject(withComputes());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Sorted by city: Bath 4, Leeds 1, Leeds 3, York 2.
    ASSERT_EQ(keys(ds), (std::vector<long>{4, 1, 3, 2}));
    // Row 1 is Bath with a rate of 120, and 120 * 7 = 840.
    EXPECT_EQ(ds.evaluateField("weekly", 1).toDecimal(), Decimal(840));
    // The two Leeds rows share 80.50 + 70.13 = 150.63. With 95 for York and 120 for Bath the grand
    // total is 365.63.
    EXPECT_EQ(ds.evaluateField("city_total", 2).toDecimal(), Decimal::fromString("150.63"));
    EXPECT_EQ(ds.evaluateField("city_total", 3).toDecimal(), Decimal::fromString("150.63"));
    EXPECT_EQ(ds.evaluateField("city_total", 4).toDecimal(), Decimal(95));
    EXPECT_EQ(ds.evaluateField("grand_total", 1).toDecimal(), Decimal::fromString("365.63"));
    // Gives the first and last row of the level 1 group that row 3 belongs to.
    EXPECT_EQ(ds.groupRange(1, 3), (std::pair<long, long>{2, 3}));
    // Computed fields take part in finds and sorts.
    EXPECT_EQ(ds.find("weekly > 600", 1, 4), 1);
    ds.setsort("weekly A");
    ds.sort();
    // The weekly amounts are 490.91, 563.50, 665 and 840 for guests 3, 1, 2 and 4.
    EXPECT_EQ(keys(ds), (std::vector<long>{3, 1, 2, 4}));
}

TEST_F(DwTest, ProtectFromTheDefinitionOrAnExpression) {
    auto def = guests();
    def.findColumn("guest_no")->protect();
    // A plain value stands before the tab and an expression after it. The expression is worked out
    // for each row, so one column can be protected in Leeds and open in York.
    def.findColumn("rate")->protect("0\tif(city = 'Leeds', 1, 0)");
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_TRUE(ds.isProtected(1, 1));
    EXPECT_FALSE(ds.isProtected(1, 2));
    EXPECT_TRUE(ds.isProtected(1, 4));  // Leeds
    EXPECT_FALSE(ds.isProtected(2, 4)); // York
    // An empty answer from modify means success. The change works on the store at once, without
    // another retrieve.
    EXPECT_EQ(ds.modify("name.protect = Yes"), "");
    EXPECT_TRUE(ds.isProtected(2, 2));
    EXPECT_EQ(ds.modify("name.protect = No"), "");
    EXPECT_FALSE(ds.isProtected(2, 2));
}

TEST_F(DwTest, DropDownChildIsFilledWithTheParentAndTranslatesValues) {
    rt::DataObjectDef cities("d_test_cities");
    cities.select("SELECT DISTINCT city, upper(city) FROM guest_tb ORDER BY city");
    cities.column("city", rt::ColumnType::text(35));
    cities.column("city_upper", rt::ColumnType::text(35));
    rt::DataObjects::add(cities);
    auto def = guests();
    // The arguments are the list's definition, its display column, its data column and whether
    // other values are allowed. The false is what has "Hull" refused below.
    def.findColumn("city")->dddw("d_test_cities", "city_upper", "city", false);
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_NE(ds.getchild("city"), nullptr);
    EXPECT_EQ(ds.getchild("name"), nullptr);
    // The child store exists as soon as the definition and transaction are set, but holds no rows
    // before the parent retrieves.
    EXPECT_EQ(ds.getchild("city")->rowcount(), 0);
    ASSERT_EQ(ds.retrieve(), 4);
    // Bath, Leeds and York. The column name is found in any capitals.
    EXPECT_EQ(ds.getchild("CITY")->rowcount(), 3);
    EXPECT_EQ(ds.lookupDisplay(3, "York"), "YORK");
    // Picking a display value stores its data value; a value not in the list is refused.
    ds.setcolumn("city");
    ds.settext("BATH");
    EXPECT_EQ(ds.accepttext(), 1);
    EXPECT_EQ(ds.getitemstring(1, "city"), "Bath");
    messages.expect("DataWindow Error");
    ds.settext("Hull");
    EXPECT_EQ(ds.accepttext(), -1);
    EXPECT_EQ(ds.getitemstring(1, "city"), "Bath");

    // A store that starts with an inserted row fills its drop-downs then.
    DataStore fresh;
    fresh.setDataObject(def);
    fresh.settransobject(sqlca);
    fresh.insertrow(0);
    EXPECT_EQ(fresh.getchild("city")->rowcount(), 3);
}

TEST_F(DwTest, ADropDownListingItselfDoesNotRecurseForever) {
    auto def = guests();
    def.name = "d_test_self";
    // The list is the same definition as its parent. Filling the lists of a list in turn would
    // never end, so the child gets its four rows and the filling stops there.
    def.findColumn("city")->dddw("d_test_self", "city", "city");
    rt::DataObjects::add(def);
    DataStore ds("d_test_self");
    ds.settransobject(sqlca);
    EXPECT_EQ(ds.retrieve(), 4);
    ASSERT_NE(ds.getchild("city"), nullptr);
    EXPECT_EQ(ds.getchild("city")->rowcount(), 4);
}

TEST_F(DwTest, RetrievalArgumentsAreReadByName) {
    // A period heading of a month report: " month + '/' +  year ".
    rt::DataObjectDef d("d_test_guests_month");
    d.select("SELECT guest_no, name, city, rate, arrival, checkin FROM guest_tb WHERE "
             "month(arrival) = :month AND year(arrival) = :year ORDER BY guest_no");
    // Values passed to retrieve are assigned in this order: month first, then year.
    d.argument("month", rt::ColumnType::number()).argument("year", rt::ColumnType::number());
    guestColumns(d);
    // Both names are also functions of the expression language. Without a bracket behind it a name
    // means the argument, and adding the '/' joins the numbers as text, "12/2026".
    d.compute("period", " month + '/' +  year ");
    d.compute("year_only", "year ");
    DataStore ds;
    ds.setDataObject(d);
    ds.settransobject(sqlca);
    // Nothing retrieved yet: the arguments are null.
    EXPECT_TRUE(ds.evaluateField("period", 0).isNull());
    ASSERT_EQ(ds.retrieve(12, 2026), 3);
    EXPECT_EQ(keys(ds), (std::vector<long>{1, 2, 4}));

    // Row 0 stands for no row at all, and an argument can be asked for directly like a field.
    struct Case {
        const char* field;
        long row;
        QString expected;
    };
    const Case cases[] = {{"period", 1, "12/2026"},
                          {"period", 0, "12/2026"}, // a header of an empty report
                          {"year_only", 3, "2026"},
                          {"year", 2, "2026"},
                          {"month", 1, "12"}};
    for (const Case& c : cases)
        EXPECT_EQ(ds.evaluateField(c.field, c.row).toString(), c.expected) << c.field;

    // Filters and finds may read them too; a column of the same name would come first.
    EXPECT_EQ(ds.find("rate > 90 and year = 2026", 1, 3), 2);
    // month(arrival) is the function and the bare month the argument, 12. The days are 1, 3 and
    // 10, so guest 4 drops out.
    ASSERT_EQ(ds.setfilter("month(arrival) = month and day(arrival) < 5"), 1);
    ds.filter();
    EXPECT_EQ(keys(ds), (std::vector<long>{1, 2}));

    ASSERT_EQ(ds.retrieve(11, 2026), 0); // the filter hides guest 3, who came on the 20th
    EXPECT_EQ(ds.evaluateField("period", 0).toString(), "11/2026");
}
