#include "reservations/d_reservations_list.h"
#include "tests/reservations/savetest.h"

#include <QAbstractButton>

namespace {

using D = ReservationsDetail;
const QDate kToday(2026, 12, 14);

class Save : public SaveTest {};

} // namespace

TEST_F(Save, ANewReservationIsStoredWithEverythingThatFollows) {
    newReservation(QStringLiteral("Smith, John"), 101, kToday, kToday.addDays(2));
    EXPECT_EQ(roomSelection().opened, 1);
    EXPECT_TRUE(roomSelection().sent.add_flag);
    EXPECT_EQ(roomSelection().sent.room_number, 0);
    EXPECT_EQ(roomSelection().sent.departure_date, kToday.addDays(2));
    EXPECT_EQ(detail().getitemdecimal(1, D::room_rent), money("200.00"));
    EXPECT_EQ(detail().getitemdecimal(1, D::balance_due), money("220.00"));

    w->pb_update_clicked();
    // Party of one, no discount, no agent: nothing to ask.
    EXPECT_EQ(dialogOpened, 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    ASSERT_EQ(count(QStringLiteral("reservations_tb")), 1);
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"reservation_number", "1"},    {"guest_name", "Smith, John"},
        {"room_number", "101"},         {"rate_type", "Standard"},
        {"room_rent", "200"},           {"tax_amount", "20"},
        {"balance_due", "220"},         {"company_taxname", "GST"},
        {"company_taxnumber", "T-123"}, {"inverted_guest_name", "John Smith"},
        {"arrival_date", "2026-12-14"}, {"departure_date", "2026-12-16"},
        {"check_in_time", "14:00:00"},  {"check_out_time", "11:00:00"},
    };
    for (const auto& e : expected) {
        const rt::Value v = column(1, QString::fromLatin1(e.column));
        const QString text = v.type() == rt::Value::Type::Decimal
                                 ? QString::number(v.toDecimal().toString().toDouble())
                                 : v.toString();
        EXPECT_EQ(text, e.value) << e.column;
    }
    EXPECT_TRUE(column(1, QStringLiteral("status")).isNull());
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 0);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->ii_last_tabpage, 2);
    ASSERT_EQ(w->dw_1().rowcount(), 1);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_TRUE(w->dw_1().isselected(1));
}

namespace {

struct CheckoutCase {
    const char* name;
    const char* payments;  // made before the check-out, on a 220.00 stay
    const char* box;       // the payment box clicked
    const char* amount;    // of the check-out payment
    const char* method;
    const char* cardNumber;  // as stored; "" for none
    bool refundMessage;
};

const CheckoutCase checkoutCases[] = {
    {"Cash", "100.00", "cbx_cash", "120.00", "Cash", "", false},
    {"CardMasked", "100.00", "cbx_credit_card", "120.00", "Visa", "**** 1234", false},
    {"CheckRefund", "250.00", "cbx_check", "-30.00", "Check Refund", "", true},
    {"NothingDue", "220.00", "cbx_cash", "0.00", "Cash", "", false},
};

class Checkout : public SaveTest, public testing::WithParamInterface<CheckoutCase> {};

} // namespace

TEST_P(Checkout, TheBalanceIsPaidAndTheRoomWaitsForCleaning) {
    const CheckoutCase& c = GetParam();
    // Two nights to today: the departure is today, so nothing is asked.
    storedReservation(7, kToday.addDays(-2), kToday, money(c.payments));
    showDetail(7);
    w->cb_checkout_clicked();
    ASSERT_TRUE(gb_checkout);
    answer = [&c](w_save_reservation& d) {
        d.control(QString::fromLatin1(c.box))->setFocus();
        qobject_cast<QAbstractButton*>(d.control(QString::fromLatin1(c.box)))->click();
        if (QLatin1String(c.box) == QLatin1String("cbx_credit_card")) {
            rt::DataWindow& card = d.dw_payment_method();
            card.setitem(1, 1, QStringLiteral("Visa"));
            card.setitem(1, 2, QStringLiteral("4111 1111 1111 1234"));
            card.setitem(1, 3, QStringLiteral("122027"));
        }
        qobject_cast<QAbstractButton*>(d.control(QStringLiteral("cb_ok")))->click();
    };
    if (c.refundMessage)
        messages.expect(QStringLiteral("PAYMENT REFUND"));
    w->pb_update_clicked();
    EXPECT_EQ(dialogOpened, 1);
    if (c.refundMessage) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "The Balance Due is $(30.00)\nA Refund for this overpayment \nhas been "
                  "entered into Payments.");
    } else {
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    }
    const qint64 paymentNo = money(c.payments) == rt::Decimal(0) ? 1 : 2;
    const std::vector<rt::Value> key{qint64(7), paymentNo};
    auto payment = [this, &key](const char* name) {
        return value(QStringLiteral("SELECT ") + QString::fromLatin1(name) +
                         QStringLiteral(" FROM payments_tb WHERE reservation_number = ? AND "
                                        "payment_no = ?"),
                     key);
    };
    EXPECT_EQ(payment("payment_amount").toDecimal(), money(c.amount));
    EXPECT_EQ(payment("amount_owing").toDecimal(), rt::Decimal(0));
    EXPECT_EQ(payment("payment_method").toString(), c.method);
    EXPECT_EQ(payment("credit_card_number").toString(), c.cardNumber);
    EXPECT_EQ(payment("payment_date").toDate(), kToday);
    EXPECT_EQ(column(7, QStringLiteral("status")).toString(), "PAID");
    EXPECT_EQ(column(7, QStringLiteral("balance_due")).toDecimal(), rt::Decimal(0));
    EXPECT_EQ(column(7, QStringLiteral("guest_payments")).toDecimal(),
              money(c.payments) + money(c.amount));
    EXPECT_EQ(count(QStringLiteral("checkout_tb")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT room_status FROM housekeeping_tb WHERE room_number = "
                                   "101 AND reservation_number = 7"))
                  .toString(),
              "To be cleaned");
    EXPECT_FALSE(gb_checkout);
    EXPECT_FALSE(w->checkoutEnabled());
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(w->dw_1().getitemdecimal(w->il_list_rownum, ReservationsList::balance_due),
              rt::Decimal(0));
}

INSTANTIATE_TEST_SUITE_P(Payments, Checkout, testing::ValuesIn(checkoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
