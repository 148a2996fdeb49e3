#include "tests/payments/paymentstest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

struct CardCase {
    const char* name;
    const char* method;
    const char* number;
    const char* expiry;
    const char* error; // nullptr: saved
    int column;        // highlighted with the error
};

class CardCheck : public PaymentsTest, public ::testing::WithParamInterface<CardCase> {};

// The card check runs on what was typed; a refused row is written nowhere.
TEST_P(CardCheck, RefusesWrongCardDataWithItsMessage) {
    const CardCase& c = GetParam();
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 1);
    detail().setitem(1, D::payment_method, QString::fromLatin1(c.method));
    detail().setitem(1, D::credit_card_number, QString::fromLatin1(c.number));
    detail().setitem(1, D::credit_card_expiry_date, QString::fromLatin1(c.expiry));
    detail().setitem(1, D::payment_amount, dec("100.00"));
    if (c.error)
        messages.expect(QStringLiteral("ERROR"));
    press("cb_update");
    if (!c.error) {
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
        EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
        return;
    }
    EXPECT_EQ(messages.log(), QStringList{QStringLiteral("ERROR: ") + QString::fromLatin1(c.error) +
                                          QStringLiteral("\nNo Update was done")});
    EXPECT_EQ(detail().getcolumn(), c.column);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(count(QStringLiteral("reservations_tb"), QStringLiteral("status IS NOT NULL")), 0);
    EXPECT_FALSE(w->control(QStringLiteral("cb_add"))->isEnabled()) << "the entry stays";
    EXPECT_TRUE(w->ib_add);
}

constexpr int kMethod = PaymentsDetail::payment_method;
constexpr int kNumber = PaymentsDetail::credit_card_number;
constexpr int kExpiry = PaymentsDetail::credit_card_expiry_date;

INSTANTIATE_TEST_SUITE_P(
    Payments, CardCheck,
    ::testing::Values(
        CardCase{"FullYear", "Visa", "4111 1111 1111 1234", "122026", nullptr, 0},
        CardCase{"TwoDigitYear", "Visa", "4111111111111234", "1226", nullptr, 0},
        CardCase{"ExpiredPasses", "Visa", "4111111111111234", "012020", nullptr, 0},
        CardCase{"NoMethod", "", "", "", "Payment Method Error.", kMethod},
        CardCase{"NoNumber", "Visa", "  ", "122026", "Credit Card Number Error.", kNumber},
        CardCase{"NumberWithoutDigits", "Visa", "see folder", "122026", "Credit Card Number Error.",
                 kNumber},
        CardCase{"TypedMask", "Visa", "**** 1234", "122026", "Credit Card Number Error.", kNumber},
        CardCase{"NoExpiry", "Visa", "4111111111111234", "", "Credit Card Expiry Date Error.",
                 kExpiry},
        CardCase{"Month13", "Visa", "4111111111111234", "132026",
                 "Credit Card Expiry Date Month Error.", kExpiry},
        CardCase{"Month00", "Visa", "4111111111111234", "002026",
                 "Credit Card Expiry Date Month Error.", kExpiry},
        CardCase{"LettersInTheYear", "Visa", "4111111111111234", "1220AB",
                 "Credit Card Expiry Date Error.", kExpiry},
        CardCase{"FiveCharacters", "Visa", "4111111111111234", "12202",
                 "Credit Card Expiry Date Error.", kExpiry}),
    [](const auto& info) { return std::string(info.param.name); });

class Cards : public PaymentsTest {
protected:
    // Payment 1 of the reservation, 100.00 by Visa, as stored earlier with this expiry.
    void storeVisa(const char* expiry) {
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_date, payment_method, credit_card_number, "
                           "credit_card_expiry_date, payment_amount, amount_owing, status) "
                           "VALUES (1, 1, ?, 'Visa', '**** 1234', ?, 100, 300, 'PARTPD')"),
            {QDate(2026, 12, 10), QString::fromLatin1(expiry)});
    }
};

// A card number is stored and shown as its last four digits; a stored row saves again
// unchanged; other methods keep no card data.
TEST_F(Cards, NumbersAreKeptMaskedAndOtherMethodsKeepNone) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    detail().setitem(1, D::payment_method, QStringLiteral("Visa"));
    detail().setitem(1, D::credit_card_number, QStringLiteral("4111 1111 1111 1234"));
    detail().setitem(1, D::credit_card_expiry_date, QStringLiteral("122026"));
    detail().setitem(1, D::payment_amount, dec("100.00"));
    press("cb_update");
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_number, credit_card_expiry_date, status")),
              QStringList{"**** 1234 122026 PARTPD"});
    EXPECT_EQ(detail().getitemstring(1, D::credit_card_number), "**** 1234");

    add("cb_payment");
    detail().setitem(2, D::credit_card_number, QStringLiteral("5500 0000 0000 0004"));
    detail().setitem(2, D::credit_card_expiry_date, QStringLiteral("0127"));
    detail().setitem(2, D::payment_amount, dec("50.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_number, credit_card_expiry_date, "
                                       "payment_method")),
              (QStringList{"**** 1234 122026 Visa", "  Cash"}));
    EXPECT_EQ(detail().getitemstring(2, D::credit_card_number), "");
}

// A payment stored with a two-digit year, as earlier versions kept it, passes the card
// check and saves again, its year now whole.
TEST_F(Cards, AnExpiryStoredWithATwoDigitYearStillReadsRight) {
    addReservation(Stay{});
    storeVisa("1228");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    detail().setitem(1, D::payment_amount, dec("120.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_expiry_date, payment_amount, status")),
              QStringList{"122028 120 PARTPD"});
}

// A Save writes only the payments the operator changed: one stored in a form this version
// does not write (a two-digit year, as earlier versions kept it; a cash payment whose card
// data is null, as an import leaves it) stays as it was beside a new payment.
struct Untouched {
    const char* name;
    const char* method;
    const char* number; // nullptr: null
    const char* expiry; // nullptr: null
    const char* kept;   // its card number and expiry after the Save
};

class UntouchedPayment : public Cards, public ::testing::WithParamInterface<Untouched> {};

TEST_P(UntouchedPayment, IsLeftAsItWasStoredByASaveThatAddsAnother) {
    const Untouched& c = GetParam();
    const auto orNull = [](const char* text) {
        return text ? rt::Value(QString::fromLatin1(text)) : rt::Value();
    };
    addReservation(Stay{});
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_date, "
                       "payment_method, credit_card_number, credit_card_expiry_date, "
                       "payment_amount, amount_owing, status) "
                       "VALUES (1, 1, ?, ?, ?, ?, 100, 300, 'PARTPD')"),
        {QDate(2026, 12, 10), QString::fromLatin1(c.method), orNull(c.number), orNull(c.expiry)});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    detail().setitem(2, D::payment_amount, dec("50.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("payment_no, payment_amount, status")),
              (QStringList{"1 100 PARTPD", "2 50 PARTPD"}));
    EXPECT_EQ(stored(1, QStringLiteral("COALESCE(credit_card_number, 'null'), "
                                       "COALESCE(credit_card_expiry_date, 'null'), payment_no"))
                  .constFirst(),
              QLatin1String(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    , UntouchedPayment,
    ::testing::Values(Untouched{"TwoDigitYear", "Visa", "**** 1234", "1228", "**** 1234 1228 1"},
                      Untouched{"CashWithoutCardData", "Cash", nullptr, nullptr, "null null 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A payment stored with more places than money keeps (101.0049999, as an import may leave
// it on SQLite) reads as its amount rounded once, 101.00: a Save that adds another leaves
// its amount owing as stored instead of writing one worked out from 101.01 (and then
// putting it back).
TEST_F(Cards, AnAmountStoredWithMorePlacesLeavesItsAmountOwingAsStored) {
    addReservation(Stay{});
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_date, "
                       "payment_method, payment_amount, amount_owing, status) "
                       "VALUES (1, 1, ?, 'Cash', 101.0049999, 299, 'PARTPD')"),
        {QDate(2026, 12, 10)});
    // The payment read is not written again: a write of its amount owing fails.
    ASSERT_EQ(refuseWrites(QStringLiteral("owing_kept"), QStringLiteral("UPDATE OF amount_owing"),
                           QStringLiteral("payments_tb"), QStringLiteral("OLD.payment_no = 1")),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    EXPECT_EQ(detail().getitemdecimal(1, D::payment_amount), dec("101.00"));
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 2);
    detail().setitem(2, D::payment_amount, dec("50.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("payment_no, amount_owing, status")),
              (QStringList{"1 299 PARTPD", "2 249 PARTPD"}));
}

// A stored payment saves again under its own masked number; another mask typed over it
// stands for no card.
TEST_F(Cards, AStoredRowKeepsOnlyItsOwnMask) {
    addReservation(Stay{});
    storeVisa("122026");
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(detail().rowcount(), 1);
    detail().setitem(1, D::payment_amount, dec("120.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_number, payment_amount, status")),
              QStringList{"**** 1234 120 PARTPD"});

    detail().setitem(1, D::credit_card_number, QStringLiteral("**** 9999"));
    messages.expect(QStringLiteral("ERROR"));
    press("cb_update");
    EXPECT_EQ(messages.log(), QStringList{"ERROR: Credit Card Number Error.\nNo Update was done"});
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_number, payment_amount, status")),
              QStringList{"**** 1234 120 PARTPD"});
}

} // namespace

namespace {

struct TypedExpiry {
    const char* name;
    const char* typed;
    const char* stored; // nullptr: refused
    const char* error;
};

class ExpiryTyped : public PaymentsTest, public ::testing::WithParamInterface<TypedExpiry> {};

// The expiry typed into its cell as the operator would, in the form "month/year" the
// field's mask stands for, or as its bare digits.
TEST_P(ExpiryTyped, IsStoredWithoutItsSlashOrRefused) {
    const TypedExpiry& c = GetParam();
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    w->show();
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 1);
    // The question answered, the keyboard is the payments window's again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // Into the card number's cell by a click, back to the method by Shift+Tab; from there
    // each cell is entered by Tab, its proposed text marked, and typed over.
    QTest::mouseClick(detail().viewport(), Qt::LeftButton, {},
                      detail().pointOf(QStringLiteral("payments_tb_credit_card_number"), 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    for (auto [column, text] : {std::pair{"payments_tb_payment_method", "Visa"},
                                {"payments_tb_credit_card_number", "4111111111111234"},
                                {"payments_tb_credit_card_expiry_date", c.typed},
                                {"payment_amount", "100"}}) {
        ASSERT_EQ(detail().getcolumnname(), column);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        EXPECT_EQ(detail().gettext(), QString::fromLatin1(text)) << column;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    if (c.error)
        messages.expect(QStringLiteral("ERROR"));
    QTest::mouseClick(w->control<QAbstractButton>(QStringLiteral("cb_update")), Qt::LeftButton);
    if (c.error) {
        EXPECT_EQ(messages.log(),
                  QStringList{QStringLiteral("ERROR: ") + QString::fromLatin1(c.error) +
                              QStringLiteral("\nNo Update was done")});
        EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
        return;
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored(1, QStringLiteral("payment_method, credit_card_expiry_date, status")),
              QStringList{QStringLiteral("Visa ") + QString::fromLatin1(c.stored) +
                          QStringLiteral(" PARTPD")});
}

INSTANTIATE_TEST_SUITE_P(
    Payments, ExpiryTyped,
    ::testing::Values(
        TypedExpiry{"MonthSlashShortYear", "12/28", "122028", nullptr},
        TypedExpiry{"MonthSlashYear", "12/2028", "122028", nullptr},
        TypedExpiry{"DigitsAlone", "0129", "012029", nullptr},
        TypedExpiry{"DigitsAloneWholeYear", "012029", "012029", nullptr},
        TypedExpiry{"Month13", "13/28", nullptr, "Credit Card Expiry Date Month Error."},
        TypedExpiry{"OneDigitMonth", "1/28", nullptr, "Credit Card Expiry Date Error."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
