/*
 * Checks f_check_setup, which returns 0 when the six control tables hold rows and otherwise
 * returns 1 and names the empty ones in a single message. Tests choose the filled tables with a
 * string of letters passed to fill(), then compare the result, the message and whether the
 * reservation window was made visible. That window is reached through the global gw_reservations.
 */
#include "functions/setup_check.h"

#include "hotel_test.h"
#include "standin_reservation_window.h"

class SetupCheck : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        // The company table has to start empty like the others, so that fill() alone decides what
        // it holds.
        run("DELETE FROM company_tb");
    }
    void TearDown() override {
        // The global points at a window local to the test body, which is gone by now.
        gw_reservations = nullptr;
        HotelTest::TearDown();
    }
    // One letter per table, in whatever order: c company, r rooms, t rate types, o occupancy, s
    // seasons and $ room rates. Letters left out stand for empty tables.
    void fill(const QString& which) {
        if (which.contains('c'))
            run("INSERT INTO company_tb (company_name) VALUES ('Inn')");
        if (which.contains('r'))
            addRoom(1);
        if (which.contains('t'))
            run("INSERT INTO rate_type_tb VALUES ('Rack')");
        if (which.contains('o'))
            run("INSERT INTO occupancy_tb VALUES ('Single')");
        if (which.contains('s'))
            run("INSERT INTO season_tb VALUES ('High')");
        if (which.contains('$')) {
            // A rate row names what its lists hold; a list emptied since keeps its rows.
            ASSERT_EQ(listRateNames("Rack", "Single", "High"), 0);
            run("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, season_name)"
                " VALUES (1, 'Rack', 'Single', 'High')");
            const std::pair<char, const char*> lists[] = {
                {'t', "rate_type_tb"}, {'o', "occupancy_tb"}, {'s', "season_tb"}};
            for (const auto& [flag, list] : lists)
                if (!which.contains(QLatin1Char(flag)))
                    run(QStringLiteral("DELETE FROM ") + QLatin1String(list));
        }
    }
};

TEST_F(SetupCheck, EveryTableFilledPassesSilently) {
    StandinReservationWindow window;
    window.visible = false;
    gw_reservations = &window;
    fill("cr$tos");
    EXPECT_EQ(f_check_setup(), 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(window.visible);
}

TEST_F(SetupCheck, TheEmptyTablesAreListedInOrder) {
    const struct {
        const char* filled;
        const char* text;
    } cases[] = {
        {"r$tos", "These Control Tables have No Data:\n\n\tCompany Table"},
        {"c$to", "These Control Tables have No Data:\n\n\tRooms Table\n\tSeason Name Parameter "
                 "Table"},
        {"", "These Control Tables have No Data:\n\n\tCompany Table\n\tRooms Table\n\tRoom Rate "
             "Table\n\tRate Name Parameter Table\n\tOccupancy Type Parameter Table\n\tSeason Name "
             "Parameter Table"},
    };
    for (const auto& c : cases) {
        // The cases share one database, so rows from the previous case would hide a table that
        // should be reported empty.
        for (const char* table : {"company_tb", "rooms_tb", "room_rate_tb", "rate_type_tb",
                                  "occupancy_tb", "season_tb"})
            run(QStringLiteral("DELETE FROM ") + table);
        fill(c.filled);
        messages.clear();
        messages.expect("SETUP CHECK");
        EXPECT_EQ(f_check_setup(), 1);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "SETUP CHECK");
        EXPECT_EQ(messages.shown()[0].text, QString::fromLatin1(c.text));
    }
}

TEST_F(SetupCheck, AHiddenReservationWindowIsShownBeforeTheMessage) {
    StandinReservationWindow window;
    window.visible = false;
    gw_reservations = &window;
    // The season list is the one table left empty, which is enough to fail the check and show the
    // window.
    fill("cr$to");
    messages.expect("SETUP CHECK");
    EXPECT_EQ(f_check_setup(), 1);
    EXPECT_TRUE(window.visible);
}

// After a server restart the count fails: that is no empty table, and the next check,
// on a new connection, passes.
TEST_F(SetupCheck, ALostConnectionIsAFailureNotAnEmptyTable) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "a server connection";
    fill("cr$tos");
    dropConnection();
    messages.expect("WARNING! - SQL ERROR");
    // The result is 1 here just as for an empty table, so the title and text of the message are
    // what tell the two apart.
    EXPECT_EQ(f_check_setup(), 1);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith("The database connection was lost.\n"))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(f_check_setup(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown().size(), 1u);
}
