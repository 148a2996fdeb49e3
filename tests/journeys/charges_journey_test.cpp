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
    rt::Window* res = openReservations();
    ASSERT_NE(res, nullptr);
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    const long row = reservationOnScreen(
        list, [](qint64 n) { return n == 9001; }, &number);
    ASSERT_GT(row, 0) << "the guest in the house is not on screen";
    const qint64 before =
        value("SELECT count(*) FROM charges_tb WHERE reservation_number = ?", {number}).toLong();
    ASSERT_TRUE(clickRow(list, row));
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

} // namespace
