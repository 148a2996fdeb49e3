/*
 * Drives the payments window through adding, saving and refusing payments and refunds, and
 * compares its rows, messages and controls with what the database holds. A test stores
 * reservations and earlier payments first, opens the window, starts an entry with add, types an
 * amount and presses cb_update. Messages a save should raise are registered before the press,
 * since they appear during it. Rows put in the database after the window opens stand for another
 * terminal's work. Throughout, a refused entry must leave the stored payments and balances as they
 * were.
 */
#include "tests/payments/paymentstest.h"

namespace {

using Entry = PaymentsTest;

// Amount due 400.00: 150.00 then the proposed 250.00 settle it.
TEST_F(Entry, TwoPaymentsSettleTheReservation) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 1);
    // Replaces the amount the window proposed; 400.00 - 150.00 leaves the 250.00 checked below.
    detail().setitem(1, D::payment_amount, dec("150.00"));
    press("cb_update");
    // A part payment is saved without a word; the message comes only with the payment that brings
    // the balance to zero.
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(list().getitemnumber(1, L::balance_due), dec("250.00"));

    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    EXPECT_EQ(detail().getitemnumber(2, D::payment_amount), dec("250.00"));
    messages.expect(QStringLiteral("PAYMENT"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{"PAYMENT: This Reservation has been paid in full."});
    // Amount owing is a running figure, one per payment: 400 - 150 = 250 is PARTPD, then 250 - 250
    // = 0 is PAID. The later payment doesn't turn the earlier one to PAID.
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, amount_owing, status")),
              (QStringList{"150 250 PARTPD", "250 0 PAID"}));
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "PAID");
    EXPECT_EQ(money(QStringLiteral("SELECT guest_payments FROM reservations_tb")), dec("400.00"));
    EXPECT_EQ(list().getitemnumber(1, L::balance_due), rt::Decimal(0));
    // A successful save ends the entry: the prompt returns, Add is enabled and ib_add is cleared,
    // so another payment can be started.
    EXPECT_EQ(text("st_message"), "Highlight a Reservation in the Top Panel and click Add");
    EXPECT_TRUE(w->control(QStringLiteral("cb_add"))->isEnabled());
    EXPECT_FALSE(w->ib_add);
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_payments"))) << "opened from the frame it stays";
}

// stored is the amount already paid before the entry; expected is the whole message with its
// title, since the wording depends on whether the deposit is subtracted.
struct OverpayCase {
    const char* name;
    rt::Value subtract;
    const char* deposit;
    const char* stored;
    const char* expected;
};

class Overpay : public PaymentsTest, public ::testing::WithParamInterface<OverpayCase> {};

TEST_P(Overpay, IsRefusedWithTheWholeMessage) {
    const OverpayCase& c = GetParam();
    Stay s;
    s.subtract = c.subtract;
    s.deposit = c.deposit;
    addReservation(s);
    addPayment(1, 1, c.stored);
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    // Both cases go over by the same 50.00: 400 - 300 - 150 = -50 without the deposit, and 400 -
    // 100 - 200 - 150 = -50 with it.
    detail().setitem(2, D::payment_amount, dec("150.00"));
    messages.expect(QStringLiteral("OVERPAYMENT"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.expected)});
    // The refused row keeps its computed figures in the window, a negative amount owing and
    // OVERPD, while the table still holds just the one earlier payment.
    EXPECT_EQ(detail().getitemnumber(2, D::amount_owing), dec("-50.00"));
    EXPECT_EQ(detail().getitemstring(2, D::status), "OVERPD");
    // The cursor is put on the amount of the offending row, ready for correction.
    EXPECT_EQ(detail().getrow(), 2);
    EXPECT_EQ(detail().getcolumn(), D::payment_amount);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
    EXPECT_FALSE(w->control(QStringLiteral("cb_add"))->isEnabled()) << "the entry stays";
    EXPECT_FALSE(w->ib_message);
}

// The limit quoted is the total due before any payment, 400.00 or, less the deposit, 300.00.
// Deposits are named in the text only when they were subtracted.
INSTANTIATE_TEST_SUITE_P(
    Payments, Overpay,
    ::testing::Values(
        OverpayCase{"WithoutDeposits", QStringLiteral("No"), "100.00", "300.00",
                    "OVERPAYMENT: These Payments will overpay Reservation No. 1\nfor Jo Avery by "
                    "$50.00\n\nPayments totalling more than the outstanding amount of $400.00 "
                    "for Room Rental, plus any Charges, less any Discounts, cannot be accepted."},
        OverpayCase{"WithDeposits", QStringLiteral("Yes"), "100.00", "200.00",
                    "OVERPAYMENT: These Payments will overpay Reservation No. 1\nfor Jo Avery by "
                    "$50.00\n\nPayments totalling more than the outstanding amount of $300.00 "
                    "for Room Rental, plus any Charges, less any Deposits and Discounts, cannot "
                    "be accepted."}),
    [](const auto& info) { return std::string(info.param.name); });

// stored lists the earlier payments in number order, with refunds negative; saved is the complete
// table content for the reservation after the press, whether the refund was accepted or not.
struct RefundCase {
    const char* name;
    std::vector<const char*> stored;
    const char* typed; // nullptr: the proposed amount is kept
    const char* proposed;
    const char* message; // nullptr: none
    QStringList saved;   // amount, owing, status of every stored row afterwards
};

class Refund : public PaymentsTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(Refund, IsANegativePaymentNoLargerThanThePayments) {
    const RefundCase& c = GetParam();
    addReservation(Stay{});
    qint64 no = 0;
    for (const char* amount : c.stored)
        addPayment(1, ++no, amount);
    ASSERT_NE(openPayments(), nullptr);
    add("cb_refund");
    // The refund is a new row after the stored ones, so last() is one more than their count.
    ASSERT_EQ(last(), long(c.stored.size()) + 1);
    EXPECT_EQ(detail().getitemstring(last(), D::payment_method), "Refund");
    // The proposal gives back all that is still held, with the sign turned: 150 + 100 - 50 = 200
    // is proposed as -200.00.
    EXPECT_EQ(detail().getitemnumber(last(), D::payment_amount), dec(c.proposed));
    // Giving back everything held leaves the full 400.00 owing, whatever had been paid before.
    EXPECT_EQ(detail().getitemnumber(last(), D::amount_owing), dec("400.00"));
    EXPECT_TRUE(w->ib_refund);
    // Typed refunds are positive, as a user would enter them; the save turns the sign, which the
    // stored rows below show.
    if (c.typed)
        detail().setitem(last(), D::payment_amount, dec(c.typed));
    // The expected message is written as "title: text", so the part before the first colon is the
    // title to wait for.
    if (c.message)
        messages.expect(QString::fromLatin1(c.message).section(':', 0, 0));
    press("cb_update");
    EXPECT_EQ(messages.log(),
              c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    // Reading the table back covers the earlier rows too, as a save also fills in their amount
    // owing and status.
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, amount_owing, status")), c.saved);
}

// A refund adds to what is owed: 400 - 300 = 100, and giving back 100 makes it 200. The limit is
// inclusive, so 300.00 of 300.00 passes and 300.01 doesn't. The two spaces in "300  OWING" mark an
// empty amount owing: the refused save hasn't touched the stored row. With nothing paid, the
// proposal is 0 and the save stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Payments, Refund,
    ::testing::Values(RefundCase{"TypedPositiveIsMadeNegative",
                                 {"300.00"},
                                 "100.00",
                                 "-300.00",
                                 nullptr,
                                 {"300 100 PARTPD", "-100 200 PARTPD"}},
                      RefundCase{"AllThePaymentsPass",
                                 {"300.00"},
                                 "300.00",
                                 "-300.00",
                                 nullptr,
                                 {"300 100 PARTPD", "-300 400 PARTPD"}},
                      RefundCase{"OneCentMoreIsRefused",
                                 {"300.00"},
                                 "300.01",
                                 "-300.00",
                                 "REFUND ERROR: Refunds exceed Payments. Update was not done.",
                                 {"300  OWING"}},
                      RefundCase{"ProposesWhatIsStillHeld",
                                 {"150.00", "100.00", "-50.00"},
                                 nullptr,
                                 "-200.00",
                                 nullptr,
                                 {"150 250 PARTPD", "100 150 PARTPD", "-50 200 PARTPD",
                                  "-200 400 PARTPD"}},
                      RefundCase{"NothingPaidStopsSilently", {}, nullptr, "0", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// stored holds the payment numbers already used by reservation 1, and next the number a new entry
// must get.
struct NumberCase {
    const char* name;
    std::vector<qint64> stored;
    qint64 next;
};

class Numbers : public PaymentsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(Numbers, AreTheHighestOfTheReservationPlusOne) {
    const NumberCase& c = GetParam();
    Stay s;
    // The high rent keeps payments of 1.00 far from settling the reservation, so no paid-in-full
    // message gets in the way.
    s.rent = "10000.00";
    addReservation(s);
    s.number = 2;
    s.guest = QStringLiteral("Brook, Lee");
    addReservation(s);
    // Number 9 belongs to the other reservation. A highest number taken over the whole table would
    // give 10 instead of the 1 or 6 expected.
    addPayment(2, 9, "1.00");
    for (qint64 no : c.stored)
        addPayment(1, no, "1.00");
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    // The number is held both in il_payment_no and in the new row, and the two must agree before
    // the save.
    EXPECT_EQ(w->il_payment_no, c.next);
    EXPECT_EQ(detail().getitemnumber(last(), D::payment_no), rt::Decimal(c.next));
    detail().setitem(last(), D::payment_amount, dec("1.00"));
    press("cb_update");
    EXPECT_EQ(value(QStringLiteral("SELECT max(payment_no) FROM payments_tb WHERE "
                                   "reservation_number = 1"))
                  .toLong(),
              c.next);
}

// After 1, 2 and 5 comes 6: the free numbers 3 and 4 aren't filled.
INSTANTIATE_TEST_SUITE_P(Payments, Numbers,
                         ::testing::Values(NumberCase{"NoneGivesOne", {}, 1},
                                           NumberCase{"GapsBelowTheHighestStay", {1, 2, 5}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another terminal stores the number the entry was given: the entry is saved under the
// next free one, without a message.
TEST_F(Entry, ANumberTakenMeanwhileGivesTheNextOne) {
    addReservation(Stay{});
    addPayment(1, 1, "100.00");
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    // The number is given when the entry is started, not when it is saved, which is what lets
    // another terminal take it in between.
    ASSERT_EQ(w->il_payment_no, 2);
    detail().setitem(last(), D::payment_amount, dec("100.00"));
    // Stored behind the open window's back, this takes number 2, so the save has to move the entry
    // to 3.
    addPayment(1, 2, "50.00");
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // The save gives every payment of the reservation its status, the other terminal's too.
    EXPECT_EQ(stored(1, QStringLiteral("payment_no, payment_amount, status")),
              (QStringList{"1 100 PARTPD", "2 50 PARTPD", "3 100 PARTPD"}));
    // il_payment_no follows the number actually saved, not the one first given.
    EXPECT_EQ(w->il_payment_no, 3);
}

TEST_F(Entry, APaymentStartsWithWhatIsStillOwedInCashToday) {
    addReservation(Stay{});
    addPayment(1, 1, "150.00");
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    EXPECT_EQ(detail().getitemnumber(2, D::reservation_number), rt::Decimal(1));
    EXPECT_EQ(detail().getitemdate(2, D::payment_date), QDate(2026, 12, 14));
    EXPECT_EQ(detail().getitemstring(2, D::payment_method), "Cash");
    // 400.00 - 150.00 = 250.00 is both proposed and shown as owing: the new payment isn't counted
    // against the amount owing until it is saved, which is also why the status is still OWING.
    EXPECT_EQ(detail().getitemnumber(2, D::payment_amount), dec("250.00"));
    EXPECT_EQ(detail().getitemnumber(2, D::amount_owing), dec("250.00"));
    EXPECT_EQ(detail().getitemstring(2, D::status), "OWING");
    EXPECT_EQ(detail().getitemstring(2, D::credit_card_number), QString());
    EXPECT_EQ(detail().getrow(), 2);
    // Entry begins at the method, since the amount is already proposed.
    EXPECT_EQ(detail().getcolumn(), D::payment_method);
    EXPECT_EQ(text("st_message"), "Please Update Detail Row before adding another Payment");
    // Add and Search are locked while the entry is unsaved, so that it can't be left behind by a
    // second entry or a new search.
    EXPECT_FALSE(w->control(QStringLiteral("cb_add"))->isEnabled());
    EXPECT_FALSE(w->control(QStringLiteral("cb_search"))->isEnabled());
    EXPECT_TRUE(w->ib_add);
    EXPECT_FALSE(w->ib_refund);
}

TEST_F(Entry, APaidReservationTakesNoFurtherPayment) {
    addReservation(Stay{});
    addPayment(1, 1, "400.00");
    ASSERT_NE(openPayments(), nullptr);
    messages.expect(QStringLiteral("ADD PAYMENT"));
    // The refusal comes as the payment is started, not at the save: the message is answered during
    // add and no row is inserted.
    add("cb_payment");
    EXPECT_EQ(messages.log(),
              QStringList{"ADD PAYMENT: Reservation 1 for Jo Avery\n has been paid in full."
                          "\n\nAdditional payments cannot be accepted."});
    EXPECT_EQ(detail().rowcount(), 1);
    // ib_add stays true after this refusal although no entry is open; the enabled Add button is
    // what shows that the window is ready.
    EXPECT_TRUE(w->ib_add);
    EXPECT_TRUE(w->control(QStringLiteral("cb_add"))->isEnabled());
    // gd_datawindow must point back at the list, as the detail has no new row to work on.
    EXPECT_EQ(gd_datawindow, w->dw_list());
    // A refund is still offered.
    add("cb_refund");
    EXPECT_EQ(detail().rowcount(), 2);
    // The whole 400.00 paid is proposed for return.
    EXPECT_EQ(detail().getitemnumber(2, D::payment_amount), dec("-400.00"));
}

TEST_F(Entry, CancelledAddChangesNothing) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_cancel");
    EXPECT_EQ(detail().rowcount(), 0);
    // Leaving the dialog with Cancel clears ib_add, unlike the refusal of a payment on a paid
    // reservation, and the list keeps its row selected.
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(gd_datawindow, w->dw_list());
    EXPECT_TRUE(list().isselected(1));
}

} // namespace

namespace {

// A payment is stored with what it changes: the reservation's balance and the payments'
// statuses, or not at all.
TEST_F(Entry, APaymentIsStoredWithTheBalanceItLeaves) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("150.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // Reads the reservation's own row: its balance must equal the amount owing of the last
    // payment, 400 - 150 = 250.
    EXPECT_EQ(money(QStringLiteral("SELECT balance_due FROM reservations_tb")), dec("250.00"));
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, amount_owing, status")),
              QStringList{"150 250 PARTPD"});
}

TEST_F(Entry, ARefusedBalanceKeepsThePaymentOut) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("150.00"));
    // The refusal is set up after the entry is started, so it meets the save alone. It covers
    // updates of balance_due, which makes the reservation's part of the save fail rather than the
    // payment's.
    ASSERT_EQ(refuseWrites(QStringLiteral("no_balance"), QStringLiteral("UPDATE OF balance_due"),
                           QStringLiteral("reservations_tb")),
              0);
    // Committed separately, so that the refusal isn't part of the transaction the failed save
    // undoes.
    sqlca.commit();
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Reservations Table Update 4"));
    press("cb_update");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    // Neither half may remain: no payment row, and guest_payments still zero.
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(money(QStringLiteral("SELECT guest_payments FROM reservations_tb")), dec("0"));
}

// answer is the name of the dialog button that chooses payment or refund, and typed is the amount
// entered over the proposal.
struct RefusedCase {
    const char* name;
    const char* answer; // the entry asked for
    const char* typed;
    const char* title; // of the refusal
};

class RefusedEntry : public PaymentsTest, public ::testing::WithParamInterface<RefusedCase> {};

// 352.00 owed, 300.00 of it paid: while an entry is refused, the list shows the balance
// stored (52.00), never the one the entry would leave.
TEST_P(RefusedEntry, LeavesTheListShowingTheStoredBalance) {
    const RefusedCase& c = GetParam();
    Stay s;
    // With tax set to zero the rent alone is owed, so the balance is easy to follow: 352.00 -
    // 300.00 = 52.00.
    s.rent = "352.00";
    s.tax = "0";
    addReservation(s);
    addPayment(1, 1, "300.00");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(list().getitemnumber(1, L::balance_due), dec("52.00"));
    add(c.answer);
    ASSERT_EQ(detail().rowcount(), 2);
    // 60.00 is 8.00 more than the 52.00 still owed, and a refund of 400.00 is 100.00 more than the
    // 300.00 paid.
    detail().setitem(2, D::payment_amount, dec(c.typed));
    messages.expect(QString::fromLatin1(c.title));
    press("cb_update");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
    // Had the entry been counted, the list would show -8.00 after the payment or 452.00 after the
    // refund.
    EXPECT_EQ(list().getitemnumber(1, L::balance_due), dec("52.00"));
    // The label depends on the balance as well, so the overpaying entry mustn't change it to the
    // wording for a paid reservation.
    EXPECT_EQ(w->dw_summary()->describe(QStringLiteral("balance_due_t.text")),
              "Total Balance Due:");
}

// One case fails on each side: too much paid in and too much given back, which are refused under
// different titles.
INSTANTIATE_TEST_SUITE_P(
    Payments, RefusedEntry,
    ::testing::Values(RefusedCase{"Overpayment", "cb_payment", "60.00", "OVERPAYMENT"},
                      RefusedCase{"RefundAbovePayments", "cb_refund", "400.00", "REFUND ERROR"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
