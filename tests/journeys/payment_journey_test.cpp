#include "tests/journeys/journey.h"

#include <QLineEdit>

namespace {

class PaymentJourney : public Journey {
protected:
    // The first reservation of the list on screen that still owes money.
    long owingRow(rt::DataWindow* list, qint64* number) {
        for (long row = 1; row <= list->rowcount(); ++row) {
            const qint64 n = list->getitemnumber(row, "reservation_number").toLongLong();
            const rt::Decimal owing =
                value("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?", {n})
                    .toDecimal();
            const QPoint p = list->pointOf("reservation_number", row);
            if (owing > rt::Decimal(60) && list->viewport()->rect().contains(p)) {
                *number = n;
                return row;
            }
        }
        return 0;
    }
    // Add, then "Add a Payment" in the question that follows.
    void addPayment(rt::Window* pay) {
        input::whenOpen("w_payment_refund",
                        [this](rt::Window* ask) { EXPECT_TRUE(click(ask, "cb_payment")); });
        EXPECT_TRUE(click(pay, "cb_add"));
    }
    // Logged on, the reservations window with the row of the first reservation on screen
    // that owes money; nullptr, with the step that failed, when it cannot be reached.
    rt::Window* reservationsOwing(qint64* number, long* row) {
        startAndLogOn();
        messages.clear();
        clearGreeting();
        if (!click(frame(), "pb_reservations"))
            return nullptr;
        rt::Window* res = window("w_reservations");
        if (!res) {
            ADD_FAILURE() << "the reservations window did not open";
            return nullptr;
        }
        *row = owingRow(datawindow(res, "dw_1"), number);
        if (*row <= 0) {
            ADD_FAILURE() << "no reservation on screen owes money";
            return nullptr;
        }
        return res;
    }
    // The reservation's row clicked, then its Guest Payments.
    static rt::Window* paymentsOf(rt::Window* res, long row) {
        if (!clickRow(datawindow(res, "dw_1"), row) || !clickTab(res, "tab_1", "Guest Payments"))
            return nullptr;
        return window("w_payments");
    }
    // Logged on, the Guest Payments of the first reservation on screen that owes money;
    // nullptr, with the step that failed, when it cannot be reached.
    rt::Window* paymentsOfOwingReservation(qint64* number) {
        long row = 0;
        rt::Window* res = reservationsOwing(number, &row);
        return res ? paymentsOf(res, row) : nullptr;
    }
    // Tab until the cell being edited is `column`.
    static void tabTo(rt::DataWindow* dw, const QString& column) {
        for (int i = 0; i < 8 && dw->getcolumnname() != column; ++i)
            input::tab();
        EXPECT_EQ(dw->getcolumnname(), column);
    }
};

// A part payment typed over the proposed balance after Tab, then the rest by card.
TEST_F(PaymentJourney, APartPaymentTypedAfterTabThenACardPayment) {
    startAndLogOn();
    messages.clear();
    clearGreeting();
    ASSERT_TRUE(click(frame(), "pb_reservations"));
    rt::Window* res = window("w_reservations");
    ASSERT_NE(res, nullptr);
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    const long row = owingRow(list, &number);
    ASSERT_GT(row, 0) << "no reservation on screen owes money";
    const rt::Decimal owing =
        value("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?", {number})
            .toDecimal();
    const qint64 paymentsBefore =
        value("SELECT count(*) FROM payments_tb WHERE reservation_number = ?", {number}).toLong();
    ASSERT_TRUE(clickRow(list, row));
    ASSERT_TRUE(clickTab(res, "tab_1", "Guest Payments"));
    rt::Window* pay = window("w_payments");
    ASSERT_NE(pay, nullptr);
    ASSERT_TRUE(pay->isEnabled());
    rt::DataWindow* detail = datawindow(pay, "dw_detail");

    // The part payment: Tab to the amount, which proposes the balance, and type over it.
    addPayment(pay);
    const long added = detail->getrow();
    tabTo(detail, "payment_amount");
    EXPECT_EQ(detail->gettext().remove(','), owing.toString(2));
    input::type("50");
    ASSERT_TRUE(click(pay, "cb_update"));
    EXPECT_EQ(value("SELECT payment_amount FROM payments_tb WHERE reservation_number = ? AND "
                    "payment_no = (SELECT max(payment_no) FROM payments_tb WHERE "
                    "reservation_number = ?)",
                    {number, number})
                  .toDecimal(),
              rt::Decimal(50));
    EXPECT_EQ(shown(detail, "payment_amount", added), "50.00");

    // The rest by card: method, number and expiry typed, the proposed amount kept.
    addPayment(pay);
    tabTo(detail, "payments_tb_payment_method");
    input::type("Visa");
    tabTo(detail, "payments_tb_credit_card_number");
    input::type("4111111111111111");
    tabTo(detail, "payments_tb_credit_card_expiry_date");
    input::type("12/2028");
    tabTo(detail, "payment_amount");
    EXPECT_EQ(detail->gettext().remove(','), (owing - rt::Decimal(50)).toString(2));
    messages.expect("PAYMENT");
    ASSERT_TRUE(click(pay, "cb_update"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "This Reservation has been paid in full.");
    EXPECT_EQ(
        value("SELECT count(*) FROM payments_tb WHERE reservation_number = ?", {number}).toLong(),
        paymentsBefore + 2);
    EXPECT_EQ(
        value("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?", {number})
            .toDecimal(),
        rt::Decimal(0));
    EXPECT_EQ(value("SELECT payment_method FROM payments_tb WHERE reservation_number = ? AND "
                    "payment_no = (SELECT max(payment_no) FROM payments_tb WHERE "
                    "reservation_number = ?)",
                    {number, number})
                  .toString(),
              "Visa");
}

} // namespace

namespace {

// Too many decimals: the message says how many the amount takes, and after OK the
// keyboard is back in the amount with its text selected, so that typing replaces it.
TEST_F(PaymentJourney, TooManyDecimalsSaysHowManyAndKeepsTheCell) {
    qint64 number = 0;
    rt::Window* pay = paymentsOfOwingReservation(&number);
    ASSERT_NE(pay, nullptr);
    rt::DataWindow* detail = datawindow(pay, "dw_detail");
    addPayment(pay);
    tabTo(detail, "payment_amount");
    input::type("50.555");
    messages.expect("DataWindow Error");
    ASSERT_TRUE(click(pay, "cb_update"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown()[0].text, "Item '50.555' does not pass validation test.\nThis item "
                                        "takes at most 2 decimal places.");
    QLineEdit* cell = cellWithKeyboard(detail);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(detail->getcolumnname(), "payment_amount");
    EXPECT_EQ(cell->selectedText(), "50.555");
    messages.clear();
    input::type("50.55");
    ASSERT_TRUE(click(pay, "cb_update"));
    EXPECT_EQ(value("SELECT payment_amount FROM payments_tb WHERE reservation_number = ? AND "
                    "payment_no = (SELECT max(payment_no) FROM payments_tb WHERE "
                    "reservation_number = ?)",
                    {number, number})
                  .toDecimal(),
              rt::Decimal::fromString("50.55"));
}

// Forty digits in the amount of the payment just added, then Tab from it, the last cell:
// the amount is refused as a click elsewhere refuses it, the keyboard stays in it with the
// digits selected, and what is typed next replaces them.
TEST_F(PaymentJourney, TabFromTheLastCellRefusesFortyDigits) {
    qint64 number = 0;
    rt::Window* pay = paymentsOfOwingReservation(&number);
    ASSERT_NE(pay, nullptr);
    rt::DataWindow* detail = datawindow(pay, "dw_detail");
    addPayment(pay);
    tabTo(detail, "payment_amount");
    const QString digits(40, QLatin1Char('3'));
    input::type(digits);
    messages.expect(QString());
    input::tab();
    ASSERT_EQ(messages.shown().size(), 1u) << "Tab took the amount without a word";
    EXPECT_TRUE(messages.shown()[0].text.contains(digits))
        << messages.shown()[0].text.toStdString();
    QLineEdit* cell = cellWithKeyboard(detail);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(detail->getcolumnname(), "payment_amount");
    EXPECT_EQ(cell->selectedText(), digits);
    input::type("500");
    EXPECT_EQ(cell->text(), "500");
}

// After the box that confirms a delete, a card payment typed with Tab between its entries:
// each entry lands in its own cell, none dropped.
TEST_F(PaymentJourney, ACardPaymentTypedAfterADeleteIsConfirmed) {
    qint64 number = 0;
    rt::Window* pay = paymentsOfOwingReservation(&number);
    ASSERT_NE(pay, nullptr);
    rt::DataWindow* detail = datawindow(pay, "dw_detail");
    addPayment(pay);
    tabTo(detail, "payment_amount");
    input::type("10");
    ASSERT_TRUE(click(pay, "cb_update"));
    {
        const ShownBoxes shown;
        bool answered = false;
        input::whenDialog("DELETE",
                          [&answered](QWidget*) { answered = input::key(Qt::Key_Return); });
        ASSERT_TRUE(click(pay, "cb_delete"));
        ASSERT_TRUE(answered);
    }
    input::settle();
    addPayment(pay);
    const long added = detail->getrow();
    tabTo(detail, "payments_tb_payment_method");
    input::type("Visa");
    input::tab();
    input::type("4111111111111111");
    input::tab();
    EXPECT_EQ(detail->getcolumnname(), "payments_tb_credit_card_expiry_date");
    input::type("12/2028");
    EXPECT_EQ(detail->getitemstring(added, "payments_tb_credit_card_number"), "4111111111111111");
    EXPECT_EQ(detail->gettext(), "12/2028");
}

// Another program stores a payment Lodvane cannot read for the reservation on screen;
// the clerk clicks the reservation and its Guest Payments. Opening the payments names
// the payment, and choosing the reservation too; its payment total and balance stay as
// they were stored, and no balance is shown for it.
TEST_F(PaymentJourney, APaymentThatCannotBeReadIsNamedAndSpreadsNowhere) {
    qint64 number = 0;
    long row = 0;
    rt::Window* res = reservationsOwing(&number, &row);
    ASSERT_NE(res, nullptr);
    ASSERT_EQ(sqlca.execute("INSERT INTO payments_tb (reservation_number, payment_no, "
                            "payment_amount, status) VALUES (?, 99, 'NaN', 'OWING')",
                            {number}),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    const auto figures = [this, number] {
        return value("SELECT CAST(guest_payments AS TEXT) || ' ' || CAST(balance_due AS TEXT) "
                     "FROM reservations_tb WHERE reservation_number = ?",
                     {number})
            .toString();
    };
    const QString before = figures();
    const QString named = QStringLiteral("Reservation %1: Payment 99 is stored as 'NaN', which "
                                         "Lodvane cannot read.")
                              .arg(number);

    messages.expect("UPDATE ERROR");
    messages.expect("PAYMENT");
    rt::Window* pay = paymentsOf(res, row);
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
    for (const rt::MessageRequest& box : messages.shown())
        EXPECT_TRUE(box.text.startsWith(named + QLatin1Char('\n'))) << box.text.toStdString();
    ASSERT_NE(pay, nullptr);
    rt::DataWindow* payments = datawindow(pay, "dw_list");
    const long shownRow = payments->getrow();
    ASSERT_GT(shownRow, 0);
    EXPECT_EQ(payments->getitemnumber(shownRow, "reservation_number"), rt::Decimal(number));
    EXPECT_EQ(shown(payments, "balance_due", shownRow), "");
    EXPECT_EQ(figures(), before);

    messages.clear();
    messages.expect("UPDATE ERROR");
    ASSERT_TRUE(click(pay, "cb_close"));
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_FALSE(rt::isOpen("w_payments"));
    EXPECT_EQ(figures(), before);
}

} // namespace
