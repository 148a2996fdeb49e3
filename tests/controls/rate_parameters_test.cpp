/*
 * Exercises the window that edits three lists of names, for rates, occupancies and seasons, and
 * checks that the room rate table stays in step with them. That table holds one row for each
 * combination of room, rate name, occupancy and season, so adding, renaming or deleting a name has
 * to add, carry along or remove rows there. A test stores rooms and names, fills the rate table
 * with f_populate_rate_table, and only then opens the window, which reads the lists as stored.
 * Tests about spelling use real clicks and typing; others set the cells directly.
 */
#include "controls/w_rate_parameters.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"
#include "tests/schema/earlier_layout.h"
#include "tests/support/databasefile.h"
#include "tests/support/userinput.h"

#include <QApplication>

#include <QPushButton>

namespace {

using List = w_rate_parameters::List;

class RateParameters : public ControlsTest {
protected:
    // Called by each test and not by SetUp, because the names must be stored before the window
    // reads them.
    void open() {
        window = openWindow<w_rate_parameters>("w_rate_parameters");
        ASSERT_NE(window, nullptr);
    }
    rt::DataWindow* dw(List l) { return window->dw(l); }
    // The enabled Add, Delete and Save buttons, rate names first.
    QString enabled() {
        // Nine digits in three groups of Add, Delete and Save: "000111000" means that only the
        // occupancy buttons are enabled.
        QString s;
        for (const char* cb : {"cb_rate_add", "cb_rate_delete", "cb_rate_update",
                               "cb_occupancy_add", "cb_occupancy_delete", "cb_occupancy_update",
                               "cb_season_add", "cb_season_delete", "cb_season_update"})
            s += window->control(cb)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    qint64 rates(const QString& where = QString()) { return count("room_rate_tb", where); }
    w_rate_parameters* window = nullptr;
};

TEST_F(RateParameters, EveryListShowsItsValuesWhateverTheOthersHold) {
    // With no rate names there is no combination of the three lists at all, so a window that read
    // them through one joined query would show nothing.
    parameters({}, {"Single", "Double"}, {"High"});
    open();
    EXPECT_EQ(window->windowTitle(), "Room Rate Parameters");
    EXPECT_EQ(dw(List::RateType)->rowcount(), 0);
    EXPECT_EQ(dw(List::OccupancyType)->rowcount(), 2);
    EXPECT_EQ(dw(List::SeasonName)->rowcount(), 1);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_rate_parameters");
    press(window, "cb_close");
    EXPECT_TRUE(hub->isEnabled());
}

struct AddCase {
    const char* name;
    List list;
    const char* add;
    const char* enabled;
};

class RateParameterAdd : public RateParameters, public ::testing::WithParamInterface<AddCase> {};

TEST_P(RateParameterAdd, OnlyTheListBeingAddedToKeepsItsButtons) {
    const AddCase& c = GetParam();
    parameters({"Rack"}, {"Single"}, {"High"});
    open();
    EXPECT_EQ(enabled(), "111111111");
    press(window, c.add);
    // One flag serves the whole window and not each list, which is why adding to one list blocks
    // the buttons of the other two.
    EXPECT_TRUE(window->ib_add);
    EXPECT_EQ(enabled(), c.enabled);
    EXPECT_EQ(dw(c.list)->rowcount(), 2);
    EXPECT_EQ(dw(c.list)->getrow(), 2);
    EXPECT_EQ(dw(c.list)->isselected(2), c.list == List::RateType) << "only rate names follow "
                                                                      "their current row";
    // Add itself stays enabled in add mode, so a second press has to be answered by a message; the
    // row count below shows that no further row was inserted.
    messages.expect("ADD");
    press(window, c.add);
    EXPECT_EQ(messages.log(),
              QStringList{"ADD: Please Update this Row first, before adding another Row."});
    EXPECT_EQ(dw(c.list)->rowcount(), 2);
    EXPECT_EQ(count("room_rate_tb"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Add, RateParameterAdd,
    ::testing::Values(AddCase{"RateName", List::RateType, "cb_rate_add", "111000000"},
                      AddCase{"Occupancy", List::OccupancyType, "cb_occupancy_add", "000111000"},
                      AddCase{"Season", List::SeasonName, "cb_season_add", "000000111"}),
    [](const auto& info) { return std::string(info.param.name); });

// One new name typed into an empty list. The three lists and the number of rooms set the starting
// point, and newRows is the number of rate rows that the Save has to create.
struct SaveCase {
    const char* name;
    List list;
    const char* add;
    const char* save;
    const char* missingTitle;
    const char* words;
    QStringList rateTypes, occupancies, seasons;
    int rooms;
    const char* value;
    int newRows;
};

class RateParameterSave : public RateParameters, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RateParameterSave, ANewValueGetsItsRateRows) {
    const SaveCase& c = GetParam();
    for (int r = 1; r <= c.rooms; ++r)
        rooms({r});
    parameters(c.rateTypes, c.occupancies, c.seasons);
    f_populate_rate_table(0);
    const qint64 before = rates();
    open();
    press(window, c.add);
    // The new row is still blank, so the first Save is refused and add mode goes on, which lets
    // the same row be filled in next.
    messages.expect(c.missingTitle);
    press(window, c.save);
    EXPECT_EQ(messages.log(), QStringList{QString::fromUtf8(c.missingTitle) + ": " + c.words +
                                          " is required. \nUpdate was not done."});
    // The text is only in the edit control at this point. Save has to take it over by itself, as
    // no accepttext comes between.
    dw(c.list)->settext(QString::fromUtf8(c.value));
    press(window, c.save);
    EXPECT_EQ(rates() - before, c.newRows);
    // The new rows carry no price: a rate stays NULL until someone enters it.
    EXPECT_EQ(rates(QStringLiteral("room_rate IS NOT NULL")), 0);
    EXPECT_FALSE(window->ib_add);
    EXPECT_EQ(enabled(), "111111111");
    // Saved again (outside add mode) it adds nothing.
    press(window, c.save);
    EXPECT_EQ(rates() - before, c.newRows);
    // Still only the message about the blank name, so neither of the later Saves complained.
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The expected rows are the rooms times the sizes of the two other lists: 3 x 2 x 2 = 12 for the
// rate name and 5 x 3 x 2 = 30 for the season. Without rooms the product is 0, and the name is
// still saved.
INSTANTIATE_TEST_SUITE_P(Save, RateParameterSave,
                         ::testing::Values(SaveCase{"RateName",
                                                    List::RateType,
                                                    "cb_rate_add",
                                                    "cb_rate_update",
                                                    "RATE TYPE ERROR",
                                                    "Rate Type",
                                                    {},
                                                    {"Single", "Double"},
                                                    {"High", "Low"},
                                                    3,
                                                    "Corporate",
                                                    12},
                                           SaveCase{"Season",
                                                    List::SeasonName,
                                                    "cb_season_add",
                                                    "cb_season_update",
                                                    "SEASON NAME ERROR",
                                                    "Season Name",
                                                    {"Rack", "Corporate", "Web"},
                                                    {"Single", "Double"},
                                                    {},
                                                    5,
                                                    "Holiday",
                                                    30},
                                           SaveCase{"OccupancyWithoutRooms",
                                                    List::OccupancyType,
                                                    "cb_occupancy_add",
                                                    "cb_occupancy_update",
                                                    "OCCUPANCY TYPE ERROR",
                                                    "Occupancy Type",
                                                    {"Rack"},
                                                    {},
                                                    {"High"},
                                                    0,
                                                    "Family",
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateParameters, AStoredValueIsRefusedButNotItsOwnRow) {
    parameters({"Rack"}, {"Single"}, {"High"});
    open();
    press(window, "cb_season_add");
    // Differs from the stored "High" only in its capital, which is enough to count as the same
    // name.
    dw(List::SeasonName)->settext(QStringLiteral("high"));
    messages.expect("INPUT ERROR");
    press(window, "cb_season_update");
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: Season Name 'high' already exists in "
                                          "Table.\nUpdate was not done."});
    // The refused row is still in the list as row 2, so it can be corrected in place and saved
    // again.
    dw(List::SeasonName)->setitem(2, 1, QStringLiteral("Low"));
    dw(List::SeasonName)->setrow(1); // the stored row current: the new one is checked anyway
    press(window, "cb_season_update");
    EXPECT_EQ(messages.shown().size(), 1u);
    // High was compared with the table as well, but a stored row does not clash with itself, so
    // both names are now stored.
    EXPECT_EQ(count("season_tb"), 2);
}

TEST_F(RateParameters, ARenamedValueKeepsItsRates) {
    rooms({1, 2});
    parameters({"Rack"}, {"Single"}, {"High", "Low"});
    f_populate_rate_table(0);
    // Only the rows of High get a price, so the price can be traced through the rename: 2 rooms
    // and 2 seasons make 4 rows, 2 of them at 90.
    run("UPDATE room_rate_tb SET room_rate = 90 WHERE season_name = 'High'");
    open();
    dw(List::SeasonName)->setitem(1, 1, QStringLiteral("Peak"));
    press(window, "cb_season_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rates(), 4);
    // The price is what proves the rename. Rows removed and created again under the new name would
    // number the same but hold NULL.
    EXPECT_EQ(rates("season_name = 'Peak' AND room_rate = 90"), 2);
    EXPECT_EQ(rates("season_name = 'High'"), 0);
}

// A stored name and the same name typed in other capitals, with the list, column, table and Save
// button it belongs to.
struct RespellCase {
    const char* name;
    List list;
    const char* column; // of the list and of the rate rows
    const char* table;
    const char* save;
    const char* stored;
    const char* typed;
};

class RateParameterRespelled : public RateParameters,
                               public ::testing::WithParamInterface<RespellCase> {};

// A name typed again in other capitals, accented or not, is carried into every rate row
// with its rate, and no row is added: the list and the rate rows spell it alike.
TEST_P(RateParameterRespelled, EveryRateRowFollowsWithItsRate) {
    const RespellCase& c = GetParam();
    rooms({1, 2, 3});
    // Indexed by List below, so the three entries must stand in the order of its enumerators: rate
    // names, occupancies, seasons.
    QStringList names[] = {{"Rack"}, {"Single", "Double"}, {"High", "Low"}};
    names[c.list] << QString::fromUtf8(c.stored);
    parameters(names[List::RateType], names[List::OccupancyType], names[List::SeasonName]);
    f_populate_rate_table(0);
    // Prices depend on the room, 50, 60 and 70 for rooms 1 to 3, so lost or replaced rates show up
    // in the sum.
    run("UPDATE room_rate_tb SET room_rate = 40 + room_number * 10");
    const QString column = QString::fromUtf8(c.column);
    // Compares the exact spelling. A comparison that ignored capitals would count the old and the
    // new name alike and prove nothing.
    const QString spelled = sqlca.dialect().exactText(column) + QStringLiteral(" = ?");
    const qint64 rows = rates();
    const qint64 named = count("room_rate_tb", spelled, {QString::fromUtf8(c.stored)});
    // Each name has an equal share of the rows. For the occupancy case that is 3 rooms x 1 rate
    // name x 3 occupancies x 2 seasons = 18 rows, of which 6 belong to Twin.
    ASSERT_EQ(named, rows / names[c.list].size());
    const rt::Value total = value("SELECT sum(room_rate) FROM room_rate_tb");
    open();
    QApplication::setActiveWindow(window);
    rt::DataWindow* list = dw(c.list);
    // Looks the name up from the end, without relying on how the list is sorted. Rows count from
    // 1, so ending at 0 means it was not found.
    long row = list->rowcount();
    while (row > 0 && list->getitemstring(row, 1) != QString::fromUtf8(c.stored))
        --row;
    ASSERT_GT(row, 0);
    ASSERT_TRUE(input::click(list->viewport(), list->pointOf(column, row)));
    ASSERT_TRUE(input::type(QString::fromUtf8(c.typed)));
    // Save is clicked while the cell is still being edited, as a user would do it.
    ASSERT_TRUE(input::click(window->control(c.save)));

    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(count(c.table, spelled, {QString::fromUtf8(c.typed)}), 1);
    EXPECT_EQ(rates(), rows) << "no rate row added";
    EXPECT_EQ(count("room_rate_tb", spelled, {QString::fromUtf8(c.typed)}), named);
    // A rate row created afresh has no price, so a NULL here would mean that a row was added for
    // the new spelling instead of being carried over.
    EXPECT_EQ(rates("room_rate IS NULL"), 0);
    EXPECT_EQ(value("SELECT sum(room_rate) FROM room_rate_tb"), total);
}

// The accented names matter because case folding that knows only ASCII takes é and É for different
// letters, while Weekly and WEEKLY would still match. Both directions, to capitals and from them,
// are covered.
INSTANTIATE_TEST_SUITE_P(
    Respell, RateParameterRespelled,
    ::testing::Values(RespellCase{"AccentedRateName", List::RateType, "rate_type", "rate_type_tb",
                                  "cb_rate_update", "économie", "Économie"},
                      RespellCase{"RateName", List::RateType, "rate_type", "rate_type_tb",
                                  "cb_rate_update", "Weekly", "WEEKLY"},
                      RespellCase{"AccentedSeason", List::SeasonName, "season_name", "season_tb",
                                  "cb_season_update", "ÉTÉ", "été"},
                      RespellCase{"Occupancy", List::OccupancyType, "occupancy_type",
                                  "occupancy_tb", "cb_occupancy_update", "Twin", "twin"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name another terminal stored meanwhile, in other capitals, is refused as the list's
// own would be.
TEST_F(RateParameters, ANameAnotherTerminalStoredInOtherCapitalsIsRefused) {
    parameters({"Rack"}, {"Single"}, {"High"});
    open();
    // Stored after the window has read its lists, so the name is not on screen and only a check
    // against the table itself can find it.
    elsewhere("INSERT INTO season_tb (season_name) VALUES ('été')");
    press(window, "cb_season_add");
    dw(List::SeasonName)->settext(QStringLiteral("Été"));
    messages.expect("INPUT ERROR");
    press(window, "cb_season_update");
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: Season Name 'Été' already exists in "
                                          "Table.\nUpdate was not done."});
    // High and the other terminal's name; the refused one was not written.
    EXPECT_EQ(count("season_tb"), 2);
}

TEST_F(RateParameters, DeleteAsksWhenRatesUseTheValueAndTakesThemAlong) {
    rooms({1, 2});
    parameters({"Rack"}, {"Single"}, {"High", "Low"});
    f_populate_rate_table(0);
    open();
    // Low is the second season, used by one rate row in each of the two rooms.
    dw(List::SeasonName)->setrow(2);
    // Answer 2 declines, and both the name and its rates must survive before the same press is
    // tried with a Yes.
    messages.expect("DELETE", 2);
    press(window, "cb_season_delete");
    EXPECT_EQ(count("season_tb"), 2);
    EXPECT_EQ(rates(), 4);
    messages.expect("DELETE", 1);
    press(window, "cb_season_delete");
    // The log keeps the first question too, so the accepted one is entry 1.
    EXPECT_EQ(messages.log().value(1),
              "DELETE: Season Name 'Low' is referenced by a Room Rate entry. If you delete it, all "
              "Room Rate Table entries for this Season Name will also be deleted.\n\nDo you wish "
              "to proceed?");
    EXPECT_EQ(messages.shown()[1].icon, rt::Question);
    EXPECT_EQ(count("season_tb"), 1) << "committed";
    EXPECT_EQ(rates(), 2) << "the rate rows went in the same unit of work";
    EXPECT_EQ(rates("season_name = 'Low'"), 0);
}

TEST_F(RateParameters, AFailedDeleteLeavesValueAndRatesAndNothingPending) {
    rooms({1});
    parameters({"Rack", "Web"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    open();
    dw(List::RateType)->setrow(2);
    // Done after opening, so the lists are loaded normally and only the Delete runs into the
    // broken table.
    breakTable("room_rate_tb");
    messages.expect("DELETE", 1); // no rate rows can be counted: no question
    press(window, "cb_rate_delete");
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    // With the database's reason.
    EXPECT_TRUE(messages.log()[0].startsWith("DELETE: Delete Failed.\n\n"))
        << messages.log()[0].toStdString();
    // The message passes on the database's own text, recognizable by the name of the table that
    // failed.
    EXPECT_TRUE(messages.log()[0].contains("room_rate_tb")) << messages.log()[0].toStdString();
    // The table has to be back before the rates can be counted.
    restore();
    EXPECT_EQ(count("rate_type_tb"), 2);
    EXPECT_EQ(rates(), 2);
    EXPECT_EQ(dw(List::RateType)->rowcount(), 2) << "read again";
    // If the removal were still queued in the list, this Save would carry it out and leave one
    // rate name.
    press(window, "cb_rate_update");
    EXPECT_EQ(count("rate_type_tb"), 2) << "no removal waited for the next Save";
}

// Delete writes the removal and its rate rows alone: a rename and a new value wait for
// Save, which brings their rate rows along.
TEST_F(RateParameters, DeleteLeavesARenameAndANewValueForSave) {
    // Two rooms and three seasons give 6 rate rows to start from.
    rooms({1, 2});
    parameters({"Rack"}, {"Single"}, {"High", "Low", "Mid"});
    f_populate_rate_table(0);
    open();
    rt::DataWindow* seasons = dw(List::SeasonName);
    // Finds a row by its name, because positions can shift as rows are added or deleted. It gives
    // 0 when the name is not there.
    auto rowOf = [seasons](const char* value) {
        long row = seasons->rowcount();
        while (row > 0 && seasons->getitemstring(row, 1) != QLatin1String(value))
            --row;
        return row;
    };
    seasons->setitem(rowOf("High"), 1, QStringLiteral("Peak"));
    press(window, "cb_season_add");
    seasons->settext(QStringLiteral("Autumn"));
    // Moves the typed text into the new row before another row becomes the current one.
    seasons->accepttext();
    seasons->setrow(rowOf("Low"));
    messages.expect("DELETE", 1);
    press(window, "cb_season_delete");
    EXPECT_EQ(messages.log().size(), 1);
    // High is still stored under its old name, so the rename on screen was not written together
    // with the delete.
    EXPECT_EQ(value("SELECT count(*) FROM season_tb WHERE season_name IN ('High', 'Mid')").toLong(),
              2);
    EXPECT_EQ(count("season_tb"), 2) << "neither the rename nor the new value is written";
    // Only the two rows of Low are gone: 6 - 2 = 4.
    EXPECT_EQ(rates(), 4);
    EXPECT_EQ(rates("season_name = 'Low'"), 0);

    press(window, "cb_season_update");
    EXPECT_EQ(messages.log().size(), 1) << messages.log().join('\n').toStdString();
    EXPECT_EQ(count("season_tb"), 3);
    // Peak keeps the 2 rows of High, Mid has its own 2 and Autumn gets 2 new ones.
    EXPECT_EQ(rates(), 6) << "every room has a rate row at every season";
    for (const char* season : {"Peak", "Mid", "Autumn"})
        EXPECT_EQ(rates(QStringLiteral("season_name = '%1'").arg(QLatin1String(season))), 2)
            << season;
}

// A stored name and its twin in other capitals, with the Add, Save and Delete buttons of the list
// they belong to.
struct NeverStoredCase {
    const char* name;
    List list;
    const char* column;
    const char* add;
    const char* save;
    const char* remove;
    const char* stored;
    const char* typed;
};

class RateParameterNeverStored : public RateParameters,
                                 public ::testing::WithParamInterface<NeverStoredCase> {};

// A new name refused as the stored one in other capitals, then deleted: a row never
// stored is only dropped, and takes none of the stored name's rate rows with it.
TEST_P(RateParameterNeverStored, DeleteTakesNothingWithIt) {
    const NeverStoredCase& c = GetParam();
    rooms({1, 2, 3});
    QStringList names[] = {{"Rack"}, {"Single"}, {"High"}};
    // The list under test has two names and the others one each, so 3 rooms give 6 rate rows, 3 of
    // them for the stored name.
    names[c.list] << QString::fromUtf8(c.stored);
    parameters(names[List::RateType], names[List::OccupancyType], names[List::SeasonName]);
    f_populate_rate_table(0);
    run("UPDATE room_rate_tb SET room_rate = 40 + room_number * 10");
    const QString where = QStringLiteral("%1 = ?").arg(QLatin1String(c.column));
    const qint64 before = rates();
    const qint64 named = count("room_rate_tb", where, {QString::fromUtf8(c.stored)});
    ASSERT_EQ(named, 3);
    open();
    QApplication::setActiveWindow(window);
    rt::DataWindow* list = dw(c.list);
    ASSERT_TRUE(input::click(window->control(c.add)));
    ASSERT_TRUE(input::type(QString::fromUtf8(c.typed)));
    // This is the only message allowed. The Delete later on must not ask about rates, since the
    // refused row has none of its own.
    messages.expect("INPUT ERROR");
    ASSERT_TRUE(input::click(window->control(c.save)));
    // Two stored names and the refused one, which stays in the list and is the row that Delete
    // will act on.
    ASSERT_EQ(list->rowcount(), 3);
    ASSERT_TRUE(input::click(window->control(c.remove)));

    EXPECT_EQ(messages.log().size(), 1) << messages.log().join('\n').toStdString();
    EXPECT_EQ(list->rowcount(), 2);
    EXPECT_EQ(rates(), before);
    // A delete that looked up rates by the typed name without regard to capitals would have taken
    // these three rows.
    EXPECT_EQ(count("room_rate_tb", where, {QString::fromUtf8(c.stored)}), named);
    EXPECT_EQ(rates("room_rate IS NULL"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NeverStored, RateParameterNeverStored,
    ::testing::Values(NeverStoredCase{"AccentedSeason", List::SeasonName, "season_name",
                                      "cb_season_add", "cb_season_update", "cb_season_delete",
                                      "Été", "été"},
                      NeverStoredCase{"RateName", List::RateType, "rate_type", "cb_rate_add",
                                      "cb_rate_update", "cb_rate_delete", "Standard", "STANDARD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Delete is the way out of add mode without a Save: the unsaved row goes, no question is asked and
// all nine buttons come back.
TEST_F(RateParameters, DeletingTheNewRowEndsAddMode) {
    parameters({"Rack"}, {"Single"}, {"High"});
    open();
    press(window, "cb_occupancy_add");
    press(window, "cb_occupancy_delete");
    EXPECT_FALSE(window->ib_add);
    EXPECT_EQ(enabled(), "111111111");
    EXPECT_EQ(dw(List::OccupancyType)->rowcount(), 1);
    EXPECT_EQ(count("occupancy_tb"), 1);
}

} // namespace

namespace {

TEST_F(RateParameters, AClickInOneListTakesTheHighlightFromTheOthers) {
    parameters({"Rack", "Web"}, {"Single"}, {"High", "Low"});
    open();
    EXPECT_TRUE(dw(List::RateType)->isselected(1)) << "the first rate name after opening";
    // Calls the click handler directly with a list and a row counted from 1, so the result does
    // not depend on where the row is drawn.
    window->list_clicked(List::SeasonName, 2);
    EXPECT_FALSE(dw(List::RateType)->isselected(1));
    EXPECT_TRUE(dw(List::SeasonName)->isselected(2));
    window->list_clicked(List::OccupancyType, 0); // the heading: nothing highlighted
    // A search from row 0 that returns 0 means that no row of the list is highlighted.
    for (List l : {List::RateType, List::OccupancyType, List::SeasonName})
        EXPECT_EQ(dw(l)->getselectedrow(0), 0);
}

} // namespace

// A hotel an earlier version kept with one rate name under two spellings: after its first
// start each spelling is a name of its own, and a Delete or a rename of one touches only
// its own prices.
class EarlierRateNames : public RateParameters {
protected:
    void SetUp() override {
        // The normal setup comes first, since the steps below take its connected database and
        // rewrite it in the earlier layout.
        RateParameters::SetUp();
        // GTEST_SKIP returns from SetUp and the test body does not run either, so nothing below
        // happens on a server.
        if (testdb::onPostgres())
            GTEST_SKIP() << "the embedded database's file";
        rooms({1});
        // The connection is closed while the file is changed from outside, and opened again
        // further down.
        sqlca.disconnect();
        QStringList sql = earlierKeyTables();
        // Each spelling has one rate of its own, 100 in High and 90 in Low, so any mix-up between
        // the two shows in the price as well as in the name.
        sql << QStringLiteral("INSERT INTO rate_type_tb VALUES ('Économie'), ('économie');"
                              "INSERT INTO occupancy_tb VALUES ('Single');"
                              "INSERT INTO season_tb VALUES ('High'), ('Low');"
                              "INSERT INTO room_rate_tb VALUES (1, 'Économie', 'Single', 'High', "
                              "100), (1, 'économie', 'Single', 'Low', 90)");
        // All statements run in one transaction, and empty output from the shell means that none
        // of them failed.
        ASSERT_EQ(dbfile::shell(dataPath(QStringLiteral("Lodvane.db")),
                                QStringLiteral("BEGIN;") + sql.join(QLatin1Char(';')) +
                                    QStringLiteral(";COMMIT")),
                  "");
        messages.expect(QStringLiteral("NAMES STORED TWICE"));
        // This connection is the first start on the old file. It gives the later spelling the
        // suffix "(2)" and reports the pair in the message expected above.
        connectDatabase();
        // Drops the startup message, so the tests see only those they cause themselves.
        messages.clear();
        open();
        for (long row = 1; row <= dw(List::RateType)->rowcount(); ++row)
            if (dw(List::RateType)->getitemstring(row, 1) == QStringLiteral("économie (2)"))
                dw(List::RateType)->setrow(row);
        // The loop leaves the current row alone when the name is missing, so this confirms that
        // the tests act on the later spelling.
        ASSERT_EQ(dw(List::RateType)->getitemstring(dw(List::RateType)->getrow(), 1),
                  QStringLiteral("économie (2)"));
    }
};

TEST_F(EarlierRateNames, ADeleteOfTheLaterSpellingTakesOnlyItsOwnRates) {
    // The renamed spelling has one rate, so the question comes up and is answered with Yes.
    messages.expect("DELETE", 1);
    press(window, "cb_rate_delete");
    EXPECT_EQ(count("rate_type_tb"), 1);
    // A match that ignored capitals, or the suffix, would have taken this row too.
    EXPECT_EQ(rates("rate_type = 'Économie' AND room_rate = 100"), 1);
    EXPECT_EQ(rates(), 1);
}

TEST_F(EarlierRateNames, ARenameOfTheLaterSpellingTakesOnlyItsOwnRates) {
    // The name is changed in the cell and written by Save, which has to find the rate rows by the
    // old, suffixed name.
    dw(List::RateType)->setitem(dw(List::RateType)->getrow(), 1, QStringLiteral("Budget"));
    press(window, "cb_rate_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(rates("rate_type = 'Budget' AND season_name = 'Low' AND room_rate = 90"), 1);
    EXPECT_EQ(rates("rate_type = 'Économie' AND season_name = 'High' AND room_rate = 100"), 1);
    // Two rows before and two after: the rename moved one and created none.
    EXPECT_EQ(rates(), 2);
}
