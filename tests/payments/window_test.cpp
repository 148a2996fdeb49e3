#include "tests/ancestor/ancestortest.h"
#include "tests/functions/standin_reservation_window.h"
#include "tests/payments/paymentstest.h"

#include "runtime/ui/message.h"
#include "runtime/ui/units.h"

namespace {

using Window = PaymentsTest;

// Adams is stored second, as reservation 2, but comes first in the list, so the window starts with
// the first guest by name and not with the lowest number.
TEST_F(Window, OpenedFromTheFrameChoosesTheFirstGuestAndClosesWithoutStatus) {
    Stay s;
    s.guest = QStringLiteral("Young, Ann");
    addReservation(s);
    s.number = 2;
    s.guest = QStringLiteral("Adams, Bo");
    s.rent = "100.00";
    s.tax = "0";
    addReservation(s);
    ASSERT_NE(openPayments(), nullptr);
    EXPECT_EQ(w->windowTitle(), "Enter Guest Payments Received");
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_payments");
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->is_guest_name, "Adams, Bo");
    EXPECT_EQ(w->id_unpaid_list_balance, dec("100.00"));
    EXPECT_TRUE(list().isselected(1));
    EXPECT_EQ(gd_datawindow, w->dw_list());
    EXPECT_EQ(text("st_toggle_display"), "Double-Click a Top Panel Row for Larger List");
    EXPECT_EQ(text("st_message"), "Highlight a Reservation in the Top Panel and click Add");
    EXPECT_EQ(text("st_company"), "Lakeside Inn");
    EXPECT_EQ(w->dw_summary()->rowcount(), 1);
    press("cb_close");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payments")));
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(gs_current_window, "w_main");
    // Opened from the frame, the window leaves the status alone. CloseStatus below shows the close
    // that does write one.
    EXPECT_EQ(count(QStringLiteral("reservations_tb"), QStringLiteral("status IS NOT NULL")), 0);
}

// The balances are recalculated before the panels are filled.
TEST_F(Window, OpeningShowsRecalculatedBalances) {
    addReservation(Stay{});
    addPayment(1, 1, "100.00");
    // 999 fits none of the amounts, so the 300.00 expected below (400.00 less 100.00) can only
    // come from a new calculation.
    run(QStringLiteral("UPDATE reservations_tb SET balance_due = 999"));
    ASSERT_NE(openPayments(), nullptr);
    EXPECT_EQ(list().getitemnumber(1, L::balance_due), dec("300.00"));
    EXPECT_EQ(detail().getitemnumber(1, D::amount_owing), dec("300.00"));
    EXPECT_EQ(detail().getitemstring(1, D::status), "PARTPD");
}

// One deposit rule with its payments and what the summary must show. `due` is the amount before
// payments. The two y values are the places of the total and the deposit, and the larger one is
// lower on the panel.
struct DueCase {
    const char* name;
    const char* deposit;
    rt::Value subtract;
    std::vector<const char*> payments;
    const char* due;
    const char* label;
    int totalY, depositY;
};

class AmountDue : public PaymentsTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(AmountDue, FollowsTheDepositRuleAndLabelsTheSummary) {
    const DueCase& c = GetParam();
    Stay s;
    s.deposit = c.deposit;
    s.subtract = c.subtract;
    addReservation(s);
    // Numbers the payments from 1 in the order given.
    qint64 no = 0;
    for (const char* p : c.payments)
        addPayment(1, ++no, p);
    ASSERT_NE(openPayments(), nullptr);
    EXPECT_EQ(w->id_unpaid_list_balance, dec(c.due));
    rt::DataWindow* summary = w->dw_summary();
    EXPECT_EQ(summary->describe(QStringLiteral("balance_due_t.text")),
              QString::fromLatin1(c.label));
    EXPECT_EQ(summary->describe(QStringLiteral("balance_due.y")).toInt(), c.totalY);
    EXPECT_EQ(summary->describe(QStringLiteral("balance_due_t.y")).toInt(), c.totalY);
    EXPECT_EQ(summary->describe(QStringLiteral("deposit_received.y")).toInt(), c.depositY);
    EXPECT_EQ(summary->describe(QStringLiteral("deposit_received_t.y")).toInt(), c.depositY);
}

// "Yes" is the one rule here that lowers the amount due. "No" and a missing rule put the deposit
// below the total, and other text puts it above. So "no" in small letters gets the layout of "Yes"
// but the amount of "No". Paying 400.01 against 400.00 is not a match, and the label stays "Due".
INSTANTIATE_TEST_SUITE_P(Payments, AmountDue,
                         ::testing::Values(DueCase{"DepositSubtracted",
                                                   "100.00",
                                                   QStringLiteral("Yes"),
                                                   {"300.00"},
                                                   "300.00",
                                                   "Total Balance Paid:",
                                                   788,
                                                   700},
                                           DueCase{"DepositAsInformation",
                                                   "100.00",
                                                   QStringLiteral("No"),
                                                   {"150.00", "250.00"},
                                                   "400.00",
                                                   "Total Balance Paid:",
                                                   700,
                                                   788},
                                           DueCase{"MissingRuleIsNotSubtracted",
                                                   "100.00",
                                                   rt::Value(),
                                                   {},
                                                   "400.00",
                                                   "Total Balance Due:",
                                                   700,
                                                   788},
                                           DueCase{"OverpaidIsStillDue",
                                                   "0",
                                                   QStringLiteral("No"),
                                                   {"400.01"},
                                                   "400.00",
                                                   "Total Balance Due:",
                                                   700,
                                                   788},
                                           DueCase{"OtherRulePutsTheDepositAbove",
                                                   "100.00",
                                                   QStringLiteral("no"),
                                                   {},
                                                   "400.00",
                                                   "Total Balance Due:",
                                                   788,
                                                   700}),
                         [](const auto& info) { return std::string(info.param.name); });

// The nulls are set in the list panel and the database still holds 350.00. Getting 0 + 50.00 =
// 50.00 therefore shows that the click works from the panel's row.
TEST_F(Window, ChoosingAListRowTakesMissingAmountsAsZero) {
    addReservation(Stay{});
    Stay s;
    s.number = 2;
    s.guest = QStringLiteral("Brook, Lee");
    addReservation(s);
    ASSERT_NE(openPayments(), nullptr);
    for (int column : {L::room_rent, L::guest_charges, L::discount})
        list().setitem(2, column, rt::Decimal::null());
    w->dw_list_clicked(2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->id_room_rent, rt::Decimal(0));
    EXPECT_EQ(w->id_unpaid_list_balance, dec("50.00"));
    EXPECT_EQ(list().getitemnumber(2, L::balance_due), dec("50.00"));
    // A click off the rows changes nothing else.
    w->dw_list_clicked(0);
    // The row number follows the click even to 0, while the chosen reservation and its highlight
    // stay. Code that uses il_list_rownum has to allow for 0.
    EXPECT_EQ(w->il_list_rownum, 0);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_TRUE(list().isselected(2));
}

// A waiting entry survives a mere change of the list's row, but a click drops it, clears both
// entry flags and enables the buttons again.
TEST_F(Window, AClickOnTheListAbandonsAPendingEntry) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_refund");
    ASSERT_EQ(detail().rowcount(), 1);
    // Moving the list's row while the entry waits changes nothing.
    w->dw_list_rowfocuschanged();
    EXPECT_EQ(detail().rowcount(), 1);
    w->dw_list_clicked(1);
    EXPECT_EQ(detail().rowcount(), 0);
    EXPECT_FALSE(w->ib_add);
    EXPECT_FALSE(w->ib_refund);
    EXPECT_TRUE(w->control(QStringLiteral("cb_add"))->isEnabled());
    EXPECT_TRUE(w->control(QStringLiteral("cb_search"))->isEnabled());
}

TEST_F(Window, SearchChoosesTheFoundGuest) {
    addReservation(Stay{});
    Stay s;
    s.number = 2;
    s.guest = QStringLiteral("Brook, Lee");
    addReservation(s);
    // Gives the second guest a payment and the first none, so one detail row after the search
    // proves that the lower panel was filled again.
    addPayment(2, 1, "10.00");
    ASSERT_NE(openPayments(), nullptr);
    gstr_searchname seen;
    // The hook plays the user in the search dialog. It copies the parameter object while the
    // dialog is open, so that the test can check it afterwards.
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        if (auto* parm = rt::message.object<gstr_searchname>())
            seen = *parm;
        // The start of a name is enough: "Bro" finds "Brook, Lee" in row 2.
        rt::setText(dialog->control(QStringLiteral("sle_name")), QStringLiteral("Bro"));
        dialog->triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
    });
    press("cb_search");
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(seen.datawindow, w->dw_list());
    EXPECT_EQ(seen.namefield, "guest_name");
    EXPECT_EQ(w->il_list_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(detail().rowcount(), 1);
    EXPECT_TRUE(w->control(QStringLiteral("cb_search"))->isEnabled());
}

// A resize factor and the list heights it must give, in the window's own units and not in pixels.
struct HeightCase {
    const char* name;
    const char* factor;
    int enlarged, normal;
};

class DoubleClick : public PaymentsTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DoubleClick, SwitchesTheListBetweenItsTwoHeights) {
    const HeightCase& c = GetParam();
    // Set before the window opens, because the height on opening is already scaled.
    gd_resize_factor = dec(c.factor);
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    ASSERT_EQ(rt::unitGeometry(w->dw_list()).height, c.normal);
    w->dw_list_doubleclicked();
    EXPECT_EQ(rt::unitGeometry(w->dw_list()).height, c.enlarged);
    // Asks isHidden and not isVisible: a control in a window that isn't on screen counts as not
    // visible even if nobody hid it.
    for (const char* hidden : {"st_3", "st_message", "dw_detail"})
        EXPECT_TRUE(w->control(QString::fromLatin1(hidden))->isHidden()) << hidden;
    EXPECT_EQ(text("st_toggle_display"), "Double-Click any Row for its Detail Display");
    w->dw_list_doubleclicked();
    EXPECT_EQ(rt::unitGeometry(w->dw_list()).height, c.normal);
    EXPECT_FALSE(w->control(QStringLiteral("dw_detail"))->isHidden());
    EXPECT_EQ(text("st_toggle_display"), "Double-Click a Top Panel Row for Larger List");
}

// The heights are scaled and rounded to the nearest unit: 1640 × 1.28 = 2099.2 gives 2099, and 896
// × 1.28 = 1146.88 gives 1147. Cutting off the fraction would give 1146.
INSTANTIATE_TEST_SUITE_P(Payments, DoubleClick,
                         ::testing::Values(HeightCase{"Factor100", "1.00", 1640, 896},
                                           HeightCase{"Factor128", "1.28", 2099, 1147}),
                         [](const auto& info) { return std::string(info.param.name); });

// Refusals that write nothing.
TEST_F(Window, RefusedButtonsWriteNothing) {
    // No reservation is stored, so both panels are empty and each button has a reason to refuse.
    ASSERT_NE(openPayments(), nullptr);
    messages.expect(QStringLiteral("ADD PAYMENT"));
    press("cb_add");
    messages.expect(QStringLiteral("UPDATE"));
    press("cb_update");
    messages.expect(QStringLiteral("DELETE"));
    press("cb_delete");
    // Delete goes by gd_datawindow to tell which panel has the focus. Pointing it at the lower
    // panel gets past the first refusal and on to the one for an empty panel.
    gd_datawindow = w->dw_detail();
    messages.expect(QStringLiteral("DELETE"));
    press("cb_delete");
    EXPECT_EQ(messages.log(),
              (QStringList{"ADD PAYMENT: Found No Reservations to Pay",
                           "UPDATE: There are No Detail Rows to Update",
                           "DELETE: The Focus is now on the Top Panel. \nClick a Lower Panel Row "
                           "to Delete",
                           "DELETE: There are No Detail Rows to Delete"}));
    // The refused deletion has moved the focus back to the top panel.
    EXPECT_EQ(gd_datawindow, w->dw_list());
    DesktopSeen desktop;
    press("cb_help");
    EXPECT_TRUE(desktop.helpStarted());
}

// settext fills the cell being edited, so row and column are chosen first. The text is still
// unaccepted when Save is pressed, and Save must stop at it with a single message.
TEST_F(Window, ADateThatIsNotOneIsRefusedAndNothingIsSaved) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    add("cb_payment");
    detail().setrow(1);
    detail().setcolumn(D::payment_date);
    detail().settext(QStringLiteral("31/31/2026"));
    messages.expect(QStringLiteral("DataWindow Error"));
    press("cb_update");
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
}

// The payments and the reservation's totals are stored together or not at all.
TEST_F(Window, AFailedReservationUpdateKeepsThePaymentsOut) {
    addReservation(Stay{});
    ASSERT_NE(openPayments(), nullptr);
    // Refuses the status update but not the payment's insert. That no payment is found afterwards
    // shows that the insert was rolled back with the failed update.
    refuse(QStringLiteral("no_status"), QStringLiteral("UPDATE OF status"),
           QStringLiteral("reservations_tb"));
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("100.00"));
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Reservation Table Status Update"));
    press("cb_update");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QLatin1String("refused by test")));
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(detail().rowcount(), 0) << "the panel shows what is stored";
    EXPECT_TRUE(w->control(QStringLiteral("cb_add"))->isEnabled());
    EXPECT_FALSE(w->ib_add);

    // The first refusal has to go before the second is set up, so that this save fails at the
    // payment's insert.
    dropRefusal(QStringLiteral("no_status"), QStringLiteral("reservations_tb"));
    refuse(QStringLiteral("no_payment"), QStringLiteral("INSERT"), QStringLiteral("payments_tb"));
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("100.00"));
    messages.expect(QStringLiteral("UPDATE"));
    press("cb_update");
    // With the database's reason.
    EXPECT_EQ(messages.log().last(), "UPDATE: Detail Update was not successful\n\nrefused by test");
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    // Covers both failed saves: neither left a status behind.
    EXPECT_EQ(count(QStringLiteral("reservations_tb"), QStringLiteral("status IS NOT NULL")), 0);
}

// Opened from the reservation window (a stand-in here).
class FromReservations : public PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        addReservation(Stay{});
    }
    // Payments a test needs at opening must be stored before this call. The list is read first so
    // that row 1 exists for the balance to be written to, and the pointer and the flag are set
    // before the open because they tell the window who called it. `checkout` starts false, so a
    // true seen later was set by the payments window.
    void openFromReservations() {
        reservations.list.retrieve();
        reservations.il_reservation_number = 1;
        reservations.il_list_rownum = 1;
        reservations.checkout = false;
        gw_reservations = &reservations;
        gb_reservation_call = true;
        ASSERT_NE(openPayments(), nullptr);
        EXPECT_FALSE(reservations.enabled);
        EXPECT_TRUE(frame->isEnabled());
    }
    rt::Decimal shownBalance() {
        return reservations.list.getitemnumber(1, QStringLiteral("balance_due"));
    }
    // Empties the table first, so that a count of 1 or 0 tells whether this one row is still
    // there.
    void housekeeping(qint64 reservation) {
        run(QStringLiteral("DELETE FROM housekeeping_tb"));
        run(QStringLiteral("INSERT INTO housekeeping_tb (room_number, reservation_number, "
                           "room_status) VALUES (101, ?, 'Occupied')"),
            {reservation});
    }
    // gw_reservations points at this member. TearDown closes the windows and clears that pointer
    // before the fixture, and this with it, is destroyed.
    StandinReservationWindow reservations;
};

// What was paid against 400.00, and the status and checkout setting that the close must leave.
struct CloseCase {
    const char* name;
    const char* paid;
    const char* status;
    bool checkout;
};

class CloseStatus : public FromReservations, public ::testing::WithParamInterface<CloseCase> {};

// 400.00 leaves 0 and gives PAID with checkout off. 399.99 leaves 0.01 and 400.01 leaves -0.01,
// and both give no status and checkout on, so paying too much doesn't count as settled.
TEST_P(CloseStatus, IsPaidOnlyForABalanceOfExactlyZero) {
    const CloseCase& c = GetParam();
    addPayment(1, 1, c.paid);
    openFromReservations();
    press("cb_close");
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(),
              QString::fromLatin1(c.status));
    EXPECT_EQ(reservations.checkout, c.checkout);
    EXPECT_EQ(shownBalance(), dec("400.00") - dec(c.paid));
    EXPECT_EQ(reservations.id_balance_due, dec("400.00") - dec(c.paid));
    EXPECT_TRUE(reservations.enabled);
    EXPECT_EQ(reservations.tabPage, 1);
    EXPECT_TRUE(reservations.calls.contains(QStringLiteral("wf_set_controls")));
    EXPECT_EQ(gs_current_window, "w_reservations");
    EXPECT_FALSE(gb_reservation_call);
    EXPECT_FALSE(value(QStringLiteral("SELECT amount_owing FROM payments_tb")).isNull())
        << "the payments' statuses are recalculated";
}

INSTANTIATE_TEST_SUITE_P(Payments, CloseStatus,
                         ::testing::Values(CloseCase{"Zero", "400.00", "PAID", false},
                                           CloseCase{"OwingACent", "399.99", "", true},
                                           CloseCase{"OverpaidByACent", "400.01", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The payment covers the whole 400.00, so the close tries to store PAID. PARTPD is stored
// beforehand so that an undone update can be told from one that cleared the status.
TEST_F(FromReservations, AFailedStatusUpdateAtCloseIsReportedAndRolledBack) {
    addPayment(1, 1, "400.00");
    run(QStringLiteral("UPDATE reservations_tb SET status = 'PARTPD'"));
    openFromReservations();
    refuse(QStringLiteral("no_status"), QStringLiteral("UPDATE OF status"),
           QStringLiteral("reservations_tb"));
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Reservation Table Status Update"));
    press("cb_close");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "PARTPD");
}

// A part payment writes what is still owed into the reservation list and removes this
// reservation's housekeeping row only; settling it closes the window.
TEST_F(FromReservations, SaveWritesTheBalanceBackAndClosesWhenSettled) {
    // The row belongs to reservation 2 although the room is 101, the room of reservation 1. The
    // deletion must therefore go by reservation and not by room.
    housekeeping(2);
    openFromReservations();
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("100.00"));
    press("cb_update");
    EXPECT_EQ(shownBalance(), dec("300.00"));
    EXPECT_TRUE(reservations.checkout);
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 1) << "another guest's row stays";

    housekeeping(1);
    add("cb_payment");
    // The first payment now fills row 1, so the new entry is row 2. 300.00 - 200.00 leaves 100.00.
    detail().setitem(2, D::payment_amount, dec("200.00"));
    press("cb_update");
    EXPECT_EQ(shownBalance(), dec("100.00"));
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 0);

    // The proposed amount is left alone this time. It is the 100.00 still owed, so saving it
    // settles the reservation and the window closes by itself.
    add("cb_payment");
    messages.expect(QStringLiteral("PAYMENT"));
    press("cb_update");
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payments")));
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "PAID");
    EXPECT_FALSE(reservations.checkout);
    EXPECT_EQ(shownBalance(), rt::Decimal(0));
}

// The payment is committed before the housekeeping row is deleted. A failure there is reported,
// but it does not take the payment back.
TEST_F(FromReservations, AFailedHousekeepingDeleteIsReported) {
    housekeeping(1);
    openFromReservations();
    refuse(QStringLiteral("keep_room"), QStringLiteral("DELETE"),
           QStringLiteral("housekeeping_tb"));
    add("cb_payment");
    detail().setitem(1, D::payment_amount, dec("100.00"));
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Housekeeping Table Update"));
    press("cb_update");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 1);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1) << "the payment was stored before";
}

// A deletion writes the payment it removes and what follows from the stored payments, not
// an entry that Save refused: that one stays, unwritten, for Save to check again.
TEST_F(FromReservations, DeleteLeavesARefusedEntryUnwritten) {
    // 100.00 and 50.00 are stored, and the new entry becomes row 3. Its expiry date cannot be read
    // as one, which is what makes Save refuse it.
    addPayment(1, 1, "100.00");
    addPayment(1, 2, "50.00");
    run(QStringLiteral("UPDATE reservations_tb SET status = 'PARTPD', guest_payments = 150"));
    openFromReservations();
    add("cb_payment");
    ASSERT_EQ(detail().rowcount(), 3);
    detail().setitem(3, D::payment_method, QStringLiteral("Visa"));
    detail().setitem(3, D::credit_card_number, QStringLiteral("4111 1111 1111 1234"));
    detail().setitem(3, D::credit_card_expiry_date, QStringLiteral("13ab"));
    detail().setitem(3, D::payment_amount, dec("900.00"));
    messages.expect(QStringLiteral("ERROR"));
    press("cb_update");
    ASSERT_EQ(messages.log(),
              QStringList{"ERROR: Credit Card Expiry Date Error.\nNo Update was done"});

    // Chooses the stored payment of 50.00 and not the refused entry below it.
    detail().setrow(2);
    messages.expect(QStringLiteral("DELETE"), 1);
    press("cb_delete");
    // Payment 1 remains with 400.00 - 100.00 = 300.00 owing. A second line here would mean that
    // the refused entry had been written along with the deletion.
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, amount_owing, status")),
              QStringList{"100 300 PARTPD"});
    EXPECT_EQ(
        count(QStringLiteral("payments_tb"), QStringLiteral("credit_card_number IS NOT NULL")), 0)
        << "no card number, in clear or masked";
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "PARTPD");
    EXPECT_EQ(money(QStringLiteral("SELECT guest_payments FROM reservations_tb")), dec("100.00"));
    EXPECT_EQ(shownBalance(), dec("300.00")) << "the reservation list shows what is stored";

    // Three rows less the deleted one: the refused entry has moved up from row 3 to row 2 and
    // still holds what was typed.
    ASSERT_EQ(detail().rowcount(), 2);
    EXPECT_EQ(detail().getitemstring(2, D::credit_card_expiry_date), "13ab");
    // The entry is still new and meets the same check again, so surviving the deletion doesn't let
    // it past Save.
    messages.expect(QStringLiteral("ERROR"));
    press("cb_update");
    EXPECT_EQ(messages.log().last(), "ERROR: Credit Card Expiry Date Error.\nNo Update was done");
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
}

// A deletion stores what the remaining payments now show, and the list gets what is still
// owed after them.
TEST_F(FromReservations, DeleteStoresTheRemainingStatusesAndWritesTheBalance) {
    addPayment(1, 1, "100.00");
    addPayment(1, 2, "50.00");
    run(QStringLiteral("UPDATE reservations_tb SET status = 'PARTPD', guest_payments = 150"));
    housekeeping(1);
    openFromReservations();
    // Delete refuses while the focus is on the top panel, so the lower one is named first. It is
    // named again before the second deletion and not assumed to have kept the focus.
    gd_datawindow = w->dw_detail();
    detail().setrow(2);
    messages.expect(QStringLiteral("DELETE"), 1);
    press("cb_delete");
    EXPECT_EQ(stored(1, QStringLiteral("payment_amount, amount_owing, status")),
              QStringList{"100 300 PARTPD"});
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "PARTPD");
    // The stored total falls from 150 to the remaining 100.00, which agrees with the 300.00 in the
    // list.
    EXPECT_EQ(money(QStringLiteral("SELECT guest_payments FROM reservations_tb")), dec("100.00"));
    EXPECT_EQ(shownBalance(), dec("300.00"));
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 0);

    gd_datawindow = w->dw_detail();
    detail().setrow(1);
    messages.expect(QStringLiteral("DELETE"), 1);
    press("cb_delete");
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    // With no payment left the status goes from PARTPD back to empty, the total to 0 and the
    // balance to the full 400.00.
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb")).toString(), "");
    EXPECT_EQ(money(QStringLiteral("SELECT guest_payments FROM reservations_tb")), rt::Decimal(0));
    EXPECT_EQ(shownBalance(), dec("400.00"));
    // The window's own copy of the status has to be cleared as well as the stored one.
    EXPECT_EQ(w->is_status, "");
    // The lower panel is empty now, so the focus returns to the list.
    EXPECT_EQ(gd_datawindow, w->dw_list());
}

} // namespace
