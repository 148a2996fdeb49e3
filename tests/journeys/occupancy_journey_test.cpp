/*
 * Drives two front-desk windows in one session and checks each by its outcome: the room numbers
 * Rooms Available lists, then the housekeeping status both stored and drawn.
 */
#include "tests/journeys/journey.h"

#include <QApplication>
#include <QSet>

namespace {

class OccupancyJourney : public Journey {
protected:
    // Reads the room number from column 1 of rows 1 to rowcount; a room listed on several rows
    // counts once, and an empty list gives an empty set.
    static QSet<long> rooms(rt::DataWindow* list) {
        QSet<long> shown;
        for (long row = 1; row <= list->rowcount(); ++row)
            shown << long(list->getitemnumber(row, 1).toLongLong());
        return shown;
    }
};

// Rooms Available for tonight leaves out the room of the guest in the house, and for a
// stay typed after the guest's departure offers it again; then housekeeping marks a room.
TEST_F(OccupancyJourney, RoomsAvailableAndAHousekeepingChange) {
    addGuestInTheHouse();
    startAndLogOn();
    // Dropped here so that the check at the end sees only boxes shown after logon.
    messages.clear();
    clearGreeting();
    QSet<long> tonight, later;
    // Registered before the click that opens the window, since the handler fills both sets while
    // that click is still being handled.
    input::whenOpen("w_rooms_available", [&](rt::Window* available) {
        rt::DataWindow* list = datawindow(available, "dw_list");
        tonight = rooms(list);
        typeInto(available, "em_arrival_date", "12/20/2026");
        typeInto(available, "em_departure_date", "12/22/2026");
        EXPECT_TRUE(click(available, "cb_display"));
        later = rooms(list);
        EXPECT_TRUE(click(available, "cb_close"));
    });
    ASSERT_TRUE(click(frame(), "pb_available"));
    // Without this, an empty list would pass the next check.
    EXPECT_FALSE(tonight.isEmpty());
    EXPECT_FALSE(tonight.contains(101));
    EXPECT_TRUE(later.contains(101));
    EXPECT_EQ(later.size(), 6);

    ASSERT_TRUE(click(frame(), "pb_housekeeping"));
    rt::Window* keeping = window("w_housekeeping");
    ASSERT_NE(keeping, nullptr);
    rt::DataWindow* rows = datawindow(keeping, "dw_datawindow");
    ASSERT_GT(rows->rowcount(), 0);
    const long room = long(rows->getitemnumber(1, "room_number").toLongLong());
    // Typing "Not" is enough to find "Not Cleaned".
    choose(rows, "room_status", 1, "Not");
    ASSERT_TRUE(click(keeping, "cb_save"));
    EXPECT_EQ(
        value("SELECT room_status FROM housekeeping_tb WHERE room_number = ?", {room}).toString(),
        "Not Cleaned");
    EXPECT_EQ(shown(rows, "room_status", 1), "Not Cleaned");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
}

} // namespace
