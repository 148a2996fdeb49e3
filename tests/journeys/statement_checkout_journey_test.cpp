#include "tests/journeys/journey.h"
#include "tests/runtime_dwui/pdftext.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

class GuestJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        addGuestInTheHouse();
        startAndLogOn();
        messages.clear();
        res = openReservations();
        ASSERT_NE(res, nullptr);
        rt::DataWindow* list = datawindow(res, "dw_1");
        qint64 number = 0;
        const long row = reservationOnScreen(
            list, [](qint64 n) { return n == 9001; }, &number);
        ASSERT_GT(row, 0) << "the guest in the house is not on screen";
        ASSERT_TRUE(clickRow(list, row));
    }
    rt::Window* res = nullptr;
};

// The guest's statement printed to the PDF its print dialog proposes; the printed sums
// are those of the stay.
TEST_F(GuestJourney, TheStatementIsPrintedAndItsSumsReadBack) {
    ASSERT_TRUE(click(res, "cb_statement"));
    rt::Window* statement = window("w_statement");
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(statement->isEnabled());
    const QString proposed = printToProposedFile(statement, "pb_print", "w_print_statement");
    EXPECT_TRUE(proposed.contains("Ellis")) << proposed.toStdString();
    ASSERT_TRUE(QFileInfo::exists(proposed)) << proposed.toStdString();
    const QString printed = pdfText(proposed);
    // The room charge with its tax, the tax on the room, the total due.
    for (const char* sum :
         {"Room Charge", "$            386.10", "Tax on Room Rental", "26.10", "Total Due"})
        EXPECT_TRUE(printed.contains(sum)) << sum << "\n" << printed.toStdString();
    EXPECT_TRUE(printed.contains("Ellis")) << printed.toStdString();
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
}

// Guest Check Out two days early: the stay is cut to today, the balance paid in cash
// through the save options, the room freed for housekeeping.
TEST_F(GuestJourney, CheckOutCutsTheStayAndTakesTheBalance) {
    messages.expect("CHECK OUT - Reservation 9001", 1); // to today's date and time
    ASSERT_TRUE(click(res, "cb_checkout"));
    input::whenOpen("w_save_reservation", [this](rt::Window* save) {
        EXPECT_TRUE(widget(save, "cbx_cash")->isVisible());
        EXPECT_TRUE(click(save, "cb_ok"));
    });
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_update"));
    EXPECT_EQ(value("SELECT departure_date FROM reservations_tb WHERE reservation_number = 9001")
                  .toDate(),
              QDate(2026, 12, 14));
    EXPECT_EQ(
        value("SELECT room_rent FROM reservations_tb WHERE reservation_number = 9001").toDecimal(),
        rt::Decimal(120));
    EXPECT_EQ(value("SELECT balance_due FROM reservations_tb WHERE reservation_number = 9001")
                  .toDecimal(),
              rt::Decimal(0));
    EXPECT_EQ(value("SELECT sum(payment_amount) FROM payments_tb WHERE reservation_number = 9001")
                  .toDecimal(),
              rt::Decimal::fromString("128.70"));
    EXPECT_EQ(messages.shown().size(), 1u) << messages.log().join("\n").toStdString();
}

} // namespace
