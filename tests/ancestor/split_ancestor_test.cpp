/*
 * Checks the list-and-detail windows built on the two split ancestors, one keyed by a single
 * number and one by two. A click on a list row passes that row's key to the detail as retrieval
 * arguments, and the buttons then add, save or delete through the detail. The tests trigger those
 * events and compare three places: the list, the detail and rooms_tb itself. Message answers have
 * to be queued before the press that raises them. The data objects are defined here, and their
 * column order matters, since the tests address columns by number.
 */
#include "ancestor/w_split_window_ancestor.h"
#include "ancestor/w_split_window_ancestor2.h"
#include "runtime/ui/message.h"
#include "tests/ancestor/ancestortest.h"
#include "utilities/gstr_searchname.h"

namespace {

RT_DATAOBJECT(d_test_rooms_list) {
    rt::DataObjectDef d("d_test_rooms_list");
    // The sort fixes the row numbers the tests click: with rooms 1 and 3, row 2 is room 3.
    d.select("SELECT room_number, location FROM rooms_tb ORDER BY room_number");
    d.column("room_number", rt::ColumnType::number()).at(10, 4, 200);
    d.column("location", rt::ColumnType::text(35)).at(220, 4, 700);
    return d;
}

RT_DATAOBJECT(d_test_rooms_detail) {
    rt::DataObjectDef d("d_test_rooms_detail");
    d.select("SELECT room_number, location FROM rooms_tb WHERE room_number = ?");
    d.argument("room_number", rt::ColumnType::number());
    d.presentation(rt::Presentation::Freeform);
    d.column("room_number", rt::ColumnType::number()).key().at(10, 4, 200).tab(10);
    d.column("location", rt::ColumnType::text(35)).at(10, 100, 700).tab(20);
    // The update table together with the key column above is what lets the detail write its
    // changes back.
    d.update("rooms_tb");
    return d;
}

// A list whose keys carry fractions and nulls: room 12 listed as 12.9, one row without.
RT_DATAOBJECT(d_test_rooms_odd_keys) {
    rt::DataObjectDef d("d_test_rooms_odd_keys");
    // Sorting by location keeps the row without a key last, at row 3 for two rooms, however the
    // database orders nulls.
    d.select("SELECT room_number + 0.9, location FROM rooms_tb UNION ALL SELECT NULL, 'none' "
             "ORDER BY 2");
    d.column("room_key", rt::ColumnType::decimal(1));
    d.column("location", rt::ColumnType::text(35));
    return d;
}

// The rooms window as the one-number class's descendant keeps it.
class w_test_rooms : public w_split_window_ancestor {
protected:
    // The names are read while the window is being built, so a test that wants other data objects
    // must set them before open.
    void layout(Layout& rows) override {
        rows["dw_list"].className = listObject;
        rows["dw_detail"].className = detailObject;
    }

public:
    static inline const char* listObject = "d_test_rooms_list";
    static inline const char* detailObject = "d_test_rooms_detail";
};
RT_REGISTER_WINDOW(w_test_rooms);

class SplitAncestor : public AncestorTest {
protected:
    // An ASSERT needs a void function and leaves just this one on failure. A test may call open
    // again once it has closed the window; the three pointers then refer to the new one.
    void open(std::initializer_list<int> rooms) {
        addRooms(rooms);
        window = openWindow<w_test_rooms>("w_test_rooms");
        ASSERT_NE(window, nullptr);
        list = window->dw_list();
        detail = window->dw_detail();
    }
    void press(const char* button) {
        window->triggerevent(QString::fromUtf8(button), rt::Event::Clicked);
    }
    // Reads column 1 of the detail's first row, which is the room number in the one-number detail
    // only; in the two-number detail that column is the floor. The detail must hold a row.
    long shownRoom() const { return long(detail->getitemnumber(1, 1).toLongLong()); }
    long rooms() { return count(QStringLiteral("SELECT count(*) FROM rooms_tb")); }
    void TearDown() override {
        // The names are static and outlive the fixture object, so a changed one would leak into
        // the next test without this reset.
        w_test_rooms::listObject = "d_test_rooms_list";
        w_test_rooms::detailObject = "d_test_rooms_detail";
        AncestorTest::TearDown();
    }
    w_test_rooms* window = nullptr;
    rt::DataWindow* list = nullptr;
    rt::DataWindow* detail = nullptr;
};

TEST_F(SplitAncestor, OpeningOnAnEmptyListShowsNothing) {
    open({});
    EXPECT_EQ(rt::text(window->control(QStringLiteral("st_company"))), "Lakeside Inn");
    EXPECT_EQ(detail->rowcount(), 0);
    EXPECT_EQ(list->getselectedrow(0), 0);
    // The global points at the list after opening even when there is no row to show.
    EXPECT_EQ(gd_datawindow.data(), list);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SplitAncestor, OpeningShowsRowOneAndClicksShowTheirRow) {
    open({101, 102, 103});
    EXPECT_EQ(list->getrow(), 1);
    EXPECT_TRUE(list->isselected(1));
    EXPECT_EQ(shownRoom(), 101);
    window->dw_list_clicked(3);
    EXPECT_EQ(shownRoom(), 103);
    EXPECT_TRUE(list->isselected(3));
    EXPECT_FALSE(list->isselected(1));
    // Row 0 stands for a click that hit no row.
    window->dw_list_clicked(0);
    EXPECT_EQ(shownRoom(), 103) << "a click on the heading changes nothing";
    EXPECT_TRUE(list->isselected(3));
}

TEST_F(SplitAncestor, KeysAreCutToWholeNumbersAndNullStaysNull) {
    w_test_rooms::listObject = "d_test_rooms_odd_keys";
    // Room 13 is there to tell cutting from rounding: 12.9 rounded would ask for 13 and find a
    // row, so the wrong room would show.
    open({12, 13});
    // Rows: "Floor 12" (12.9), "Floor 13" (13.9), "none" (null).
    EXPECT_EQ(shownRoom(), 12) << "12.9 retrieves room 12";
    window->dw_list_clicked(3);
    // The retrieval does run, with one null argument; a comparison with NULL is true for no row,
    // so the detail ends up empty.
    EXPECT_EQ(detail->rowcount(), 0) << "a null key retrieves nothing";
    EXPECT_EQ(detail->retrievalArguments().size(), 1u);
    EXPECT_TRUE(detail->retrievalArguments().front().isNull());
}

// row is the list position clicked before the delete, shownRow the position expected afterwards,
// with 0 meaning that nothing is left to show.
struct DeleteCase {
    const char* name;
    std::initializer_list<int> rooms;
    long row;
    long shownRow;
};

TEST_F(SplitAncestor, DeleteShowsTheRowBefore) {
    // Deleting row 5 of 8 leaves 7 rows and shows row 4, room 4. Row 1 has no row before it, so
    // position 1 is shown again, which by then holds room 2.
    const DeleteCase cases[] = {
        {"row 5 of 8", {1, 2, 3, 4, 5, 6, 7, 8}, 5, 4},
        {"row 1", {1, 2, 3}, 1, 1},
        {"the only row", {1}, 1, 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves seven rooms behind, and their numbers would collide with those the
        // next case adds.
        ASSERT_EQ(sqlca.execute("DELETE FROM rooms_tb", {}), 0);
        ASSERT_EQ(sqlca.commit(), 0);
        open(c.rooms);
        const long before = rooms();
        window->dw_list_clicked(c.row);
        // The number has to be taken from the detail before the press, because afterwards the
        // detail shows another room.
        const long deletedRoom = shownRoom();
        messages.expect(QStringLiteral("DELETE"), 1);
        press("cb_delete");
        EXPECT_EQ(rooms(), before - 1);
        // The total alone would also fit if a wrong room had gone, so the deleted number is looked
        // up as well.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM rooms_tb WHERE room_number = %1")
                            .arg(deletedRoom)),
                  0);
        if (c.shownRow == 0) {
            EXPECT_EQ(list->rowcount(), 0);
            EXPECT_EQ(detail->rowcount(), 0);
        } else {
            EXPECT_EQ(list->getrow(), c.shownRow);
            EXPECT_TRUE(list->isselected(c.shownRow));
            // The search starts after the given row, so 0 means no row below it is selected.
            EXPECT_EQ(list->getselectedrow(c.shownRow), 0) << "the only selected row";
            EXPECT_EQ(shownRoom(), long(list->getitemnumber(c.shownRow, 1).toLongLong()));
        }
        // The next case opens a window under the same name, so this one has to go first.
        rt::close(window);
    }
}

TEST_F(SplitAncestor, DeleteAnsweredNoOrWithoutRowsDeletesNothing) {
    open({1, 2, 3});
    window->dw_list_clicked(2);
    // Answer 2 declines the question, while 1 in the other delete tests confirms it.
    messages.expect(QStringLiteral("DELETE"), 2);
    press("cb_delete");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().icon, rt::Question);
    EXPECT_EQ(rooms(), 3);
    EXPECT_TRUE(list->isselected(2));
    rt::close(window);

    ASSERT_EQ(sqlca.execute("DELETE FROM rooms_tb", {}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    open({});
    // Drops what was logged so far, so that the check below concerns this press alone.
    messages.clear();
    press("cb_delete");
    EXPECT_TRUE(messages.shown().empty()) << "no question without a row";
}

TEST_F(SplitAncestor, ARefusedDeleteShowsTheRowAgain) {
    open({1, 2});
    // A reservation's housekeeping row keeps the room from going: a trigger refuses it.
    ASSERT_EQ(refuseWrites("keep_rooms", "DELETE", "rooms_tb", "1 = 1", "room in use"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    window->dw_list_clicked(2);
    messages.allow(QStringLiteral("DataWindow Error"));
    // Two messages share the title DELETE and are met in this order: first the question, answered
    // with 1, then the report that the delete failed.
    messages.expect(QStringLiteral("DELETE"), 1);
    messages.expect(QStringLiteral("DELETE"));
    press("cb_delete");
    EXPECT_TRUE(messages.log().contains(QStringLiteral("DELETE: Delete Failed")));
    EXPECT_EQ(rooms(), 2);
    // The detail has to show room 2 again, with the focus back on its first column.
    EXPECT_EQ(shownRoom(), 2);
    EXPECT_EQ(detail->getcolumn(), 1);
}

TEST_F(SplitAncestor, SaveReadsTheListAgainAndShowsTheRememberedRow) {
    open({1, 2, 3});
    window->dw_list_clicked(2);
    detail->setrow(1);
    detail->setcolumn(2);
    // settext fills just the edit field, as typing does, and not the row's data. The save must
    // take the pending text over first, or the old location would stay in the table.
    detail->settext(QStringLiteral("Garden wing"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty());
    QString location;
    sqlca.selectInto(QStringLiteral("SELECT location FROM rooms_tb WHERE room_number = 2"), {},
                     {&location});
    EXPECT_EQ(location, "Garden wing");
    EXPECT_EQ(list->getitemstring(2, 2), "Garden wing") << "the list is read again";
    EXPECT_TRUE(list->isselected(2));
    EXPECT_EQ(shownRoom(), 2);
}

TEST_F(SplitAncestor, AddedRowSavedThenTheFormerPositionIsShown) {
    open({1, 3});
    // Row 2 is room 3 at this point. What is remembered is the position, not the room: once room 2
    // is saved, the list reads 1, 2, 3 and position 2 is room 2. Had room 5 been added instead,
    // room 3 would show again.
    window->dw_list_clicked(2);
    press("cb_add");
    EXPECT_EQ(detail->rowcount(), 1);
    EXPECT_EQ(detail->getcolumn(), 1);
    EXPECT_EQ(list->rowcount(), 2) << "the list is not touched";
    detail->setitem(1, 1, rt::Value(2));
    detail->setitem(1, 2, rt::Value(QStringLiteral("Floor 2")));
    press("cb_update");
    EXPECT_EQ(rooms(), 3);
    EXPECT_EQ(list->rowcount(), 3);
    EXPECT_EQ(shownRoom(), 2) << "list position 2 now holds the new room";
}

TEST_F(SplitAncestor, ARefusedSaveKeepsTheTypedValues) {
    open({1, 2});
    press("cb_add");
    detail->setitem(1, 1, rt::Value(1)); // room 1 exists already
    detail->setitem(1, 2, rt::Value(QStringLiteral("Twice")));
    messages.allow(QStringLiteral("DataWindow Error"));
    messages.expect(QStringLiteral("UPDATE"));
    press("cb_update");
    EXPECT_TRUE(messages.log().contains(QStringLiteral("UPDATE: Update was not successful")));
    EXPECT_EQ(detail->getitemstring(1, 2), "Twice");
    // After cb_add the focus was on column 1; the refused save leaves it on column 2, with the
    // typed row still there to correct.
    EXPECT_EQ(detail->getcolumn(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM rooms_tb WHERE location = 'Twice'")), 0);
}

TEST_F(SplitAncestor, SearchHandsTheDialogTheListAndItsNameColumn) {
    open({1, 2});
    gstr_searchname seen;
    // Starts as true so that the check below fails if the hook never runs.
    bool searchEnabledInside = true;
    // A bare response window takes the place of the search dialog, as only what is handed to it
    // matters here.
    rt::WindowRegistry::add(QStringLiteral("w_searchname"),
                            [] { return new rt::Window(rt::WindowType::Response); });
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        if (auto* parm = rt::message.object<gstr_searchname>())
            seen = *parm;
        searchEnabledInside = window->control(QStringLiteral("cb_search"))->isEnabled();
        // The hook has to close the dialog itself, since no user is there to end it.
        rt::close(dialog);
    });
    press("cb_search");
    // The hook holds references to this test's local variables, so it must not stay set after the
    // test returns.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(seen.datawindow, list);
    EXPECT_EQ(seen.namefield, "location");
    EXPECT_FALSE(searchEnabledInside);
    EXPECT_TRUE(window->control(QStringLiteral("cb_search"))->isEnabled());
}

TEST_F(SplitAncestor, HelpAndExit) {
    open({1});
    DesktopSeen desktop;
    press("cb_help");
    EXPECT_TRUE(desktop.helpStarted());
    press("cb_close");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_test_rooms")));
}

// A company record laid out for the check: number, name, year, period ... and the two
// sales tax percentages in columns 15 and 16.
rt::DataObjectDef companyDetail() {
    rt::DataObjectDef d("d_test_company_detail");
    d.column("company_number", rt::ColumnType::number());
    d.column("company_name", rt::ColumnType::text(35));
    d.column("accounting_year", rt::ColumnType::number());
    d.column("accounting_period", rt::ColumnType::number());
    // Ten fillers after the four columns above bring the taxes to columns 15 and 16, the positions
    // the test fills and expects the focus on.
    for (int i = 5; i <= 14; ++i)
        d.column(QStringLiteral("other_%1").arg(i), rt::ColumnType::text(10));
    d.column("federal_tax", rt::ColumnType::decimal(2));
    d.column("state_tax", rt::ColumnType::decimal(2));
    return d;
}

// One record to check and its expected outcome. result is 1 when the record passes and 0 when it
// is refused. message is the first one logged, or empty for none. column is where the focus must
// end, with 0 meaning that it has not moved.
struct CheckCase {
    const char* name;
    rt::Value number, companyName, year, period, federal, state;
    std::vector<int> answers; // to the "INPUT" questions, in order
    int result;
    const char* message;
    int column;
};

TEST_F(SplitAncestor, CompanyDetailChecks) {
    open({1});
    const rt::Value none;
    const rt::Value name(QStringLiteral("Lakeside"));
    // Zero, negative and missing numbers all count as blank, while a tax of zero raises a question
    // that answer 1 accepts and 2 refuses. In the state case the federal tax is null, and the
    // first question is already the one about the state tax: null is not asked about, just 0.
    const CheckCase cases[] = {
        {"number 0", 0, name, 2026, 1, 5, 5, {}, 0, "ERROR: Company Number Field is blank", 1},
        {"number -3", -3, name, 2026, 1, 5, 5, {}, 0, "ERROR: Company Number Field is blank", 1},
        {"empty name",
         1,
         QStringLiteral(""),
         2026,
         1,
         5,
         5,
         {},
         0,
         "ERROR: Company Name Field is blank",
         2},
        {"no year", 1, name, none, 1, 5, 5, {}, 0, "ERROR: Accounting Year Field is blank", 3},
        {"period 0", 1, name, 2026, 0, 5, 5, {}, 0, "ERROR: Accounting Period Field is blank", 4},
        {"federal 0 kept",
         1,
         name,
         2026,
         1,
         0,
         5,
         {1},
         1,
         "INPUT: Leave Federal Sales Tax % at Zero?",
         0},
        {"federal 0 refused",
         1,
         name,
         2026,
         1,
         0,
         5,
         {2},
         0,
         "INPUT: Leave Federal Sales Tax % at Zero?",
         15},
        {"state 0 refused",
         1,
         name,
         2026,
         1,
         none,
         0,
         {2},
         0,
         "INPUT: Leave State/Prov Sales Tax % at Zero?",
         16},
        {"all set", 1, name, 2026, 1, 5, 7, {}, 1, "", 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new data object for each case, so that no value of the case before remains.
        detail->setDataObject(companyDetail());
        detail->insertrow(0);
        const rt::Value values[] = {c.number, c.companyName, c.year, c.period};
        for (int i = 0; i < 4; ++i)
            detail->setitem(1, i + 1, values[i]);
        detail->setitem(1, 15, c.federal);
        detail->setitem(1, 16, c.state);
        // No check sends the focus to column 5, so finding it there afterwards proves that it was
        // not moved.
        detail->setcolumn(5);
        messages.clear();
        for (int answer : c.answers)
            messages.expect(QStringLiteral("INPUT"), answer);
        // Cases with answers have queued their INPUT messages already; the others with a message
        // end in an ERROR.
        if (c.answers.empty() && *c.message)
            messages.expect(QStringLiteral("ERROR"));
        EXPECT_EQ(window->wf_check_company_detail(), c.result);
        if (*c.message) {
            ASSERT_FALSE(messages.log().isEmpty());
            EXPECT_EQ(messages.log().first(), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(messages.shown().empty());
        }
        EXPECT_EQ(detail->getcolumn(), c.column == 0 ? 5 : c.column);
    }
}

// The two-number class: rooms keyed by floor (company) and room number.
RT_DATAOBJECT(d_test_rooms_list2) {
    rt::DataObjectDef d("d_test_rooms_list2");
    // The floor is the number without its last two digits: 205 - 5 = 200, and 200 / 100 = 2.
    // Taking the remainder off first makes the division exact.
    d.select("SELECT (room_number - room_number % 100) / 100, room_number, location FROM rooms_tb "
             "ORDER BY 2");
    d.column("floor", rt::ColumnType::number());
    d.column("room_number", rt::ColumnType::number());
    d.column("location", rt::ColumnType::text(35));
    return d;
}

RT_DATAOBJECT(d_test_rooms_detail2) {
    rt::DataObjectDef d("d_test_rooms_detail2");
    d.select("SELECT (room_number - room_number % 100) / 100, room_number, location FROM rooms_tb "
             "WHERE (room_number - room_number % 100) / 100 = ? AND room_number = ?");
    d.argument("floor", rt::ColumnType::number());
    d.argument("room_number", rt::ColumnType::number());
    d.presentation(rt::Presentation::Freeform);
    d.column("floor", rt::ColumnType::number());
    d.column("room_number", rt::ColumnType::number()).key().tab(10);
    d.column("location", rt::ColumnType::text(35)).tab(20);
    // The floor is computed by the SELECT and is no column of the table, so just the two real
    // columns are named for writing.
    d.update("rooms_tb", {QStringLiteral("room_number"), QStringLiteral("location")});
    return d;
}

class w_test_rooms2 : public w_split_window_ancestor2 {
protected:
    void layout(Layout& rows) override {
        rows["dw_list"].className = "d_test_rooms_list2";
        rows["dw_detail"].className = "d_test_rooms_detail2";
    }
};
RT_REGISTER_WINDOW(w_test_rooms2);

// Builds on SplitAncestor for list, detail and rooms(). The inherited window stays null here, so
// tests must use open2 and press2 in place of open and press.
class SplitAncestor2 : public SplitAncestor {
protected:
    void open2(std::initializer_list<int> rooms) {
        addRooms(rooms);
        window2 = openWindow<w_test_rooms2>("w_test_rooms2");
        ASSERT_NE(window2, nullptr);
        list = window2->dw_list();
        detail = window2->dw_detail();
    }
    void press2(const char* button) {
        window2->triggerevent(QString::fromUtf8(button), rt::Event::Clicked);
    }
    w_test_rooms2* window2 = nullptr;
};

TEST_F(SplitAncestor2, OpensOnTheTwoNumberKeyWithoutCompanyName) {
    open2({101, 205});
    EXPECT_TRUE(rt::text(window2->control(QStringLiteral("st_company"))).isEmpty());
    EXPECT_EQ(rt::text(window2->control(QStringLiteral("st_1"))), "Maintain and Update Table");
    EXPECT_EQ(window2->controlNames().indexOf(QStringLiteral("st_1")),
              window2->controlNames().indexOf(QStringLiteral("cb_add")) + 1);
    EXPECT_EQ(detail->getitemnumber(1, 2), rt::Decimal(101));
    EXPECT_EQ(list->getcolumn(), 1);
    window2->dw_list_clicked(2);
    EXPECT_EQ(detail->getitemnumber(1, 2), rt::Decimal(205));
    // Both parts of the key are passed, here floor 2 and room 205.
    EXPECT_EQ(detail->retrievalArguments().size(), 2u);
    EXPECT_EQ(gd_datawindow.data(), list);
}

TEST_F(SplitAncestor2, OpeningOnAnEmptyListDoesNotRetrieveTheDetail) {
    open2({});
    // With no row there is no key to pass, and the detail has not even been given a transaction.
    EXPECT_EQ(detail->transobject(), nullptr);
    EXPECT_EQ(detail->rowcount(), 0);
}

TEST_F(SplitAncestor2, SaveChecksNumberAndNameAndKeepsTheList) {
    open2({101, 102});
    press2("cb_add");
    EXPECT_EQ(detail->getcolumn(), 2);
    detail->setitem(1, 3, rt::Value(QStringLiteral("Annex")));
    messages.expect(QStringLiteral("ERROR"));
    press2("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("ERROR: Number Field is blank")});
    EXPECT_EQ(detail->getcolumn(), 2);

    // A number of 0 passes this check, unlike the company number above, so the complaint moves on
    // to the missing name.
    detail->setitem(1, 2, rt::Value(0));
    detail->setitem(1, 3, rt::Value());
    messages.clear();
    messages.expect(QStringLiteral("ERROR"));
    press2("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("ERROR: Name Field is blank")});
    EXPECT_EQ(detail->getcolumn(), 3);

    detail->setitem(1, 3, rt::Value(QStringLiteral("Annex")));
    messages.clear();
    press2("cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM rooms_tb WHERE room_number = 0")), 1)
        << "a 0 is saved";
    // The table holds three rooms by now; unlike the one-number window, this one does not read its
    // list again after a save.
    EXPECT_EQ(list->rowcount(), 2) << "the list keeps the values it had";
}

TEST_F(SplitAncestor2, SaveWithAnEmptyListDoesNothing) {
    open2({});
    press2("cb_add");
    // Number and name are both filled in, so the blank-field checks cannot be what stops the save;
    // the empty list is.
    detail->setitem(1, 2, rt::Value(7));
    detail->setitem(1, 3, rt::Value(QStringLiteral("Annex")));
    press2("cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rooms(), 0);
}

} // namespace
