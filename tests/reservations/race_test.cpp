// Two front-desk terminals saving overlapping stays in one room at the same moment.
#include "functions/room_availability.h"
#include "tests/reservations/savetest.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

// Both threads count their arrivals from this date, so round i means the same stay on either side
// without anything being passed between them.
const QDate kToday(2026, 12, 14);

class RoomRace : public SaveTest {};

} // namespace

TEST_F(RoomRace, OnlyOneOfTwoOverlappingSavesWins) {
    constexpr int rounds = 100;
    // Both threads must arrive twice in every round: once to start the two saves together, and
    // once so that the count is read after both have finished. Leaving either loop early would
    // keep the other thread waiting for ever.
    std::barrier sync(2);
    std::atomic<int> otherWins{0};
    // The other terminal books room 101 for the same stay, checking and writing as the
    // save does: under the write lock, after the saves before it.
    std::thread other([&] {
        rt::Transaction t;
        sameDatabase(t);
        const bool connected = t.connect() == 0;
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            // A stay lasts two days and the next one begins on the third: round 0 is 14 to 16
            // December, round 1 is 17 to 19, so a round never meets the booking of an earlier one.
            const QDate arrival = kToday.addDays(3 * i);
            bool won = false;
            if (connected && t.beginWrite(QStringLiteral("rooms_tb")) == 0) {
                const qint64 holder = f_room_held_by(101, arrival, QTime(14, 0), arrival.addDays(2),
                                                     QTime(11, 0), 0, t);
                won = holder == 0 &&
                      t.execute(QStringLiteral("INSERT INTO reservations_tb (reservation_number, "
                                               "guest_name, room_number, arrival_date, "
                                               "check_in_time, departure_date, check_out_time) "
                                               "VALUES (?, 'Other, Terminal', 101, ?, "
                                               "'14:00:00', ?, '11:00:00')"),
                                {qint64(100000 + i), arrival, arrival.addDays(2)}) == 0 &&
                      t.commit() == 0;
            }
            // Ends the transaction before the second meeting, also when the room was held and
            // nothing was inserted, so the write lock does not outlast the round.
            if (!won)
                t.rollback();
            otherWins += won ? 1 : 0;
            sync.arrive_and_wait();
        }
        if (connected)
            t.disconnect();
    });
    messages.allow(QStringLiteral("ERROR"));
    messages.allow(QStringLiteral("UPDATE"));
    // On the server a save that loses the race may learn it from the database itself.
    messages.allow(QStringLiteral("DataWindow Error"));
    messages.allow(QStringLiteral("NEW RESERVATION"), 2);
    int lost = 0;
    for (int i = 0; i < rounds; ++i) {
        const QDate arrival = kToday.addDays(3 * i);
        w->pb_add_clicked();
        detail().setitem(1, ReservationsDetail::guest_name, QStringLiteral("Smith, John"));
        detail().setitem(1, ReservationsDetail::room_number, qint64(101));
        detail().setitem(1, ReservationsDetail::arrival_date, arrival);
        detail().setitem(1, ReservationsDetail::departure_date, arrival.addDays(2));
        sync.arrive_and_wait();
        w->pb_update_clicked();
        sync.arrive_and_wait();
        const qint64 booked = value(QStringLiteral("SELECT count(*) FROM reservations_tb WHERE "
                                                   "room_number = 101 AND arrival_date = ?"),
                                    {arrival})
                                  .toLong();
        EXPECT_EQ(booked, 1) << "round " << i << ": " << messages.log().join('|').toStdString();
        messages.clear();
        // Still being on tab page 2 counts as a lost save; Cancel then leaves the entry so that
        // the next round can add afresh.
        if (w->selectedTabPage() == 2) {
            ++lost;
            bar().pb_cancel_clicked();
        }
    }
    other.join();
    // One winner per round: if the other terminal won 37, this one must have lost 37, and 37 +
    // (100 - 37) is 100.
    EXPECT_EQ(otherWins.load() + (rounds - lost), rounds);
}
