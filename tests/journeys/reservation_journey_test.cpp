#include "tests/journeys/journey.h"

#include "runtime/builtins.h"
#include "runtime/ui/controlfactory.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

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

    // The detail shows the agency's commission as stored: its 10 % of the rent, not the
    // new agent's fixed amount of 0; and so does the reservation opened again from the list.
    const rt::Decimal commission =
        value("SELECT commission_amount FROM reservations_tb WHERE guest_name = 'Brook, Ada'")
            .toDecimal();
    EXPECT_EQ(commission, (rate * rt::Decimal(6) / rt::Decimal(10)).round(2));
    ASSERT_EQ(res->control<QTabWidget>("tab_1")->currentIndex(), 1);
    EXPECT_EQ(shown(detail, "commission_amount", 1), rt::string(commission, "###,##0.00"));
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_cancel"));
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    const long row = reservationOnScreen(
        list,
        [this](qint64 n) {
            return value("SELECT guest_name FROM reservations_tb WHERE reservation_number = ?", {n})
                       .toString() == "Brook, Ada";
        },
        &number);
    ASSERT_GT(row, 0) << "the new reservation is not on screen";
    ASSERT_TRUE(clickRow(list, row, true));
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(shown(detail, "commission_amount", 1), rt::string(commission, "###,##0.00"));
}

} // namespace

namespace {

// Two desks on one reservation: the other saves a new guest name first, then this desk's
// Save, with a name of its own typed, is refused by a box that asks for it again. After OK
// the keyboard is in the guest name, its text selected: a name typed with a space lands
// there, and the space presses no button.
TEST_F(ReservationJourney, AfterTheBoxAsksForTheNameAgainItIsTypedInTheName) {
    startAndLogOn();
    messages.clear();
    qint64 number = 0;
    // One that owes nothing back, so that its Save warns of no refund.
    rt::Window* res = openReservationOnScreen(
        [this](qint64 n) {
            return value("SELECT count(*) FROM reservations_tb WHERE reservation_number = ? AND "
                         "balance_due >= 0",
                         {n})
                       .toLong() == 1;
        },
        &number, true);
    ASSERT_NE(res, nullptr);
    rt::DataWindow* detail = datawindow(res, "dw_2");
    ASSERT_TRUE(detail->isVisible());
    elsewhere("UPDATE reservations_tb SET guest_name = 'Other, Desk' WHERE reservation_number = ?",
              {number});
    ASSERT_TRUE(clickCell(detail, "guest_name", 1));
    input::key(Qt::Key_A, Qt::ControlModifier);
    input::type("Mine, Desk");
    input::whenOpen("w_save_reservation",
                    [](rt::Window* save) { EXPECT_TRUE(click(save, "cb_ok")); });
    messages.expect(QString());
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_update"));
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.contains("Enter yours again"))
        << messages.log().join('\n').toStdString();
    QStringList pressed;
    rt::WindowRegistry::setResponseHook([&pressed](rt::Window* w) { pressed << w->className(); });
    QLineEdit* cell = cellWithKeyboard(detail);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(detail->getcolumnname(), "guest_name");
    EXPECT_EQ(cell->selectedText(), "Other, Desk");
    input::type("Lee Ann");
    EXPECT_EQ(detail->gettext(), "Lee Ann");
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(", ").toStdString();
}

// A right-click on the detail shows the stay's check-in and check-out times in their boxes,
// over the detail page; a second one takes them away.
TEST_F(ReservationJourney, ARightClickShowsTheTimesOverTheDetail) {
    startAndLogOn();
    rt::Window* res = openReservations();
    ASSERT_NE(res, nullptr);
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    const long row = reservationOnScreen(
        list,
        [this](qint64 n) {
            return value("SELECT count(*) FROM reservations_tb WHERE reservation_number = ? AND "
                         "check_in_time IS NOT NULL AND check_out_time IS NOT NULL",
                         {n})
                       .toLong() == 1;
        },
        &number);
    ASSERT_GT(row, 0) << "no reservation with its times on screen";
    ASSERT_TRUE(clickRow(list, row, true));
    rt::DataWindow* detail = datawindow(res, "dw_2");
    ASSERT_TRUE(detail->isVisible());
    const QPoint at = detail->pointOf("guest_name", 1);
    ASSERT_GE(at.x(), 0);
    auto rightClick = [&] {
        QTest::mouseClick(res->windowHandle(), Qt::RightButton, {},
                          detail->viewport()->mapTo(res, at));
        input::settle();
    };
    rightClick();
    for (const char* name : {"st_arrival_time", "st_departure_time"}) {
        QWidget* box = widget(res, name);
        ASSERT_TRUE(box->isVisible()) << name;
        EXPECT_FALSE(rt::text(box).isEmpty()) << name;
        const QPoint middle = box->mapTo(res, box->rect().center());
        EXPECT_EQ(res->childAt(middle), box)
            << name << " lies under " << res->childAt(middle)->objectName().toStdString();
    }
    rightClick();
    EXPECT_FALSE(widget(res, "st_arrival_time")->isVisible());
}

} // namespace

namespace {

// A window the reservation list opens, by a tab or a button, and its Exit.
struct OpenedFromTheList {
    const char* name;
    const char* tab; // the tab clicked; nullptr: the button
    const char* button;
    const char* window;
    const char* exit;
};

class ReservationTabs : public Journey, public ::testing::WithParamInterface<OpenedFromTheList> {};

// The list's tab captions are drawn as before once a window opened from the list closes,
// and the tab control has the list page's size again.
TEST_P(ReservationTabs, KeepTheirFaceWhenAWindowOpenedFromTheListCloses) {
    const OpenedFromTheList& c = GetParam();
    startAndLogOn();
    messages.clear();
    rt::Window* res = openReservations();
    ASSERT_NE(res, nullptr);
    auto* tabs = widget<QTabWidget>(res, "tab_1");
    ASSERT_NE(tabs, nullptr);
    const int pixels = QFontInfo(tabs->tabBar()->font()).pixelSize();
    const QSize size = tabs->size();
    if (c.tab)
        ASSERT_TRUE(clickTab(res, "tab_1", c.tab));
    else
        ASSERT_TRUE(click(res, c.button));
    rt::Window* opened = window(c.window);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(click(opened, c.exit));
    ASSERT_EQ(window(c.window), nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(QFontInfo(tabs->tabBar()->font()).pixelSize(), pixels);
    EXPECT_EQ(tabs->size(), size);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ReservationTabs,
                         ::testing::Values(OpenedFromTheList{"charges", "Guest Charges", nullptr,
                                                             "w_charges", "cb_close"},
                                           OpenedFromTheList{"payments", "Guest Payments", nullptr,
                                                             "w_payments", "cb_close"},
                                           OpenedFromTheList{"statement", nullptr, "cb_statement",
                                                             "w_statement", "pb_close"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A daily rate typed so large that the room charge worked out from it has more digits
// than the database keeps: Save refuses it in one box titled by the Save, naming the
// rate, and nothing is stored.
TEST_F(ReservationJourney, ABalanceTooLargeIsRefusedInTheSavesOwnBox) {
    startAndLogOn();
    rt::Window* res = openReservations();
    ASSERT_NE(res, nullptr);
    rt::DataWindow* list = datawindow(res, "dw_1");
    qint64 number = 0;
    const long row = reservationOnScreen(
        list, [](qint64) { return true; }, &number);
    ASSERT_GT(row, 0);
    const QString stored =
        value("SELECT CAST(room_rate AS TEXT) || ' ' || CAST(room_rent AS TEXT) FROM "
              "reservations_tb WHERE reservation_number = ?",
              {number})
            .toString();
    ASSERT_TRUE(clickRow(list, row));
    ASSERT_TRUE(clickTab(res, "tab_1", "Reservation Detail"));
    rt::DataWindow* detail = datawindow(res, "dw_2");
    ASSERT_TRUE(clickCell(detail, "room_rate", 1));
    input::type("9999999999999");
    input::tab();
    messages.clear();
    messages.allow("WARNING"); // an overpayment, when the guest has paid more
    messages.expect("UPDATE");
    input::whenOpen("w_save_reservation",
                    [](rt::Window* save) { EXPECT_TRUE(click(save, "cb_ok")); });
    ASSERT_TRUE(click(res, "uo_buttons_2/pb_update"));
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    QStringList refusals;
    for (const rt::MessageRequest& box : messages.shown())
        if (box.title != QLatin1String("WARNING"))
            refusals << box.title + QStringLiteral(": ") + box.text;
    ASSERT_EQ(refusals.size(), 1) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(refusals[0].startsWith("UPDATE: Daily Room Rate would make Total Room Charge "))
        << refusals[0].toStdString();
    EXPECT_TRUE(refusals[0].endsWith("more than the 13 digits before the decimal point the "
                                     "database keeps.\nNothing has been saved."))
        << refusals[0].toStdString();
    EXPECT_EQ(value("SELECT CAST(room_rate AS TEXT) || ' ' || CAST(room_rent AS TEXT) FROM "
                    "reservations_tb WHERE reservation_number = ?",
                    {number})
                  .toString(),
              stored);
}

} // namespace
