/*
 * Checks that room_rate_tb holds one row for each combination of room, rate name, occupancy and
 * season, with a null rate until one is entered. Rebuilding, for the whole table or one room,
 * deletes and inserts afresh and so loses entered rates, while adding a value or the missing rows
 * only inserts, and renaming carries the rates along. The fixture fills the four source tables and
 * the tests then count rows. Adding missing rows leaves the commit to the caller, so those tests
 * commit before they count the result.
 */
#include "functions/rate_table.h"

#include "hotel_test.h"

class RateTable : public HotelTest {
protected:
    // Table and column names cannot be bound as parameters and are put into the statement's text;
    // the value itself is bound.
    void parameters(const QString& table, const QString& column, const QStringList& values) {
        for (const QString& v : values)
            run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {v});
    }
    // Fills the source tables only. No rate row exists until a test calls one of the functions.
    void hotel(std::initializer_list<qint64> rooms, const QStringList& rateTypes,
               const QStringList& occupancies, const QStringList& seasons) {
        for (qint64 r : rooms)
            addRoom(r);
        parameters("rate_type_tb", "rate_type", rateTypes);
        parameters("occupancy_tb", "occupancy_type", occupancies);
        parameters("season_tb", "season_name", seasons);
    }
    // The condition is joined to the statement as it is, so it may not be empty; "1 = 1" reaches
    // all rows.
    void setRates(const QString& where, int rate) {
        run(QStringLiteral("UPDATE room_rate_tb SET room_rate = ? WHERE ") + where, {rate});
    }
    qint64 rows(const QString& where = QString()) { return count("room_rate_tb", where); }
    // A rate row of a room and a rate name no longer listed.
    void leftover() {
        // The names have to be listed while the row goes in, because rate rows are checked against
        // the lists. Only then is 'Old' taken off its list, which leaves the row behind.
        ASSERT_EQ(listRateNames("Old", "Single", "High"), 0);
        run("INSERT INTO room_rate_tb VALUES (99, 'Old', 'Single', 'High', 55)");
        run("DELETE FROM rate_type_tb WHERE rate_type = 'Old'");
    }
};

TEST_F(RateTable, WholeTableHasOneRowPerCombination) {
    hotel({1, 2, 3}, {"Rack", "Corporate"}, {"Single", "Double"}, {"High", "Low", "Shoulder"});
    leftover();
    f_populate_rate_table(0);
    // 3 rooms x 2 rate names x 2 occupancies x 3 seasons = 36, so the leftover row of room 99 is
    // not among them.
    EXPECT_EQ(rows(), 36);
    EXPECT_EQ(rows("room_rate IS NULL"), 36);
    EXPECT_EQ(rows("room_number = 99"), 0);
    EXPECT_EQ(rows("room_number = 2 AND rate_type = 'Corporate' AND occupancy_type = 'Double'"
                   " AND season_name = 'Shoulder'"),
              1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, WholeTableRebuildDropsEveryEnteredRate) {
    hotel({1, 2}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    setRates("1 = 1", 80);
    f_populate_rate_table(0);
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(rows("room_rate IS NULL"), 2);
}

TEST_F(RateTable, AnEmptySourceLeavesTheTableEmpty) {
    // The table is a product of four lists, so one empty list makes it empty. The leftover row
    // must go as well, which shows that the delete happens even when there is nothing to insert.
    for (const char* empty : {"rooms_tb", "rate_type_tb", "occupancy_tb", "season_tb"}) {
        // Each pass leaves three lists filled and one empty, so all four are cleared before they
        // are filled again.
        run("DELETE FROM rooms_tb");
        run("DELETE FROM rate_type_tb");
        run("DELETE FROM occupancy_tb");
        run("DELETE FROM season_tb");
        hotel({1, 2}, {"Rack"}, {"Single"}, {"High"});
        leftover();
        run(QStringLiteral("DELETE FROM ") + empty);
        f_populate_rate_table(0);
        EXPECT_EQ(rows(), 0) << empty;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, OneRoomIsRebuiltAloneEvenBeforeItIsSaved) {
    hotel({1, 2}, {"Rack", "Corporate"}, {"Single"}, {"High", "Low"});
    f_populate_rate_table(0);
    setRates("1 = 1", 70);
    f_populate_rate_table(2);
    // 2 rooms x 2 rate names x 1 occupancy x 2 seasons = 8, four to a room. Only room 2 loses its
    // rates of 70.
    EXPECT_EQ(rows(), 8);
    EXPECT_EQ(rows("room_number = 2 AND room_rate IS NULL"), 4);
    EXPECT_EQ(rows("room_number = 1 AND room_rate = 70"), 4);

    // The room number comes from the argument and not from rooms_tb, so the room gets its four
    // rows: 8 + 4 = 12.
    f_populate_rate_table(7); // a room not in rooms_tb yet
    EXPECT_EQ(rows("room_number = 7 AND room_rate IS NULL"), 4);
    EXPECT_EQ(rows(), 12);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, OneRoomWithAnEmptyParameterTableIsLeftWithoutRows) {
    hotel({1, 2}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    run("DELETE FROM season_tb");
    // The old rows of room 2 are deleted though nothing can replace them, and room 1 keeps its row
    // even though its season is gone from the list.
    f_populate_rate_table(2);
    EXPECT_EQ(rows("room_number = 2"), 0);
    EXPECT_EQ(rows("room_number = 1"), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, ANewRateTypeGetsARowForEveryOtherCombination) {
    hotel({1, 2}, {"Rack", "Corporate"}, {"Single", "Double"}, {"High", "Low"});
    f_populate_rate_table(0);
    setRates("1 = 1", 90);
    parameters("rate_type_tb", "rate_type", {"Weekend"});
    f_add_rate_category("rate_type", "Weekend");
    // 16 rows existed before (2 x 2 x 2 x 2). The new name brings 2 rooms x 2 occupancies x 2
    // seasons = 8 with a null rate, and the 16 keep their 90.
    EXPECT_EQ(rows(), 24);
    EXPECT_EQ(rows("rate_type = 'Weekend' AND room_rate IS NULL"), 8);
    EXPECT_EQ(rows("rate_type <> 'Weekend' AND room_rate = 90"), 16);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, NewOccupancyAndSeasonValues) {
    hotel({1, 2, 3}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    parameters("occupancy_tb", "occupancy_type", {"Double"});
    f_add_rate_category("occupancy_type", "Double");
    EXPECT_EQ(rows("occupancy_type = 'Double'"), 3);
    parameters("season_tb", "season_name", {"Low"});
    f_add_rate_category("season_name", "Low");
    // The new season is crossed with the occupancy added just before: 3 rooms x 1 rate name x 2
    // occupancies = 6. With the 3 first rows and the 3 of 'Double' that makes 12.
    EXPECT_EQ(rows("season_name = 'Low'"), 6);
    EXPECT_EQ(rows(), 12);
}

TEST_F(RateTable, AValueThatHasRowsOrAnUnknownColumnChangesNothing) {
    hotel({1, 2}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    // Leaves Rack with a row for room 1 only. One existing row is enough for the value to count as
    // present, so the gap of room 2 is not filled.
    run("DELETE FROM room_rate_tb WHERE room_number = 2");
    f_add_rate_category("rate_type", "Rack"); // one row of Rack exists already
    EXPECT_EQ(rows(), 1);
    parameters("season_tb", "season_name", {"Low"});
    // The column must be one of the three parameter columns, spelled exactly. A real column such
    // as room_number is turned away as well, without a message.
    for (const char* column : {"season", "Season_Name", "room_number", ""})
        f_add_rate_category(column, "Low");
    f_add_rate_category(QString(), "Low");
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, ANewSeasonWithoutRoomsAddsNothing) {
    hotel({}, {"Rack"}, {"Single"}, {"High", "Low"});
    f_add_rate_category("season_name", "Low");
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, AFailedInsertionIsShownAndUndoesTheWholeRebuild) {
    hotel({1, 2, 3}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    setRates("1 = 1", 60);
    // The refusal strikes at the third room, when the old rows are already deleted, so only a
    // rollback can bring the rates of 60 back.
    refuse("no_room_3", "INSERT", "room_rate_tb", "NEW.room_number = 3");
    messages.expect("Room Rate Table Insertion");
    f_populate_rate_table(0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "WARNING! - SQL ERROR on Room Rate Table Insertion");
    EXPECT_EQ(messages.shown()[0].text, "refused by test");
    // The rates entered before are all still there.
    EXPECT_EQ(rows("room_rate = 60"), 3);

    messages.expect("Room Rate Table Insertion");
    f_populate_rate_table(3);
    EXPECT_EQ(rows("room_number = 3 AND room_rate = 60"), 1);

    parameters("season_tb", "season_name", {"Low"});
    messages.expect("Room Rate Table Insertion");
    // The new season would have added a row for each of the three rooms; the refusal at room 3
    // takes the other two back as well.
    f_add_rate_category("season_name", "Low");
    EXPECT_EQ(rows(), 3);
}

TEST_F(RateTable, MissingRoomRowsAreAddedWithoutDeletingOrCommitting) {
    hotel({1, 2}, {"Rack", "Corporate"}, {"Single"}, {"High", "Low"});
    f_populate_rate_table(0);
    setRates("room_number = 1", 80);
    // Removes the 'Low' rows of both rate names, which are the two rows the next call has to
    // report as inserted.
    run("DELETE FROM room_rate_tb WHERE room_number = 1 AND season_name = 'Low'");
    ASSERT_TRUE(f_add_missing_room_rates(1));
    EXPECT_EQ(sqlca.SQLNRows, 2);
    ASSERT_TRUE(f_add_missing_room_rates(7)); // a room not stored yet
    EXPECT_EQ(rows(), 8 - 2) << "nothing committed: the reads roll the inserts back";
    // Both calls are made again because the count above undid them. This time the commit follows
    // directly: 6 + 2 + 4 = 12 rows.
    ASSERT_TRUE(f_add_missing_room_rates(1));
    ASSERT_TRUE(f_add_missing_room_rates(7));
    sqlca.commit();
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(rows("room_number = 1 AND room_rate = 80"), 2) << "entered rates survive";
    EXPECT_EQ(rows("room_number = 2 AND room_rate IS NULL"), 4) << "other rooms untouched";
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RateTable, ZeroIsOneRoomForTheMissingRows) {
    hotel({1}, {"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    setRates("room_number = 1", 80);
    // In f_populate_rate_table 0 stands for the whole table. Here it is an ordinary room number,
    // so room 1 keeps its 80.
    ASSERT_TRUE(f_add_missing_room_rates(0));
    sqlca.commit();
    EXPECT_EQ(rows("room_number = 0"), 1);
    EXPECT_EQ(rows("room_number = 1 AND room_rate = 80"), 1);
}

TEST_F(RateTable, RenamedValuesCarryTheirRates) {
    hotel({1, 2}, {"Rack"}, {"Single"}, {"High", "Low"});
    f_populate_rate_table(0);
    setRates("season_name = 'High'", 120);
    // As Rate Parameters renames it: the list first, then its rate rows.
    run("UPDATE season_tb SET season_name = 'Peak' WHERE season_name = 'High'");
    ASSERT_TRUE(f_rename_rate_rows("season_name", QStringLiteral("High"), QStringLiteral("Peak")));
    // Unlike f_add_rate_category, the rename takes the room number as a column too. A column that
    // is no part of the rate row's key gives false.
    ASSERT_TRUE(f_rename_rate_rows("room_number", 2, 5));
    sqlca.commit();
    EXPECT_EQ(rows("season_name = 'Peak' AND room_rate = 120"), 2);
    EXPECT_EQ(rows("season_name = 'High'"), 0);
    EXPECT_EQ(rows("room_number = 5"), 2);
    EXPECT_EQ(rows(), 4);
    EXPECT_FALSE(f_rename_rate_rows("status", QStringLiteral("a"), QStringLiteral("b")));
}
