// A card type typed in other capitals than the list of cards spells it is stored, and
// printed, as the list spells it; a method on no list is stored as typed.
#include "tests/payments/paymentstest.h"
#include "tests/support/userinput.h"

#include <QApplication>

namespace {

struct CardCase {
    const char* name;
    const char* typed;
    const char* stored;  // method, amount, status
    const char* details; // card number, expiry, status: none kept for a method that is no card
};

class CardSpelling : public PaymentsTest, public ::testing::WithParamInterface<CardCase> {
protected:
    // Tab until the cell being edited is `column`.
    void tabTo(const char* column) {
        for (int i = 0; i < 8 && detail().getcolumnname() != QLatin1String(column); ++i)
            input::tab();
        ASSERT_EQ(detail().getcolumnname(), column);
    }
};

// The guest owes 400.00 and pays it by card, its type typed by keys.
TEST_P(CardSpelling, ATypedCardIsStoredAsTheListSpellsIt) {
    const CardCase& c = GetParam();
    for (const char* card : {"Élan", "American Express", "Visa Electron"})
        run(QStringLiteral("INSERT INTO credit_card_tb (credit_card_name) VALUES (?)"),
            {QString::fromUtf8(card)});
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 1);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(input::click(detail().viewport(),
                             detail().pointOf(QStringLiteral("payments_tb_payment_method"), 1)));
    ASSERT_TRUE(input::type(QString::fromUtf8(c.typed)));
    tabTo("payments_tb_credit_card_number");
    ASSERT_TRUE(input::type(QStringLiteral("4111111111111111")));
    tabTo("payments_tb_credit_card_expiry_date");
    ASSERT_TRUE(input::type(QStringLiteral("12/2028")));
    messages.expect(QStringLiteral("PAYMENT"));
    ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_update"))));
    EXPECT_EQ(messages.log(), QStringList{"PAYMENT: This Reservation has been paid in full."});
    EXPECT_EQ(stored(1, QStringLiteral("payment_method, payment_amount, status")),
              QStringList{QString::fromUtf8(c.stored)});
    EXPECT_EQ(stored(1, QStringLiteral("credit_card_number, credit_card_expiry_date, status")),
              QStringList{QString::fromUtf8(c.details)});
}

constexpr const char* kCard = "**** 1111 122028 PAID";

INSTANTIATE_TEST_SUITE_P(
    , CardSpelling,
    ::testing::Values(CardCase{"SmallLetters", "visa", "Visa 400 PAID", kCard},
                      CardCase{"Capitals", "VISA", "Visa 400 PAID", kCard},
                      CardCase{"AccentedSmall", "élan", "Élan 400 PAID", kCard},
                      CardCase{"AccentedCapitals", "ÉLAN", "Élan 400 PAID", kCard},
                      CardCase{"AsListed", "Élan", "Élan 400 PAID", kCard},
                      CardCase{"TypedInFullBesideALongerOne", "Visa", "Visa 400 PAID", kCard},
                      CardCase{"OnNoList", "AMEX", "AMEX 400 PAID", "  PAID"},
                      CardCase{"OnNoListPastACard", "VISA ELECTRONIC", "VISA ELECTRONIC 400 PAID",
                               "  PAID"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
