/*
 * Checks what saving a reservation does to the housekeeping row of its room, and how a reservation
 * is found in the window's list. The functions under test take no window argument: they read the
 * global gw_reservations, which the fixture points at a window object filled with known details.
 * The global gb_checkout chooses between clearing the room's row and writing a new one, and
 * gs_current_window decides whether the list is searched at all.
 */
#include "functions/housekeeping.h"

#include "hotel_test.h"
#include "standin_reservation_window.h"

class Housekeeping : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        window.detailReservation = 345;
        window.detailRoom = 12;
        window.detailGuest = QStringLiteral("Smith, John");
        window.detailDeparture = QDate(2026, 12, 14);
        window.detailCheckOut = QTime(10, 30);
        // The tested functions reach the window only through this global, so it has to be set
        // before any of them is called.
        gw_reservations = &window;
    }
    void TearDown() override {
        // The window is a member of the fixture and dies with it, so the global must not go on
        // pointing at it.
        gw_reservations = nullptr;
        HotelTest::TearDown();
    }
    // The default reservation is the one SetUp puts in the window, so such a row belongs to the
    // guest being saved. Pass another number for a row left by somebody else.
    void cleaningRow(qint64 room, qint64 reservation = 345) {
        run("INSERT INTO housekeeping_tb (room_number, reservation_number, room_status) "
            "VALUES (?, ?, 'To be cleaned')",
            {room, reservation});
    }
    StandinReservationWindow window;
};

TEST_F(Housekeeping, AnOrdinarySaveClearsTheRoomsRow) {
    addRoom(12, "Annex");
    cleaningRow(12);
    // Same reservation but another room: this row would vanish too if the delete matched on the
    // reservation alone.
    cleaningRow(14);
    f_update_housekeeping();
    EXPECT_EQ(window.calls, QStringList{"Read"});
    EXPECT_EQ(count("housekeeping_tb", "room_number = 12"), 0);
    EXPECT_EQ(count("housekeeping_tb", "room_number = 14"), 1);
    EXPECT_TRUE(window.checkout);
    EXPECT_FALSE(gb_checkout);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Housekeeping, AnOrdinarySaveLeavesAnotherGuestsRowOfTheRoom) {
    addRoom(12, "Annex");
    // Reservation 344 is not the window's 345, so a delete that matched on the room alone would
    // fail here.
    cleaningRow(12, 344);
    f_update_housekeeping();
    EXPECT_EQ(count("housekeeping_tb", "room_number = 12 AND reservation_number = 344"), 1);
    EXPECT_TRUE(window.checkout);
}

TEST_F(Housekeeping, ACheckOutReplacesAnotherGuestsRowOfTheRoom) {
    addRoom(12, "Annex");
    cleaningRow(12, 344);
    // With the flag set the room's row goes whoever it belongs to: 344 is replaced by 345 and the
    // room still has one row.
    gb_checkout = true;
    f_update_housekeeping();
    ASSERT_EQ(count("housekeeping_tb", "room_number = 12"), 1);
    EXPECT_EQ(value("SELECT reservation_number FROM housekeeping_tb").toLong(), 345);
}

TEST_F(Housekeeping, ACheckOutSaveMarksTheRoomToBeCleaned) {
    addRoom(12, "Annex");
    cleaningRow(12);
    // Set beforehand so that the check after the save shows the function turning it off; an
    // ordinary save leaves it on instead.
    window.checkout = true;
    gb_checkout = true;
    f_update_housekeeping();
    EXPECT_FALSE(gb_checkout);
    EXPECT_FALSE(window.checkout);
    ASSERT_EQ(count("housekeeping_tb"), 1);
    // Paired by position with the expected values below, so a column added here needs its value at
    // the same place there. The inverted name is the guest name turned round at the comma.
    const QStringList columns = {"departure_date",     "check_out_time", "room_number",
                                 "location",           "guest_name",     "inverted_guest_name",
                                 "reservation_number", "room_status"};
    const QStringList expected = {"2026-12-14",  "10:30:00",   "12",  "Annex",
                                  "Smith, John", "John Smith", "345", "To be cleaned"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(value("SELECT " + columns[i] + " FROM housekeeping_tb").toString(), expected[i])
            << columns[i].toStdString();
}

TEST_F(Housekeeping, ARoomWithoutALocationGetsAnEmptyOne) {
    // The location can be missing in two ways, no room row at all or a row whose location is null.
    // Both must end as an empty text, not a null.
    for (bool roomRow : {false, true}) {
        run("DELETE FROM housekeeping_tb");
        run("DELETE FROM rooms_tb");
        if (roomRow)
            addRoom(12); // null location
        // Set again in each pass, because the save before has switched it off.
        gb_checkout = true;
        f_update_housekeeping();
        const rt::Value location = value("SELECT location FROM housekeeping_tb");
        EXPECT_FALSE(location.isNull()) << roomRow;
        EXPECT_EQ(location.toString(), "") << roomRow;
    }
}

class ReservationRow : public Housekeeping {
protected:
    void listReservations(std::initializer_list<long> numbers) {
        for (long n : numbers) {
            // Rows are appended, so the position in the list given is the row number expected: 345
            // stands seventh and is found at row 7.
            const long row = window.list.insertrow(0);
            window.list.setitem(row, 1, rt::Value(n));
        }
    }
};

TEST_F(ReservationRow, FoundForThePaymentsAndChargesWindows) {
    listReservations({100, 101, 102, 103, 104, 105, 345, 400});
    for (const char* caller : {"w_payments", "w_charges"}) {
        gs_current_window = QString::fromLatin1(caller);
        EXPECT_EQ(f_find_reservation_row(345), 7) << caller;
        EXPECT_EQ(f_find_reservation_row(100), 1) << caller;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReservationRow, OtherWindowsGetZeroWithoutAMessage) {
    listReservations({345});
    // The reservation is in the list, so the zero comes from the caller's name alone. The
    // comparison minds upper and lower case: W_PAYMENTS is not accepted.
    for (const char* caller : {"w_reservations", "w_main", "W_PAYMENTS", ""}) {
        gs_current_window = QString::fromLatin1(caller);
        EXPECT_EQ(f_find_reservation_row(345), 0) << caller;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ReservationRow, AReservationNotListedIsReported) {
    gs_current_window = QStringLiteral("w_payments");
    messages.expect("SEARCH");
    EXPECT_EQ(f_find_reservation_row(345), 0); // empty list
    listReservations({100, 345});
    window.list.insertrow(0); // a null number never matches
    // The filter takes 345 out of the visible rows, and a reservation hidden that way counts as
    // not found.
    window.list.setfilter("reservation_number <> 345");
    window.list.filter();
    messages.expect("SEARCH");
    EXPECT_EQ(f_find_reservation_row(345), 0);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "SEARCH");
    EXPECT_EQ(messages.shown()[1].text, "No Rows found for this Reservation Number");
}

TEST_F(ReservationRow, RowsPastThirtyTwoThousandAreFound) {
    gs_current_window = QStringLiteral("w_charges");
    // Row n holds number n. Row 39999 is past 32767, the most a signed 16-bit counter can hold, so
    // a row number kept in one would come back wrong.
    for (long n = 1; n <= 40000; ++n)
        window.list.setitem(window.list.insertrow(0), 1, rt::Value(n));
    EXPECT_EQ(f_find_reservation_row(39999), 39999);
}
