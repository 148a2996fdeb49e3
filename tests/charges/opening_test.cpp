/*
 * Covers what happens as the charges window opens and as it closes again. Opening posts the stored
 * charges, recalculates the reservations' totals and then fills the two panels, so the tests seed
 * the tables first and read both the panels and the tables afterwards. Closing gives the turn back
 * to the opener and, when that is the reservation window, hands it the balance together with the
 * check-out state. The failure tests block writes to one table and check which of the opening
 * steps still show a result.
 */
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "reservations/d_reservations_list.h"
#include "runtime/ui/controlfactory.h"
#include "tests/charges/chargestest.h"

#include <QLabel>

namespace {

using L = ChargesList;
using D = ChargesDetail;

using ChargesOpening = ChargesTest;

// The names are stored against the order of their numbers: Zeller is 1 and Adams is 2. Reservation
// 2 in the first row therefore shows that the list is ordered by guest and not by number.
TEST_F(ChargesOpening, OpensOnTheFirstGuestByNameWithEveryStoredChargePosted) {
    addReservation(1, QStringLiteral("Zeller, Ann"));
    addReservation(2, QStringLiteral("Adams, Bo"));
    // Together these charges cover an empty status, OPEN and a null one; each must end as POSTED.
    addCharge(1, 1, rt::Decimal(10), QStringLiteral(""));
    addCharge(2, 1, rt::Decimal(20), QStringLiteral("OPEN"));
    addCharge(2, 2, rt::Decimal(30), rt::Value());
    // Has to come before the charge for reservation 9, which has no row in the reservations table.
    withoutReservationReferences();
    addCharge(9, 1, rt::Decimal(5)); // its reservation is gone, as an earlier version left it
    gs_company_name = QStringLiteral("Harbour Inn");
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gs_current_window, "w_charges");
    EXPECT_EQ(w->windowTitle(), "Enter Charges incurred by a Guest");
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_company"))), "Harbour Inn");
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_toggle_display"))),
              "Double-Click a Top Panel Row for Larger List");

    // Committed at once: a fresh read sees every charge posted with its reservation's date.
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb WHERE status = 'POSTED'").toLong(), 4);
    EXPECT_EQ(value("SELECT reservation_date FROM charges_tb WHERE reservation_number = 2 AND "
                    "charge_no = 1")
                  .toDate(),
              QDate(2026, 11, 3));
    // With no reservation to take a date from, the charge is still posted and its date stays null.
    EXPECT_TRUE(
        value("SELECT reservation_date FROM charges_tb WHERE reservation_number = 9").isNull());

    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::reservation_number), rt::Decimal(2));
    EXPECT_TRUE(w->dw_list()->isselected(1));
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->is_guest_name, "Adams, Bo");
    // The two charges of reservation 2, 20 and 30, make 50.
    EXPECT_EQ(w->id_guest_charges, rt::Decimal(50)) << "recalculated before the list is read";
    // Reservation 2 has charges 1 and 2, so the window holds 2 as the highest number in use, from
    // which the numbering of new charges goes on.
    EXPECT_EQ(w->il_charge_no, 2);
    EXPECT_EQ(w->idt_reservation_date, QDate(2026, 11, 3));
    EXPECT_EQ(w->dw_detail()->rowcount(), 2);
    EXPECT_EQ(w->il_detail_rownum, 1);
    EXPECT_EQ(gd_datawindow, w->dw_list());
}

TEST_F(ChargesOpening, AFailedPostingIsReportedAndRolledBack) {
    addReservation(1, QStringLiteral("Adams, Bo"));
    addCharge(1, 1, rt::Decimal(10), QStringLiteral("OPEN"));
    // refuseWrites returns 0 once the block is in place. Without that assertion a block that
    // failed to install would let the posting succeed and make the later checks misleading.
    ASSERT_EQ(refuseWrites(QStringLiteral("no_posting"), QStringLiteral("UPDATE"),
                           QStringLiteral("charges_tb")),
              0);
    // The block is committed before the window opens, so that the rollback under test undoes the
    // posting alone and leaves the block standing.
    sqlca.commit();
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Charges Table Update"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages.pending(), 0);
    // The database's own error text must reach the operator, not just the title of the message.
    EXPECT_TRUE(messages.log().join('\n').contains(QStringLiteral("refused by test")));
    EXPECT_EQ(value("SELECT status FROM charges_tb").toString(), "OPEN");
    EXPECT_EQ(w->dw_detail()->rowcount(), 1) << "the charges are still shown";
}

// Here the totals in the reservations table cannot be written. Unlike a failed posting, which
// still shows the charges, this leaves nothing in either panel, so no outdated totals are
// displayed.
TEST_F(ChargesOpening, AFailedRecalculationOpensWithBothPanelsEmpty) {
    addReservation(1, QStringLiteral("Adams, Bo"));
    addCharge(1, 1, rt::Decimal(10), QStringLiteral("OPEN"));
    ASSERT_EQ(refuseWrites(QStringLiteral("no_totals"), QStringLiteral("UPDATE"),
                           QStringLiteral("reservations_tb")),
              0);
    sqlca.commit();
    // Two messages are due in this order: the SQL error itself, then the window's own report,
    // whose text is checked below as the last one shown.
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().back().text, "Reservation Table Update Error");
    EXPECT_EQ(w->dw_list()->rowcount(), 0);
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
    // The posting does not outlast the failed recalculation: the charge keeps the status it was
    // stored with.
    EXPECT_EQ(value("SELECT status FROM charges_tb").toString(), "OPEN");
    // The block was committed, so removing it needs a commit of its own.
    dropRefusal(QStringLiteral("no_totals"), QStringLiteral("reservations_tb"));
    sqlca.commit();
}

TEST_F(ChargesOpening, WithoutReservationsNothingCanBeCharged) {
    // A service is on file, so the refusal below can be put down to the missing reservation and
    // not to an empty list of services.
    addService(QStringLiteral("Laundry"), rt::Decimal(12), rt::Decimal(5));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_list()->rowcount(), 0);
    // Zero stands for no reservation chosen.
    EXPECT_EQ(w->il_reservation_number, 0);
    messages.expect(QStringLiteral("ADD SERVICE CHARGE"));
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    EXPECT_EQ(messages.shown().back().text, "Found No Reservations to Charge");
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
}

// The opener waits while the window is open, whichever opened it; only the reservation
// window gets a balance back.
struct OpenerCase {
    const char* name;
    bool fromReservations;
};

// Runs one test body for both openers, so that they are held to the same rules and differ where
// the body branches on the case.
class ChargesOpener : public ChargesTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(ChargesOpener, TheOpenerWaitsAndIsGivenBackItsTurn) {
    // With a stay of 0 and a payment of 12.50 the balance is -12.50 in both cases. Both openers
    // thus meet an overpaid reservation, and the difference in messages can come from the route
    // alone.
    addReservation(1, QStringLiteral("Adams, Bo"), 0, rt::Decimal(0));
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount) "
                       "VALUES (1, 1, 12.50)"));
    const bool fromReservations = GetParam().fromReservations;
    w_charges* w = fromReservations ? openFromReservations(1) : openFromFrame();
    ASSERT_NE(w, nullptr);
    if (fromReservations)
        EXPECT_FALSE(reservations->enabled);
    else
        EXPECT_FALSE(frame->isEnabled());
    // Queued after the opening and before the close, since the overpayment is reported as the
    // window closes.
    if (fromReservations)
        messages.expect(QStringLiteral("OVERPAYMENT"));
    w->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    flush();
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_charges")));
    // The flag that marks a call from the reservation window must be down after either route; if
    // it stayed up, the next opening from the frame would be taken for one from the reservation
    // window.
    EXPECT_FALSE(gb_reservation_call);
    if (fromReservations) {
        EXPECT_TRUE(reservations->enabled);
        EXPECT_EQ(gs_current_window, "w_reservations");
        EXPECT_EQ(reservations->tabPage, 1);
        // The reservation window is put back on its first page and asked to set its controls
        // again, since the balance may have changed while it waited.
        EXPECT_TRUE(reservations->calls.contains(QStringLiteral("wf_set_controls")));
        EXPECT_EQ(messages.pending(), 0);
    } else {
        EXPECT_TRUE(frame->isEnabled());
        EXPECT_EQ(gs_current_window, "w_main");
        EXPECT_TRUE(messages.shown().empty()) << "never an overpayment from the frame";
    }
}

// The case name becomes the last part of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ChargesOpener,
                         ::testing::Values(OpenerCase{"frame", false},
                                           OpenerCase{"reservations", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing hands the reservation window its current reservation's balance.
struct BalanceCase {
    const char* name;
    const char* payment;  // against a stay of 100.00
    const char* balance;  // written into the reservation window's list
    bool checkout;        // Guest Check Out enabled afterwards
    const char* overpaid; // the amount the message gives, or none
};

// Takes a payment against a fixed stay through the closing, so each case differs in the balance
// alone.
class ChargesClosingBalance : public ChargesTest,
                              public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ChargesClosingBalance, TheBalanceGoesBackWithCheckOutAndOverpayment) {
    const BalanceCase& c = GetParam();
    addReservation(1, QStringLiteral("Brook, Lee"));
    // A second reservation with another number and another guest name makes sure that the balance
    // written belongs to the one the window was opened for.
    addReservation(7, QStringLiteral("Adams, Bo"));
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount) "
                       "VALUES (7, 1, ?)"),
        {rt::Decimal::fromString(QString::fromLatin1(c.payment))});
    w_charges* w = openFromReservations(7);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->il_reservation_number, 7) << "the top panel follows the reservation window";
    // Starts from the opposite of the expected state, so the check below passes only if the
    // closing really sets it.
    reservations->checkout = !c.checkout;
    if (c.overpaid)
        messages.expect(QStringLiteral("OVERPAYMENT"));
    // rt::close returns 1 when the window has closed, which means that nothing in the closing held
    // it back.
    ASSERT_EQ(rt::close(w), 1);
    const rt::Decimal balance = rt::Decimal::fromString(QString::fromLatin1(c.balance));
    EXPECT_EQ(reservations->id_balance_due, balance);
    // The balance must arrive in two places, the window's field and the current row of its list.
    EXPECT_EQ(reservations->list.getitemnumber(reservations->il_list_rownum,
                                               ReservationsList::balance_due),
              balance);
    EXPECT_EQ(reservations->checkout, c.checkout);
    if (c.overpaid) {
        ASSERT_EQ(messages.pending(), 0);
        // The message gives the overpaid sum without its sign: a payment of 112.50 against 100.00
        // leaves a balance of -12.50 and is reported as $12.50.
        EXPECT_EQ(messages.shown().back().text,
                  QStringLiteral("Reservation Number 7 is overpaid by $") +
                      QString::fromLatin1(c.overpaid) +
                      QStringLiteral("\n\nA Payment Refund can be issued"));
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
}

// The cases lie on both sides of zero. A payment of 60 leaves 40.00 and check-out on, 100 leaves
// 0.00 and turns it off, and 100.01 leaves -0.01, where a single cent is enough to count as
// overpaid.
INSTANTIATE_TEST_SUITE_P(
    , ChargesClosingBalance,
    ::testing::Values(BalanceCase{"owing", "60", "40.00", true, nullptr},
                      BalanceCase{"settled", "100", "0.00", false, nullptr},
                      BalanceCase{"overpaid", "112.50", "-12.50", true, "12.50"},
                      BalanceCase{"overpaid_by_a_cent", "100.01", "-0.01", true, "0.01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChargesOpening, AReservationTheFilteredListDoesNotShowGetsNoRowWritten) {
    addReservation(1, QStringLiteral("Adams, Bo"));
    addReservation(2, QStringLiteral("Brook, Lee"));
    w_charges* w = openFromReservations(2);
    ASSERT_NE(w, nullptr);
    // List rows count from 1, so 0 means that the reservation has no row in the list. The closing
    // must still deliver the balance to the field but may not use 0, or a leftover number, to
    // write into the list.
    reservations->il_list_rownum = 0;
    const rt::Decimal before = reservations->list.getitemnumber(1, ReservationsList::balance_due);
    ASSERT_EQ(rt::close(w), 1);
    EXPECT_EQ(reservations->id_balance_due, rt::Decimal(100));
    EXPECT_EQ(reservations->list.getitemnumber(1, ReservationsList::balance_due), before);
    // The first row keeping its value is not enough: no row at all may be marked as changed, or a
    // later update of the list would try to store it.
    EXPECT_EQ(reservations->list.modifiedcount(), 0);
}

} // namespace
