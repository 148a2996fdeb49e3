/*
 * Tests the save of the charges window from typed rows to stored totals. A test opens the window
 * on one reservation, adds charges to the lower panel and saves through the button or wf_save; it
 * then compares the charges table, the reservation's totals and the top panel. The save checks its
 * rows, works out tax and totals, and writes charges and totals as one unit, so after a refusal
 * the tables must stand as before and the rows must still count as unsaved. Further tests cover
 * charge numbers taken by others and the effects on the reservation window and housekeeping.
 */
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "reservations/d_reservations_list.h"
#include "tests/charges/chargestest.h"

namespace {

using L = ChargesList;
using D = ChargesDetail;

class ChargesSave : public ChargesTest {
protected:
    // Reservation 3 (rent 100.00) open in the window with the services below.
    w_charges* openHotel() {
        // Laundry costs 20.00 with 7.5% tax. Minibar costs 9.00 with a null tax rate, which has to
        // be taken as no tax and may not turn the totals into null.
        addReservation(3, QStringLiteral("Adams, Bo"), 12);
        addService(QStringLiteral("Laundry"), rt::Decimal(20), dec("7.50"));
        addService(QStringLiteral("Minibar"), rt::Decimal(9), rt::Value());
        return openFromFrame();
    }
};

TEST_F(ChargesSave, ChargesArePostedWithTheirTaxAndTheReservationsTotals) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    // The amount and rate that came with the service can be overwritten: 100.00 at 7.5% gives a
    // tax of 7.50.
    typeInto(w, 1, D::charge_amount, QStringLiteral("100.00"));
    typeInto(w, 1, D::charges_tb_charge_tax_rate, QStringLiteral("7.5"));
    addCharge(w, QStringLiteral("Minibar")); // a service without a tax rate
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_TRUE(messages.shown().empty());

    EXPECT_EQ(money("SELECT charge_tax_amount FROM charges_tb WHERE charge_no = 1"), dec("7.50"));
    EXPECT_EQ(money("SELECT charge_tax_amount FROM charges_tb WHERE charge_no = 2"), dec("0"));
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb WHERE status = 'POSTED' AND "
                    "reservation_date = ?",
                    {QDate(2026, 11, 4)})
                  .toLong(),
              2);
    // The charges are 100.00 + 9.00 = 109.00 and the tax is 7.50. With the rent of 100.00 the
    // balance comes to 216.50.
    EXPECT_EQ(stored("guest_charges"), dec("109.00"));
    EXPECT_EQ(stored("charges_tax_amount"), dec("7.50"));
    EXPECT_EQ(stored("balance_due"), dec("216.50"));
    // The top panel and the window's field must show the new total without the list being opened
    // again.
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("109.00"));
    EXPECT_EQ(w->id_guest_charges, dec("109.00"));
    EXPECT_EQ(gd_datawindow, w->dw_list());
    EXPECT_FALSE(w->wf_unsaved_charges());
    EXPECT_EQ(w->il_charge_no, 2) << "the save takes no new number";

    // Saving again without a change writes the same values.
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(money("SELECT charge_tax_amount FROM charges_tb WHERE charge_no = 1"), dec("7.50"));
    EXPECT_EQ(stored("balance_due"), dec("216.50"));
}

TEST_F(ChargesSave, ANegativeAmountIsSavedAndLowersTheTotals) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Minibar"));
    // A credit is entered as a negative charge. Minibar has no tax, so the balance is 100.00 -
    // 12.50 = 87.50.
    typeInto(w, 1, D::charge_amount, QStringLiteral("-12.50"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(stored("guest_charges"), dec("-12.50"));
    EXPECT_EQ(stored("balance_due"), dec("87.50"));
}

TEST_F(ChargesSave, WithoutChargeRowsNothingIsWritten) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("UPDATE"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, "There are No Detail Rows to Update");
    // After the refusal the top panel is the active one and the update flag is down, the same
    // resting state as before the button was pressed.
    EXPECT_EQ(gd_datawindow, w->dw_list());
    EXPECT_FALSE(w->ib_update_flag);
}

// The checks stop a save at the first faulty charge, with the focus on its field.
struct CheckCase {
    const char* name;
    const char* service;
    const char* amount;
    const char* date;
    std::vector<const char*> titles;
    int focus;
    bool laterFaulty = true; // a faulty third charge that the checks never reach
};

class ChargesChecks : public ChargesSave, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ChargesChecks, AFaultyChargeIsRefusedWithItsMessages) {
    const CheckCase& c = GetParam();
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    // The first row is a complete charge, so the checks have to pass it and stop at the second.
    addCharge(w, QStringLiteral("Laundry"));
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    // The third row is left as added, without a service. Were the checks to go on to it, more
    // messages would appear than the case lists and the count below would fail.
    if (c.laterFaulty)
        w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    // The second row is filled after the third was added, so the current row has moved on and the
    // row is named in each call.
    typeInto(w, 2, D::service_type, QString::fromLatin1(c.service));
    typeInto(w, 2, D::charge_amount, QString::fromLatin1(c.amount));
    typeInto(w, 2, D::charge_date, QString::fromLatin1(c.date));
    for (const char* title : c.titles)
        messages.expect(QString::fromLatin1(title));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.shown().size(), c.titles.size());
    EXPECT_EQ(w->dw_detail()->getrow(), 2);
    EXPECT_EQ(w->dw_detail()->getcolumn(), c.focus);
    // Not even the valid first charge may be stored: the checks cover the rows before anything is
    // written.
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb").toLong(), 0);
    EXPECT_EQ(stored("guest_charges"), dec("0"));
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("0"));
    // The rows are still waiting to be saved, so the operator can correct the fault and press the
    // button again.
    EXPECT_TRUE(w->wf_unsaved_charges());
    EXPECT_FALSE(w->ib_update_flag);
}

// Every fault of one row is reported before the save stops, and the cursor ends on the last of
// them: an empty service with amount 0 ends on the amount, and a date in 2000 added to these moves
// it on to the date. A cleared date gets the same warning title as one out of range.
INSTANTIATE_TEST_SUITE_P(
    , ChargesChecks,
    ::testing::Values(
        CheckCase{"amount_zero", "Laundry", "0", "12/14/2026", {"ERROR"}, 6},
        CheckCase{
            "service_and_amount", "", "0", "12/14/2026", {"ERROR", "ERROR"}, D::charge_amount},
        CheckCase{"both_and_the_date",
                  "",
                  "0",
                  "12/14/2000",
                  {"ERROR", "ERROR", "WARNING!"},
                  D::charge_date},
        CheckCase{"date_cleared", "Laundry", "5", "", {"WARNING!"}, D::charge_date}),
    [](const auto& info) { return std::string(info.param.name); });

// An amount with more digits than the database keeps is refused as it is typed, before
// a Save could send it to the database.
TEST_F(ChargesSave, AnAmountTooLargeForTheDatabaseIsRefusedAsItIsTyped) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    // The amount that came with the service is kept for comparison: a refused entry must leave it
    // in place.
    const rt::Decimal before = w->dw_detail()->getitemdecimal(1, D::charge_amount);
    messages.expect(QStringLiteral("DataWindow Error"));
    // This amount has 14 digits before the decimal point, one more than the 13 allowed.
    typeInto(w, 1, D::charge_amount, QStringLiteral("99999999999999"));
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("13 digits")));
    EXPECT_EQ(w->dw_detail()->getitemdecimal(1, D::charge_amount), before);
}

// Amounts of 13 digits are each taken, but the totals worked out from them would have
// more digits than the database keeps: the Save is refused before anything is written,
// naming the amount, and nothing is stored rounded or as a floating-point number.
TEST_F(ChargesSave, TotalsTooLargeForTheDatabaseAreRefusedBeforeAnythingIsWritten) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    for (long row : {1, 2}) {
        // Minibar carries no tax, so the total is simply twice 9,999,999,999,999, which is
        // 19,999,999,999,998 and has 14 digits.
        addCharge(w, QStringLiteral("Minibar"));
        typeInto(w, row, D::charge_amount, QStringLiteral("9999999999999"));
    }
    // Each amount is within the limit by itself, so the typing must pass without a message; the
    // refusal belongs to the save.
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    const rt::Decimal balance = stored("balance_due");
    messages.expect(QStringLiteral("UPDATE"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    // The whole log is compared, which also proves that no second message follows the refusal.
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Charge Amount would make Guest Charges 19,999,999,999,998.00, "
                          "more than the 13 digits before the decimal point the database "
                          "keeps.\nNothing has been saved."});
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb").toLong(), 0);
    EXPECT_EQ(stored("guest_charges"), dec("0"));
    // The balance was read before the save, so this holds whatever the opening had calculated.
    EXPECT_EQ(stored("balance_due"), balance);
    EXPECT_TRUE(w->wf_unsaved_charges());
}

TEST_F(ChargesSave, LettersInTheAmountAreRefusedByThePanelAndNothingIsWritten) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    messages.expect(QStringLiteral("DataWindow Error"));
    typeInto(w, 1, D::charge_amount, QStringLiteral("12x"));
    // The refused text is still in the field when the button is pressed. The save has to accept
    // the field first, meets the same error again and stops there, which is why the message is
    // expected a second time.
    messages.expect(QStringLiteral("DataWindow Error"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb").toLong(), 0);
    EXPECT_FALSE(w->ib_update_flag);
}

// A write refused anywhere in the save keeps nothing of it: the charges and the
// reservation's totals are stored together or not at all.
struct RefusalCase {
    const char* name;
    const char* event;
    const char* table;
    std::vector<std::pair<const char*, const char*>> boxes; // title, text
};

class ChargesRefusal : public ChargesSave, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ChargesRefusal, AFailedWriteKeepsTheChargesAndTheTotalsAsTheyWere) {
    const RefusalCase& c = GetParam();
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    // Blocked only after the window has opened, because the opening itself recalculates the
    // reservation's totals and would run into the block.
    ASSERT_EQ(refuseWrites(QStringLiteral("no_write"), QString::fromLatin1(c.event),
                           QString::fromLatin1(c.table)),
              0);
    // Commits the block, so that the save's own rollback cannot remove it together with the
    // refused writes.
    sqlca.commit();
    for (const auto& box : c.boxes)
        messages.expect(QString::fromLatin1(box.first));
    EXPECT_FALSE(w->wf_save());
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.shown().size(), c.boxes.size()) << messages.log().join('\n').toStdString();
    for (size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_EQ(messages.shown()[i].text, QString::fromLatin1(c.boxes[i].second));
    EXPECT_EQ(value("SELECT count(*) FROM charges_tb").toLong(), 0);
    EXPECT_EQ(stored("guest_charges"), dec("0"));
    EXPECT_EQ(w->dw_list()->getitemnumber(1, L::guest_charges), dec("0"))
        << "the top panel keeps the stored total";
    EXPECT_EQ(w->id_guest_charges, dec("0"));
    // A rollback in the database must not clear the change marks in the panel; if it did, a second
    // save would find nothing to write and the charge would be lost.
    EXPECT_TRUE(w->wf_unsaved_charges()) << "the charge can be saved again";
    dropRefusal(QStringLiteral("no_write"), QString::fromLatin1(c.table));
    sqlca.commit();
    // The same window and the same row are saved again once the block is gone, which shows that
    // the failed attempt left nothing behind that hinders a retry.
    EXPECT_TRUE(w->wf_save());
    EXPECT_EQ(money("SELECT charge_amount FROM charges_tb WHERE charge_no = 1"), dec("20.00"));
    EXPECT_EQ(stored("guest_charges"), dec("20.00"));
    // The rent of 100.00, Laundry at 20.00 and its tax of 1.50 make 121.50.
    EXPECT_EQ(stored("balance_due"), dec("121.50"));
}

// The first case fails at the charge itself. The second lets the charge through and fails at the
// totals, so the charge already written has to be taken back. Its event is limited to the
// guest_charges column, and updates that leave this column alone are not blocked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChargesRefusal,
    ::testing::Values(
        RefusalCase{"ChargeRefused",
                    "INSERT",
                    "charges_tb",
                    {{"WARNING! - SQL ERROR on Charges Table Insert", "refused by test"},
                     {"UPDATE", "Detail Update was not successful"}}},
        RefusalCase{"TotalsRefused",
                    "UPDATE OF guest_charges",
                    "reservations_tb",
                    {{"WARNING! - SQL ERROR on Reservations Table Update", "refused by test"}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ChargesSave, ANumberTakenMeanwhileGivesTheChargeTheNextOne) {
    w_charges* w = openHotel();
    ASSERT_NE(w, nullptr);
    // The window gives this charge number 1 when it is added, not when it is saved, so the number
    // can be taken in between.
    addCharge(w, QStringLiteral("Laundry"));
    // Another terminal saves charge 1 of the same reservation first.
    addCharge(3, 1, rt::Decimal(5), QStringLiteral("POSTED"), QStringLiteral("Minibar"));
    EXPECT_TRUE(w->wf_save());
    // The save moves the charge on to 2 and shows the new number in the panel; overwriting the
    // stored charge 1 would lose the other terminal's entry.
    EXPECT_EQ(w->dw_detail()->getitemnumber(1, D::charge_no), rt::Decimal(2));
    EXPECT_EQ(money("SELECT charge_amount FROM charges_tb WHERE charge_no = 2"), dec("20.00"));
    // The total counts both charges, 20.00 from here and 5.00 from the other terminal, so it is
    // worked out from the table and not from the rows on the screen.
    EXPECT_EQ(stored("guest_charges"), dec("25.00"));
}

// Opened from the reservation window, a save brings that window's list row up to date.
TEST_F(ChargesSave, TheReservationWindowFollowsAndOnlyThisGuestsRoomRowIsCleared) {
    // Both reservations have room 12 and a rent of 0. The balance is then just the charges, and a
    // row for the room can belong to either guest.
    addReservation(3, QStringLiteral("Adams, Bo"), 12, rt::Decimal(0));
    addReservation(4, QStringLiteral("Brook, Lee"), 12, rt::Decimal(0));
    addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(0));
    run(QStringLiteral("INSERT INTO housekeeping_tb (room_number, reservation_number, "
                       "room_status) VALUES (12, 4, 'To be cleaned')"));
    w_charges* w = openFromReservations(3);
    ASSERT_NE(w, nullptr);
    // Raised by hand to show that a save takes it down again.
    gb_checkout = true;
    addCharge(w, QStringLiteral("Laundry"));
    EXPECT_TRUE(w->wf_save());
    const long row = reservations->il_list_rownum;
    EXPECT_EQ(reservations->list.getitemnumber(row, ReservationsList::balance_due), dec("20.00"));
    EXPECT_TRUE(reservations->checkout);
    EXPECT_FALSE(gb_checkout);
    EXPECT_EQ(value("SELECT count(*) FROM housekeeping_tb WHERE reservation_number = 4").toLong(),
              1)
        << "another guest's row stays";

    // The room's row now belongs to reservation 3, so the next save is expected to remove it. Room
    // and guest have to match together: the first save found the same room under reservation 4 and
    // left it.
    run(QStringLiteral("UPDATE housekeeping_tb SET reservation_number = 3"));
    // A save leaves the top panel as the active one, so the lower panel is made active again
    // before typing into it.
    gd_datawindow = w->dw_detail();
    // Changing a stored charge must replace its share of the balance: 20.00 becomes 30.00, not
    // 50.00.
    typeInto(w, 1, D::charge_amount, QStringLiteral("30"));
    EXPECT_TRUE(w->wf_save());
    EXPECT_EQ(value("SELECT count(*) FROM housekeeping_tb").toLong(), 0);
    EXPECT_EQ(reservations->list.getitemnumber(row, ReservationsList::balance_due), dec("30.00"));
    EXPECT_EQ(reservations->id_balance_due, dec("0")) << "only the closing reads it";
}

TEST_F(ChargesSave, OpenedFromTheFrameTheReservationWindowIsNotTouched) {
    addReservation(3, QStringLiteral("Adams, Bo"), 12);
    addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(0));
    // This row matches both the room and the guest, so a save from the reservation window would
    // remove it. That it stays shows that the clearing depends on how the charges window was
    // opened.
    run(QStringLiteral("INSERT INTO housekeeping_tb (room_number, reservation_number, "
                       "room_status) VALUES (12, 3, 'To be cleaned')"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    EXPECT_TRUE(w->wf_save());
    EXPECT_EQ(value("SELECT count(*) FROM housekeeping_tb").toLong(), 1);
}

} // namespace
