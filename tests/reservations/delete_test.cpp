/*
 * Drives the delete button of the reservation window and checks what is left in the database and
 * on screen. A test stores its guests first, since the window lists them when it opens, then picks
 * a row with choose(), announces the expected messages and their answers, and clicks. An accepted
 * delete takes the reservation with its payments and charges in one piece; a refused one leaves
 * all three tables as they were. Afterwards the tests compare the list, its highlight and the
 * window's own record of the current reservation.
 */
#include "functions/row_helpers.h"
#include "functions/save_delete_export.h"
#include "reservations/d_reservations_list.h"
#include <QMenuBar> // before the menu header, which holds one

#include "runtime/ui/menu.h"
#include "runtime/ui/userobject.h"
#include "tests/reservations/reservationstest.h"

namespace {

// A fixed day keeps the stored rows independent of when the tests run.
const QDate kToday(2026, 12, 14);
using L = ReservationsList;

// Reservations 1..n listed in number order (guest "Guest 01" ...), each with one payment
// and one charge; a housekeeping row names reservation 1.
class Delete : public ReservationsTest {
protected:
    void addGuests(int n) {
        for (qint64 k = 1; k <= n; ++k) {
            // The two-digit padding keeps guest names in number order, so that row k shows
            // reservation k: unpadded, "Guest 10" would sort before "Guest 2". This holds up to 99
            // guests.
            addReservation(k, QStringLiteral("Guest %1, Pat").arg(k, 2, 10, QLatin1Char('0')),
                           kToday, kToday.addDays(1), rt::Decimal(10));
            run("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount) "
                "VALUES (?, 1, 5)",
                {k});
            run("INSERT INTO charges_tb (reservation_number, charge_no, charge_amount) "
                "VALUES (?, 1, 3)",
                {k});
        }
        run("INSERT INTO housekeeping_tb (room_number, reservation_number, room_status) "
            "VALUES (12, 1, 'To be cleaned')");
    }
    // Highlights and reads a row as a click on it does.
    void choose(long row) {
        // The row number is set first because wf_list_screen() takes no argument and reads the
        // reservation for that row. A failed assertion leaves this helper but not the test that
        // called it.
        w->il_list_rownum = row;
        ASSERT_EQ(w->wf_list_screen(), 0);
        f_highlight(w->dw_1(), row, 0);
    }
    // Counts one reservation's rows in a table. A table name cannot be a bound value, so it is put
    // into the text, while the number is bound.
    qint64 rows(const char* table, qint64 number) {
        return value(QStringLiteral("SELECT count(*) FROM %1 WHERE reservation_number = ?")
                         .arg(QString::fromLatin1(table)),
                     {number})
            .toLong();
    }
    QList<qint64> listed() {
        QList<qint64> numbers;
        for (long r = 1; r <= w->dw_1().rowcount(); ++r)
            numbers << w->dw_1().getitemnumber(r, L::reservation_number).toLongLong();
        return numbers;
    }
    void clickDelete() {
        w->control<rt::UserObject>("uo_buttons_1")
            ->triggerevent(QStringLiteral("pb_delete"), rt::Event::Clicked);
    }
    // Builds the expected log entry, which is the message title, a colon and the text. The guest
    // is given as the message shows it: stored "Guest 02, Pat" becomes "Pat Guest 02".
    static QString question(qint64 number, const char* guest) {
        return QStringLiteral("DELETE: Deleting Reservation Number %1 for %2\nwill also Delete "
                              "all its existing Charges and Payments.\n\nDo you wish to proceed?")
            .arg(number)
            .arg(QString::fromLatin1(guest));
    }
    // Set by each test from openWindow(), after its rows are stored; choose(), listed() and
    // clickDelete() need it.
    w_reservations* w = nullptr;
};

// deleted and current are row numbers in the list, before and after the deletion.
struct RowCase {
    const char* name;
    int rows;
    long deleted;
    long current; // 0: none left
};

class DeleteRow : public Delete, public ::testing::WithParamInterface<RowCase> {};

// After a deletion the row before becomes current, and the first row is the exception: there the
// next reservation moves up into row 1. The housekeeping row must survive even when reservation 1,
// which it names, is deleted.
TEST_P(DeleteRow, TakesItsChargesAndPaymentsAndLeavesTheRowBefore) {
    const RowCase& c = GetParam();
    addGuests(c.rows);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(c.deleted);
    // Row and reservation number are the same here because of the way addGuests() names the
    // guests.
    const qint64 number = c.deleted;
    // Answer 1 is Yes and 2 is No.
    messages.expect(QStringLiteral("DELETE"), 1);
    clickDelete();
    // Must be an assertion that stops the test, since the lines below index the first message.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.log()[0], question(number, QStringLiteral("Pat Guest %1")
                                                      .arg(number, 2, 10, QLatin1Char('0'))
                                                      .toLatin1()
                                                      .constData()));
    EXPECT_EQ(messages.shown()[0].icon, rt::Question);
    EXPECT_EQ(messages.shown()[0].buttons, rt::YesNo);
    EXPECT_EQ(rows("reservations_tb", number), 0);
    EXPECT_EQ(rows("payments_tb", number), 0);
    EXPECT_EQ(rows("charges_tb", number), 0);
    EXPECT_EQ(count("reservations_tb"), c.rows - 1);
    EXPECT_EQ(count("payments_tb"), c.rows - 1);
    EXPECT_EQ(count("charges_tb"), c.rows - 1);
    EXPECT_EQ(count("housekeeping_tb"), 1);
    EXPECT_EQ(w->dw_1().rowcount(), c.rows - 1);
    // No deletion may stay pending in the list, or a later update would send it again.
    EXPECT_EQ(w->dw_1().deletedcount(), 0);
    EXPECT_EQ(w->selectedTabPage(), 1);
    // With no row left there is nothing to read, so the window keeps the deleted number and hides
    // the statement button.
    if (c.current == 0) {
        EXPECT_EQ(w->dw_1().getselectedrow(0), 0);
        EXPECT_EQ(w->il_reservation_number, number);
        EXPECT_TRUE(w->control("cb_statement")->isHidden());
        return;
    }
    EXPECT_EQ(w->il_list_rownum, c.current);
    EXPECT_EQ(w->dw_1().getrow(), c.current);
    EXPECT_EQ(w->dw_1().getselectedrow(0), c.current);
    // The search starts after the current row, so zero means that no later row is highlighted as
    // well.
    EXPECT_EQ(w->dw_1().getselectedrow(c.current), 0);
    // The new current row must also have been read, not merely highlighted: the window's number
    // and guest name have to match it.
    const qint64 expected = w->dw_1().getitemnumber(c.current, L::reservation_number).toLongLong();
    EXPECT_EQ(w->il_reservation_number, expected);
    EXPECT_EQ(w->is_guest_name, w->dw_1().getitemstring(c.current, L::guest_name));
    EXPECT_FALSE(w->ib_add);
}

// Deleting row 5 of 9 leads to 4 and row 3 of 3 to 2; row 1 of 3 stays at 1, and a single row
// leaves none.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteRow,
                         ::testing::Values(RowCase{"FifthOfNine", 9, 5, 4},
                                           RowCase{"FirstRow", 3, 1, 1},
                                           RowCase{"LastRow", 3, 3, 2},
                                           RowCase{"OnlyRow", 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Delete, NoDeletesNothing) {
    addGuests(3);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(2);
    w->dw_1().selectrow(0, false); // the row is highlighted again
    w->dw_1().setcolumn(L::guest_name);
    messages.expect(QStringLiteral("DELETE"), 2);
    clickDelete();
    EXPECT_EQ(messages.log(), QStringList{question(2, "Pat Guest 02")});
    EXPECT_EQ(count("reservations_tb"), 3);
    EXPECT_EQ(count("payments_tb"), 3);
    EXPECT_EQ(w->dw_1().getselectedrow(0), 2);
    EXPECT_EQ(w->il_reservation_number, 2);
}

// While ib_add is set the question is shorter and names neither number nor guest. The answer Yes
// then deletes row 2, clears the flag and makes reservation 1 current.
TEST_F(Delete, NewReservationWording) {
    addGuests(3);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(2);
    w->ib_add = true;
    // No: nothing at all happens, the new reservation stays in hand.
    messages.expect(QStringLiteral("DELETE"), 2);
    clickDelete();
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Do you wish to Delete this New Reservation?"});
    EXPECT_TRUE(w->ib_add);
    EXPECT_EQ(count("reservations_tb"), 3);
    // Yes: the highlighted row goes.
    messages.clear();
    messages.expect(QStringLiteral("DELETE"), 1);
    clickDelete();
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Do you wish to Delete this New Reservation?"});
    EXPECT_EQ(rows("reservations_tb", 2), 0);
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->il_reservation_number, 1);
}

// Without a row there is not even a question.
TEST_F(Delete, AnEmptyListDoesNothing) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    clickDelete();
    EXPECT_TRUE(messages.shown().empty());
}

// The highlighted row is the one named and deleted, with its own charges and payments,
// also when the reservation last read is another one.
TEST_F(Delete, TheHighlightedReservationIsTheOneDeleted) {
    addGuests(3);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(1);
    f_highlight(w->dw_1(), 3, 0); // moved without being read
    // Confirms the starting point: reservation 1 is the one read while row 3 is highlighted.
    ASSERT_EQ(w->il_reservation_number, 1);
    messages.expect(QStringLiteral("DELETE"), 1);
    clickDelete();
    EXPECT_EQ(messages.log(), QStringList{question(3, "Pat Guest 03")});
    EXPECT_EQ(rows("reservations_tb", 3), 0);
    EXPECT_EQ(rows("payments_tb", 3), 0);
    EXPECT_EQ(rows("charges_tb", 3), 0);
    EXPECT_EQ(rows("reservations_tb", 1), 1);
    EXPECT_EQ(rows("payments_tb", 1), 1);
    EXPECT_EQ(rows("charges_tb", 1), 1);
    EXPECT_EQ(listed(), QList<qint64>({1, 2}));
    // Row 2, the one before the deleted row, is now the reservation read, replacing number 1.
    EXPECT_EQ(w->il_reservation_number, 2);
}

// The table whose deletes are refused; each of the three gets its turn, so the failure comes at
// different steps of the deletion.
struct RefusalCase {
    const char* name;
    const char* table;
};

class RefusedDelete : public Delete, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal in one table must undo the deletes in the other two. The row taken out of the list has
// to come back exactly once, with nothing left pending.
TEST_P(RefusedDelete, LeavesAllThreeTablesAndListsEachReservationOnce) {
    const QString table = QString::fromLatin1(GetParam().table);
    addGuests(4);
    ASSERT_EQ(refuseWrites("no_delete", "DELETE", table, "1 = 1", "kept by the auditor"), 0);
    // Committed separately so that undoing the failed delete does not also undo the refusal.
    sqlca.commit();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(3);
    messages.expect(QStringLiteral("DELETE"), 1);
    // The second message reports the failure and is expected without a particular answer.
    messages.expect(QStringLiteral("DELETE"));
    clickDelete();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.log()[1].startsWith("DELETE: Delete Failed\n\n"));
    EXPECT_TRUE(messages.log()[1].contains("kept by the auditor"));
    EXPECT_EQ(count("reservations_tb"), 4);
    EXPECT_EQ(count("payments_tb"), 4);
    EXPECT_EQ(count("charges_tb"), 4);
    EXPECT_EQ(listed(), QList<qint64>({1, 2, 3, 4}));
    EXPECT_EQ(w->dw_1().deletedcount(), 0);

    // Once the refusal is gone, another deletion takes only its own reservation.
    ASSERT_EQ(dropRefusal("no_delete", table), 0);
    sqlca.commit();
    messages.clear();
    // Reservation 3, whose deletion failed, must still exist after this one. A leftover pending
    // delete would take it along with reservation 1.
    choose(1);
    messages.expect(QStringLiteral("DELETE"), 1);
    clickDelete();
    EXPECT_EQ(messages.log(), QStringList{question(1, "Pat Guest 01")});
    EXPECT_EQ(count("reservations_tb"), 3);
    EXPECT_EQ(count("payments_tb"), 3);
    EXPECT_EQ(count("charges_tb"), 3);
    EXPECT_EQ(rows("reservations_tb", 3), 1);
    EXPECT_EQ(listed(), QList<qint64>({2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Tables, RefusedDelete,
                         ::testing::Values(RefusalCase{"Reservation", "reservations_tb"},
                                           RefusalCase{"Payments", "payments_tb"},
                                           RefusalCase{"Charges", "charges_tb"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The other desk deleted the reservation first: this desk is told so, not that its
// delete failed, and sees the list as stored.
TEST_F(Delete, AReservationDeletedAtAnotherDeskMeanwhileIsSaidToBe) {
    addGuests(3);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(2);
    // The dependent rows go before the reservation itself. The window still lists reservation 2,
    // because nothing tells it about the change.
    for (const char* table : {"payments_tb", "charges_tb", "reservations_tb"})
        elsewhere(QStringLiteral("DELETE FROM %1 WHERE reservation_number = 2")
                      .arg(QLatin1String(table)));
    messages.expect(QStringLiteral("DELETE"), 1);
    messages.expect(QStringLiteral("DELETE"));
    clickDelete();
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
    // Compared with the helper's own wording, so the test follows if that text changes.
    EXPECT_EQ(messages.shown()[1].text, f_deleted_meanwhile_text(w->dw_1()));
    EXPECT_EQ(listed(), QList<qint64>({1, 3}));
    EXPECT_EQ(count("reservations_tb"), 2);
}

} // namespace
