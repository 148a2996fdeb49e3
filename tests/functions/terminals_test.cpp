// Two front-desk terminals on one database: each its own connection.
#include "functions/next_number.h"
#include "functions/recalculation.h"
#include "functions/room_availability.h"

#include "hotel_test.h"

#include <atomic>
#include <barrier>
#include <thread>

namespace {

// Adds to the hotel fixture what a test needs to act as a second terminal: another connection to
// the same database, and a way to read the free rooms as one given connection sees them.
class Terminals : public HotelTest {
protected:
    // A second terminal's connection to the test's database.
    void connectOther(rt::Transaction& other) {
        sameDatabase(other);
        // Set before connect(), so that the hook sqlca has for connecting is in place for this
        // session as well.
        other.onConnect = sqlca.onConnect;
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_EQ(other.connect(), 0) << other.SQLErrText.toStdString();
    }
    static QList<qint64> freeRooms(rt::Transaction& t) {
        QList<qint64> rooms;
        rt::Cursor c = t.declare(QStringLiteral(
            "SELECT room_number FROM room_marks_tb WHERE status = 'Free' ORDER BY room_number"));
        c.open();
        qint64 room = 0;
        // A fetch result other than 0 ends the loop, whether the rows ran out or the read failed,
        // so a failure shows as a shorter list.
        while (c.fetch({&room}) == 0)
            rooms << room;
        c.close();
        // Ends the transaction the read ran in. Anything this connection had not committed goes
        // with it, so commit first what a later step needs.
        t.rollback();
        return rooms;
    }
};

// Two threads insert into one table 100 times each, released together every round so that both
// look for a number at the same moment.
TEST_F(Terminals, NumbersTakenAtTheSameMomentNeverClash) {
    constexpr int rounds = 100;
    std::barrier sync(2);
    // Atomic because both threads add to it; it is read after both have been joined.
    std::atomic<int> failures{0};
    auto terminal = [&](const QString& name) {
        // Each thread makes, uses and closes its own connection; sqlca is not touched from the
        // threads.
        rt::Transaction t;
        sameDatabase(t);
        if (t.connect() != 0) {
            // Counts every round as failed, then leaves the barrier for good. Without the drop the
            // other thread would wait for ever for a partner.
            failures += rounds;
            sync.arrive_and_drop();
            return;
        }
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            // The number counts as taken only once the callback's INSERT has gone in, so the
            // callback hands back the result of execute for the function to judge.
            const qint64 n = f_insert_next_number(
                t, QStringLiteral("reservations_tb"), QStringLiteral("reservation_number"),
                [&t, &name](qint64 number) {
                    return t.execute(
                        QStringLiteral("INSERT INTO reservations_tb "
                                       "(reservation_number, guest_name) VALUES (?, ?)"),
                        {number, name});
                });
            // A number of 0 or less skips the commit. The loop goes on after a failure, which
            // keeps both threads in step at the barrier.
            if (n <= 0 || t.commit() != 0) {
                ++failures;
                ADD_FAILURE() << name.toStdString() << " round " << i << ": "
                              << t.SQLErrText.toStdString() << " (" << t.SQLDBCode << ")";
            }
        }
        t.disconnect();
    };
    // Ends any transaction sqlca still has open before the threads start to write.
    sqlca.commit();
    std::thread a(terminal, QStringLiteral("A"));
    std::thread b(terminal, QStringLiteral("B"));
    a.join();
    b.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 2 * rounds);
    EXPECT_EQ(value(QStringLiteral("SELECT count(DISTINCT reservation_number) FROM "
                                   "reservations_tb"))
                  .toLong(),
              2 * rounds);
    // With 200 distinct numbers, all above 0, a largest of 200 means that 1 to 200 were used
    // without a gap.
    EXPECT_EQ(value(QStringLiteral("SELECT max(reservation_number) FROM reservations_tb")).toLong(),
              2 * rounds);
    EXPECT_EQ(count(QStringLiteral("reservations_tb"), QStringLiteral("guest_name = 'A'")), rounds);
}

// Numbering restarts within each reservation: 7 holds charges 1 and 2 and gets 3, while 9 holds
// none and gets 1. The charge 5 of reservation 8 must not count; over the whole table the next
// number would be 6.
TEST_F(Terminals, NumbersCountWithinTheirScope) {
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number) VALUES (7), (8), (9)"));
    run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no) VALUES (7, 1), "
                       "(7, 2), (8, 5)"));
    const auto addCharge = [](qint64 reservation) {
        // Captured by value, because the returned callback outlives the parameter of the outer
        // lambda.
        return [reservation](qint64 n) {
            return sqlca.execute(QStringLiteral("INSERT INTO charges_tb (reservation_number, "
                                                "charge_no) VALUES (?, ?)"),
                                 {reservation, n});
        };
    };
    const QStringList scope{QStringLiteral("reservation_number")};
    EXPECT_EQ(f_insert_next_number(QStringLiteral("charges_tb"), QStringLiteral("charge_no"),
                                   addCharge(7), scope, {7}),
              3);
    EXPECT_EQ(f_insert_next_number(QStringLiteral("charges_tb"), QStringLiteral("charge_no"),
                                   addCharge(9), scope, {9}),
              1);
    sqlca.commit();
    // Three charges stored at the start and two added.
    EXPECT_EQ(count(QStringLiteral("charges_tb")), 5);
}

// One case: the numbers already stored, the number the operator was shown, the number that must
// end up written, and how many times the insert callback must run to get there.
struct ShownCase {
    const char* name;
    std::vector<qint64> stored;
    qint64 shown; // 0: none
    qint64 written;
    int tries;
};

class NumberShown : public Terminals, public ::testing::WithParamInterface<ShownCase> {};

// The number an operator was shown is kept while it is free, whatever larger ones exist.
TEST_P(NumberShown, IsTriedFirstThenTheNextAfterTheLargest) {
    const ShownCase& c = GetParam();
    for (qint64 n : c.stored)
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number) VALUES (?)"), {n});
    // Counted inside the callback, so refused attempts are included.
    int tries = 0;
    EXPECT_EQ(f_insert_next_number(
                  QStringLiteral("reservations_tb"), QStringLiteral("reservation_number"),
                  [&tries](qint64 n) {
                      ++tries;
                      return sqlca.execute(QStringLiteral("INSERT INTO reservations_tb "
                                                          "(reservation_number) VALUES (?)"),
                                           {n});
                  },
                  {}, {}, c.shown),
              c.written);
    EXPECT_EQ(tries, c.tries);
    sqlca.commit();
    // Exactly one row more than before: a refused first attempt must leave nothing behind.
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), qint64(c.stored.size()) + 1);
}

// With 1, 2 and 9 stored, a shown 3 is free and goes in at the first try, although 9 is larger.
// With 1, 3 and 9 stored, the shown 3 is refused and the second try uses 9 + 1 = 10, not the gap
// at 2.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberShown,
                         ::testing::Values(ShownCase{"NoneShown", {1, 2}, 0, 3, 1},
                                           ShownCase{"ShownAndFree", {1, 2}, 3, 3, 1},
                                           ShownCase{"ShownBelowALargerOne", {1, 2, 9}, 3, 3, 1},
                                           ShownCase{"ShownAndTaken", {1, 2, 3}, 3, 4, 2},
                                           ShownCase{
                                               "ShownTakenBelowALargerOne", {1, 3, 9}, 3, 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback inserts into a table that does not exist. Only a number already taken is worth
// another try, so this must end after one call with 0.
TEST_F(Terminals, AnInsertFailingForAnotherReasonGivesZeroAndTheMessage) {
    int tries = 0;
    EXPECT_EQ(f_insert_next_number(
                  QStringLiteral("reservations_tb"), QStringLiteral("reservation_number"),
                  [&tries](qint64 n) {
                      ++tries;
                      return sqlca.execute(QStringLiteral("INSERT INTO nowhere_tb VALUES (?)"),
                                           {n});
                  }),
              0);
    EXPECT_EQ(tries, 1);
    // The error must still be on sqlca after the function returns, since the caller has only 0 to
    // go by.
    EXPECT_EQ(sqlca.SQLCode, -1);
    EXPECT_TRUE(sqlca.SQLErrText.contains(QLatin1String("nowhere_tb")))
        << sqlca.SQLErrText.toStdString();
}

// Room 101 is taken for the 20th to the 22nd, room 102 for the 24th to the 26th.
TEST_F(Terminals, EachTerminalListsTheFreeRoomsOfItsOwnStay) {
    for (qint64 room : {101, 102, 103})
        addRoom(room);
    addStay(1, 101, QDate(2026, 12, 20), rt::Value(), QDate(2026, 12, 22), rt::Value());
    addStay(2, 102, QDate(2026, 12, 24), rt::Value(), QDate(2026, 12, 26), rt::Value());
    rt::Transaction other;
    connectOther(other);

    ASSERT_EQ(
        f_mark_room_status(QDate(2026, 12, 20), QTime(14, 0), QDate(2026, 12, 22), QTime(11, 0), 0),
        0);
    ASSERT_EQ(f_mark_room_status(QDate(2026, 12, 24), QTime(14, 0), QDate(2026, 12, 26),
                                 QTime(11, 0), 0, other),
              0);
    // Read only after both terminals have marked, so a marking that spilled over into the other's
    // list would show here.
    EXPECT_EQ(freeRooms(sqlca), QList<qint64>({102, 103}));
    EXPECT_EQ(freeRooms(other), QList<qint64>({101, 103}));

    // And again the other way round, with the enquiry's marking.
    ASSERT_EQ(f_mark_rooms_available(QDate(2026, 12, 24), QTime(14, 0), QDate(2026, 12, 26),
                                     QTime(11, 0)),
              0);
    // The stays are swapped between the connections, so each list must be replaced by its
    // terminal's new marking: sqlca goes from 102 and 103 to 101 and 103.
    ASSERT_EQ(f_mark_rooms_available(QDate(2026, 12, 20), QTime(14, 0), QDate(2026, 12, 22),
                                     QTime(11, 0), other),
              0);
    EXPECT_EQ(freeRooms(sqlca), QList<qint64>({101, 103}));
    EXPECT_EQ(freeRooms(other), QList<qint64>({102, 103}));
    // The shared column holds the last marking of any terminal.
    EXPECT_EQ(
        value(QStringLiteral("SELECT status FROM rooms_tb WHERE room_number = 101")).toString(),
        "Booked");
    other.disconnect();
}

} // namespace

// Two terminals open the reservation window at the same moment, twenty times, while a
// third saves a reservation. The totals that each opening recalculates are already right
// and are not written again, so neither waits for the other's commit (a wait for any lock
// fails at once here) and nobody sees an error.
TEST_F(Terminals, TwoOpeningTheReservationWindowTogetherNeitherWaitNorFail) {
    if (!testdb::onPostgres())
        GTEST_SKIP() << "the embedded database lets one terminal write at a time";
    constexpr qint64 reservations = 40;
    for (qint64 n = 1; n <= reservations; ++n) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, "
                           "reservation_date, room_rent, tax_amount, deposit_received, "
                           "subtract_deposit) VALUES (?, ?, '2026-12-01', 100, 10, 5, 'Yes')"),
            {n, QStringLiteral("Guest %1").arg(n)});
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_amount) VALUES (?, 1, ?)"),
            {n, rt::Decimal(n)});
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                           "charge_amount, charge_tax_amount) VALUES (?, 1, 12.50, 1.25)"),
            {n});
    }
    // Brings the stored totals up to date and commits them before the threads start. The test
    // rests on this: a total still to be corrected would be written by the openings, which could
    // then wait for each other.
    ASSERT_EQ(f_recalculate_table(), 0);
    ASSERT_EQ(sqlca.commit(), 0);

    constexpr int rounds = 20;
    std::barrier sync(3);
    std::atomic<int> failures{0};
    auto failed = [&failures](const char* who, int round, rt::Transaction& t) {
        ++failures;
        ADD_FAILURE() << who << " round " << round << ": " << t.SQLErrText.toStdString();
    };
    // Runs as an opening terminal or, with `saves`, as the saving one. Only the opening ones get
    // the 1 ms lock timeout; the saver may wait for a lock.
    auto terminal = [&](const char* who, bool saves) {
        rt::Transaction t;
        sameDatabase(t);
        // The commit keeps the setting: PostgreSQL undoes a SET when its transaction is rolled
        // back.
        if (t.connect() != 0 ||
            (!saves && (t.executeImmediate(QStringLiteral("SET lock_timeout = '1ms'")) != 0 ||
                        t.commit() != 0))) {
            failed(who, 0, t);
            // Lets the remaining terminals go on with their rounds without this one.
            sync.arrive_and_drop();
            return;
        }
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            // Rounds 0 to 19 write the notes of reservations 1 to 20, so every save touches a
            // different row.
            if (saves) {
                // The detail page's Save: its own write, then every total recalculated.
                if (t.beginWrite() != 0 ||
                    t.execute(QStringLiteral("UPDATE reservations_tb SET note = ? "
                                             "WHERE reservation_number = ?"),
                              {QStringLiteral("Round %1").arg(i), qint64(i % reservations + 1)}) !=
                        0 ||
                    t.commit() != 0 || f_recalculate_table(t) != 0)
                    failed(who, i, t);
                continue;
            }
            // The window's opening: every total recalculated, then the list read.
            long rows = 0;
            // The chain stops at the first step that fails. A list of other than 40 rows counts as
            // a failure too, even if each statement succeeded.
            if (f_recalculate_table(t) != 0 ||
                t.selectRows(QStringLiteral("SELECT reservation_number, guest_name, balance_due "
                                            "FROM reservations_tb ORDER BY reservation_number"),
                             {}, [&rows](std::vector<rt::Value>&) { ++rows; }) != 0 ||
                rows != reservations || t.commit() != 0)
                failed(who, i, t);
        }
        t.disconnect();
    };
    std::thread a(terminal, "A", false);
    std::thread b(terminal, "B", false);
    std::thread c(terminal, "C", true);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // Reservation 40 has rent 100, tax 10 and charges of 12.50 + 1.25, together 123.75; less the
    // payment of 40 and the deposit of 5 that leaves 78.75.
    EXPECT_EQ(money(QStringLiteral("SELECT balance_due FROM reservations_tb "
                                   "WHERE reservation_number = ?"),
                    {reservations}),
              rt::Decimal::fromString("78.75"));
}
