#include "tests/reservations/savetest.h"

#include "runtime/ui/message.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"

namespace {

// The room selection as the detail bar reaches it: it hands back the room the test chose.
class w_rooms_select : public rt::Window {
public:
    w_rooms_select() : rt::Window(rt::WindowType::Response) {}
    void open() override {
        RoomSelection& s = roomSelection();
        ++s.opened;
        // Without a gstr_room_parms in the message, `sent` keeps its former value, while `opened`
        // still counts the opening.
        if (const auto* sent = rt::message.object<gstr_room_parms>())
            s.sent = *sent;
    }
};

// The real room selection, put back after each test.
rt::WindowFactory realRoomSelection;

} // namespace

RoomSelection& roomSelection() {
    static RoomSelection s;
    return s;
}

void SaveTest::SetUp() {
    ReservationsTest::SetUp();
    // Stands in for the room selection for the length of one test only: the real window
    // is linked into every test program.
    realRoomSelection = rt::WindowRegistry::factory(QStringLiteral("w_rooms_select"));
    rt::WindowRegistry::add(QStringLiteral("w_rooms_select"), [] { return new w_rooms_select(); });
    roomSelection() = RoomSelection{};
    run(QStringLiteral("DELETE FROM company_tb"));
    run(QStringLiteral("INSERT INTO company_tb (company_name, currency_sign, tax_percentage, "
                       "taxname, taxnumber) VALUES ('Harbour Inn', '$', 10, 'GST', 'T-123')"));
    // Both rooms are free, but only 101 gets a row in room_rate_tb below.
    for (qint64 room : {101, 102})
        run(QStringLiteral("INSERT INTO rooms_tb (room_number, location, status) VALUES (?, "
                           "'North', 'Free')"),
            {room});
    run(QStringLiteral("INSERT INTO rate_type_tb (rate_type) VALUES ('Standard')"));
    run(QStringLiteral("INSERT INTO occupancy_tb (occupancy_type) VALUES ('Double')"));
    run(QStringLiteral("INSERT INTO season_tb (season_name) VALUES ('Winter')"));
    run(QStringLiteral(
        "INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, season_name, "
        "room_rate) VALUES (101, 'Standard', 'Double', 'Winter', 100)"));
    run(QStringLiteral("INSERT INTO credit_card_tb (credit_card_name) VALUES ('Visa')"));
    gs_currency_sign = QStringLiteral("$");
    // The same times as storedReservation writes into its rows.
    gt_checkin_time = QTime(14, 0);
    gt_checkout_time = QTime(11, 0);
    // The hook captures the fixture, so it must not outlive the test; TearDown removes it first.
    rt::WindowRegistry::setResponseHook([this](rt::Window* win) {
        if (win->className() == QLatin1String("w_rooms_select")) {
            // Starting from what was sent keeps the fields the test does not choose. With room 0
            // only the room number changes, and rate type, occupancy, season and rate go back as
            // they came.
            gstr_room_parms back = roomSelection().sent;
            const gstr_room_parms& c = roomSelection().chosen;
            back.room_number = c.room_number;
            if (c.room_number != 0) {
                back.rate_type = c.rate_type;
                back.occupancy = c.occupancy;
                back.season = c.season;
                back.room_rate = c.room_rate;
            }
            rt::closeWithReturn(win, rt::Parm::of(back));
            return;
        }
        auto* dialog = dynamic_cast<w_save_reservation*>(win);
        if (!dialog)
            return;
        ++dialogOpened;
        shownOptions.clear();
        // isHidden() asks whether the control itself was hidden, so the list comes out right even
        // if the dialog is not on screen yet. It is taken before `answer` can change anything.
        for (const char* name :
             {"cbx_sourceparty", "st_party_noreq", "cbx_nodiscount", "cbx_roomrental",
              "cbx_roomcharge", "cbx_discamount", "st_disc_noreq", "cbx_agentrate", "cbx_newagent",
              "st_agents_noreq", "st_4", "cbx_cash", "cbx_check", "cbx_credit_card",
              "dw_payment_method"})
            if (!dialog->control(QString::fromLatin1(name))->isHidden())
                shownOptions << QString::fromLatin1(name);
        // Calling an empty std::function would throw, so a test that sets no answer leaves the
        // dialog as it is.
        if (answer)
            answer(*dialog);
    });
    w = openWindow();
    ASSERT_NE(w, nullptr);
}

void SaveTest::TearDown() {
    rt::WindowRegistry::setResponseHook(nullptr);
    ReservationsTest::TearDown();
    if (realRoomSelection)
        rt::WindowRegistry::add(QStringLiteral("w_rooms_select"), realRoomSelection);
}

void SaveTest::newReservation(const QString& guest, qint64 room, const QDate& arrival,
                              const QDate& departure) {
    // The question is expected only when the list already has rows, and it must be announced
    // before the click that raises it.
    if (w->dw_1().rowcount() > 0)
        messages.expect(QStringLiteral("NEW RESERVATION"), 2);
    w->pb_add_clicked();
    rt::DataWindow& dw = detail();
    dw.setitem(1, ReservationsDetail::guest_name, guest);
    dw.setitem(1, ReservationsDetail::arrival_date, arrival);
    dw.setitem(1, ReservationsDetail::departure_date, departure);
    // The choice has to be complete before pb_select_clicked, because the hook reads it while the
    // selection is open. Clearing it first drops what an earlier call left.
    roomSelection().chosen = {};
    roomSelection().chosen.room_number = room;
    roomSelection().chosen.rate_type = QStringLiteral("Standard");
    roomSelection().chosen.occupancy = QStringLiteral("Double");
    roomSelection().chosen.season = QStringLiteral("Winter");
    roomSelection().chosen.room_rate = rt::Decimal(100);
    w->pb_select_clicked();
}

void SaveTest::storedReservation(qint64 number, const QDate& arrival, const QDate& departure,
                                 const rt::Decimal& payments, const QString& guest) {
    // Three nights with 50 paid give a rent of 300, a tax of 30 and a balance due of 300 + 30 - 50
    // = 280.
    const qint64 days = arrival.daysTo(departure);
    const rt::Decimal rent = rt::Decimal(days) * rt::Decimal(100);
    const rt::Decimal tax = rent / rt::Decimal(10);
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, reservation_date, "
                       "room_number, confirmed, guest_name, number_in_party, arrival_date, "
                       "departure_date, deposit_received, room_rate, room_rent, tax_rate, "
                       "tax_amount, guest_payments, guest_charges, season, rate_type, "
                       "balance_due, charges_tax_amount, agent_name, commission_rate, "
                       "commission_amount, occupancy, discount, discount_percentage, "
                       "discount_code, check_in_time, check_out_time, subtract_deposit) VALUES "
                       "(?, ?, 101, 'No', ?, 1, ?, ?, 0, 100, ?, 10, ?, ?, 0, 'Winter', "
                       "'Standard', ?, 0, '', 0, 0, 'Double', 0, 0, '', '14:00:00', "
                       "'11:00:00', 'No')"),
        {number, arrival, guest, arrival, departure, rent, tax, payments, rent + tax - payments});
    // A payment row is written only for an amount other than zero, so payments_tb agrees with
    // guest_payments in the reservation.
    if (payments != rt::Decimal(0))
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_amount, payment_method, status) VALUES (?, 1, ?, 'Cash', "
                           "'PAID')"),
            {number, payments});
}

void SaveTest::showDetail(qint64 number) {
    // This replaces `w`, so the list must be fetched after it.
    reopen();
    rt::DataWindow& list = w->dw_1();
    // Rows count from 1. If the number is not in the list, il_list_rownum stays as it was.
    for (long r = 1; r <= list.rowcount(); ++r)
        if (list.getitemnumber(r, 1) == rt::Decimal(number))
            w->il_list_rownum = r;
    w->wf_list_screen();
    w->selectTabPage(2);
    // The tab handler is called by hand, so the page being left is set to 1 and page 2 is selected
    // before it runs.
    w->ii_last_tabpage = 1;
    w->tab_1_clicked();
}
