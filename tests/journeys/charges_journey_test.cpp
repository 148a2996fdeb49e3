#include "tests/journeys/journey.h"

#include <QApplication>
#include <QComboBox>

namespace {

class ChargesJourney : public Journey {};

// Two charges for a guest: the service picked by typing its name in the
// list, the amount typed over what the service proposes or kept.
TEST_F(ChargesJourney, TwoChargesForAGuest) {
    addGuestInTheHouse();
    startAndLogOn();
    messages.clear();
    qint64 number = 0;
    rt::Window* res = openReservationOnScreen([](qint64 n) { return n == 9001; }, &number);
    ASSERT_NE(res, nullptr);
    const qint64 before =
        value("SELECT count(*) FROM charges_tb WHERE reservation_number = ?", {number}).toLong();
    ASSERT_TRUE(clickTab(res, "tab_1", "Guest Charges"));
    rt::Window* charges = window("w_charges");
    ASSERT_NE(charges, nullptr);
    rt::DataWindow* detail = datawindow(charges, "dw_detail");

    const struct {
        const char* typed; // the service's first letters
        const char* service;
        const char* amount; // typed over the proposed fee; nullptr keeps it
        const char* stored;
    } entries[] = {{"Sp", "Spa", "42.50", "42.50"}, {"Ba", "Bar", nullptr, "18.00"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.service);
        ASSERT_TRUE(click(charges, "cb_add"));
        const long added = detail->getrow();
        // The click opens the list of services; typing finds one, Enter takes it.
        choose(detail, "service_type", added, e.typed);
        EXPECT_EQ(detail->gettext(), e.service);
        input::tab();
        input::tab();
        ASSERT_EQ(detail->getcolumnname(), "charge_amount");
        if (e.amount)
            input::type(e.amount);
        ASSERT_TRUE(click(charges, "cb_update"));
        EXPECT_EQ(value("SELECT charge_amount FROM charges_tb WHERE reservation_number = ? AND "
                        "service_type = ? AND charge_date = ?",
                        {number, e.service, QDate(2026, 12, 14)})
                      .toDecimal(),
                  rt::Decimal::fromString(e.stored));
        EXPECT_EQ(shown(detail, "charge_amount", added), e.stored);
    }
    EXPECT_EQ(
        value("SELECT count(*) FROM charges_tb WHERE reservation_number = ?", {number}).toLong(),
        before + 2);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
}

// Two desks on one charge: the other saves a new amount first, then this desk's Save, with
// an amount of its own typed, is refused by a box that asks for it again. After OK the
// keyboard is in that amount, its text selected, and what is typed replaces it.
TEST_F(ChargesJourney, AfterTheBoxAsksForTheAmountAgainItIsTypedInTheAmount) {
    addGuestInTheHouse();
    ASSERT_EQ(sqlca.execute("INSERT INTO charges_tb (reservation_number, charge_no, service_type, "
                            "charge_date, charge_amount, status, charge_tax_rate, "
                            "charge_tax_amount) VALUES (9001, 1, 'Bar', ?, 18.00, 'POSTED', "
                            "7.25, 1.31)",
                            {QDate(2026, 12, 13)}),
              0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
    startAndLogOn();
    messages.clear();
    qint64 number = 0;
    rt::Window* res = openReservationOnScreen([](qint64 n) { return n == 9001; }, &number);
    ASSERT_NE(res, nullptr);
    ASSERT_TRUE(clickTab(res, "tab_1", "Guest Charges"));
    rt::Window* charges = window("w_charges");
    ASSERT_NE(charges, nullptr);
    rt::DataWindow* detail = datawindow(charges, "dw_detail");
    ASSERT_EQ(detail->rowcount(), 1);
    elsewhere("UPDATE charges_tb SET charge_amount = 25.00 WHERE reservation_number = 9001");
    ASSERT_TRUE(clickCell(detail, "charge_amount", 1));
    input::key(Qt::Key_A, Qt::ControlModifier);
    input::type("30.00");
    messages.expect(QString());
    ASSERT_TRUE(click(charges, "cb_update"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.contains("Enter yours again"))
        << messages.log().join('\n').toStdString();
    QLineEdit* cell = cellWithKeyboard(detail);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(detail->getrow(), 1);
    EXPECT_EQ(detail->getcolumnname(), "charge_amount");
    EXPECT_EQ(cell->selectedText(), cell->text());
    EXPECT_FALSE(cell->text().isEmpty());
    input::type("31.00");
    EXPECT_EQ(detail->gettext(), "31.00");
}

} // namespace
