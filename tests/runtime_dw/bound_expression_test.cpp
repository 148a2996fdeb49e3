#include "runtime/dw/bound_expression.h"
#include "tests/runtime_dw/dwfixture.h"

#include <functional>

using rt::Buffer;
using rt::DataStore;

struct BoundCase {
    const char* name;
    const char* expression;
};

class DwBoundExpression : public DwTest, public testing::WithParamInterface<BoundCase> {};

// A prepared expression answers as the expression itself, at every row and past them,
// with the same error.
TEST_P(DwBoundExpression, AnswersAsTheExpression) {
    // Names in mixed case, computed fields (one shadowed by a column, one reading itself)
    // and a fifth row of nulls but its city.
    rt::DataObjectDef def = mixedCaseGuests();
    def.compute("Loop", "loop + 1");
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ASSERT_EQ(ds.insertrow(0), 5);
    ASSERT_EQ(ds.setitem(5, "city", "Hull"), 1);
    const rt::Expression e = rt::Expression::parse(GetParam().expression);
    ASSERT_TRUE(e.isValid()) << e.error().toStdString();
    const rt::BoundExpression bound(e, ds);
    int passed = 0;
    for (long row = 0; row <= ds.rowcount() + 1; ++row) {
        QString expectedError, error;
        const bool expected = e.test(ds, row, &expectedError);
        EXPECT_EQ(bound.test(row, &error), expected) << "row " << row;
        EXPECT_EQ(error, expectedError) << "row " << row;
        passed += expected;
    }
    // Each case is worth its place: it lets some row through or fails with an error.
    QString error;
    e.test(ds, 1, &error);
    EXPECT_TRUE(passed > 0 || !error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DwBoundExpression,
    testing::Values(
        BoundCase{"Text", "city = 'Leeds'"}, BoundCase{"TextNotEqual", "City <> 'Leeds'"},
        BoundCase{"MixedCaseColumn", "GUEST_NO = 2"},
        BoundCase{"ColumnBeforeComputedField", "rate >= 95"},
        BoundCase{"DateFromText", "arrival > date('2026-12-01')"},
        BoundCase{"TodayBetween", "today() >= arrival and today() <= date('2026-12-20')"},
        BoundCase{"ConstantFirst", "80 < rate"}, BoundCase{"ComputedField", "weekly > 600"},
        BoundCase{"OrWithNulls", "city = 'Leeds' or rate > 100"},
        BoundCase{"AndWithNulls", "city <> 'York' and rate < 100"},
        BoundCase{"Not", "not (city = 'Leeds')"},
        BoundCase{"NotOfUnknown", "not (city = 'York' or rate > 100)"},
        BoundCase{"IsNull", "isnull(city)"}, BoundCase{"NumberAsCondition", "guest_no"},
        BoundCase{"TextAsCondition", "city"}, BoundCase{"TextComparedWithNumber", "city > 5"},
        BoundCase{"WrongTypeAfterOr", "rate > 90 or city > 5"},
        BoundCase{"ConstantError", "rate > 1 / 0"},
        BoundCase{"ConstantErrorSkipped", "rate > 90 or rate > 1 / 0"},
        BoundCase{"ConstantTrue", "'a' = 'a'"}, BoundCase{"Function", "upper(city) = 'LEEDS'"},
        BoundCase{"Arithmetic", "rate * 2 > 180"}, BoundCase{"Negate", "-rate < -90"},
        BoundCase{"RowNumber", "getrow() > 2"}, BoundCase{"Aggregate", "rate * 4 > sum(rate)"},
        BoundCase{"ItselfWithoutEnd", "loop > 1 or guest_no = 1"},
        BoundCase{"Time", "checkin >= checkin and arrival <= today()"},
        // Numbers too large to bring to one scale still compare.
        BoundCase{"NumbersTooLargeToCompare", ".77777772777776<7100771071000007100771000"},
        BoundCase{"NumbersTooLargeAfterACell",
                  "rate < 1 or .77777772777776 < 7100771071000007100771000"}),
    [](const testing::TestParamInfo<BoundCase>& i) { return std::string(i.param.name); });

// Filters whose answer for a row depends on that row alone are tested where the rows
// stand; the others see all rows as one list. Both leave the buffers in the same order.
TEST_F(DwTest, FilteringInPlaceKeepsTheOrderOfBothBuffers) {
    const char* filters[] = {"rate > 75", "city <> 'York'", "guest_no > 1", "guest_no = 3",
                             "",          "guest_no <> 2"};
    DataStore inPlace, asOneList;
    for (DataStore* ds : {&inPlace, &asOneList}) {
        ds->setDataObject(guests());
        ds->settransobject(sqlca);
        ASSERT_EQ(ds->retrieve(), 4);
    }
    auto rows = [](const DataStore& ds, Buffer b) {
        std::vector<long> k;
        const long n = b == Buffer::Primary ? ds.rowcount() : ds.filteredcount();
        for (long r = 1; r <= n; ++r)
            k.push_back(long(ds.getitem(r, 1, b).toLong()));
        return k;
    };
    const std::vector<std::vector<long>> shown = {{1, 2, 4}, {1, 4, 3},    {4, 3, 2},
                                                  {3},       {3, 4, 2, 1}, {3, 4, 1}};
    for (size_t i = 0; i < std::size(filters); ++i) {
        // Guests 4 and 2 selected before the last filter hides guest 2.
        if (i + 1 == std::size(filters))
            for (DataStore* ds : {&inPlace, &asOneList}) {
                ds->selectrow(2, true);
                ds->selectrow(3, true);
            }
        const QString f = QString::fromLatin1(filters[i]);
        ASSERT_EQ(inPlace.setfilter(f), 1);
        ASSERT_EQ(asOneList.setfilter(f.isEmpty() ? QString() : "getrow() > 0 and (" + f + ")"), 1);
        inPlace.filter();
        asOneList.filter();
        EXPECT_EQ(rows(inPlace, Buffer::Primary), shown[i]) << filters[i];
        EXPECT_EQ(rows(inPlace, Buffer::Primary), rows(asOneList, Buffer::Primary)) << filters[i];
        EXPECT_EQ(rows(inPlace, Buffer::Filter), rows(asOneList, Buffer::Filter)) << filters[i];
    }
    // A hidden row comes back unselected; a shown one keeps its selection.
    for (DataStore* ds : {&inPlace, &asOneList}) {
        ds->setfilter("");
        ds->filter();
        EXPECT_EQ(rows(*ds, Buffer::Primary), (std::vector<long>{3, 4, 1, 2}));
        EXPECT_EQ(ds->getselectedrow(0), 2);
        EXPECT_EQ(ds->getselectedrow(2), 0);
    }
}

// Comparisons of whole numbers and dates are answered from copies of the cells kept by
// row id. Those copies follow every change: a set value, a null, a new row, a deleted
// row, rows hidden and shown again, a new retrieve. The rows let through are those the
// expression itself lets through, in the same order.
TEST_F(DwTest, FiltersOnKeptCellCopiesFollowEveryChange) {
    // A new guest arrives on the 5th unless told otherwise.
    const QDate dec5(2026, 12, 5);
    rt::DataObjectDef def = guests();
    def.columns[4].init(dec5);
    DataStore keyed, asOneList;
    for (DataStore* ds : {&keyed, &asOneList}) {
        ds->setDataObject(def);
        ds->settransobject(sqlca);
        ASSERT_EQ(ds->retrieve(), 4);
    }
    auto rows = [](const DataStore& ds, Buffer b) {
        std::vector<long> k;
        const long n = b == Buffer::Primary ? ds.rowcount() : ds.filteredcount();
        for (long r = 1; r <= n; ++r) {
            const rt::Value v = ds.getitem(r, 1, b);
            k.push_back(v.isNull() ? -1 : long(v.toLong()));
        }
        return k;
    };
    struct Step {
        const char* filter;
        std::function<void(DataStore&)> then; // a change made after filtering
        std::vector<long> shown;
    };
    // Guests 1 to 4 arrive on 1, 3, 20 (November) and 10 December.
    const std::vector<Step> steps = {
        {"arrival >= date('2026-12-01') and arrival <= date('2026-12-05')",
         [](DataStore& ds) { ds.setitem(1, "arrival", QDate(2026, 12, 9)); },
         {1, 2}},
        {"arrival > date('2026-12-05')",
         [](DataStore& ds) { ds.setitem(1, "arrival", rt::Value()); },
         {1, 4}},
        // Guest 1's arrival is unknown. New guests 6 and 7 arrive on the 5th, 6 by its
        // initial value alone.
        {"not (arrival < date('2026-12-05'))",
         [dec5](DataStore& ds) {
             ds.setitem(ds.insertrow(0), "guest_no", 6);
             const long r = ds.insertrow(0);
             ds.setitem(r, "guest_no", 7);
             ds.setitem(r, "arrival", dec5);
         },
         {4}},
        {"arrival = date('2026-12-05') or guest_no = 3",
         [](DataStore& ds) { ds.setitem(1, "guest_no", rt::Value()); },
         {6, 7, 3}},
        // Guest 6 has lost its number; guest 7 is deleted after this filter.
        {"guest_no > 2 and 1 = 1", [](DataStore& ds) { ds.deleterow(1); }, {7, 3, 4}},
        // Two cells of one row; a whole number compared with a fraction is not by key.
        {"guest_no = guest_no and guest_no >= 1.5", [](DataStore&) {}, {3, 4, 2}},
        {"", [](DataStore& ds) { ds.setitem(1, "guest_no", 9); }, {3, 4, 2, -1, 1}},
        // Read again, the four guests are as stored.
        {"guest_no < 5 or isnull(arrival)", [](DataStore& ds) { ds.retrieve(); }, {4, 2, 1}},
        {"guest_no <> 9 and arrival <= date('2026-12-03')", [](DataStore&) {}, {1, 2, 3}},
    };
    for (const Step& s : steps) {
        const QString f = QString::fromLatin1(s.filter);
        ASSERT_EQ(keyed.setfilter(f), 1) << s.filter;
        ASSERT_EQ(asOneList.setfilter(f.isEmpty() ? QString() : "getrow() > 0 and (" + f + ")"), 1);
        keyed.filter();
        asOneList.filter();
        EXPECT_EQ(rows(keyed, Buffer::Primary), s.shown) << s.filter;
        EXPECT_EQ(rows(keyed, Buffer::Primary), rows(asOneList, Buffer::Primary)) << s.filter;
        EXPECT_EQ(rows(keyed, Buffer::Filter), rows(asOneList, Buffer::Filter)) << s.filter;
        s.then(keyed);
        s.then(asOneList);
    }
}
