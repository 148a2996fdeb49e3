/*
 * Drives the room rate grid and its quick setup window by button presses and typed text, then
 * compares what the grid draws, what room_rate_tb holds and which messages were shown. A test
 * first fills rooms and parameter tables, usually populates the rate table from them, and only
 * then opens the grid, because the rows are read at opening. Row numbers in the checks follow from
 * the sort order: room, rate name, occupancy, season. A message a button will raise is announced
 * with messages.expect before the press, since it is answered during the press. The parameterised
 * suites cover the opening modes and the empty parameter tables.
 */
#include "controls/rate_dataobjects.h"
#include "controls/w_quick_rates.h"
#include "controls/w_room_rates.h"
#include "functions/rate_table.h"
#include "tests/controls/controlstest.h"

#include "runtime/dwui/editmask.h"
#include "runtime/textorder.h"
#include "runtime/ui/system.h"

#include <QColor>

namespace {

class RoomRatesTest : public ControlsTest {
protected:
    // Rooms 1 and 2, two rate names, one occupancy, two seasons: eight rate rows.
    void hotel() {
        // Sorted as the grid shows them, rows 1 to 4 are room 1 with Rack High, Rack Low, Web High
        // and Web Low, and rows 5 to 8 repeat that for room 2. The row numbers used in the tests
        // below rest on this, so another name or season here shifts them. The rates start out
        // null.
        rooms({1, 2});
        parameters({"Rack", "Web"}, {"Single"}, {"High", "Low"});
        f_populate_rate_table(0);
    }
    // Sets grid and dw, which the other helpers use, so it has to run before openQuick() or
    // shown(). Rows put in the table after this call are not what the opening read.
    void open(const QString& how = QStringLiteral("Setup Normal Call")) {
        grid = openWindow<w_room_rates>("w_room_rates", how);
        ASSERT_NE(grid, nullptr);
        dw = grid->dw_datawindow();
    }
    w_quick_rates* openQuick() {
        press(grid, "cb_quick");
        auto* quick = rt::find<w_quick_rates>(QStringLiteral("w_quick_rates"));
        // An ASSERT cannot be used in a function that returns a value, so a missing window is only
        // recorded here and the pointer is still returned. Callers therefore assert on it again
        // before using it.
        EXPECT_NE(quick, nullptr);
        return quick;
    }
    // What the grid shows of an object in a row, with its colour.
    std::pair<QString, QColor> shown(const char* object, long row) {
        // Searches the items actually drawn on the page, not the row buffer, so formatting, colour
        // and blanked repeats are seen as the operator sees them.
        for (const rt::DrawItem& item : dw->shownPage().items)
            if (item.row == row && item.name == QString::fromUtf8(object))
                return {item.text, item.colour};
        // Kept distinct from an empty string: a check against "" passes only if the object was
        // drawn with no text, not if it is absent from the page.
        return {QStringLiteral("<not shown>"), QColor()};
    }
    // Reads the stored rate from the database, not from the grid, so it proves a save reached the
    // table. The occupancy is left out of the WHERE, so the row is unique only while the test sets
    // up a single occupancy.
    rt::Decimal rate(qint64 room, const char* rateType, const char* season) {
        return value("SELECT room_rate FROM room_rate_tb WHERE room_number = ? AND rate_type = ? "
                     "AND season_name = ?",
                     {room, QString::fromUtf8(rateType), QString::fromUtf8(season)})
            .toDecimal();
    }
    // Both are null until open() has run; dw is the grid window's own data window.
    w_room_rates* grid = nullptr;
    rt::DataWindow* dw = nullptr;
};

// One way of calling the window: the opening parameter, whether the hub is held disabled
// meanwhile, and whether the frame is enabled again on closing. In the three cases these two flags
// are opposites.
struct OpeningMode {
    const char* name;
    const char* parameter;
    bool hubDisabledWhileOpen;
    bool frameEnabledAfter;
};

class RoomRatesOpening : public RoomRatesTest, public ::testing::WithParamInterface<OpeningMode> {};

TEST_P(RoomRatesOpening, FrameAndHubFollowTheOpeningCall) {
    const OpeningMode& m = GetParam();
    open(QString::fromUtf8(m.parameter));
    EXPECT_EQ(grid->windowTitle(), "Set Up Room Rates");
    // The frame is disabled in each mode while the grid is open; only the hub differs. After
    // closing, the hub is enabled in each mode, but the normal call leaves the frame disabled.
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(hub->isEnabled(), !m.hubDisabledWhileOpen);
    EXPECT_EQ(gs_current_window, "w_room_rates");
    EXPECT_FALSE(grid->control("cb_add")->isVisible());
    EXPECT_FALSE(grid->control("cb_delete")->isEnabled());
    EXPECT_TRUE(messages.shown().empty()) << "nothing is checked at opening";
    press(grid, "cb_close");
    EXPECT_EQ(frame->isEnabled(), m.frameEnabledAfter);
    EXPECT_TRUE(hub->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Open, RoomRatesOpening,
                         ::testing::Values(OpeningMode{"NormalCall", "Setup Normal Call", true,
                                                       false},
                                           OpeningMode{"ExitCall", "Setup Exit Call", false, true},
                                           OpeningMode{"Empty", "", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomRatesTest, TheGridListsEachRoomsRowsTogetherAndShowsARoomOnce) {
    hotel();
    run("INSERT INTO room_rate_tb VALUES (9, 'Rack', 'Single', 'High', 10)"); // no such room
    open();
    // Still 8, not 9: the row for room 9 is in the table but not listed, as no such room is set
    // up.
    ASSERT_EQ(dw->rowcount(), 8);
    EXPECT_EQ(dw->getitemnumber(4, RoomRates::room_number), rt::Decimal(1));
    EXPECT_EQ(dw->getitemnumber(5, RoomRates::room_number), rt::Decimal(2));
    EXPECT_EQ(dw->getitemstring(2, RoomRates::season_name), "Low");
    EXPECT_EQ(dw->getitemstring(3, RoomRates::rate_type), "Web");
    EXPECT_EQ(shown("room_rate_tb_room_number", 1).first, "1");
    EXPECT_EQ(shown("room_rate_tb_room_number", 2).first, "") << "repeats are left blank";
    EXPECT_EQ(shown("rooms_tb_location", 2).first, "");
    EXPECT_EQ(shown("room_rate_tb_season_name", 2).first, "Low");
    EXPECT_EQ(dw->getcolumn(), RoomRates::room_rate) << "the rate is the column typed into";
}

TEST_F(RoomRatesTest, ARoomsRowsAreInTheOrderOfTheCollation) {
    // Accented first letters, and long names that differ only near their end.
    rooms({1, 2});
    // By character code É comes after S and W, and w after W, so a plain comparison would put
    // Économie last but one group out of place; it is first only under the collation. The long
    // names share everything up to their last words, which shows that the whole text is compared.
    parameters({"Standard", "Économie", "Week-end prolongé vue mer Été B",
                "Week-end prolongé vue mer Ete C", "Week-end prolongé vue mer Étoile",
                "week-end prolongé vue mer ete a"},
               {"Single"}, {"Hiver", "Été", "Automne"});
    f_populate_rate_table(0);
    open();
    // 2 rooms x 6 rate names x 1 occupancy x 3 seasons.
    ASSERT_EQ(dw->rowcount(), 36);
    EXPECT_EQ(dw->getitemstring(1, RoomRates::rate_type), QStringLiteral("Économie"));
    EXPECT_EQ(dw->getitemstring(1, RoomRates::season_name), QStringLiteral("Automne"));
    EXPECT_EQ(dw->getitemstring(2, RoomRates::season_name), QStringLiteral("Été"));
    const rt::TextOrder order;
    for (long row = 2; row <= dw->rowcount(); ++row) {
        // At a change of room the names start over from the top, so only the room numbers are
        // compared; they must rise.
        if (dw->getitemnumber(row, RoomRates::room_number) !=
            dw->getitemnumber(row - 1, RoomRates::room_number)) {
            EXPECT_LT(dw->getitemnumber(row - 1, RoomRates::room_number),
                      dw->getitemnumber(row, RoomRates::room_number));
            continue;
        }
        // The first column that differs decides, in the order of the sort keys; later ones are
        // skipped once c is not 0.
        int c = 0;
        for (const int column :
             {RoomRates::rate_type, RoomRates::occupancy_type, RoomRates::season_name})
            if (c == 0)
                c = order.compare(dw->getitemstring(row - 1, column),
                                  dw->getitemstring(row, column));
        // Strictly less, so two rows of one room with equal keys would fail as well.
        EXPECT_LT(c, 0) << "row " << row << ": "
                        << dw->getitemstring(row, RoomRates::rate_type).toStdString() << " / "
                        << dw->getitemstring(row, RoomRates::season_name).toStdString();
    }
}

TEST_F(RoomRatesTest, RatesShowWithSeparatorsAndNegativesInRedParentheses) {
    hotel();
    // Rows 1 and 2 of the grid are given rates before it opens; row 3 keeps its null, which must
    // be drawn blank and not as 0.00.
    run("UPDATE room_rate_tb SET room_rate = -5 WHERE room_number = 1 AND season_name = 'High' "
        "AND rate_type = 'Rack'");
    run("UPDATE room_rate_tb SET room_rate = 1234.5 WHERE room_number = 1 AND season_name = "
        "'Low' AND rate_type = 'Rack'");
    open();
    const auto negative = shown("room_rate_tb_room_rate", 1);
    EXPECT_EQ(negative.first, "(5.00)");
    EXPECT_EQ(negative.second, QColor(Qt::red));
    EXPECT_EQ(shown("room_rate_tb_room_rate", 2).first, "1,234.50");
    EXPECT_EQ(shown("room_rate_tb_room_rate", 3).first, "") << "no rate yet";
}

TEST_F(RoomRatesTest, SaveWritesTheTypedRateByItsFourKeys) {
    hotel();
    open();
    type(dw, 6, RoomRates::room_rate, QStringLiteral("85"));
    press(grid, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    // Row 6 is room 2, Rack, Low. The count of 1 that follows shows that no other row was written
    // along with it.
    EXPECT_EQ(rate(2, "Rack", "Low"), rt::Decimal(85));
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), 1);
    EXPECT_EQ(dw->getrow(), 6);
    EXPECT_TRUE(dw->isselected(6));
}

TEST_F(RoomRatesTest, AFailedSaveIsRolledBackAndTold) {
    hotel();
    open();
    type(dw, 1, RoomRates::room_rate, QStringLiteral("85"));
    breakTable("room_rate_tb");
    messages.expect("UPDATE");
    press(grid, "cb_update");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    // The table must work again before the second press. Nothing is retyped, so the 85 stored then
    // can only come from the edit the failed save left pending in the grid.
    restore();
    press(grid, "cb_update");
    EXPECT_EQ(rate(1, "Rack", "High"), rt::Decimal(85)) << "the edit waited";
}

// Parameter lists with one or more left empty, and the message that must name exactly those
// tables, in the order rate name, occupancy, season.
struct EmptyTables {
    const char* name;
    QStringList rateTypes, occupancies, seasons;
    const char* text;
};

class RateParameterCheck : public RoomRatesTest,
                           public ::testing::WithParamInterface<EmptyTables> {};

TEST_P(RateParameterCheck, SaveAndResetNameTheEmptyTablesAndWriteNothing) {
    const EmptyTables& c = GetParam();
    rooms({1});
    parameters(c.rateTypes, c.occupancies, c.seasons);
    open();
    // Opening with empty tables raised nothing; the check runs on Save and on Reset. Reset stops
    // at it, before its RESET TABLE question, which is why the log holds only SETUP CHECK entries.
    messages.expect("SETUP CHECK");
    press(grid, "cb_update");
    messages.expect("SETUP CHECK");
    press(grid, "cb_reset");
    messages.expect("SETUP CHECK");
    // Called directly, the check shows the same message a third time and returns 1 when a table is
    // empty.
    EXPECT_EQ(grid->wf_check_parameters(), 1);
    EXPECT_EQ(messages.log(), (QStringList{QStringLiteral("SETUP CHECK: ") + c.text,
                                           QStringLiteral("SETUP CHECK: ") + c.text,
                                           QStringLiteral("SETUP CHECK: ") + c.text}));
    EXPECT_EQ(count("room_rate_tb"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Check, RateParameterCheck,
    ::testing::Values(
        EmptyTables{"RateNamesAndSeasons",
                    {},
                    {"Single"},
                    {},
                    "These Control Tables have No "
                    "Data:\n\n\tRate Name Parameter Table\n\tSeason Name Parameter Table"},
        EmptyTables{"OccupancyAndSeasons",
                    {"Rack"},
                    {},
                    {},
                    "These Control Tables have No "
                    "Data:\n\n\tOccupancy Type Parameter Table\n\tSeason Name Parameter Table"},
        EmptyTables{"Seasons",
                    {"Rack"},
                    {"Single"},
                    {},
                    "These Control Tables have No "
                    "Data:\n\n\tSeason Name Parameter Table"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomRatesTest, ResetRebuildsEveryRowWithoutARate) {
    rooms({1, 2});
    parameters({"Rack", "Web"}, {"Single"}, {"High", "Low", "Off"});
    open();
    EXPECT_EQ(dw->rowcount(), 0);
    // The second argument is the button answered: 2 is No and leaves the table alone, 1 is Yes.
    messages.expect("RESET TABLE", 2);
    press(grid, "cb_reset");
    EXPECT_EQ(count("room_rate_tb"), 0) << "answered No";
    messages.expect("RESET TABLE", 1);
    press(grid, "cb_reset");
    // Index 1 is the second question; the one answered No is still in the list.
    EXPECT_EQ(messages.shown()[1].icon, rt::Question);
    // 2 rooms x 2 rate names x 1 occupancy x 3 seasons, built by Reset itself, as nothing
    // populated the table before.
    EXPECT_EQ(count("room_rate_tb"), 12);
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NULL"), 12);
    EXPECT_EQ(dw->rowcount(), 12);
    // setPointer returns the pointer that was in force, so setting the arrow also reads what Reset
    // left behind.
    EXPECT_EQ(rt::setPointer(rt::Pointer::Arrow), rt::Pointer::Arrow) << "hourglass put away";
}

TEST_F(RoomRatesTest, ResetWithoutRoomsEmptiesTheTable) {
    parameters({"Rack"}, {"Single"}, {"High"});
    run("INSERT INTO room_rate_tb VALUES (3, 'Rack', 'Single', 'High', 10)");
    open();
    messages.expect("RESET TABLE", 1);
    press(grid, "cb_reset");
    // With no rooms there are no combinations to build, so the rebuild ends with the old row gone
    // and nothing in its place.
    EXPECT_EQ(count("room_rate_tb"), 0);
    EXPECT_EQ(dw->rowcount(), 0);
}

TEST_F(RoomRatesTest, QuickSetupSetsOneCombinationForEveryRoom) {
    hotel();
    open();
    w_quick_rates* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(quick->isEnabled()) << "not held by the grid it disables";
    rt::DataWindow* form = quick->dw_quick_rates();
    ASSERT_GE(form->rowcount(), 1);
    EXPECT_EQ(form->getitemdecimal(1, QuickRates::room_rate), rt::Decimal(0));
    form->setitem(1, QuickRates::rate_type, QStringLiteral("Web"));
    form->setitem(1, QuickRates::occupancy_type, QStringLiteral("Single"));
    form->setitem(1, QuickRates::season_name, QStringLiteral("Low"));
    type(form, 1, QuickRates::room_rate, QStringLiteral("85"));
    press(quick, "cb_update");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(rate(1, "Web", "Low"), rt::Decimal(85)) << "committed at once";
    EXPECT_EQ(rate(2, "Web", "Low"), rt::Decimal(85));
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), 2);
    // Row 4 is room 1, Web, Low, seen in the grid without reopening it.
    EXPECT_EQ(dw->getitemdecimal(4, RoomRates::room_rate), rt::Decimal(85)) << "shown at once";
    EXPECT_EQ(form->getitemdecimal(1, QuickRates::room_rate), rt::Decimal(0));
    EXPECT_EQ(form->getitemstring(1, QuickRates::rate_type), "Web") << "the choices stay";

    // After a save the form's rate goes back to 0 while the choices stay, so pressing again
    // overwrites the 85 with a 0, not with null.
    press(quick, "cb_update"); // no rate typed: 0 for the same rows
    EXPECT_EQ(rate(2, "Web", "Low"), rt::Decimal(0));

    press(quick, "cb_close");
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(gs_current_window, "w_room_rates");
}

TEST_F(RoomRatesTest, AnEmptiedQuickRateClearsTheCombinationsRates) {
    hotel();
    run("UPDATE room_rate_tb SET room_rate = 50");
    open();
    w_quick_rates* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    rt::DataWindow* form = quick->dw_quick_rates();
    form->setitem(1, QuickRates::rate_type, QStringLiteral("Rack"));
    form->setitem(1, QuickRates::occupancy_type, QStringLiteral("Single"));
    form->setitem(1, QuickRates::season_name, QStringLiteral("High"));
    // A null rate differs from the form's starting 0: it is stored as null. Rack, Single, High
    // matches one row in each of the 2 rooms, so 2 of the 8 rows are cleared and 6 keep 50.
    form->setitem(1, QuickRates::room_rate, rt::Value());
    press(quick, "cb_update");
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NULL"), 2);
    EXPECT_EQ(count("room_rate_tb", "room_rate = 50"), 6);
}

TEST_F(RoomRatesTest, QuickSetupChecksTheParametersFirst) {
    rooms({1});
    parameters({"Rack"}, {"Single"}, {"High"});
    f_populate_rate_table(0);
    open();
    w_quick_rates* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    // Emptied while the window is open, which shows the tables are checked at the press and not
    // just at opening.
    run("DELETE FROM season_tb");
    messages.expect("SETUP CHECK");
    press(quick, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"SETUP CHECK: These Control Tables have No "
                                          "Data:\n\n\tSeason Name Parameter Table"});
    // Both tables are now empty, yet no message is expected: without rate names the quick save
    // ends silently, unlike the grid's Save, which names the empty rate table. The count of shown
    // messages therefore stays at 1.
    run("DELETE FROM rate_type_tb");
    press(quick, "cb_update"); // no rate names: nothing at all
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), 0);
}

TEST_F(RoomRatesTest, AFailedQuickRateIsRolledBackAndTold) {
    hotel();
    open();
    w_quick_rates* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    type(quick->dw_quick_rates(), 1, QuickRates::room_rate, QStringLiteral("70"));
    quick->dw_quick_rates()->accepttext();
    breakTable("room_rate_tb");
    messages.expect("SQL ERROR");
    press(quick, "cb_update");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.isEmpty());
    restore();
    // Counted only after restore(), since the table cannot be queried while broken. None of the
    // rooms may have kept the 70.
    EXPECT_EQ(count("room_rate_tb", "room_rate IS NOT NULL"), 0);
}

TEST_F(RoomRatesTest, AQuickRateOverTheMaskIsStoppedAtTheEdit) {
    hotel();
    open();
    w_quick_rates* quick = openQuick();
    ASSERT_NE(quick, nullptr);
    const rt::ColumnDef* column = quick->dw_quick_rates()->definition().findColumn("room_rate");
    ASSERT_NE(column, nullptr);
    // Takes the mask from the column's own definition, so a change there is tested here. Six
    // digits before the point pass, while a seventh or a letter is refused as it is typed, before
    // any save.
    const rt::EditMask mask(column->edit.mask);
    EXPECT_TRUE(mask.acceptsPartial(QStringLiteral("999999.99")));
    EXPECT_FALSE(mask.acceptsPartial(QStringLiteral("1000000")));
    EXPECT_FALSE(mask.acceptsPartial(QStringLiteral("8a")));
}

} // namespace
