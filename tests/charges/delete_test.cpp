/*
 * Presses Delete in the charges window in different states and checks the questions shown, the
 * rows left in charges_tb and the totals kept with the reservation. A test stores reservations and
 * charges, opens the window, queues the messages it expects with their answers, then triggers the
 * button. The queue must be filled before the event that uses it; messages.pending() tells
 * afterwards whether an expected message did not come. gd_datawindow is shared with the window and
 * decides which panel a Delete is meant for.
 */
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "reservations/d_reservations_list.h"
#include "tests/charges/chargestest.h"

namespace {

using L = ChargesList;
using D = ChargesDetail;

// Reservation 3 (rent 100.00) with charges 1 (10.00, tax 1.00) and 2 (25.00, tax 2.50).
class ChargesDelete : public ChargesTest {
protected:
    // Reservation 4 has no charges and gives the leaving tests a second list row to move to. The
    // service costs 20.00 at 10 percent, so a charge added through the window raises the total
    // from 35.00 to 55.00. Returns null if the window did not open, which the callers must check.
    w_charges* openWithCharges() {
        addReservation(3, QStringLiteral("Adams, Bo"), 12);
        addReservation(4, QStringLiteral("Brook, Lee"), 14);
        addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(10));
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, service_type, "
                           "charge_date, charge_amount, charge_tax_rate, charge_tax_amount) "
                           "VALUES (3, 1, 'Laundry', ?, 10, 10, 1), (3, 2, 'Laundry', ?, 25, "
                           "10, 2.50)"),
            {QDate(2026, 12, 12), QDate(2026, 12, 13)});
        w_charges* w = openFromFrame();
        // Makes charge 2 the current row. The row change also points gd_datawindow at the lower
        // panel, which Delete needs.
        if (w)
            w->dw_detail()->setrow(2);
        return w;
    }
    qint64 charges() { return value("SELECT count(*) FROM charges_tb").toLong(); }
};

TEST_F(ChargesDelete, AfterWorkingInTheTopPanelDeleteAsksForAChargeRow) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    // Overrides what setrow(2) did in openWithCharges: the list now counts as the panel in use,
    // although a charge row is still current.
    gd_datawindow = w->dw_list();
    messages.expect(QStringLiteral("DELETE"));
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.shown().back().text,
              "The Focus is now on the Top Panel. \nClick a Lower Panel Row to Delete");
    EXPECT_EQ(charges(), 2);
}

TEST_F(ChargesDelete, WithoutChargeRowsThereIsNothingToDelete) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    // Names the lower panel although it is empty, so that the refusal comes from its having no
    // rows and not from the choice of panel.
    gd_datawindow = w->dw_detail();
    messages.expect(QStringLiteral("DELETE"));
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.shown().back().text, "There are No Detail Rows to Delete");
    EXPECT_EQ(gd_datawindow, w->dw_list());
}

TEST_F(ChargesDelete, AnsweringNoChangesNothing) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("DELETE"), 2);
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.shown().back().text, "Confirm: Delete this row?");
    EXPECT_EQ(charges(), 2);
    EXPECT_EQ(w->dw_detail()->getrow(), 2);
    // A row change puts the cursor on charge_date, so service_type here shows that the Delete
    // itself placed it.
    EXPECT_EQ(w->dw_detail()->getcolumn(), D::service_type);
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("35.00"));
}

TEST_F(ChargesDelete, TheDeletedChargesAmountLeavesTheTotals) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    w->il_detail_rownum = 1; // the tracked row need not be the one deleted
    messages.expect(QStringLiteral("DELETE"), 1);
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    // Charge 2, the current row, is gone although row 1 was the tracked one.
    EXPECT_EQ(value("SELECT charge_no FROM charges_tb").toLong(), 1);
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("10.00"));
    EXPECT_EQ(stored("guest_charges"), dec("10.00"));
    EXPECT_EQ(stored("charges_tax_amount"), dec("1.00"));
    // Rent 100.00 + charge 10.00 + tax 1.00. With both charges it would be 138.50.
    EXPECT_EQ(stored("balance_due"), dec("111.00"));
    EXPECT_TRUE(w->control(QStringLiteral("cb_search"))->isEnabled());

    // The only charge left: the reservation's balance is its stay alone.
    w->dw_detail()->setrow(1);
    gd_datawindow = w->dw_detail();
    messages.expect(QStringLiteral("DELETE"), 1);
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(charges(), 0);
    // A sum over no rows has to end as 0 in the stored totals; SQL's sum() gives null there.
    EXPECT_EQ(stored("guest_charges"), dec("0"));
    EXPECT_EQ(stored("charges_tax_amount"), dec("0"));
    EXPECT_EQ(stored("balance_due"), dec("100.00"));
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("0"));
}

TEST_F(ChargesDelete, ANeverSavedChargeIsOnlyDroppedFromThePanel) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    // The new charge becomes the current row 3, so the Delete is aimed at it and not at charge 2.
    addCharge(w, QStringLiteral("Laundry"));
    messages.expect(QStringLiteral("DELETE"), 1);
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    // The row being dropped is itself the one unsaved charge, so the DELETE question is the single
    // message.
    EXPECT_EQ(messages.shown().size(), 1u) << "no question about saving";
    EXPECT_EQ(w->dw_detail()->rowcount(), 2);
    EXPECT_EQ(charges(), 2);
    EXPECT_FALSE(w->wf_unsaved_charges());
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("35.00"));
}

// Deleting a stored charge writes the panel: other unsaved charges are asked about first.
struct PendingCase {
    const char* name;
    int answer; // to "SAVE CHARGES": 1 Yes, 2 No, 3 Cancel
    qint64 charges;
    const char* total;
};

class ChargesDeleteWithPending : public ChargesDelete,
                                 public ::testing::WithParamInterface<PendingCase> {};

TEST_P(ChargesDeleteWithPending, OtherUnsavedChargesAreSavedOrDroppedFirst) {
    const PendingCase& c = GetParam();
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    // addCharge left the cursor on the new row 3; the stored charge 2 is the one to delete.
    w->dw_detail()->setrow(2);
    messages.expect(QStringLiteral("SAVE CHARGES"), c.answer);
    // Cancel ends the Delete before its own question, so an expected DELETE would stay pending.
    if (c.answer != 3)
        messages.expect(QStringLiteral("DELETE"), 1);
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().front().text, "Charges have not been saved.\nSave them now?");
    EXPECT_EQ(charges(), c.charges);
    EXPECT_EQ(stored("guest_charges"), dec(c.total));
    // The new charge is numbered 3 when saved, so number 2 can only be the charge to delete.
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb WHERE charge_no = 2").toLong(),
              c.answer == 3 ? 1 : 0);
    EXPECT_EQ(w->wf_unsaved_charges(), c.answer == 3);
}

// Starting from 10.00 + 25.00 and a new 20.00: saving first gives 55.00 less 25.00 = 30.00 in two
// rows, dropping gives 10.00 in one, cancelling leaves 35.00 in two with the new charge still
// unsaved.
INSTANTIATE_TEST_SUITE_P(, ChargesDeleteWithPending,
                         ::testing::Values(PendingCase{"saved_first", 1, 2, "30.00"},
                                           PendingCase{"dropped_first", 2, 1, "10.00"},
                                           PendingCase{"cancelled", 3, 2, "35.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Yes to saving does not lead on to the delete when the save fails: no DELETE question is
// expected, charge 2 stays stored, and the row without a service stays in the panel.
TEST_F(ChargesDelete, ARefusedSaveKeepsTheChargeToDelete) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked); // no service: refused
    w->dw_detail()->setrow(2);
    messages.expect(QStringLiteral("SAVE CHARGES"), 1);
    messages.expect(QStringLiteral("ERROR"));
    messages.expect(QStringLiteral("ERROR"));
    w->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(charges(), 2);
    EXPECT_EQ(w->dw_detail()->rowcount(), 3);
}

// Choosing another reservation or leaving asks about unsaved charges, once.
struct LeaveCase {
    const char* name;
    bool exit; // Exit, else a click on another reservation
    int answer;
    // True when the window is to close or the other reservation is to be shown.
    bool moved;
    qint64 charges;
};

class ChargesLeaving : public ChargesDelete, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ChargesLeaving, UnsavedChargesAreNotLostSilently) {
    const LeaveCase& c = GetParam();
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    messages.expect(QStringLiteral("SAVE CHARGES"), c.answer);
    if (c.exit)
        w->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    else
        w->dw_list_clicked(2);
    flush();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(charges(), c.charges);
    // The exit cases look the window up by name and return, since the checks below read w, which a
    // completed exit has closed.
    if (c.exit) {
        EXPECT_EQ(rt::isOpen(QStringLiteral("w_charges")), !c.moved);
        return;
    }
    EXPECT_EQ(w->il_reservation_number, c.moved ? 4 : 3);
    EXPECT_EQ(w->dw_list()->getrow(), c.moved ? 2 : 1);
    EXPECT_EQ(w->dw_detail()->rowcount(), c.moved ? 0 : 3);
    // A second move asks no more once the charges were saved or dropped.
    messages.clear();
    // After Cancel the charge is still unsaved, so the next move has to ask again; answer 2 drops
    // it.
    if (!c.moved)
        messages.expect(QStringLiteral("SAVE CHARGES"), 2);
    w->dw_list_clicked(c.moved ? 1 : 2);
    EXPECT_EQ(messages.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ChargesLeaving,
                         ::testing::Values(LeaveCase{"choose_save", false, 1, true, 3},
                                           LeaveCase{"choose_drop", false, 2, true, 2},
                                           LeaveCase{"choose_cancel", false, 3, false, 2},
                                           LeaveCase{"exit_save", true, 1, true, 3},
                                           LeaveCase{"exit_drop", true, 2, true, 2},
                                           LeaveCase{"exit_cancel", true, 3, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing a reservation reads its charges again, which would drop the new row even when the
// reservation is the same. Cancel must therefore keep all three rows.
TEST_F(ChargesDelete, ChoosingTheSameReservationAgainAsksToo) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    messages.expect(QStringLiteral("SAVE CHARGES"), 3);
    w->dw_list_clicked(1);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(w->dw_detail()->rowcount(), 3);
    EXPECT_TRUE(w->wf_unsaved_charges());
}

TEST_F(ChargesDelete, ARefusedSaveAtExitKeepsTheWindowOpen) {
    w_charges* w = openWithCharges();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    // An amount of 0 makes the save fail, so the Yes answer is followed by ERROR and the exit is
    // given up.
    typeInto(w, 3, D::charge_amount, QStringLiteral("0"));
    messages.expect(QStringLiteral("SAVE CHARGES"), 1);
    messages.expect(QStringLiteral("ERROR"));
    w->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    flush();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_charges")));
    EXPECT_EQ(charges(), 2);
}

// Without rent or tax the balance is the charges alone: 35.00 with both, 10.00 once charge 2 is
// gone. The row checked is in the reservation window's own list, which must follow a change made
// in the charges window.
TEST_F(ChargesDelete, FromTheReservationWindowADeleteUpdatesItsListRow) {
    w_charges* w0 = nullptr;
    addReservation(3, QStringLiteral("Adams, Bo"), 12, rt::Decimal(0));
    addCharge(3, 1, rt::Decimal(10));
    addCharge(3, 2, rt::Decimal(25));
    w0 = openFromReservations(3);
    ASSERT_NE(w0, nullptr);
    w0->dw_detail()->setrow(2);
    messages.expect(QStringLiteral("DELETE"), 1);
    w0->triggerevent(QStringLiteral("cb_delete"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(reservations->list.getitemnumber(reservations->il_list_rownum,
                                               ReservationsList::balance_due),
              dec("10.00"));
}

} // namespace
