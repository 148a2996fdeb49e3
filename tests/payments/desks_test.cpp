// Two front desks on one reservation's payments: the other desk saves first, then this
// desk saves from the copy it read before.
#include "functions/save_delete_export.h"
#include "tests/payments/paymentstest.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <utility>

namespace {

using TwoDesksPayments = PaymentsTest;

struct PaymentCase {
    const char* name;
    int column;
    rt::Value typed;
    const char* stored; // amount, method, status after this desk's Save
    const char* told;   // the title of the one message this desk sees, "" for none
};

class TwoDesksPaymentCases : public TwoDesksPayments,
                             public ::testing::WithParamInterface<PaymentCase> {};

// The guest owes 400.00 and has paid it; the other desk corrects the payment to 3.43.
TEST_P(TwoDesksPaymentCases, NothingIsLostAndTheMessageCountsWhatIsStored) {
    const PaymentCase& c = GetParam();
    addReservation(Stay{});
    addPayment(1, 1, "400.00");
    run(QStringLiteral("UPDATE payments_tb SET amount_owing = 0, status = 'PAID'"));
    run(QStringLiteral("UPDATE reservations_tb SET guest_payments = 400, status = 'PAID'"));
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    elsewhere(QStringLiteral("UPDATE payments_tb SET payment_amount = 3.43, amount_owing = "
                             "396.57, status = 'PARTPD'"));
    detail().setitem(1, c.column, c.typed);
    if (*c.told)
        messages.expect(QString::fromLatin1(c.told));
    press("cb_update");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown().size(), *c.told ? 1u : 0u)
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, payment_method, status")),
              QStringList{QString::fromLatin1(c.stored)});
    if (!*c.told) {
        EXPECT_EQ(money(QStringLiteral("SELECT balance_due FROM reservations_tb")),
                  rt::Decimal::fromString(QStringLiteral("396.57")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , TwoDesksPaymentCases,
    ::testing::Values(PaymentCase{"MethodHere", PaymentsDetail::payment_method,
                                  QStringLiteral("Cheque"), "3.43 Cheque PARTPD", ""},
                      PaymentCase{"AmountOnBoth", PaymentsDetail::payment_amount, rt::Decimal(390),
                                  "3.43 Cash PARTPD", "UPDATE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The guest has paid the 400.00 owed; the other desk corrects the payment to 3.43 and this
// desk's change to the same amount is refused: the summary and the list, read again, show
// what is stored.
TEST_F(TwoDesksPayments, AfterARefusedSaveTheSummaryShowsWhatIsStored) {
    addReservation(Stay{});
    addPayment(1, 1, "400.00");
    run(QStringLiteral("UPDATE payments_tb SET amount_owing = 0, status = 'PAID'"));
    run(QStringLiteral("UPDATE reservations_tb SET guest_payments = 400, status = 'PAID'"));
    ASSERT_NE(openPayments(), nullptr);
    rt::DataWindow* summary = w->dw_summary();
    ASSERT_EQ(summary->describe(QStringLiteral("balance_due_t.text")), "Total Balance Paid:");
    elsewhere(QStringLiteral("UPDATE payments_tb SET payment_amount = 3.43, amount_owing = "
                             "396.57, status = 'PARTPD'"));
    detail().setitem(1, D::payment_amount, rt::Decimal(390));
    messages.expect(QStringLiteral("UPDATE"));
    press("cb_update");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_EQ(summary->describe(QStringLiteral("balance_due_t.text")), "Total Balance Due:");
    EXPECT_EQ(list().getitemnumber(1, L::balance_due), dec("396.57"));
}

// Save reads the payments again before it writes them; the other desk saves its change
// to the same payment between that read and the write (while "paid in full" is shown).
// The write still finds the change and is refused: the other desk's entry stands.
TEST_F(TwoDesksPayments, AChangeSavedBetweenTheReadAndTheWriteIsRefused) {
    addReservation(Stay{});
    addPayment(1, 1, "400.00");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    detail().setitem(1, D::payment_method, QStringLiteral("Cheque"));
    bool saved = false;
    rt::MessageAnswerer answer;
    answer = rt::SetMessageAnswerer([&](const rt::MessageRequest& r) {
        if (r.title == QLatin1String("PAYMENT") && !std::exchange(saved, true))
            elsewhere(QStringLiteral("UPDATE payments_tb SET payment_method = 'Visa'"));
        return answer(r);
    });
    messages.expect(QStringLiteral("PAYMENT"));
    messages.expect(QStringLiteral("UPDATE"));
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(input::click(w->control(QStringLiteral("cb_update"))));
    rt::SetMessageAnswerer(std::move(answer));
    EXPECT_TRUE(saved);
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.log().join('\n').contains(rt::DataStore::rowChangedText()))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, payment_method, status")),
              QStringList{QStringLiteral("400 Visa OWING")});
}

// Save reads the payments again first; when that fails, it says so with the reason.
TEST_F(TwoDesksPayments, AReadingAgainThatFailsSaysWhy) {
    addReservation(Stay{});
    addPayment(1, 1, "400.00");
    ASSERT_NE(openPayments(), nullptr);
    detail().setitem(1, D::payment_method, QStringLiteral("Cheque"));
    elsewhere(QStringLiteral("DROP TABLE payments_tb"));
    messages.expect(QStringLiteral("UPDATE"));
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(input::click(w->control(QStringLiteral("cb_update"))));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(messages.log().join('\n').contains(QStringLiteral("payments_tb")))
        << messages.log().join('\n').toStdString();
}

// The other desk deleted the reservation while this desk's payments window was open on it.
TEST_F(TwoDesksPayments, APaymentForAReservationDeletedMeanwhileIsRefused) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    elsewhere(QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = 1"));
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 1);
    detail().setitem(1, D::payment_method, QStringLiteral("Cash"));
    detail().setitem(1, D::payment_amount, dec("100.00"));
    messages.allow(QStringLiteral("UPDATE ERROR"));
    press("cb_update");
    EXPECT_TRUE(messages.log().join('\n').contains(QStringLiteral("has been deleted")))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
}

// A deletion that the database refuses says why.
TEST_F(TwoDesksPayments, ARefusedDeleteGivesTheDatabasesReason) {
    addReservation(Stay{});
    addPayment(1, 1, "100.00");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(refuseWrites(QStringLiteral("no_payment_delete"), QStringLiteral("DELETE"),
                           QStringLiteral("payments_tb")),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    gd_datawindow = w->dw_detail();
    detail().setrow(1);
    messages.expect(QStringLiteral("DELETE"), 1);
    messages.expect(QStringLiteral("DELETE"));
    press("cb_delete");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.log().last().contains(QStringLiteral("refused by test")))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
}

// The other desk deleted the payment that this desk then changes.
TEST_F(TwoDesksPayments, APaymentDeletedMeanwhileIsSaidToBeAndShownNoMore) {
    addReservation(Stay{});
    addPayment(1, 1, "100.00");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    elsewhere(QStringLiteral("DELETE FROM payments_tb WHERE payment_no = 1"));
    detail().setitem(1, D::payment_method, QStringLiteral("Cheque"));
    messages.expect(QStringLiteral("UPDATE"));
    press("cb_update");
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(f_deleted_meanwhile_text(detail())))
        << messages.shown()[0].text.toStdString();
    EXPECT_FALSE(messages.shown()[0].text.contains(QStringLiteral("stands in")));
    EXPECT_EQ(detail().rowcount(), 0);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
}

// A payment added to a reservation deleted meanwhile with the payments it had: the first
// Save says so, and says nothing else.
TEST_F(TwoDesksPayments, APaymentForAReservationDeletedMeanwhileIsToldSoAtOnce) {
    addReservation(Stay{});
    addPayment(1, 1, "50.00");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    elsewhere(QStringLiteral("DELETE FROM payments_tb WHERE reservation_number = 1"));
    elsewhere(QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = 1"));
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    detail().setitem(2, D::payment_method, QStringLiteral("Cash"));
    detail().setitem(2, D::payment_amount, dec("100.00"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    press("cb_update");
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        QStringLiteral("Reservation 1 has been deleted at another terminal")))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
}

} // namespace
