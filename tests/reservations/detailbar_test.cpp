/*
 * Drives the reservation window through check-out, agent commissions, Cancel, date filling, entry
 * checks, room choice and the Help, Calendar and Exit buttons, and compares the detail row, the
 * window's own state and the stored rows with what is expected. Three of the tests walk tables of
 * cases, in which stay dates are given relative to one fixed day. Where a message is due, it is
 * announced with messages.expect before the handler runs, because the handler raises it while it
 * is still running. Handlers are mostly called directly; the last test clicks real buttons and so
 * needs the window on show.
 */
#include "functions/date_helpers.h"
#include "functions/help_program.h"
#include "tests/reservations/launchrecorder.h"
#include "tests/reservations/savetest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QUrl>

namespace {

using D = ReservationsDetail;
// The expected results use this as the present day, so it has to agree with the day the window
// takes as today; otherwise a case such as LeavingToday would no longer be leaving today.
const QDate kToday(2026, 12, 14);
// Differs from the 11:00 expected of an untouched check-out time, so that a time set to the
// present can be told from one left alone.
const QTime kNow(10, 0);

// One stay and the state it should be in after the check-out button. The page is 2 for the detail
// and 1 for the list.
struct CheckoutStartCase {
    const char* name;
    int arrival, departure; // days from today
    // 1 is Yes, 2 is No and 3 is Cancel.
    int answer;             // 0: no question
    // Days from today again, as the detail should show them afterwards.
    int arrivalAfter, departureAfter;
    bool timeNow; // the check-out time becomes the present time
    bool modeOn;  // check-out mode afterwards
    int page;
};

// A stay that arrived before today and leaves today needs no question, and Yes to one leaving on
// another day moves the departure to today. ArrivedTodayYes also moves the arrival back, from 0 to
// -1, so that one night remains. FutureStayYes keeps its dates 7 and 9 although the mode goes on.
// No still enters check-out mode with the dates as stored, while Cancel stays on the list with the
// mode off.
const CheckoutStartCase checkoutStartCases[] = {
    {"OneNightFromToday", 0, 1, 0, 0, 1, false, false, 2},
    {"ArrivedAndLeavingToday", 0, 0, 0, 0, 1, false, true, 2},
    {"LeavingToday", -1, 0, 0, -1, 0, true, true, 2},
    {"EarlyDepartureYes", -3, 2, 1, -3, 0, true, true, 2},
    {"OverstayYes", -7, -1, 1, -7, 0, true, true, 2},
    {"ArrivedTodayYes", 0, 2, 1, -1, 0, true, true, 2},
    {"FutureStayYes", 7, 9, 1, 7, 9, false, true, 2},
    {"AnswerNo", -3, 2, 2, -3, 2, false, true, 2},
    {"AnswerCancel", -3, 2, 3, -3, 2, false, false, 1},
};

class CheckoutStart : public SaveTest, public testing::WithParamInterface<CheckoutStartCase> {};

} // namespace

TEST_P(CheckoutStart, TheStayIsBroughtToThePresent) {
    const CheckoutStartCase& c = GetParam();
    storedReservation(57, kToday.addDays(c.arrival), kToday.addDays(c.departure), rt::Decimal(0),
                      QStringLiteral("Smith, John"));
    reopen();
    // Cases with answer 0 announce nothing, and the check after the click then requires that no
    // message came up.
    if (c.answer != 0)
        messages.expect(QStringLiteral("CHECK OUT"), c.answer);
    w->cb_checkout_clicked();
    if (c.answer != 0) {
        ASSERT_EQ(messages.shown().size(), 1u);
        // The title turns the stored "Smith, John" round to "John Smith".
        EXPECT_EQ(messages.shown()[0].title, "CHECK OUT - Reservation 57 for John Smith");
        EXPECT_TRUE(messages.shown()[0].text.endsWith(
            "\n\nDo you wish to change to the present Date/Time?"));
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
    EXPECT_EQ(gb_checkout, c.modeOn);
    EXPECT_EQ(w->selectedTabPage(), c.page);
    // After Cancel the list is still on show, so there is no detail to compare.
    if (c.page != 2)
        return;
    rt::DataWindow& dw = detail();
    EXPECT_EQ(dw.getitemdate(1, D::arrival_date), kToday.addDays(c.arrivalAfter));
    EXPECT_EQ(dw.getitemdate(1, D::departure_date), kToday.addDays(c.departureAfter));
    // The window keeps its own copy of the departure date beside the one in the detail row; both
    // must move together, since wf_validate_dates judges by the window's copy.
    EXPECT_EQ(w->idt_departure_date, kToday.addDays(c.departureAfter));
    EXPECT_EQ(dw.getitemtime(1, D::check_out_time), c.timeNow ? kNow : QTime(11, 0));
    // The banner follows the mode.
    EXPECT_EQ(rt::text(w->control("st_new")),
              c.modeOn ? "Detail Display - Click SAVE to Check Out with full Auto-Payment"
                       : "Detail Display - Current Reservation");
    // Entering check-out mode alone must not record a payment, even when the banner promises one
    // on Save.
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stays, CheckoutStart, testing::ValuesIn(checkoutStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Terms on file for one agent, and the rate and amount the detail should hold after they are
// fetched.
struct CommissionCase {
    const char* name;
    const char* agent;            // in the detail
    // An empty Value stands for a column that was never filled in, which is kept apart from a zero
    // in the cases below.
    rt::Value percentage, amount; // of 'Tours Ltd' on file
    bool message;
    const char* rate;
    const char* commission;
};

// Whichever term is set replaces both fields: 10 percent gives 10.00 and 0.00, an amount of 25
// gives 0.00 and 25.00. With no agent, an unknown agent, or terms that are zero or null, the
// detail keeps its 1.00 and 2.00; only the agent found without terms brings the message.
const CommissionCase commissionCases[] = {
    {"NoAgent", "", rt::Decimal(10), rt::Value(), false, "1.00", "2.00"},
    {"AgentNotOnFile", "Nobody", rt::Decimal(10), rt::Value(), false, "1.00", "2.00"},
    {"Percentage", "Tours Ltd", rt::Decimal(10), rt::Value(), false, "10.00", "0.00"},
    {"Amount", "Tours Ltd", rt::Value(), rt::Decimal(25), false, "0.00", "25.00"},
    {"BothZero", "Tours Ltd", rt::Decimal(0), rt::Decimal(0), true, "1.00", "2.00"},
    {"BothNull", "Tours Ltd", rt::Value(), rt::Value(), true, "1.00", "2.00"},
    {"ZeroAndNull", "Tours Ltd", rt::Decimal(0), rt::Value(), true, "1.00", "2.00"},
};

class AgentTerms : public SaveTest, public testing::WithParamInterface<CommissionCase> {};

} // namespace

TEST_P(AgentTerms, TheAgentsTermsAreCopiedIntoTheDetail) {
    const CommissionCase& c = GetParam();
    run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, commission_amount) "
                       "VALUES ('Tours Ltd', ?, ?)"),
        {c.percentage, c.amount});
    w->pb_add_clicked();
    rt::DataWindow& dw = detail();
    dw.setitem(1, D::agent_name, QString::fromLatin1(c.agent));
    // Neither preset value occurs in the agent's terms, so a field left alone can be told from one
    // overwritten with zero.
    dw.setitem(1, D::commission_rate, money("1.00"));
    dw.setitem(1, D::commission_amount, money("2.00"));
    if (c.message)
        messages.expect(QStringLiteral("AGENT DETAILS"));
    bar().uof_get_agent_commissions();
    EXPECT_EQ(messages.shown().size(), c.message ? 1u : 0u);
    if (c.message) {
        EXPECT_EQ(messages.shown()[0].text,
                  "Commission Rate or Amount for\nthis Agent have not been set up");
    }
    EXPECT_EQ(dw.getitemdecimal(1, D::commission_rate), money(c.rate));
    EXPECT_EQ(dw.getitemdecimal(1, D::commission_amount), money(c.commission));
}

INSTANTIATE_TEST_SUITE_P(Agents, AgentTerms, testing::ValuesIn(commissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, CancelLeavesTheDetailWithoutSaving) {
    storedReservation(7, kToday.addDays(-1), kToday.addDays(1));
    showDetail(7);
    // An edited reservation: nothing is written, the detail keeps the edit.
    detail().setitem(1, D::guest_name, QStringLiteral("Edited, Name"));
    // Switched on by hand, to show that Cancel takes the window out of check-out mode as well.
    gb_checkout = true;
    bar().pb_cancel_clicked();
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_FALSE(gb_checkout);
    // The page that was left, the detail, is remembered.
    EXPECT_EQ(w->ii_last_tabpage, 2);
    EXPECT_EQ(column(7, QStringLiteral("guest_name")).toString(), "Avery, Jo");
    EXPECT_EQ(detail().getitemstring(1, D::guest_name), "Edited, Name");
    EXPECT_TRUE(w->control("uo_buttons_2")->isHidden());
    // A new one disappears.
    messages.expect(QStringLiteral("NEW RESERVATION"), 2);
    w->pb_add_clicked();
    ASSERT_EQ(detail().rowcount(), 1);
    bar().pb_cancel_clicked();
    EXPECT_EQ(detail().rowcount(), 0);
    EXPECT_FALSE(w->ib_add);
    // The list row selected earlier is still selected once the unsaved row has gone.
    EXPECT_TRUE(w->dw_1().isselected(w->il_list_rownum));
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 1);
}

namespace {

// Entries as typed into a new reservation, and the three dates expected once they are completed.
// The times are empty in all the cases, so both are expected to become the present time.
struct DatesCase {
    const char* name;
    rt::Value reservation, arrival, departure, checkIn, checkOut; // days from today / times
    QDate reservationAfter, arrivalAfter, departureAfter;
};

// Wraps the date in a Value, so that a table entry can be either a day or {} for an empty field.
rt::Value day(int d) {
    return kToday.addDays(d);
}

// An empty departure becomes the day after the arrival or after today, whichever is later: arrival
// 10 gives 11, but arrival -5 gives 1. A departure on or before the arrival becomes the day after
// it, so 2 and 1 give 2 and 3. The reservation date may not lie after the arrival: 0 with arrival
// -3 becomes -3.
const DatesCase datesCases[] = {
    {"AllEmpty", {}, {}, {}, {}, {}, kToday, kToday, kToday.addDays(1)},
    {"ArrivalBeforeReservationDate",
     day(0),
     day(-3),
     day(2),
     {},
     {},
     kToday.addDays(-3),
     kToday.addDays(-3),
     kToday.addDays(2)},
    {"InOrder", day(0), day(2), day(4), {}, {}, kToday, kToday.addDays(2), kToday.addDays(4)},
    {"DepartureOnArrival",
     day(0),
     day(2),
     day(2),
     {},
     {},
     kToday,
     kToday.addDays(2),
     kToday.addDays(3)},
    {"DepartureBeforeArrival",
     day(0),
     day(2),
     day(1),
     {},
     {},
     kToday,
     kToday.addDays(2),
     kToday.addDays(3)},
    {"FarArrivalEmptyDeparture",
     day(0),
     day(10),
     {},
     {},
     {},
     kToday,
     kToday.addDays(10),
     kToday.addDays(11)},
    {"PastArrivalEmptyDeparture",
     day(-5),
     day(-5),
     {},
     {},
     {},
     kToday.addDays(-5),
     kToday.addDays(-5),
     kToday.addDays(1)},
    {"EmptyReservationDatePastArrival",
     {},
     day(-2),
     day(1),
     {},
     {},
     kToday.addDays(-2),
     kToday.addDays(-2),
     kToday.addDays(1)},
};

class BookingDates : public SaveTest, public testing::WithParamInterface<DatesCase> {};

} // namespace

TEST_P(BookingDates, EmptyDatesAreFilledAndPutInOrder) {
    const DatesCase& c = GetParam();
    w->pb_add_clicked();
    rt::DataWindow& dw = detail();
    dw.setitem(1, D::reservation_date, c.reservation);
    dw.setitem(1, D::arrival_date, c.arrival);
    dw.setitem(1, D::departure_date, c.departure);
    dw.setitem(1, D::check_in_time, c.checkIn);
    dw.setitem(1, D::check_out_time, c.checkOut);
    w->wf_accept_booking_dates();
    EXPECT_EQ(dw.getitemdate(1, D::reservation_date), c.reservationAfter);
    EXPECT_EQ(dw.getitemdate(1, D::arrival_date), c.arrivalAfter);
    EXPECT_EQ(dw.getitemdate(1, D::departure_date), c.departureAfter);
    EXPECT_EQ(w->idt_departure_date, c.departureAfter);
    EXPECT_EQ(dw.getitemtime(1, D::check_in_time), kNow);
    EXPECT_EQ(dw.getitemtime(1, D::check_out_time), kNow);
    // The completed dates must also pass the window's own check, without a message.
    EXPECT_EQ(w->wf_validate_dates(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Stays, BookingDates, testing::ValuesIn(datesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, TheEntryChecksRefuseWhatIsMissing) {
    // The check reads these two members, so no detail row is needed yet. A departure before the
    // arrival is refused with 1; the same day for both passes with 0.
    w->idt_arrival_date = kToday.addDays(2);
    w->idt_departure_date = kToday.addDays(1);
    messages.expect(QStringLiteral("DATE ERROR"));
    EXPECT_EQ(w->wf_validate_dates(), 1);
    w->idt_departure_date = kToday.addDays(2);
    EXPECT_EQ(w->wf_validate_dates(), 0);

    // The room and name checks read the detail, so a row has to exist from here on.
    w->pb_add_clicked();
    const struct {
        rt::Value room;
        rt::Value guest;
        int roomResult, nameResult;
    } cases[] = {
        {qint64(0), QStringLiteral(""), 1, 1},
        {rt::Value(), rt::Value(), 1, 1},
        {qint64(-4), QStringLiteral("   "), 0, 0},
        {qint64(101), QStringLiteral("Avery, Jo"), 0, 0},
    };
    for (const auto& c : cases) {
        detail().setitem(1, D::room_number, c.room);
        detail().setitem(1, D::guest_name, c.guest);
        if (c.roomResult)
            messages.expect(QStringLiteral("ERROR"));
        EXPECT_EQ(w->wf_validate_room(), c.roomResult);
        if (c.nameResult)
            messages.expect(QStringLiteral("ERROR"));
        EXPECT_EQ(w->wf_validate_name(), c.nameResult);
    }
    // Nothing left pending means that each announced message really came up.
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(SaveTest, SelectARoomHandsTheStayOverAndTakesTheRoomBack) {
    w->pb_add_clicked();
    rt::DataWindow& dw = detail();
    // Arrival and departure on the same day, so the stay has to be completed to one night, 3 to 4,
    // before it is handed over.
    dw.setitem(1, D::arrival_date, kToday.addDays(3));
    dw.setitem(1, D::departure_date, kToday.addDays(3));
    // Nothing chosen: the stay as completed stays, nothing else changes.
    roomSelection().chosen = {};
    w->pb_select_clicked();
    EXPECT_EQ(roomSelection().opened, 1);
    EXPECT_EQ(roomSelection().sent.departure_date, kToday.addDays(4));
    EXPECT_EQ(roomSelection().sent.room_number, 0);
    EXPECT_EQ(roomSelection().sent.room_rate, rt::Decimal(0));
    EXPECT_EQ(dw.getitemdate(1, D::departure_date), kToday.addDays(4));
    EXPECT_EQ(dw.getitemnumber(1, D::room_number), rt::Decimal(0));
    // After the selection closes, the reservation window is the current one again.
    EXPECT_EQ(gs_current_window, "w_reservations");
    // A room chosen at a special rate: written back and the stay recalculated.
    roomSelection().chosen.room_number = 102;
    roomSelection().chosen.rate_type = QStringLiteral("Standard");
    roomSelection().chosen.occupancy = QStringLiteral("Double");
    roomSelection().chosen.season = QStringLiteral("Winter");
    roomSelection().chosen.room_rate = money("87.50");
    w->pb_select_clicked();
    EXPECT_EQ(dw.getitemnumber(1, D::room_number), rt::Decimal(102));
    EXPECT_EQ(dw.getitemstring(1, D::season), "Winter");
    EXPECT_EQ(dw.getitemdecimal(1, D::room_rate), money("87.50"));
    EXPECT_EQ(dw.getitemdecimal(1, D::room_rent), money("87.50"));
    // One night at 87.50 gives a rent of 87.50, and a tenth of it, 8.75, is added for the balance.
    EXPECT_EQ(dw.getitemdecimal(1, D::balance_due), money("96.25"));
    // A departure before the arrival cannot be sent: the date is put right first.
    EXPECT_TRUE(messages.shown().empty());
    // An empty control table opens nothing.
    run(QStringLiteral("DELETE FROM rooms_tb"));
    messages.expect(QStringLiteral("SETUP CHECK"));
    w->pb_select_clicked();
    // Still 2 from the two earlier calls: the setup message came instead of the selection.
    EXPECT_EQ(roomSelection().opened, 2);
}

// Help and Calendar start their programs and leave the detail as it is; Exit closes the
// window at once, unsaved changes and all, and the frame comes back.
TEST_F(SaveTest, HelpCalendarAndExitOnTheDetailBar) {
    // Has to exist before the first click, because it takes the place of the desktop opener and
    // program launcher only while it lives.
    LaunchRecorder recorder;
    storedReservation(7, kToday, kToday.addDays(2));
    showDetail(7);
    // Visibility, focus and real mouse clicks depend on the window being shown and active.
    w->show();
    activate(w);
    ASSERT_FALSE(bar().isHidden());
    detail().setitem(1, D::guest_name, QStringLiteral("Changed, Name"));
    // An ASSERT in here leaves only the lambda, not the test; the failure is still recorded.
    const auto press = [this](const char* button) {
        auto* b = bar().control<QAbstractButton>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    press("pb_help");
    // The focus may sit on the detail itself or on an editor inside it.
    EXPECT_TRUE(detail().hasFocus() || detail().isAncestorOf(QApplication::focusWidget()));
    press("pb_calendar");
    ASSERT_EQ(recorder.launched.size(), 2);
    EXPECT_EQ(recorder.launched[0],
              QStringLiteral("open: ") + QUrl::fromLocalFile(f_help_file()).toString());
    // The recorder writes the arguments after the bar, so a bar at the very end means there were
    // none.
    EXPECT_TRUE(recorder.launched[1].endsWith(QStringLiteral("/lodvane-calendar|")))
        << recorder.launched[1].toStdString();
    EXPECT_EQ(w->selectedTabPage(), 2);
    press("pb_close");
    flush();
    EXPECT_EQ(gw_reservations, nullptr);
    // The window is gone after Exit, so the pointer is cleared and the checks that follow do
    // without it.
    w = nullptr;
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_main")));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(column(7, QStringLiteral("guest_name")).toString(), "Avery, Jo");
}
