/*
 * Drives a DataStore through defining, retrieving, editing, sorting, selecting, moving the row
 * focus and updating, and compares what it reports with fixed answers. Most tests set a data
 * object, attach sqlca and retrieve the four fixture guests before acting; a few build their rows
 * with insertrow and need no database. Parameterised suites run one test body over a table of
 * cases. Expected rows are mostly written as guest numbers, so a wrong order shows which guest
 * moved. SQL that a test runs through sqlca itself is committed before the test goes on.
 */
#include "runtime/textorder.h"
#include "tests/runtime_dw/dwfixture.h"

#include <QLocale>

#include <functional>

using rt::Buffer;
using rt::DataStore;
using rt::Decimal;
using rt::ItemStatus;
using rt::Value;

// Shared by the tests that look a definition up by name. Its ORDER BY fixes the row order, so an
// expected key list such as {1, 3} for Leeds cannot vary with the database.
RT_DATAOBJECT(d_test_registered) {
    rt::DataObjectDef d("d_test_registered");
    d.select("SELECT guest_no, name FROM guest_tb WHERE city = :city ORDER BY guest_no");
    d.argument("city", rt::ColumnType::text(35));
    d.column("guest_no", rt::ColumnType::number()).key();
    d.column("name", rt::ColumnType::text(35));
    return d;
}

// An unknown name gives a null definition from find() and -1 from setDataObject(), which leaves
// the store without rows. After a match the store reports the name as registered, not as the
// caller spelled it.
TEST_F(DwTest, RegisteredDataObjectsAreFoundByNameInAnyCase) {
    // ASSERT stops the test here on a null result, since the following check dereferences what the
    // same lookup returns.
    ASSERT_NE(rt::DataObjects::find("D_TEST_REGISTERED"), nullptr);
    EXPECT_EQ(rt::DataObjects::find("d_test_registered")->columns.size(), 2u);
    EXPECT_EQ(rt::DataObjects::find("d_no_such_object"), nullptr);

    DataStore ds;
    EXPECT_EQ(ds.setDataObject("d_no_such_object"), -1);
    EXPECT_EQ(ds.rowcount(), 0);
    EXPECT_EQ(ds.setDataObject("D_Test_Registered"), 1);
    EXPECT_EQ(ds.dataobject(), "d_test_registered");
}

// Exercises the builder calls on a bare definition, with no store or database.
TEST(DataObjectDef, TranscriptionHelpers) {
    rt::DataObjectDef d("d_test_defs");
    d.update("guest_tb", {"name"}); // before the columns: still applies
    d.column("guest_no", rt::ColumnType::number()).key();
    d.column("name", rt::ColumnType::text(35)).at(562, 8, 754, 76);
    d.column("confirmed", rt::ColumnType::text(5)).dropdownlist("No\tNo/Yes\tYes/");
    d.heading("name", "Guest Name").at(562, 4, 754, 140).border(6);
    // The update list names only "name", so the key column stays out of it: being a key does not
    // make a column updatable.
    EXPECT_FALSE(d.columns[0].isUpdatable);
    EXPECT_TRUE(d.columns[1].isUpdatable);
    // No limit was set on the edit itself; the 35 comes from the length of the column's text type.
    EXPECT_EQ(d.columns[1].edit.limit, 35);
    // A tab parts the two halves of an entry and a slash ends it, so "No\tNo/Yes\tYes/" gives two
    // entries and the closing slash adds no empty third.
    ASSERT_EQ(d.columns[2].edit.codeTable.size(), 2u);
    EXPECT_EQ(d.columns[2].edit.codeTable[1], (std::pair<QString, QString>{"Yes", "Yes"}));
    // A heading is stored as an object named after its column plus "_t", here "name_t", and the
    // search ignores case.
    const rt::DwObject* t = d.findObject("NAME_T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->band, rt::Band::Header);
    EXPECT_EQ(t->x(), 562);
    EXPECT_EQ(t->height(), 140);
    EXPECT_EQ(t->prop("text"), "Guest Name");
    // Column numbers count from 1 in order of declaration, so the third column answers 3, not its
    // vector index 2.
    EXPECT_EQ(d.columnNumber("Confirmed"), 3);
}

// The definition declares one argument, so the first value goes to "city" and the two after it
// have no effect on the result.
TEST_F(DwTest, RetrieveBindsNamedArgumentsAndIgnoresExtraOnes) {
    DataStore ds("d_test_registered");
    ds.settransobject(sqlca);
    EXPECT_EQ(ds.retrieve("Leeds", 99, "extra"), 2);
    EXPECT_EQ(keys(ds), (std::vector<long>{1, 3}));
    // Finding no rows is a result of 0, not an error. The two Leeds rows are dropped and the
    // current row becomes 0, meaning none.
    EXPECT_EQ(ds.retrieve("Nowhere"), 0);
    EXPECT_EQ(ds.getrow(), 0);
}

// The answer of retrievestart decides what happens to rows already held: 2 keeps them and 0
// replaces them.
TEST_F(DwTest, RetrieveStartReturningTwoAppendsToTheRowsHeld) {
    DataStore ds("d_test_registered");
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve("York"), 1);
    ds.retrievestart = [] {
        return 2;
    };
    // The result counts the rows now held, not those just read: York's guest 2 plus Bath's guest 4
    // makes 2. The last retrieve below reads the same single Bath row and answers 1.
    EXPECT_EQ(ds.retrieve("Bath"), 2);
    EXPECT_EQ(keys(ds), (std::vector<long>{2, 4}));
    ds.retrievestart = [] {
        return 0;
    };
    EXPECT_EQ(ds.retrieve("Bath"), 1);
}

// Reads every value through a typed getter, by column name or by number, to show that the cells
// hold the column's type whatever the database delivered.
TEST_F(DwTest, RetrieveConvertsTypesAndRoundsDecimalsToTheirScale) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_EQ(ds.getitemstring(3, "name"), "Adams, Cy");
    EXPECT_EQ(ds.getitemdecimal(3, "rate").toString(), "70.13");
    EXPECT_EQ(ds.getitemdate(3, 5), QDate(2026, 11, 20));
    EXPECT_EQ(ds.getitemtime(1, "checkin"), QTime(14, 0));
    EXPECT_EQ(ds.getitemnumber(4, "guest_no").toLongLong(), 4);
    // Column 0 stands for the row as a whole. Loading values does not count as changing them, so a
    // row just read is NotModified.
    EXPECT_EQ(ds.getitemstatus(1, 0), ItemStatus::NotModified);
}

// Getters answer a bad position with a null, or an invalid QDate for dates, while setitem answers
// -1.
TEST_F(DwTest, InvalidRowsAndColumnsGiveNullAndRefuseWrites) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    struct Case {
        long row;
        int column;
    };
    // With four rows held, rows 0, 5 and -1 lie outside the range, as do columns 0 and 7. Column 0
    // is valid for a status but not for a value.
    for (Case c : {Case{0, 1}, Case{5, 1}, Case{-1, 2}, Case{1, 0}, Case{1, 7}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_TRUE(ds.getitem(c.row, c.column).isNull());
        EXPECT_TRUE(ds.getitemstring(c.row, c.column).isNull());
        EXPECT_TRUE(ds.getitemnumber(c.row, c.column).isNull());
        EXPECT_FALSE(ds.getitemdate(c.row, c.column).isValid());
        EXPECT_EQ(ds.setitem(c.row, c.column, 1), -1);
    }
    EXPECT_TRUE(ds.getitem(1, "no_such_column").isNull());
    // The row and column are good here, but the text cannot become a number. The write is refused
    // rather than stored as a null.
    EXPECT_EQ(ds.setitem(1, "rate", "not a number"), -1);
    // None of the refused writes may leave a changed status behind, or a later update would see a
    // modified row.
    EXPECT_EQ(ds.modifiedcount(), 0);
}

TEST_F(DwTest, SetItemMarksItemAndRowAndKeepsTheOriginal) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // The column has two decimals, so 99.999 is rounded on the way in and stored as 100.00.
    EXPECT_EQ(ds.setitem(2, "rate", Decimal::fromString("99.999")), 1);
    EXPECT_EQ(ds.getitemdecimal(2, "rate").toString(), "100.00");
    // The last argument asks for the original value, which must still be the 95.00 retrieved after
    // the cell has changed.
    EXPECT_EQ(ds.getitem(2, "rate", Buffer::Primary, true).toDecimal().toString(), "95.00");
    EXPECT_EQ(ds.getitemstatus(2, "rate"), ItemStatus::DataModified);
    EXPECT_EQ(ds.getitemstatus(2, "city"), ItemStatus::NotModified);
    EXPECT_EQ(ds.getitemstatus(2, 0), ItemStatus::DataModified);
    EXPECT_EQ(ds.modifiedcount(), 1);

    long r = ds.insertrow(0);
    EXPECT_EQ(r, 5);
    // An inserted row is New and is not counted as modified until a value is set in it. Then it
    // becomes NewModified and the count goes from 1 to 2.
    EXPECT_EQ(ds.getitemstatus(r, 0), ItemStatus::New);
    EXPECT_EQ(ds.modifiedcount(), 1);
    ds.setitem(r, "name", "New, Guest");
    EXPECT_EQ(ds.getitemstatus(r, 0), ItemStatus::NewModified);
    EXPECT_EQ(ds.modifiedcount(), 2);
}

TEST_F(DwTest, InsertRowBeforeARowAndDeleteRowToTheDeleteBuffer) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // The new row takes number 2 and the former row 2 moves down to 3. insertrow(0), used
    // elsewhere, adds at the end instead.
    EXPECT_EQ(ds.insertrow(2), 2);
    EXPECT_TRUE(ds.getitem(2, 1).isNull());
    EXPECT_EQ(ds.rowcount(), 5);
    // Five rows are held, so there is no row 7 to insert before and nothing is added.
    EXPECT_EQ(ds.insertrow(7), -1);
    EXPECT_EQ(ds.deleterow(2), 1); // the new row: never written
    EXPECT_EQ(ds.deleterow(1), 1);
    EXPECT_EQ(ds.deleterow(9), -1);
    EXPECT_EQ(ds.rowcount(), 3);
    // Only guest 1 is counted, although the Delete buffer holds both rows.
    EXPECT_EQ(ds.deletedcount(), 1);
    EXPECT_EQ(ds.getitemnumber(1, 1).toLongLong(), 2);
    // Rows enter the Delete buffer in the order they were deleted: first the new row, whose key is
    // null, then guest 1.
    EXPECT_TRUE(ds.getitem(1, 1, Buffer::Delete).isNull());
    EXPECT_EQ(ds.getitem(2, 1, Buffer::Delete).toLong(), 1);
}

// --- sort --------------------------------------------------------------------------------

struct SortCase {
    const char* name;
    // Comma-separated sort keys, the first the strongest. Each is a column name or # and a column
    // number, followed by A or D for the direction.
    const char* spec;
    // Guest numbers from the first row to the last after the sort.
    std::vector<long> order;
};

class DwSort : public DwTest, public testing::WithParamInterface<SortCase> {};

TEST_P(DwSort, OrdersTheRows) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.setsort(GetParam().spec);
    ds.sort();
    EXPECT_EQ(keys(ds), GetParam().order);
}

// CityThenArrivalDescending gives Bath's guest 4, then Leeds with guest 1 (1 December) before
// guest 3 (20 November), then York's guest 2. An unknown column drops only its own key, so
// "arrival A" still sorts. An empty specification leaves the rows as retrieved.
INSTANTIATE_TEST_SUITE_P(
    Specs, DwSort,
    testing::Values(SortCase{"NameAscending", "name A", {3, 2, 1, 4}},
                    SortCase{"RateDescending", "rate D", {4, 2, 1, 3}},
                    SortCase{"CityThenArrivalDescending", "city A, arrival D", {4, 1, 3, 2}},
                    SortCase{"UnknownColumnIgnored", "nosuch A, arrival A", {3, 1, 2, 4}},
                    SortCase{"ColumnNumber", "#3 D, #1 D", {2, 3, 1, 4}},
                    SortCase{"Empty", "", {1, 2, 3, 4}},
                    SortCase{"LowerCaseDirection", "guest_no d", {4, 3, 2, 1}}),
    [](const testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

// A sort set on the store replaces the definition's own and holds for later retrieves. Setting the
// data object again, even the same one, drops the rows and brings the definition's sort back.
TEST_F(DwTest, TheDataObjectsSortAppliesAfterRetrieveAndSetDataObjectDropsTheRows) {
    auto def = guests();
    def.sortBy("name A");
    DataStore ds;
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_EQ(keys(ds), (std::vector<long>{3, 2, 1, 4}));
    ds.setsort("guest_no D");
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_EQ(keys(ds), (std::vector<long>{4, 3, 2, 1}));
    ds.setDataObject(def);
    EXPECT_EQ(ds.rowcount(), 0);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_EQ(keys(ds), (std::vector<long>{3, 2, 1, 4}));
}

// --- selection and row focus ------------------------------------------------------------

TEST_F(DwTest, SelectRowOneOrAll) {
    // In selectrow, row 0 means all rows. In getselectedrow it means "search from the top": the
    // answer is the first selected row after the given one, or 0 when there is none.
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.selectrow(0, true);
    EXPECT_EQ(ds.getselectedrow(0), 1);
    ds.selectrow(0, false);
    ds.selectrow(3, true);
    EXPECT_TRUE(ds.isselected(3));
    EXPECT_FALSE(ds.isselected(2));
    EXPECT_EQ(ds.getselectedrow(0), 3);
    EXPECT_EQ(ds.getselectedrow(3), 0);
    EXPECT_EQ(ds.selectrow(9, true), -1);
}

// Clearing the selection reaches every selected row, and asking for one finds it,
// however rows were selected, hidden, shown again, deleted or read anew before.
TEST_F(DwTest, SelectionFollowsFiltersDeletesAndRetrieves) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Walks the selection by feeding each row found into the next search. The loop ends only
    // because a search returns a later row or 0.
    auto selected = [&ds] {
        std::vector<long> guests;
        for (long r = ds.getselectedrow(0); r > 0; r = ds.getselectedrow(r))
            guests.push_back(long(ds.getitemnumber(r, "guest_no").toLongLong()));
        return guests;
    };
    struct Step {
        const char* what;
        // Acts on the one store shared by all steps, so each step starts from the selection,
        // filter and row order left by those before it.
        std::function<void()> act;
        std::vector<long> guests; // selected afterwards, in row order
    };
    // The order of steps matters. Guest 2 returns from the filter behind the others, so the rows
    // stand as 1, 3, 4, 2. Row 1 is therefore still guest 1, and once it is deleted the last row
    // is guest 2. Selecting row 1 twice must still list it once.
    const std::vector<Step> steps = {
        {"all", [&] { ds.selectrow(0, true); }, {1, 2, 3, 4}},
        {"one off", [&] { ds.selectrow(2, false); }, {1, 3, 4}},
        {"cleared", [&] { ds.selectrow(0, false); }, {}},
        {"two", [&] { ds.selectrow(2, true), ds.selectrow(4, true); }, {2, 4}},
        {"one hidden",
         [&] {
             ds.setfilter("guest_no <> 2");
             ds.filter();
         },
         {4}},
        {"shown again, unselected",
         [&] {
             ds.setfilter("");
             ds.filter();
         },
         {4}},
        {"the first selected after all",
         [&] {
             ds.selectrow(0, true);
             ds.selectrow(0, false);
             ds.selectrow(1, true);
             ds.selectrow(1, true);
         },
         {1}},
        {"its row deleted", [&] { ds.deleterow(1); }, {}},
        {"the last", [&] { ds.selectrow(ds.rowcount(), true); }, {2}},
        {"cleared again", [&] { ds.selectrow(0, false); }, {}},
        {"read anew", [&] { ds.selectrow(1, true), ds.retrieve(); }, {}},
        {"all after reading", [&] { ds.selectrow(0, true); }, {1, 2, 3, 4}},
        {"cleared at last", [&] { ds.selectrow(0, false); }, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(selected(), s.guests) << s.what;
        // Asks each row directly as well, so a row whose own flag disagrees with what the search
        // reports is caught.
        for (long r = 1; r <= ds.rowcount(); ++r)
            EXPECT_EQ(ds.isselected(r),
                      std::count(s.guests.begin(), s.guests.end(),
                                 long(ds.getitemnumber(r, "guest_no").toLongLong())) == 1)
                << s.what << ", row " << r;
    }
}

// Expected events: retrieve gives row 1, then come 3 and 2; 99 is clamped to 4; deleting row 4
// makes row 3 current. Repeated or invalid moves add nothing.
TEST_F(DwTest, RowFocusChangedFiresInsideTheCallThatMovesTheRow) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    std::vector<std::pair<long, QString>> seen;
    // The handler reads the store back while the call is still running.
    ds.rowfocuschanged = [&](long row) {
        // Looks up the name through getrow() instead of the argument. The pair is right only if
        // the store has already moved when the event fires.
        seen.emplace_back(row, ds.getitemstring(ds.getrow(), "name"));
    };
    ASSERT_EQ(ds.retrieve(), 4);
    ds.scrolltorow(3);
    ds.scrolltorow(3); // same row: nothing
    ds.setrow(2);
    ds.setrow(2);
    ds.setrow(9);       // invalid: nothing
    ds.scrolltorow(99); // clamped to the last row
    ds.deleterow(4);    // the current row goes: the row above becomes current
    ds.deleterow(1);    // a row above the current one: it keeps its identity
    std::vector<std::pair<long, QString>> expected = {
        {1, "Smith, Ann"}, {3, "Adams, Cy"}, {2, "Brown, Bob"}, {4, "Young, Di"}, {3, "Adams, Cy"}};
    EXPECT_EQ(seen, expected);
    // Deleting row 1 renumbers guest 3 from row 3 to row 2. The same guest stays current, so the
    // number changes without an event.
    EXPECT_EQ(ds.getrow(), 2);
}

// Moving to row 2 raises an event whose handler moves on to row 4, raising a second event inside
// the first. The test on row 2 ends the chain there. The outer call must not put the row back to 2
// when the handler returns.
TEST_F(DwTest, RowFocusChangedHandlersMayMoveTheRowAgain) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    std::vector<long> seen;
    ds.rowfocuschanged = [&](long row) {
        seen.push_back(row);
        if (row == 2)
            ds.scrolltorow(4);
    };
    ASSERT_EQ(ds.retrieve(), 4);
    ds.scrolltorow(2);
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 4}));
    EXPECT_EQ(ds.getrow(), 4);
}

// The row event follows retrieveend, so its handler sees a finished retrieve. The second retrieve
// takes the focus from row 3 to row 1 with a single event and no step through row 0.
TEST_F(DwTest, RetrieveRaisesItsEventsInOrder) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    QStringList events;
    ds.retrievestart = [&] {
        events << "start";
        return 0;
    };
    ds.retrieveend = [&](long n) {
        events << QStringLiteral("end %1").arg(n);
    };
    ds.rowfocuschanged = [&](long row) {
        events << QStringLiteral("row %1").arg(row);
    };
    ASSERT_EQ(ds.retrieve(), 4);
    ds.scrolltorow(3);
    ASSERT_EQ(ds.retrieve(), 4);
    EXPECT_EQ(events, (QStringList{"start", "end 4", "row 1", "row 3", "start", "end 4", "row 1"}));
}

// A handler result of 1 keeps the current row and 0 lets the move happen. It is installed after
// the retrieve, so the first move to row 1 is not put to it.
TEST_F(DwTest, RowFocusChangingCanRefuseTheMove) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.rowfocuschanging = [](long, long newrow) {
        return newrow == 3 ? 1 : 0;
    };
    ds.setrow(3);
    EXPECT_EQ(ds.getrow(), 1);
    ds.setrow(4);
    EXPECT_EQ(ds.getrow(), 4);
}

struct StatusCase {
    const char* name;
    long row;
    // Set on the whole row, after any change of the rate.
    ItemStatus status;
    QStringList expected; // guest_tb after update
    bool rateSet = true;  // guest 1's rate set to 1 first
};

class DwStatus : public DwTest, public testing::WithParamInterface<StatusCase> {};

// Forces a row status by hand and reads the table back, to show that update() goes by the status
// and not by what was really edited.
TEST_P(DwStatus, SetItemStatusDecidesWhatUpdateWrites) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Takes guest 4 out of the table while the store still holds the row. Guest 4 can then
    // reappear only if update() inserts it, and that insert meets no existing key.
    ASSERT_EQ(sqlca.execute("DELETE FROM guest_tb WHERE guest_no = 4", {}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    if (GetParam().rateSet)
        ds.setitem(1, "rate", Decimal(1));
    ASSERT_EQ(ds.setitemstatus(GetParam().row, 0, Buffer::Primary, GetParam().status), 1);
    EXPECT_EQ(ds.getitemstatus(GetParam().row, 0), GetParam().status);
    ASSERT_EQ(ds.update(), 1) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows(), GetParam().expected);
}

// ChangeForgotten keeps 80.50 in the table although the store holds 1.00. As NewModified, the
// unedited row 4 is inserted with its name and rate; as New it is not written. OnlyTheStatusSet
// shows that a status alone is enough, with no value changed anywhere in the store.
INSTANTIATE_TEST_SUITE_P(
    Statuses, DwStatus,
    testing::Values(StatusCase{"ChangeForgotten",
                               1,
                               ItemStatus::NotModified,
                               {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "3 Adams, Cy 70.13"}},
                    StatusCase{"RowWrittenAgainAsNew",
                               4,
                               ItemStatus::NewModified,
                               {"1 Smith, Ann 1.00", "2 Brown, Bob 95.00", "3 Adams, Cy 70.13",
                                "4 Young, Di 120.00"}},
                    StatusCase{"NewRowNotWritten",
                               4,
                               ItemStatus::New,
                               {"1 Smith, Ann 1.00", "2 Brown, Bob 95.00", "3 Adams, Cy 70.13"}},
                    StatusCase{"OnlyTheStatusSet",
                               4,
                               ItemStatus::NewModified,
                               {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "3 Adams, Cy 70.13",
                                "4 Young, Di 120.00"},
                               false}),
    [](const testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

// The store has no transaction here, since inserting touches only its buffers. The second insert
// pushes the current row from 1 to 2, but it is the same row, so only the first insert raises an
// event.
TEST_F(DwTest, InsertIntoAnEmptyStoreMakesTheNewRowCurrent) {
    DataStore ds;
    ds.setDataObject(guests());
    std::vector<long> seen;
    ds.rowfocuschanged = [&seen](long row) {
        seen.push_back(row);
    };
    EXPECT_EQ(ds.insertrow(0), 1);
    EXPECT_EQ(ds.getrow(), 1);
    EXPECT_EQ(ds.insertrow(1), 1); // before the current row: the current row is now 2
    EXPECT_EQ(ds.getrow(), 2);
    EXPECT_EQ(seen, (std::vector<long>{1}));
}

// Numbers of every scale sort by value, a null first, and one too large for the quick
// comparison among them.
TEST_F(DwTest, NumbersOfEveryScaleSortByValue) {
    rt::DataObjectDef def("d_numbers");
    def.column("amount", rt::ColumnType::decimal(4));
    DataStore ds;
    ds.setDataObject(def);
    // An empty text stands for a row left null. The largest amount is 10 to the power 23, beyond a
    // 64-bit integer even before its four decimals are added.
    const char* amounts[] = {"2.5", "-5", "", "2", "100000000000000000000000", "-0.0001", "2.50"};
    for (const char* a : amounts) {
        const long row = ds.insertrow(0);
        if (*a)
            ds.setitem(row, 1, Decimal::fromString(QString::fromLatin1(a)));
    }
    ds.setsort("amount A");
    ds.sort();
    QStringList order;
    for (long r = 1; r <= ds.rowcount(); ++r)
        order << ds.getitemdecimal(r, 1).toString();
    // The null prints as an empty text. 2.5 and 2.50 are equal and both print with the column's
    // four decimals, so their order between themselves cannot be seen here.
    EXPECT_EQ(order, QStringList({"", "-5.0000", "-0.0001", "2.0000", "2.5000", "2.5000",
                                  "100000000000000000000000.0000"}));
}

// Texts sort without regard to case, then as written; equal texts keep their order, and
// a null comes first.
TEST_F(DwTest, TextsSortWithoutRegardToCaseThenAsWritten) {
    rt::DataObjectDef def("d_texts");
    def.column("name", rt::ColumnType::text(10));
    def.column("seq", rt::ColumnType::number());
    DataStore ds;
    ds.setDataObject(def);
    // The null pointer leaves the cell null while "" sets an empty text. Both print alike, so the
    // seq column tells them apart: ":4" is the null and ":3" the empty text.
    const char* names[] = {"b", "B", "ab", "", nullptr, "Ab", "b", "a", "A", "Ä"};
    for (int i = 0; i < int(std::size(names)); ++i) {
        const long row = ds.insertrow(0);
        if (names[i])
            ds.setitem(row, 1, QString::fromUtf8(names[i]));
        ds.setitem(row, 2, i);
    }
    ds.setsort("name A");
    ds.sort();
    QStringList order;
    for (long r = 1; r <= ds.rowcount(); ++r)
        order << ds.getitemstring(r, 1) + u':' + ds.getitemstring(r, 2);
    // "A:8" before "a:7" shows case deciding between texts otherwise equal, against the order of
    // insertion. "b:0" before "b:6" shows identical texts keeping that order.
    EXPECT_EQ(order,
              QStringList({":4", ":3", "A:8", "a:7", "Ä:9", "Ab:5", "ab:2", "B:1", "b:0", "b:6"}));
}

struct SortLocale {
    const char* name;
    QLocale locale;
};

// Runs a test under the given default locale. That default belongs to the whole process, so it
// must be put back or it would reach the tests that run afterwards.
class DwSortAsRead : public DwTest, public testing::WithParamInterface<SortLocale> {
protected:
    void SetUp() override {
        DwTest::SetUp();
        QLocale::setDefault(GetParam().locale);
    }
    void TearDown() override {
        QLocale::setDefault(before_);
        DwTest::TearDown();
    }

private:
    // A default-constructed QLocale copies the default in force. The fixture object is built
    // before SetUp() runs, so this holds the locale from before the change.
    const QLocale before_;
};

// Names sort as a person reads them, accented letters with their plain letter, whatever
// the case; where no language is set (the C locale, as on a bare server) too.
TEST_P(DwSortAsRead, AccentedNamesSortWithTheirLetter) {
    const char* names[] = {"Young, Susan", "Zúñiga, Ana", "Ørsted, Hans", "Émond, Zoé",
                           "Çelik, Ayşe",  "Åberg, Lars", "Müller, Jan",  "Moss, Eve",
                           "Morgan, Kim",  "olsen, per",  "Pratt, Jo",    "evans, di"};
    // Numbers from 10 up stay clear of the fixture's guests 1 to 4. The twelve names added make 16
    // rows.
    int no = 10;
    for (const char* name : names)
        ASSERT_EQ(sqlca.execute("INSERT INTO guest_tb (guest_no, name) VALUES (?, ?)",
                                {no++, QString::fromUtf8(name)}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 16);
    ds.setsort("name A");
    ASSERT_EQ(ds.sort(), 1);
    QStringList order;
    for (long r = 1; r <= ds.rowcount(); ++r)
        order << ds.getitemstring(r, "name");
    // By bare character codes "Åberg" would come after "Young", and "evans" and "olsen" after the
    // capitals. Here "olsen" stands before "Ørsted" because Ø counts as O and l comes before r.
    EXPECT_EQ(order, QStringList({"Åberg, Lars", "Adams, Cy", "Brown, Bob", "Çelik, Ayşe",
                                  "Émond, Zoé", "evans, di", "Morgan, Kim", "Moss, Eve",
                                  "Müller, Jan", "olsen, per", "Ørsted, Hans", "Pratt, Jo",
                                  "Smith, Ann", "Young, Di", "Young, Susan", "Zúñiga, Ana"}));
    // Descending is the same order turned round.
    ds.setsort("name D");
    ASSERT_EQ(ds.sort(), 1);
    EXPECT_EQ(ds.getitemstring(1, "name"), "Zúñiga, Ana");
    EXPECT_EQ(ds.getitemstring(16, "name"), "Åberg, Lars");
}

// One expected order serves all three locales, so the result may not depend on which of them is
// set.
INSTANTIATE_TEST_SUITE_P(
    Locales, DwSortAsRead,
    testing::Values(SortLocale{"English", QLocale(QLocale::English, QLocale::UnitedStates)},
                    SortLocale{"NoLanguage", QLocale::c()},
                    SortLocale{"French", QLocale(QLocale::French, QLocale::France)}),
    [](const testing::TestParamInfo<SortLocale>& i) { return std::string(i.param.name); });

// A sort by a text column keeps its texts' places for the next sort by it; whatever
// changed the texts in between, the rows come in the order their names now have.
struct ResortCase {
    const char* name;
    // Runs between two sorts by name and must leave a guest called "Aaron, Al", which the test
    // looks for at the end. A failed ASSERT inside it leaves only this function, and the test body
    // carries on.
    std::function<void(DataStore&)> change;
};

class DwResort : public DwTest, public testing::WithParamInterface<ResortCase> {};

// The first sort gives the store places to keep, the change makes them out of date, and the second
// sort must not rely on them.
TEST_P(DwResort, SortsByNameAgainAsTheNamesNowStand) {
    std::vector<std::vector<Value>> rows;
    // Names run against the numbers: guest 10 is "Guest 300, Al" and guest 309 is "Guest 001, Al".
    // Sorting by name therefore really moves the rows. With guest 400 and the four fixture guests
    // that makes 305.
    for (int i = 0; i < 300; ++i)
        rows.push_back({10 + i, QStringLiteral("Guest %1, Al").arg(300 - i, 3, 10, QChar(u'0'))});
    rows.push_back({400, QString::fromUtf8("Émond, Zoé")});
    ASSERT_EQ(sqlca.executeEach("INSERT INTO guest_tb (guest_no, name) VALUES (?, ?)", rows), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 305);
    ds.setsort("name A");
    ASSERT_EQ(ds.sort(), 1);
    GetParam().change(ds);
    ds.setsort("name D, guest_no A");
    ASSERT_EQ(ds.sort(), 1);
    QStringList shown;
    for (long r = 1; r <= ds.rowcount(); ++r)
        shown << ds.getitemstring(r, "name");
    // The expected list is the shown one sorted again with TextOrder, largest first. Equality
    // means the rows were already in that order, without spelling out 305 names.
    QStringList expected = shown;
    const rt::TextOrder order;
    std::stable_sort(
        expected.begin(), expected.end(),
        [&order](const QString& a, const QString& b) { return order.compare(a, b) > 0; });
    EXPECT_EQ(shown, expected);
    // Since the expected list is made from the shown one, a change that never took effect would
    // pass the comparison. This check catches it.
    EXPECT_TRUE(shown.contains("Aaron, Al"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DwResort,
    testing::Values(ResortCase{"NameChanged",
                               [](DataStore& ds) {
                                   // In name order, rows 1 to 3 are Adams, Brown and Émond, so row
                                   // 150 is "Guest 147, Al". Its new name belongs ahead of them
                                   // all, far from its old place.
                                   ASSERT_EQ(ds.setitem(150, "name", "Aaron, Al"), 1);
                               }},
                    ResortCase{"RowAdded",
                               [](DataStore& ds) {
                                   // The row did not exist at the first sort, so no place can have
                                   // been kept for its name.
                                   const long r = ds.insertrow(0);
                                   ASSERT_EQ(ds.setitem(r, "guest_no", 500), 1);
                                   ASSERT_EQ(ds.setitem(r, "name", "Aaron, Al"), 1);
                               }},
                    ResortCase{"ChangedWhileFilteredOut",
                               [](DataStore& ds) {
                                   // Leaves guests 1 to 4 and 10 to 99, 94 rows in all, and hides
                                   // the other 211. The sort that follows sees only the shown
                                   // names.
                                   ASSERT_EQ(ds.setfilter("guest_no < 100"), 1);
                                   ASSERT_EQ(ds.filter(), 1);
                                   ds.setsort("name A");
                                   ASSERT_EQ(ds.sort(), 1);
                                   // Row 1 of the filtered, sorted rows is "Adams, Cy". The hidden
                                   // rows come back only after this change, so the last sort must
                                   // bring together names from both groups.
                                   ASSERT_EQ(ds.setitem(1, "name", "Aaron, Al"), 1);
                                   ASSERT_EQ(ds.setfilter(""), 1);
                                   ASSERT_EQ(ds.filter(), 1);
                               }},
                    ResortCase{"ReadAgain",
                               [](DataStore& ds) {
                                   // Changes the name in the table behind the store's back. The
                                   // store learns of it only from the retrieve below, which
                                   // replaces all its rows.
                                   ASSERT_EQ(sqlca.execute("UPDATE guest_tb SET name = 'Aaron, Al' "
                                                           "WHERE guest_no = 200"),
                                             0);
                                   ASSERT_EQ(sqlca.commit(), 0);
                                   ASSERT_EQ(ds.retrieve(), 305);
                               }}),
    [](const testing::TestParamInfo<ResortCase>& i) { return std::string(i.param.name); });
