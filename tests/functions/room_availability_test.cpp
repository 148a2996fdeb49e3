/*
 * Checks which rooms count as taken for an asked stay. The fixture stores rooms and reservations
 * in the database; the two marking functions write Free or Booked into rooms_tb, and statuses()
 * reads the marks back as one letter per room. One table of stays is run through both marking
 * functions and through f_room_held_by, which returns the number of the blocking reservation, so
 * the three have to keep to the same rule. f_check_room_reserved goes by dates alone and treats
 * the boundary days differently. The marks stay in the table between calls, so a call has to
 * replace the marks of the one before.
 */
#include "functions/room_availability.h"

#include "hotel_test.h"

namespace {

const QDate dec(int day) {
    return QDate(2026, 12, day);
}

struct StayCase {
    const char* name;
    QDate arrival;
    QTime checkIn;
    QDate departure;
    QTime checkOut;
    const char* rooms; // statuses of rooms 101..104: B booked, F free
};

} // namespace

// Room 101 is taken from the 8th 14:00 to the 10th 11:00, room 104 from the 10th 14:00 to
// the 12th 11:00, room 103 from the 20th to the 22nd without times; 102 is never taken.
class RoomAvailability : public HotelTest {
protected:
    void SetUp() override {
        HotelTest::SetUp();
        for (qint64 room : {101, 102, 103, 104})
            addRoom(room);
        addStay(1, 101, dec(8), QTime(14, 0), dec(10), QTime(11, 0));
        addStay(2, 104, dec(10), QTime(14, 0), dec(12), QTime(11, 0));
        // Empty rt::Value times are stored as null, which makes this the stay that holds its first
        // and last days whole.
        addStay(3, 103, dec(20), rt::Value(), dec(22), rt::Value());
    }
    QString statuses() {
        QString s;
        for (qint64 room : {101, 102, 103, 104}) {
            const QString status =
                value(QStringLiteral("SELECT status FROM rooms_tb WHERE room_number = ?"), {room})
                    .toString();
            // Any other status becomes '?', a letter that no expected text contains, so a room
            // left unmarked fails the comparison.
            s += status == QLatin1String("Free")     ? QLatin1Char('F')
                 : status == QLatin1String("Booked") ? QLatin1Char('B')
                                                     : QLatin1Char('?');
        }
        return s;
    }
};

// Moments that merely touch count as a clash: arriving on the 10th at 11:00, just as room 101 is
// vacated, finds it booked, while 14:00 finds it free. One end inside a stored stay is enough. In
// BackwardsOnADepartureDay the check-out, the 12th at 11:00, meets the end of room 104's stay, so
// the room is booked even though the check-in comes later.
const StayCase stayCases[] = {
    {"ChangeoverAfterCheckOut", dec(10), QTime(14, 0), dec(11), QTime(11, 0), "FFFB"},
    {"ArrivalAtTheCheckOutMoment", dec(10), QTime(11, 0), dec(11), QTime(11, 0), "BFFB"},
    {"EndingAtTheStoredArrival", dec(6), QTime(14, 0), dec(8), QTime(14, 0), "BFFF"},
    {"EndingEarlierOnTheArrivalDay", dec(6), QTime(14, 0), dec(8), QTime(11, 0), "FFFF"},
    {"WhollyInside", dec(9), QTime(8, 0), dec(9), QTime(20, 0), "BFFF"},
    {"WhollyAround", dec(7), QTime(14, 0), dec(13), QTime(11, 0), "BFFB"},
    {"TheSameStay", dec(8), QTime(14, 0), dec(10), QTime(11, 0), "BFFF"},
    {"BackwardsOnADepartureDay", dec(12), QTime(14, 0), dec(12), QTime(11, 0), "FFFB"},
    {"BackwardsOnAQuietDay", dec(15), QTime(14, 0), dec(15), QTime(11, 0), "FFFF"},
    // A stored stay without times holds its first and last days whole.
    {"AfterTimelessDeparture", dec(22), QTime(23, 0), dec(23), QTime(11, 0), "FFBF"},
    {"BeforeTimelessArrival", dec(19), QTime(14, 0), dec(20), QTime(0, 0), "FFBF"},
    {"DayAfterTimelessStay", dec(23), QTime(0, 0), dec(24), QTime(11, 0), "FFFF"},
    {"DayBeforeTimelessStay", dec(18), QTime(14, 0), dec(19), QTime(23, 59), "FFFF"},
};

TEST_F(RoomAvailability, EveryReservationBlocksItsRoomForTheEnquiry) {
    for (const StayCase& c : stayCases) {
        EXPECT_EQ(f_mark_rooms_available(c.arrival, c.checkIn, c.departure, c.checkOut), 0);
        EXPECT_EQ(statuses(), QString::fromLatin1(c.rooms)) << c.name;
    }
    // Checks that none of the calls in the loop put up a message.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RoomAvailability, ANewReservationIsJudgedLikeTheEnquiry) {
    for (const StayCase& c : stayCases) {
        // No stored reservation has the number 99, so none is left out and the marks must equal
        // those of the enquiry.
        EXPECT_EQ(f_mark_room_status(c.arrival, c.checkIn, c.departure, c.checkOut, 99), 0);
        EXPECT_EQ(statuses(), QString::fromLatin1(c.rooms)) << c.name;
    }
}

TEST_F(RoomAvailability, AMissingDateLeavesTheTestsThatDoWithoutIt) {
    // Arrival alone: booked where it falls inside a stay (test 3); departure alone
    // likewise (test 4); neither: every room free.
    const struct {
        QDate arrival, departure;
        const char* rooms;
    } cases[] = {
        {dec(9), QDate(), "BFFF"},  {dec(11), QDate(), "FFFB"}, {QDate(), dec(9), "BFFF"},
        {QDate(), dec(21), "FFBF"}, {QDate(), QDate(), "FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f_mark_rooms_available(c.arrival, QTime(14, 0), c.departure, QTime(11, 0)), 0);
        // A missing date shows as 0 in the failure text, because day() of a null QDate is 0.
        EXPECT_EQ(statuses(), QString::fromLatin1(c.rooms))
            << c.arrival.day() << "-" << c.departure.day();
        EXPECT_EQ(f_mark_room_status(c.arrival, QTime(14, 0), c.departure, QTime(11, 0), 99), 0);
        EXPECT_EQ(statuses(), QString::fromLatin1(c.rooms));
    }
}

TEST_F(RoomAvailability, AnEmptyTextTimeAlsoHoldsTheWholeDay) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a time column of the server holds no text";
    // Clears the fixture's stays so that the marks below come from the one stay whose times are
    // empty texts instead of nulls.
    run(QStringLiteral("DELETE FROM reservations_tb"));
    addStay(3, 103, dec(20), QStringLiteral(""), dec(22), QStringLiteral(""));
    EXPECT_EQ(f_mark_rooms_available(dec(22), QTime(23, 0), dec(23), QTime(11, 0)), 0);
    EXPECT_EQ(statuses(), "FFBF");
    EXPECT_EQ(f_mark_rooms_available(dec(19), QTime(14, 0), dec(20), QTime(0, 0)), 0);
    EXPECT_EQ(statuses(), "FFBF");
    EXPECT_EQ(f_mark_rooms_available(dec(23), QTime(14, 0), dec(24), QTime(11, 0)), 0);
    EXPECT_EQ(statuses(), "FFFF");
}

TEST_F(RoomAvailability, EditingAnUnchangedStayKeepsItsOwnRoomFree) {
    // The last argument names the reservation being edited, whose stored stay is left out of the
    // comparison. Room 104 is free as well, since its stay starts at 14:00, after the 11:00
    // check-out.
    EXPECT_EQ(f_mark_room_status(dec(8), QTime(14, 0), dec(10), QTime(11, 0), 1), 0);
    EXPECT_EQ(statuses(), "FFFF");
}

TEST_F(RoomAvailability, AChangedStayIsNotBlockedByItsOwnBooking) {
    // Reservation 1 moved to the 9th 14:00 .. 11th 11:00 may keep room 101.
    EXPECT_EQ(f_mark_room_status(dec(9), QTime(14, 0), dec(11), QTime(11, 0), 1), 0);
    // Only the edited reservation is left out: room 104 is still blocked by reservation 2, which
    // begins on the 10th at 14:00, before the new check-out.
    EXPECT_EQ(statuses(), "FFFB");
}

TEST_F(RoomAvailability, AnotherOverlappingReservationStillBlocksTheEditedRoom) {
    // Reservations 1 and 7 now overlap in room 101, so whichever of them is edited, the other one
    // blocks the room.
    addStay(7, 101, dec(9), QTime(14, 0), dec(11), QTime(11, 0));
    EXPECT_EQ(f_mark_room_status(dec(8), QTime(14, 0), dec(10), QTime(11, 0), 1), 0);
    EXPECT_EQ(statuses(), "BFFF");
    EXPECT_EQ(f_mark_room_status(dec(9), QTime(14, 0), dec(11), QTime(11, 0), 7), 0);
    EXPECT_EQ(statuses(), "BFFB");
}

TEST_F(RoomAvailability, AReservationWithoutARoomBlocksNoRoom) {
    // The room number stays null while the dates match the enquiry exactly. In SQL a null among
    // the values of a NOT IN makes the test unknown, so a query built that way would find no room
    // free.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, arrival_date,"
                       " check_in_time, departure_date, check_out_time)"
                       " VALUES (8, '2026-12-14', '14:00:00', '2026-12-16', '11:00:00')"));
    EXPECT_EQ(f_mark_rooms_available(dec(14), QTime(14, 0), dec(16), QTime(11, 0)), 0);
    EXPECT_EQ(statuses(), "FFFF");
}

TEST_F(RoomAvailability, NoRoomsIsNoError) {
    run(QStringLiteral("DELETE FROM rooms_tb"));
    // An update that touches no rows is a success: the result is 0 and no message appears.
    EXPECT_EQ(f_mark_rooms_available(dec(8), QTime(14, 0), dec(10), QTime(11, 0)), 0);
    EXPECT_EQ(f_mark_room_status(dec(8), QTime(14, 0), dec(10), QTime(11, 0), 1), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RoomAvailability, AFailedBookedUpdateKeepsTheLastMarking) {
    // Leaves the known marks BFFF, against which the failed call below is compared.
    ASSERT_EQ(f_mark_rooms_available(dec(8), QTime(14, 0), dec(10), QTime(11, 0)), 0);
    refuse("no_booked", "UPDATE", "rooms_tb", "NEW.status = 'Booked'");
    messages.expect("Booked Status");
    // No stay touches 1 or 2 December, yet setting Booked is still attempted: rooms are first
    // marked Booked, and the free ones are released after that. When the first step fails the call
    // ends with 1 and one message, without going on to free rooms.
    EXPECT_EQ(f_mark_room_status(dec(1), QTime(14, 0), dec(2), QTime(11, 0), 99), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title,
              "WARNING! - SQL ERROR on Rooms Table Booked Status Update");
    EXPECT_EQ(messages.shown()[0].text, "refused by test");
    EXPECT_EQ(statuses(), "BFFF");
}

TEST_F(RoomAvailability, AFailedFreeUpdateLeavesEveryRoomBooked) {
    refuse("no_free", "UPDATE", "rooms_tb", "NEW.status = 'Free'");
    messages.expect("Free Status");
    // Here the first step succeeds and the release fails, so rooms that no stay blocks remain
    // Booked. This order makes a half-finished marking err towards taken rooms.
    EXPECT_EQ(f_mark_rooms_available(dec(1), QTime(14, 0), dec(2), QTime(11, 0)), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "WARNING! - SQL ERROR on Rooms Table Free Status Update");
    EXPECT_EQ(messages.shown()[0].text, "refused by test");
    EXPECT_EQ(statuses(), "BBBB");
}

// Unlike the marks, dates that merely touch do not clash here. Room 101 is stored from the 8th to
// the 10th, so 10-12 and 6-8 are free, while 9-9 lies inside and is reserved. No reservation
// number is passed, so a reservation's own dates count against it.
TEST_F(RoomAvailability, RoomReservedByDatesAlone) {
    const struct {
        qint64 room;
        QDate arrival, departure;
        bool reserved;
    } cases[] = {
        {101, dec(10), dec(12), false}, // arrives on the departure day
        {101, dec(6), dec(8), false},   // departs on the arrival day
        {101, dec(8), dec(10), true},   // the very same dates
        {101, dec(9), dec(11), true},   {101, dec(7), dec(9), true},
        {101, dec(7), dec(11), true},   {101, dec(9), dec(9), true},
        {101, dec(11), dec(12), false}, {102, dec(8), dec(10), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f_check_room_reserved(c.room, c.arrival, c.departure), c.reserved)
            << c.room << " " << c.arrival.day() << "-" << c.departure.day();
}

TEST_F(RoomAvailability, OneRoomIsHeldByTheSameRuleAsTheMarks) {
    // Every stay of the table above asks each room in turn: it is held exactly where the
    // marks say "Booked", by the reservation that holds it.
    const qint64 holders[] = {1, 0, 3, 2};
    for (const StayCase& c : stayCases)
        for (int i = 0; i < 4; ++i) {
            const qint64 room = 101 + i;
            const qint64 held =
                f_room_held_by(room, c.arrival, c.checkIn, c.departure, c.checkOut, 99, sqlca);
            EXPECT_EQ(held, c.rooms[i] == 'B' ? holders[i] : 0) << c.name << " room " << room;
        }
}

TEST_F(RoomAvailability, AReservationDoesNotHoldARoomAgainstItself) {
    EXPECT_EQ(f_room_held_by(101, dec(8), QTime(14, 0), dec(10), QTime(11, 0), 1, sqlca), 0);
    addStay(7, 101, dec(9), QTime(14, 0), dec(11), QTime(11, 0));
    // Number 5 is added after 7 and arrives an hour later, so getting 5 back shows that the lowest
    // number wins, not the first stored or the earliest arrival.
    addStay(5, 101, dec(9), QTime(15, 0), dec(9), QTime(18, 0));
    // The lowest holder other than the reservation asking.
    EXPECT_EQ(f_room_held_by(101, dec(8), QTime(14, 0), dec(10), QTime(11, 0), 1, sqlca), 5);
    // With 5 asking, 1 and 7 remain, and the lower of them is returned.
    EXPECT_EQ(f_room_held_by(101, dec(8), QTime(14, 0), dec(10), QTime(11, 0), 5, sqlca), 1);
}
