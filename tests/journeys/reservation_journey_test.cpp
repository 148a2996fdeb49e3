#include "tests/journeys/journey.h"

#include <QLabel>

namespace {

class ReservationJourney : public Journey {};

// A new guest is booked from the frame: Add, the guest's name and stay typed, a room and
// rate chosen in Select A Room, then Save with its options.
TEST_F(ReservationJourney, ANewReservationThroughSelectARoomAndTheSaveOptions) {
    startAndLogOn();
    clearGreeting();
    ASSERT_TRUE(click(frame(), "pb_reservations"));
    rt::Window* res = window("w_reservations");
    ASSERT_NE(res, nullptr);
    const qint64 before = value("SELECT count(*) FROM reservations_tb").toLong();

    messages.expect("NEW RESERVATION", 2); // not a copy of the highlighted guest
    ASSERT_TRUE(click(res, "uo_buttons_1/pb_add"));
    rt::DataWindow* detail = datawindow(res, "dw_2");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->isVisible());
    ASSERT_TRUE(clickCell(detail, "guest_name", 1));
    input::type("Brook, Ada");
    ASSERT_TRUE(clickCell(detail, "departure_date", 1));
    input::type("12/17/2026");
    ASSERT_TRUE(clickCell(detail, "number_in_party", 1));
    input::type("2");
    ASSERT_TRUE(clickCell(detail, "agent_name", 1));
    input::type("Coastline Tours");
    ASSERT_TRUE(clickCell(detail, "commission_rate", 1));
    input::type("10");
    input::tab();

    long roomChosen = 0;
    QString rateChosen;
    input::whenOpen("w_rooms_select", [&](rt::Window* select) {
        EXPECT_TRUE(select->isEnabled());
        rt::DataWindow* rooms = datawindow(select, "dw_list");
        ASSERT_GT(rooms->rowcount(), 1);
        ASSERT_TRUE(clickRow(rooms, 2));
        roomChosen = long(rooms->getitemnumber(2, 1).toLongLong());
        rt::DataWindow* rates = datawindow(select, "dw_rates");
        ASSERT_GT(rates->rowcount(), 0);
        ASSERT_TRUE(clickRow(rates, 1));
        ASSERT_TRUE(click(select, "cb_accept"));
    });
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_select"));
    ASSERT_FALSE(rt::isOpen("w_rooms_select"));
    ASSERT_NE(roomChosen, 0);
    EXPECT_EQ(shown(detail, "room_number", 1), QString::number(roomChosen));

    // The save options: the rate for each of the party, and the new agency into the agents.
    bool saveAsked = false;
    input::whenOpen("w_save_reservation", [&](rt::Window* save) {
        saveAsked = true;
        EXPECT_TRUE(save->isEnabled());
        ASSERT_TRUE(click(save, "cbx_sourceparty"));
        ASSERT_TRUE(click(save, "cbx_newagent"));
        ASSERT_TRUE(click(save, "cb_ok"));
    });
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_update"));
    EXPECT_TRUE(saveAsked);

    // The agents window opens on the new agency over the reservation, which waits.
    rt::Window* agents = window("w_agents");
    ASSERT_NE(agents, nullptr);
    EXPECT_TRUE(agents->isEnabled());
    EXPECT_FALSE(res->isEnabled());
    rt::DataWindow* agent = datawindow(agents, "dw_detail");
    EXPECT_EQ(agent->getitemstring(1, "name"), "Coastline Tours");
    EXPECT_EQ(value("SELECT commission_percentage FROM agents_tb WHERE name = 'Coastline Tours'")
                  .toDecimal(),
              rt::Decimal(10));
    ASSERT_TRUE(clickCell(agent, "city", 1));
    input::type("Lunenburg");
    ASSERT_TRUE(click(agents, "cb_update"));
    EXPECT_EQ(value("SELECT city FROM agents_tb WHERE name = 'Coastline Tours'").toString(),
              "Lunenburg");
    ASSERT_TRUE(click(agents, "cb_close"));
    EXPECT_FALSE(rt::isOpen("w_agents"));
    EXPECT_TRUE(res->isEnabled());

    EXPECT_EQ(value("SELECT count(*) FROM reservations_tb").toLong(), before + 1);
    EXPECT_EQ(
        value("SELECT room_number FROM reservations_tb WHERE guest_name = 'Brook, Ada'").toLong(),
        roomChosen);
    EXPECT_EQ(value("SELECT departure_date FROM reservations_tb WHERE guest_name = 'Brook, Ada'")
                  .toDate(),
              QDate(2026, 12, 17));
    const rt::Decimal rate =
        value("SELECT room_rate FROM reservations_tb WHERE guest_name = 'Brook, Ada'").toDecimal();
    EXPECT_GT(rate, rt::Decimal(0));
    EXPECT_EQ(
        value("SELECT room_rent FROM reservations_tb WHERE guest_name = 'Brook, Ada'").toDecimal(),
        rate * rt::Decimal(3) * rt::Decimal(2));
}

} // namespace
