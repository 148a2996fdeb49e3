// A data store's update: what it writes, in one transaction, and what it does when the
// database refuses or another terminal changed the row meanwhile.
#include "tests/runtime_dw/dwfixture.h"

#include <functional>

using rt::Buffer;
using rt::DataStore;
using rt::Decimal;

// One scenario for the update test: change edits a store that has just retrieved the four guests.
// The rows come in guest_no order, so row n is guest n until the change inserts or deletes
// something.
struct UpdateCase {
    const char* name;
    std::function<void(DataStore&)> change;
    QStringList expected; // guest_tb afterwards: "no name rate"
};

class DwUpdate : public DwTest, public testing::WithParamInterface<UpdateCase> {};

// Runs each case through retrieve, change, update and commit, then compares the table with the
// expected rows. update() does not commit by itself, so the caller ends the transaction.
TEST_P(DwUpdate, WritesTheChangesInOneTransaction) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    GetParam().change(ds);
    // Starting at -1 makes a callback that never ran visible: the sum would be -3 and fail the
    // check for at least one written row.
    long inserted = -1, updated = -1, deleted = -1;
    ds.updateend = [&](long i, long u, long d) {
        inserted = i;
        updated = u;
        deleted = d;
    };
    ASSERT_EQ(ds.update(), 1) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows(), GetParam().expected);
    // A plain update() also clears the change flags and the delete buffer. Without that, the
    // second update below would insert guest 5 again in the NewRow case and hit the primary key.
    EXPECT_EQ(ds.modifiedcount(), 0);
    EXPECT_EQ(ds.deletedcount(), 0);
    EXPECT_GE(inserted + updated + deleted, 1);
    // A second update has nothing left to write.
    ASSERT_EQ(ds.update(), 1);
    EXPECT_EQ(tableRows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DwUpdate,
    testing::Values(UpdateCase{"NewRow",
                               [](DataStore& ds) {
                                   // insertrow(0) appends, so r is 5 here. The apostrophe in the
                                   // name would end the literal early if the value were pasted
                                   // unescaped into the SQL.
                                   long r = ds.insertrow(0);
                                   ds.setitem(r, "guest_no", 5);
                                   ds.setitem(r, "name", "O'Hara, Eve");
                                   ds.setitem(r, "rate", Decimal::fromString("60.5"));
                               },
                               {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "3 Adams, Cy 70.13",
                                "4 Young, Di 120.00", "5 O'Hara, Eve 60.50"}},
                    UpdateCase{"ChangedRow",
                               [](DataStore& ds) { ds.setitem(2, "rate", Decimal(101)); },
                               {"1 Smith, Ann 80.50", "2 Brown, Bob 101.00", "3 Adams, Cy 70.13",
                                "4 Young, Di 120.00"}},
                    UpdateCase{"ChangedKey",
                               [](DataStore& ds) {
                                   // The row must be located by the key it was read with, 1, while
                                   // 10 is written. The expected list has no guest 1 left, and 10
                                   // sorts last because guest_no is an integer.
                                   ds.setitem(1, "guest_no", 10);
                                   ds.setitem(1, "name", "Smith, Anne");
                               },
                               {"2 Brown, Bob 95.00", "3 Adams, Cy 70.13", "4 Young, Di 120.00",
                                "10 Smith, Anne 80.50"}},
                    UpdateCase{"DeletedRow",
                               [](DataStore& ds) { ds.deleterow(3); },
                               {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "4 Young, Di 120.00"}},
                    UpdateCase{"AllThree",
                               [](DataStore& ds) {
                                   // Row numbers shift as the case goes on. Once guest 1 is
                                   // deleted, row 1 is guest 2, so the rename hits Brown. The new
                                   // row then goes in before it. Its rate stays null, which is why
                                   // the expected text "7 Day, Flo " ends in a space.
                                   ds.deleterow(1);
                                   ds.setitem(1, "name", "Brown, Robert");
                                   long r = ds.insertrow(1);
                                   ds.setitem(r, "guest_no", 7);
                                   ds.setitem(r, "name", "Day, Flo");
                               },
                               {"2 Brown, Robert 95.00", "3 Adams, Cy 70.13", "4 Young, Di 120.00",
                                "7 Day, Flo "}}),
    [](const testing::TestParamInfo<UpdateCase>& i) { return std::string(i.param.name); });

// Makes the last of three kinds of write fail, then checks three things: what the dberror handler
// is told, that a rollback restores the table, and that the store forgets none of its changes.
TEST_F(DwTest, FailedUpdateRaisesDbErrorAndLeavesNothingAfterRollback) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    const QStringList before = tableRows();
    ds.deleterow(4);
    ds.setitem(1, "rate", Decimal(1));
    // The store has three rows after the deletion, so the appended row is number 4. That is the
    // row number the handler must report.
    long r = ds.insertrow(0);
    ds.setitem(r, "guest_no", 2); // duplicate key: the insert fails after the others ran
    ds.setitem(r, "name", "Twin, Bob");

    long code = 0;
    QString text;
    // Starts as a buffer the failure does not come from, so Primary can only have been set by the
    // handler.
    rt::Buffer where = Buffer::Delete;
    long errorRow = 0;
    ds.dberror = [&](long c, const QString& t, const QString& sql, rt::Buffer b, long row) {
        code = c;
        text = t;
        where = b;
        errorRow = row;
        EXPECT_TRUE(sql.startsWith("INSERT INTO guest_tb"));
        // Returning 1 suppresses the message box, which is why no shown message is expected
        // further down.
        return 1;
    };
    EXPECT_EQ(ds.update(), -1);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(where, Buffer::Primary);
    EXPECT_EQ(errorRow, 4);
    EXPECT_TRUE(messages.shown().empty());
    // The rollback has to come before the table is read: tableRows() uses the same connection and
    // would otherwise see the deletion of guest 4 and the new rate of guest 1.
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(tableRows(), before);
    // The store still holds every change, ready for another try.
    EXPECT_EQ(ds.modifiedcount(), 2);
    // The counts are made up of the edited row 1 plus the new row, and the deleted guest 4. A
    // failed update() must not clear flags, or a retry would silently skip these changes.
    EXPECT_EQ(ds.deletedcount(), 1);
}

TEST_F(DwTest, DatabaseErrorsShowTheDatabaseTextUnlessTheHandlerSuppressesIt) {
    DataStore ds;
    auto def = guests();
    // guests() returns its definition by value, so pointing this copy at a table that does not
    // exist affects no other test.
    def.select("SELECT guest_no, name FROM no_such_table");
    ds.setDataObject(def);
    ds.settransobject(sqlca);
    messages.expect("DataWindow Error");
    EXPECT_EQ(ds.retrieve(), -1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("no_such_table"));
    ds.dberror = [](long, const QString&, const QString&, rt::Buffer, long) {
        return 1;
    };
    EXPECT_EQ(ds.retrieve(), -1);
    // The count is still the one box from the first retrieve(): the second failed just the same,
    // but the handler's return value of 1 kept it quiet.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(DwTest, ARowChangedElsewhereFailsTheUpdate) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // Done on the store's own connection and not committed, which is enough for update() to find
    // guest 2 gone.
    ASSERT_EQ(sqlca.execute("DELETE FROM guest_tb WHERE guest_no = 2", {}), 0);
    ds.setitem(2, "city", "Hull");
    // The window that saved tells it, with what to do: the runtime shows no box of its own.
    EXPECT_EQ(ds.update(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    // To the database, an UPDATE that matches no row is a success with zero rows. The runtime has
    // to notice the count itself and fill in SQLErrText.
    EXPECT_EQ(sqlca.SQLErrText, "Row changed between retrieve and update.");
    EXPECT_TRUE(messages.log().isEmpty());
}

// Row 2 was read with city York and is set to Hull. With keyAndModified the WHERE clause also
// compares the old value of each changed column, so Selby in the table no longer matches York and
// the update is refused. With the key alone the row still matches and Hull overwrites Selby.
struct WhereCase {
    const char* name;
    bool keyAndModified;
    const char* elsewhere; // what another terminal wrote to row 2's city meanwhile
    int result;
    const char* cityAfter;
};

class DwUpdateWhere : public DwTest, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(DwUpdateWhere, ChangedColumnsInTheWhereClauseCatchAChangeMadeMeanwhile) {
    const WhereCase& c = GetParam();
    rt::DataObjectDef d = guests();
    if (!c.keyAndModified)
        d.whereKeyOnly();
    DataStore ds;
    ds.setDataObject(d);
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    // The name changes in every case, although the store never edits it. In OtherColumnMeanwhile
    // the city is written as York again, so only the name differs, and the update must still
    // succeed.
    ASSERT_EQ(sqlca.execute("UPDATE guest_tb SET city = ?, name = 'Brown, Rob' WHERE guest_no = 2",
                            {QString::fromLatin1(c.elsewhere)}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    ds.setitem(2, "city", "Hull");
    EXPECT_EQ(ds.update(), c.result);
    // The refusal flag has to agree with the result: set when update() gave -1, clear when it gave
    // 1.
    EXPECT_EQ(ds.changedmeanwhile(), c.result != 1);
    sqlca.commit();
    QString city;
    sqlca.selectInto("SELECT city FROM guest_tb WHERE guest_no = 2", {}, {&city});
    sqlca.commit();
    EXPECT_EQ(city, c.cityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DwUpdateWhere,
    ::testing::Values(WhereCase{"KeyOnlyOverwrites", false, "Selby", 1, "Hull"},
                      WhereCase{"ChangedColumnMeanwhile", true, "Selby", -1, "Selby"},
                      // A column this row did not change may change elsewhere.
                      WhereCase{"OtherColumnMeanwhile", true, "York", 1, "Hull"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two terminals on one database: the other one's writes are committed on a connection
// of its own.
using DwTwoDesks = DwTest;

// A value set back to what was read, or set to the value it has, is no change: the
// update leaves that column alone, so another terminal's change to it stands.
TEST_F(DwTwoDesks, AValueSetBackToWhatWasReadIsNoChange) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.setitem(2, "city", "Hull");
    ds.setitem(2, "city", "York");
    ds.setitem(2, "name", "Brown, Bob");
    // Equal in value to the 95.00 that was read, though written with another number of decimals.
    // The comparison must go by value, or this would count as an edit.
    ds.setitem(2, "rate", rt::Decimal::fromString("95.000"));
    // Column 0 asks for the status of the whole row instead of a single column.
    EXPECT_EQ(ds.getitemstatus(2, 0), rt::ItemStatus::NotModified);
    EXPECT_EQ(ds.modifiedcount(), 0);
    elsewhere("UPDATE guest_tb SET city = 'Selby', name = 'Brown, Rob' WHERE guest_no = 2");
    // The only real edit. The update may write and compare just the rate, so Selby and "Brown,
    // Rob" from the other desk neither block it nor get overwritten.
    ds.setitem(2, "rate", rt::Decimal(55));
    EXPECT_EQ(ds.getitemstatus(2, "rate"), rt::ItemStatus::DataModified);
    EXPECT_EQ(ds.getitemstatus(2, "city"), rt::ItemStatus::NotModified);
    ASSERT_EQ(ds.update(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    QString city, name;
    rt::Decimal rate;
    sqlca.selectInto("SELECT city, name, rate FROM guest_tb WHERE guest_no = 2", {},
                     {&city, &name, {&rate, 2}});
    EXPECT_EQ(city, "Selby");
    EXPECT_EQ(name, "Brown, Rob");
    EXPECT_EQ(rate, rt::Decimal(55));
}

// After a refused update, the rows are read again with the operator's work kept where
// the other terminal did not change the same value; the next update then goes through.
TEST_F(DwTwoDesks, ReadingAgainAfterAChangedRowKeepsTheOperatorsWork) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.setitem(2, "city", "Hull");
    // Both desks change this name, which makes it the one real conflict. The city is edited only
    // here and the rate of guest 2 only elsewhere.
    ds.setitem(2, "name", "Brown, Bea");
    ds.setitem(3, "rate", rt::Decimal(77));
    // The new row is number 5 until deleterow(4) moves it up, so its values are set before the
    // deletion while the number still holds.
    const long added = ds.insertrow(0);
    ds.setitem(added, "guest_no", 9);
    ds.setitem(added, "name", "New, Nia");
    ds.deleterow(4);
    elsewhere("UPDATE guest_tb SET name = 'Brown, Rob', rate = 5 WHERE guest_no = 2");

    EXPECT_EQ(ds.update(true, false), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    // Takes back whatever the refused update had already written, so that the second read starts
    // from the table as the other desk left it.
    sqlca.rollback();
    QStringList replaced;
    // Four rows remain: guests 1, 2 and 3 from the table and the unsaved guest 9. Guest 4 is read
    // from the table again but must stay removed.
    ASSERT_EQ(ds.rereadkeepingedits(&replaced), 4);
    // Lists only columns where an edit made here lost to the other desk. The rate of guest 2 also
    // became 5, but nobody had edited it here, so it is not reported.
    EXPECT_EQ(replaced, QStringList{"name"});
    const long two = ds.find("guest_no = 2", 1, 4), nine = ds.find("guest_no = 9", 1, 4);
    ASSERT_GT(two, 0);
    ASSERT_GT(nine, 0);
    EXPECT_EQ(ds.getitemstring(two, "city"), "Hull");
    EXPECT_EQ(ds.getitemstring(two, "name"), "Brown, Rob");
    EXPECT_EQ(ds.getitemnumber(two, "rate"), rt::Decimal(5));
    EXPECT_EQ(ds.getitemnumber(ds.find("guest_no = 3", 1, 4), "rate"), rt::Decimal(77));
    // The status must survive the second read: it makes the next update() insert guest 9 instead
    // of looking for an existing row.
    EXPECT_EQ(ds.getitemstatus(nine, 0), rt::ItemStatus::NewModified);
    EXPECT_EQ(ds.find("guest_no = 4", 1, 4), 0);
    EXPECT_EQ(ds.deletedcount(), 1);

    ASSERT_EQ(ds.update(), 1) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    QStringList stored;
    sqlca.selectRows("SELECT guest_no, name, city, rate FROM guest_tb ORDER BY guest_no", {},
                     [&stored](std::vector<rt::Value>& v) {
                         stored << QStringLiteral("%1 %2 %3 %4")
                                       .arg(v[0].toString(), v[1].toString(), v[2].toString(),
                                            v[3].isNull() ? QStringLiteral("-")
                                                          : v[3].toDecimal().toString(2));
                     });
    // Guest 9 has no city, so two spaces stand between its name and the dash that marks the null
    // rate.
    EXPECT_EQ(stored, (QStringList{"1 Smith, Ann Leeds 80.50", "2 Brown, Rob Hull 5.00",
                                   "3 Adams, Cy Leeds 77.00", "9 New, Nia  -"}));
}

// The refusal ends once the rows are read again: the store's later failures show again.
TEST_F(DwTwoDesks, ReadingAgainEndsTheRefusalAndLaterFailuresShow) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    elsewhere("UPDATE guest_tb SET city = 'Selby' WHERE guest_no = 2");
    ds.setitem(2, "city", "Hull");
    ASSERT_EQ(ds.update(), -1);
    ASSERT_TRUE(ds.changedmeanwhile());
    sqlca.rollback();
    ASSERT_EQ(ds.rereadkeepingedits(), 4);
    EXPECT_FALSE(ds.changedmeanwhile());
    // Dropping the table gives the next retrieve() a genuine database error. If the earlier
    // refusal were still in force, its box would not appear.
    elsewhere("DROP TABLE guest_tb");
    messages.expect("DataWindow Error");
    EXPECT_EQ(ds.retrieve(), -1);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(messages.log().join('\n').contains("guest_tb"))
        << messages.log().join('\n').toStdString();
}

TEST_F(DwTest, UpdateKeepingFlagsThenResetUpdate) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    ds.deleterow(2);
    // With false as second argument, update() writes the deletion but keeps it on record. Calling
    // resetupdate() only after the commit has succeeded means a failed commit would still leave
    // the changes in the store.
    ASSERT_EQ(ds.update(true, false), 1);
    EXPECT_EQ(ds.deletedcount(), 1);
    ASSERT_EQ(sqlca.commit(), 0);
    ds.resetupdate();
    EXPECT_EQ(ds.deletedcount(), 0);
    EXPECT_EQ(tableRows().size(), 3);
}

// Removals written alone: whatever else the store holds is written only by update().
struct DeletedOnlyCase {
    const char* name;
    std::function<void(DataStore&)> change; // before guest 3 is removed
    long pending;                           // modifiedcount() after the removal is written
    QStringList afterUpdate;                // guest_tb once update() has written the rest
};

class DwUpdateDeleted : public DwTest, public testing::WithParamInterface<DeletedOnlyCase> {};

TEST_P(DwUpdateDeleted, WritesTheRemovalsAndLeavesTheRestPending) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    GetParam().change(ds);
    // Searches by guest number because a case may have added or filtered rows. The 30 covers the
    // case that edits the key of guest 3 before removing it.
    ds.deleterow(ds.find("guest_no = 3 or guest_no = 30", 1, ds.rowcount()));
    long inserted = -1, updated = -1, deleted = -1;
    ds.updateend = [&](long i, long u, long d) {
        inserted = i;
        updated = u;
        deleted = d;
    };
    ASSERT_EQ(ds.updatedeleted(), 1) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    // Only guest 3 is gone. The pending edit or new row must not have reached the table yet.
    EXPECT_EQ(tableRows(),
              (QStringList{"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "4 Young, Di 120.00"}));
    EXPECT_EQ(std::tuple(inserted, updated, deleted), std::tuple(0L, 0L, 1L));
    EXPECT_EQ(ds.deletedcount(), 0);
    // A row moved out by the filter still counts as modified. The case with the edited key expects
    // 0, because that edit left with the removed row.
    EXPECT_EQ(ds.modifiedcount(), GetParam().pending);
    ASSERT_EQ(ds.update(), 1) << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(tableRows(), GetParam().afterUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Pending, DwUpdateDeleted,
    testing::Values(
        DeletedOnlyCase{"EditOfAnotherRow",
                        [](DataStore& ds) { ds.setitem(1, "rate", Decimal(1)); },
                        1,
                        {"1 Smith, Ann 1.00", "2 Brown, Bob 95.00", "4 Young, Di 120.00"}},
        DeletedOnlyCase{
            "NewRow",
            [](DataStore& ds) {
                const long r = ds.insertrow(0);
                ds.setitem(r, "guest_no", 5);
                ds.setitem(r, "name", "Day, Flo");
            },
            1,
            {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "4 Young, Di 120.00", "5 Day, Flo "}},
        DeletedOnlyCase{"EditOfAFilteredRow",
                        [](DataStore& ds) {
                            // The filter hides guest 4 after its edit, so the final update() must
                            // also write changes held outside the primary buffer.
                            ds.setitem(4, "name", "Young, Diana");
                            ds.setfilter("guest_no < 4");
                            ds.filter();
                        },
                        1,
                        {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "4 Young, Diana 120.00"}},
        // The removal finds the row by the key it was read with.
        DeletedOnlyCase{"KeyOfTheRemovedRowEdited",
                        [](DataStore& ds) { ds.setitem(3, "guest_no", 30); },
                        0,
                        {"1 Smith, Ann 80.50", "2 Brown, Bob 95.00", "4 Young, Di 120.00"}}),
    [](const testing::TestParamInfo<DeletedOnlyCase>& i) { return std::string(i.param.name); });

TEST_F(DwTest, AFailedRemovalKeepsItAndEveryOtherChange) {
    DataStore ds;
    ds.setDataObject(guests());
    ds.settransobject(sqlca);
    ASSERT_EQ(ds.retrieve(), 4);
    const QStringList before = tableRows();
    ASSERT_EQ(sqlca.execute("DELETE FROM guest_tb WHERE guest_no = 2", {}), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    ds.setitem(1, "rate", Decimal(1));
    // Deleting from the bottom up keeps row 2 the same guest; removing row 2 first would turn
    // guest 4 into row 3.
    ds.deleterow(4);
    ds.deleterow(2); // gone already: the removal finds no row
    EXPECT_EQ(ds.updatedeleted(), -1);
    EXPECT_TRUE(ds.changedmeanwhile());
    ASSERT_EQ(sqlca.rollback(), 0);
    // Guest 4 is back after the rollback even if its deletion ran before the failing one. That is
    // why both removals must stay counted below, along with the edit of row 1.
    EXPECT_EQ(tableRows(), (QStringList{before[0], before[2], before[3]}));
    EXPECT_EQ(ds.deletedcount(), 2);
    EXPECT_EQ(ds.modifiedcount(), 1);
}

TEST_F(DwTest, ADataObjectWithoutUpdateTableCannotUpdate) {
    DataStore ds("d_test_registered");
    ds.settransobject(sqlca);
    ds.retrieve("Leeds");
    // Leaves an edit pending, so that update() is not called with nothing to write.
    ds.setitem(1, "name", "X");
    EXPECT_EQ(ds.update(), -1);
}
