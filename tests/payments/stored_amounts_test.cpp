// Guest Payments on a reservation holding a payment Lodvane cannot read: opening it,
// choosing the reservation with the mouse, adding a payment and closing name the payment,
// and nothing worked out from it is written or shown.
#include "tests/payments/paymentstest.h"
#include "tests/support/userinput.h"

#include <QApplication>

namespace {

// One amount that cannot be read, the databases able to hold it in a money column, and the text by
// which the message names it.
struct StoredForm {
    const char* name;
    const char* literal; // as a database tool stores it
    bool onSqlite, onPostgres;
    const char* shownAs;
};

// GoogleTest finds this through the namespace of StoredForm, so it must stay beside it. A failure
// then shows the case's name and not the bytes of the struct.
void PrintTo(const StoredForm& f, std::ostream* os) {
    *os << f.name;
}

class UnreadablePayment : public PaymentsTest, public testing::WithParamInterface<StoredForm> {
protected:
    // Reads the stored text, so that comparing before and after needs no conversion of the
    // figures.
    QStringList figures(qint64 reservation) {
        return storedText(reservation, {"guest_payments", "balance_due"});
    }
};

TEST_P(UnreadablePayment, IsNamedAndNothingIsWorkedOutFromIt) {
    const StoredForm& f = GetParam();
    // SQLite takes all four forms, PostgreSQL just NaN, so the other three are skipped there.
    if (!(testdb::onPostgres() ? f.onPostgres : f.onSqlite))
        GTEST_SKIP() << "this database cannot store it in a money column";
    addTwoReservations();
    // Gives both reservations a known balance. Opening must bring the first down to 400 - 100.00 =
    // 300.00 and leave the second as it is.
    run(QStringLiteral("UPDATE reservations_tb SET balance_due = 400"));
    addPayment(1, 1, "100.00");
    // The literal is put into the SQL text and not bound, so the database itself reads it, as it
    // would from another tool.
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_date, "
                       "payment_method, payment_amount, status) VALUES (2, 1, '2026-12-10', "
                       "'Cash', %1, 'OWING')")
            .arg(QLatin1String(f.literal)));
    addPayment(2, 2, "50.00");
    const QStringList before = figures(2);
    const QString named =
        QStringLiteral("Reservation 2: Payment 1 is stored as '%1', which Lodvane cannot read.")
            .arg(QLatin1String(f.shownAs));

    // Opening brings every other reservation up to date.
    messages.expect(QStringLiteral("UPDATE ERROR"));
    ASSERT_NE(openPayments(), nullptr);
    EXPECT_EQ(messages.pending(), 0);
    // pending() shows that the expected message came, and the count of one that no other came with
    // it.
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(named + QLatin1Char('\n')))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(money(QStringLiteral("SELECT balance_due FROM reservations_tb WHERE "
                                   "reservation_number = 1")),
              dec("300.00"));

    // The clerk clicks the guest's row.
    ASSERT_EQ(list().getitemstring(2, L::guest_name), "Brook, Lee");
    const QPoint row = list().pointOf(QStringLiteral("guest_name"), 2);
    ASSERT_TRUE(list().viewport()->rect().contains(row));
    // Drops the message from opening, so that the count below covers the click alone.
    messages.clear();
    messages.expect(QStringLiteral("PAYMENT"));
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(input::click(list().viewport(), row));
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              named + QStringLiteral("\n\nIts totals and balance are not worked out from it, and "
                                     "nothing has been saved."));
    EXPECT_EQ(w->il_reservation_number, 2);
    // The balance on screen becomes missing, not 0, which would read as nothing owed.
    EXPECT_TRUE(list().getitemnumber(2, L::balance_due).isNull());
    // Its payments show as stored, without a running balance worked out from it.
    ASSERT_EQ(detail().rowcount(), 2);
    // Payment 2 can be read, yet it has no running balance either, as payment 1 comes before it.
    // `row` is a row number here and hides the click point of the same name.
    for (long row = 1; row <= 2; ++row) {
        EXPECT_TRUE(detail().getitemnumber(row, D::amount_owing).isNull()) << row;
        EXPECT_EQ(detail().getitemstring(row, D::status), "OWING") << row;
    }

    // No payment is proposed from it.
    messages.clear();
    messages.expect(QStringLiteral("ADD PAYMENT"));
    add("cb_payment");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(detail().rowcount(), 2);

    messages.clear();
    messages.expect(QStringLiteral("UPDATE ERROR"));
    press("cb_close");
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    // Opening, choosing, adding and closing have all run by now, and the reservation's two figures
    // must still read as they did before.
    EXPECT_EQ(figures(2), before);
    EXPECT_TRUE(value(QStringLiteral("SELECT amount_owing FROM payments_tb WHERE "
                                     "reservation_number = 2 AND payment_no = 2"))
                    .isNull());
}

// 9e999 is past the range of a double and becomes Inf. The sixty digits come back rounded to
// fifteen, with exponent 59 because one digit stands before the point.
INSTANTIATE_TEST_SUITE_P(
    , UnreadablePayment,
    testing::Values(StoredForm{"PastAnyAmount", "1e36", true, false, "1.0e+36"},
                    StoredForm{"Infinite", "9e999", true, false, "Inf"},
                    StoredForm{"SixtyDigits",
                               "'123456789012345678901234567890123456789012345678901234567890'",
                               true, false, "1.23456789012346e+59"},
                    StoredForm{"NotANumber", "'NaN'", true, true, "NaN"}),
    [](const testing::TestParamInfo<StoredForm>& i) { return std::string(i.param.name); });

} // namespace
