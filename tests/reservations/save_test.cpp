/*
 * Drives the save of a reservation through the reservations window, then reads the tables, the
 * messages and the window's own state to see what it left behind. A test typically stores or types
 * a reservation, sets the answer callback for the options dialog and the titles of the messages to
 * come, and only then calls pb_update_clicked, since dialog and messages appear during that call.
 * A check-out first needs cb_checkout_clicked, which raises gb_checkout. The dialog then leaves
 * the chosen payment in checkout_tb, and the save turns that row into a payment and removes it. A
 * finished save is expected on tab page 1, a stopped one on page 2.
 */
#include "reservations/d_reservations_list.h"
#include "tests/reservations/savetest.h"

#include <QAbstractButton>

namespace {

using D = ReservationsDetail;
// The stays are laid out around this day, and the check-out payment is expected to carry it as its
// date, so it has to agree with the day the program under test takes as today.
const QDate kToday(2026, 12, 14);

// Adds nothing to SaveTest; it gives the plain tests a suite name of their own, apart from the
// parameterized suites below.
class Save : public SaveTest {};

} // namespace

TEST_F(Save, ANewReservationIsStoredWithEverythingThatFollows) {
    newReservation(QStringLiteral("Smith, John"), 101, kToday, kToday.addDays(2));
    // The room selection is asked once, for an add, with room number 0 because no room has been
    // picked when it opens.
    EXPECT_EQ(roomSelection().opened, 1);
    EXPECT_TRUE(roomSelection().sent.add_flag);
    EXPECT_EQ(roomSelection().sent.room_number, 0);
    EXPECT_EQ(roomSelection().sent.departure_date, kToday.addDays(2));
    // Two nights come to 200.00 of rent; with 20.00 of tax on top the balance due is 220.00, the
    // figure the later tests start from.
    EXPECT_EQ(detail().getitemdecimal(1, D::room_rent), money("200.00"));
    EXPECT_EQ(detail().getitemdecimal(1, D::balance_due), money("220.00"));

    w->pb_update_clicked();
    // Party of one, no discount, no agent: nothing to ask.
    EXPECT_EQ(dialogOpened, 0);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // Has to stop the test when it fails, because the checks below read reservation 1.
    ASSERT_EQ(count(QStringLiteral("reservations_tb")), 1);
    const struct {
        const char* column;
        QString value;
    } expected[] = {
        {"reservation_number", "1"},    {"guest_name", "Smith, John"},
        {"room_number", "101"},         {"rate_type", "Standard"},
        {"room_rent", "200"},           {"tax_amount", "20"},
        {"balance_due", "220"},         {"company_taxname", "GST"},
        {"company_taxnumber", "T-123"}, {"inverted_guest_name", "John Smith"},
        {"arrival_date", "2026-12-14"}, {"departure_date", "2026-12-16"},
        {"check_in_time", "14:00:00"},  {"check_out_time", "11:00:00"},
    };
    // The expected values are all text, so one loop can compare numbers, dates, times and names.
    for (const auto& e : expected) {
        const rt::Value v = column(1, QString::fromLatin1(e.column));
        // A decimal goes through double to lose its trailing zeros: 200.00 becomes "200".
        // QString::number keeps six significant digits by default, enough for the amounts here but
        // not for larger ones with cents.
        const QString text = v.type() == rt::Value::Type::Decimal
                                 ? QString::number(v.toDecimal().toString().toDouble())
                                 : v.toString();
        EXPECT_EQ(text, e.value) << e.column;
    }
    // A plain save takes no payment and sends nobody to clean: the status stays null, and neither
    // a housekeeping nor a payment row is written.
    EXPECT_TRUE(column(1, QStringLiteral("status")).isNull());
    EXPECT_EQ(count(QStringLiteral("housekeeping_tb")), 0);
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_EQ(w->selectedTabPage(), 1);
    // Once stored, the reservation is no longer an add, so a second save would not insert it
    // again.
    EXPECT_FALSE(w->ib_add);
    EXPECT_EQ(w->ii_last_tabpage, 2);
    // The list has to show the new reservation as its selected row, and the remembered row number
    // has to point at it.
    ASSERT_EQ(w->dw_1().rowcount(), 1);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_TRUE(w->dw_1().isselected(1));
}

namespace {

struct CheckoutCase {
    const char* name;
    const char* payments; // made before the check-out, on a 220.00 stay
    const char* box;      // the payment box clicked
    const char* amount;   // of the check-out payment
    // As stored in payments_tb. A card is stored under its own name, and a check that pays money
    // back becomes "Check Refund".
    const char* method;
    const char* cardNumber; // as stored; "" for none
    // True where the earlier payments exceed the 220.00, which makes the check-out payment
    // negative.
    bool refundMessage;
};

// The amount is what brings the payments to 220.00: 220.00 - 100.00 = 120.00 still to pay, and
// 220.00 - 250.00 = -30.00 to give back. With nothing due a payment of 0.00 is still written.
const CheckoutCase checkoutCases[] = {
    {"Cash", "100.00", "cbx_cash", "120.00", "Cash", "", false},
    {"CardMasked", "100.00", "cbx_credit_card", "120.00", "Visa", "**** 1234", false},
    {"CheckRefund", "250.00", "cbx_check", "-30.00", "Check Refund", "", true},
    {"NothingDue", "220.00", "cbx_cash", "0.00", "Cash", "", false},
};

class Checkout : public SaveTest, public testing::WithParamInterface<CheckoutCase> {};

} // namespace

TEST_P(Checkout, TheBalanceIsPaidAndTheRoomWaitsForCleaning) {
    const CheckoutCase& c = GetParam();
    // Two nights to today: the departure is today, so nothing is asked.
    storedReservation(7, kToday.addDays(-2), kToday, money(c.payments));
    showDetail(7);
    w->cb_checkout_clicked();
    // Without this flag the save below would be an ordinary one and the dialog would not ask for a
    // payment.
    ASSERT_TRUE(gb_checkout);
    // Called with the dialog while it is open inside pb_update_clicked. It holds c by reference,
    // which is fine because the parameter outlives the save.
    answer = [&c](w_save_reservation& d) {
        // click() does not move the keyboard focus the way a user's mouse click can, so the focus
        // is set first.
        d.control(QString::fromLatin1(c.box))->setFocus();
        qobject_cast<QAbstractButton*>(d.control(QString::fromLatin1(c.box)))->click();
        // Columns 1, 2 and 3 take the card name, the number and the expiry as month and year. The
        // number is typed with spaces, yet only its last four digits are expected in the payment:
        // "**** 1234".
        if (QLatin1String(c.box) == QLatin1String("cbx_credit_card")) {
            rt::DataWindow& card = d.dw_payment_method();
            card.setitem(1, 1, QStringLiteral("Visa"));
            card.setitem(1, 2, QStringLiteral("4111 1111 1111 1234"));
            card.setitem(1, 3, QStringLiteral("122027"));
        }
        qobject_cast<QAbstractButton*>(d.control(QStringLiteral("cb_ok")))->click();
    };
    if (c.refundMessage)
        messages.expect(QStringLiteral("PAYMENT REFUND"));
    w->pb_update_clicked();
    EXPECT_EQ(dialogOpened, 1);
    if (c.refundMessage) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  "The Balance Due is $(30.00)\nA Refund for this overpayment \nhas been "
                  "entered into Payments.");
    } else {
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    }
    // An earlier payment holds number 1, so the check-out payment is number 2; with no earlier
    // payment it would be number 1.
    const qint64 paymentNo = money(c.payments) == rt::Decimal(0) ? 1 : 2;
    const std::vector<rt::Value> key{qint64(7), paymentNo};
    // Reads one column of the check-out payment. The column name is joined into the statement
    // because a bound parameter can stand only for a value; the two key values are bound.
    auto payment = [this, &key](const char* name) {
        return value(QStringLiteral("SELECT ") + QString::fromLatin1(name) +
                         QStringLiteral(" FROM payments_tb WHERE reservation_number = ? AND "
                                        "payment_no = ?"),
                     key);
    };
    EXPECT_EQ(payment("payment_amount").toDecimal(), money(c.amount));
    EXPECT_EQ(payment("amount_owing").toDecimal(), rt::Decimal(0));
    EXPECT_EQ(payment("payment_method").toString(), c.method);
    EXPECT_EQ(payment("credit_card_number").toString(), c.cardNumber);
    EXPECT_EQ(payment("payment_date").toDate(), kToday);
    EXPECT_EQ(column(7, QStringLiteral("status")).toString(), "PAID");
    EXPECT_EQ(column(7, QStringLiteral("balance_due")).toDecimal(), rt::Decimal(0));
    // The total counts the check-out payment with its sign: 250.00 + (-30.00) = 220.00.
    EXPECT_EQ(column(7, QStringLiteral("guest_payments")).toDecimal(),
              money(c.payments) + money(c.amount));
    // The row the dialog stored is used up by the save.
    EXPECT_EQ(count(QStringLiteral("checkout_tb")), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT room_status FROM housekeeping_tb WHERE room_number = "
                                   "101 AND reservation_number = 7"))
                  .toString(),
              "To be cleaned");
    // The flag has to fall after a check-out, or the next save would be taken for another one.
    EXPECT_FALSE(gb_checkout);
    // A zero balance leaves nothing to check out. A negative one keeps the button enabled, as the
    // overpayment test shows.
    EXPECT_FALSE(w->checkoutEnabled());
    EXPECT_EQ(w->selectedTabPage(), 1);
    // The list row has to show the new balance as well, not only the table.
    EXPECT_EQ(w->dw_1().getitemdecimal(w->il_list_rownum, ReservationsList::balance_due),
              rt::Decimal(0));
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Payments, Checkout, testing::ValuesIn(checkoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Save, TheCheckOutPaymentTakesTheNextNumberAfterTheHighest) {
    storedReservation(7, kToday.addDays(-2), kToday);
    // The gap between 2 and 5 is the point: counting the rows would give 4 and filling the gap 3,
    // while the highest number plus one gives 6. The three payments of 10 leave 220.00 - 30.00 =
    // 190.00 to pay.
    for (qint64 n : {1, 2, 5})
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_amount, status) VALUES (7, ?, 10, 'PAID')"),
            {n});
    showDetail(7);
    w->cb_checkout_clicked();
    // No box is clicked, so the payment is made with whatever the dialog has chosen on opening.
    answer = [](w_save_reservation& d) {
        d.cb_ok_clicked();
    };
    w->pb_update_clicked();
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(payment_no) FROM payments_tb")).toLong(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT payment_amount FROM payments_tb WHERE payment_no = 6"))
                  .toDecimal(),
              money("190.00"));
}

namespace {

// A save that stops: what makes it stop, and the one message it shows.
struct StopCase {
    const char* name;
    // Whether the save is a check-out. The payment, the paid status and the removal of the
    // checkout_tb row belong to a check-out; the two name updates run in a plain save as well.
    bool checkout;
    // Puts the refusal in place. It runs after the reservation is stored and shown, so that only
    // the save itself meets it.
    std::function<void(SaveTest&)> arrange;
    const char* title;
    const char* text; // "" when the database's own text
};

// The using declarations make these members public here, so that the lambdas in stopCases, which
// belong to no class, can call refuseWrites. They name it through the class without an object.
class SaveStops : public SaveTest, public testing::WithParamInterface<StopCase> {
public:
    using SaveTest::refuseWrites;
    using SaveTest::run;
};

// Each case makes the database refuse one step of the save. Where a table is written more than
// once, a condition on the row picks the step, so that the earlier writes still pass.
const StopCase stopCases[] = {
    {"PaymentNotWritten", true,
     [](SaveTest&) {
         SaveStops::refuseWrites(QStringLiteral("no_payment"), QStringLiteral("INSERT"),
                                 QStringLiteral("payments_tb"));
         // Commits the refusal before the save begins; otherwise the rollback of the failed group
         // could take it away as well. The other cases commit for the same reason.
         sqlca.commit();
     },
     "WARNING! - SQL ERROR on Payments Table CheckOut Update", "refused by test"},
    {"PaidStatusNotWritten", true,
     [](SaveTest&) {
         // Only the update that sets the status to PAID is refused, so the reservation's detail
         // can still be written first.
         SaveStops::refuseWrites(QStringLiteral("no_paid"), QStringLiteral("UPDATE"),
                                 QStringLiteral("reservations_tb"),
                                 QStringLiteral("NEW.status = 'PAID'"));
         sqlca.commit();
     },
     "WARNING! - SQL ERROR on Reservation Table Status Update", "refused by test"},
    {"UsedCardRowNotRemoved", true,
     [](SaveTest&) {
         // A delete has only an old row to test, hence OLD where the updates use NEW.
         SaveStops::refuseWrites(QStringLiteral("no_delete"), QStringLiteral("DELETE"),
                                 QStringLiteral("checkout_tb"),
                                 QStringLiteral("OLD.reservation_number = 7"));
         sqlca.commit();
     },
     "WARNING! - SQL ERROR on CheckOut Table Update", "refused by test"},
    {"TaxNameNotWritten", false,
     [](SaveTest&) {
         SaveStops::refuseWrites(QStringLiteral("no_taxname"), QStringLiteral("UPDATE"),
                                 QStringLiteral("reservations_tb"),
                                 QStringLiteral("NEW.company_taxname = 'GST'"));
         sqlca.commit();
     },
     "WARNING! - SQL ERROR on Reservations Table TaxName Update", "refused by test"},
    {"InvertedNameNotWritten", false,
     [](SaveTest&) {
         // "Jo Avery" is the stored guest "Avery, Jo" turned round. The message has the same title
         // as for the tax name, so only this condition tells the two steps apart.
         SaveStops::refuseWrites(QStringLiteral("no_inverted"), QStringLiteral("UPDATE"),
                                 QStringLiteral("reservations_tb"),
                                 QStringLiteral("NEW.inverted_guest_name = 'Jo Avery'"));
         sqlca.commit();
     },
     "WARNING! - SQL ERROR on Reservations Table TaxName Update", "refused by test"},
};

} // namespace

// Nothing of the failed group stays, and the save ends before the housekeeping row.
TEST_P(SaveStops, AFailedStepLeavesItsGroupUnwritten) {
    const StopCase& c = GetParam();
    // 100.00 paid on a 220.00 stay leaves 120.00, the balance that must still be there after the
    // failure.
    storedReservation(7, kToday.addDays(-2), kToday, money("100.00"));
    // A finished check-out would turn this row into "To be cleaned", so "Occupied" at the end
    // shows that the save stopped before it.
    run(QStringLiteral("INSERT INTO housekeeping_tb (room_number, reservation_number, "
                       "room_status) VALUES (101, 7, 'Occupied')"));
    showDetail(7);
    if (c.checkout)
        w->cb_checkout_clicked();
    answer = [](w_save_reservation& d) {
        d.cb_ok_clicked();
    };
    c.arrange(*this);
    messages.expect(QString::fromLatin1(c.title));
    w->pb_update_clicked();
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].title, c.title);
    EXPECT_EQ(messages.shown()[0].text, c.text);
    // Only the payment made before the save is left.
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 1);
    EXPECT_TRUE(column(7, QStringLiteral("status")).isNull());
    // The tax name and the inverted name are stored before the check-out payment.
    EXPECT_EQ(column(7, QStringLiteral("company_taxname")).isNull(), !c.checkout);
    // The two names are kept or lost together: in a plain save both are null whichever of them was
    // refused. At a check-out both are already stored, and the later failure does not undo them.
    EXPECT_EQ(column(7, QStringLiteral("inverted_guest_name")).isNull(), !c.checkout);
    EXPECT_EQ(column(7, QStringLiteral("balance_due")).toDecimal(), money("120.00"));
    EXPECT_EQ(value(QStringLiteral("SELECT room_status FROM housekeeping_tb")).toString(),
              "Occupied");
    // After a failed check-out the flag stays up, so the reservation is still being checked out.
    EXPECT_EQ(gb_checkout, c.checkout);
    EXPECT_EQ(w->selectedTabPage(), 2);
    // The dialog's row survives the rollback, so the chosen payment is still on file after the
    // failure.
    if (c.checkout) {
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM checkout_tb WHERE reservation_number "
                                       "= 7"))
                      .toLong(),
                  1);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveStops, testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Save, ACheckOutWithoutARecordedPaymentMethodWritesNoPayment) {
    storedReservation(7, kToday.addDays(-2), kToday);
    showDetail(7);
    // Raises the flag by hand and calls wf_checkout directly. The dialog never runs, so
    // checkout_tb holds no payment method for reservation 7.
    gb_checkout = true;
    messages.expect(QStringLiteral("CHECK OUT"));
    EXPECT_EQ(w->wf_checkout(), 1);
    EXPECT_EQ(messages.shown()[0].text,
              "No Payment Method was chosen for Reservation 7.\nNo Payment was entered");
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    EXPECT_TRUE(column(7, QStringLiteral("status")).isNull());
}

TEST_F(Save, CancelInTheDialogWritesNothing) {
    storedReservation(7, kToday.addDays(-2), kToday);
    // A row of another reservation, which the cancelled save has to leave alone.
    run(QStringLiteral("INSERT INTO checkout_tb (reservation_number, payment_method) VALUES (3, "
                       "'Check')"));
    showDetail(7);
    w->cb_checkout_clicked();
    // An edit not yet stored: if the cancelled save wrote the detail after all, the guest name
    // read back below would show it.
    detail().setitem(1, D::guest_name, QStringLiteral("Changed, Name"));
    answer = [](w_save_reservation& d) {
        d.cbx_credit_card_clicked();
        d.cb_cancel_clicked();
    };
    w->pb_update_clicked();
    EXPECT_EQ(dialogOpened, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT reservation_number FROM checkout_tb")).toLong(), 3);
    EXPECT_EQ(column(7, QStringLiteral("guest_name")).toString(), "Avery, Jo");
    EXPECT_EQ(count(QStringLiteral("payments_tb")), 0);
    // Cancel ends only this save. The check-out is still under way, and the window stays on the
    // detail page.
    EXPECT_TRUE(gb_checkout);
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(w->ib_save, false);
    EXPECT_TRUE(messages.shown().empty());
}

// The detail row the database refuses: rolled back, said so, and the cursor on the
// reservation date; nothing after the write runs.
TEST_F(Save, ARefusedDetailWriteIsRolledBackAndSaysSo) {
    storedReservation(7, kToday.addDays(-2), kToday);
    run(QStringLiteral("INSERT INTO housekeeping_tb (room_number, reservation_number, "
                       "room_status) VALUES (101, 7, 'Occupied')"));
    showDetail(7);
    detail().setitem(1, D::guest_name, QStringLiteral("Changed, Name"));
    answer = [](w_save_reservation& d) {
        d.cb_ok_clicked();
    };
    // No condition here, so every update of reservations_tb is refused, beginning with the detail
    // row itself.
    refuseWrites(QStringLiteral("no_detail"), QStringLiteral("UPDATE"),
                 QStringLiteral("reservations_tb"));
    sqlca.commit();
    // The list's own report of the refusal, then the save's.
    messages.expect(QStringLiteral("DataWindow Error"));
    messages.expect(QStringLiteral("UPDATE"));
    w->pb_update_clicked();
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 2);
    // The order counts: the database's reason comes first, then the save's own message. An entry
    // of the log is the title, a colon and the text.
    EXPECT_TRUE(messages.log()[0].contains("refused by test")) << messages.log()[0].toStdString();
    EXPECT_EQ(messages.log()[1], "UPDATE: Update was not successful");
    EXPECT_EQ(column(7, QStringLiteral("guest_name")).toString(), "Avery, Jo");
    EXPECT_TRUE(column(7, QStringLiteral("inverted_guest_name")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT room_status FROM housekeeping_tb")).toString(),
              "Occupied");
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(detail().getcolumn(), D::reservation_date);
    // The rollback concerns the database only. The typed name stays in the detail, so the user
    // does not have to enter it again.
    EXPECT_EQ(detail().getitemstring(1, D::guest_name), "Changed, Name");
}

// A discount of 13 digits is taken as typed, but the balance worked out from it has more
// digits than the database keeps: the Save is refused before anything is written, naming
// the discount, instead of the server's refusal or, on SQLite, a balance stored as a
// floating-point number with its cents lost.
TEST_F(Save, ABalanceTooLargeToKeepIsRefusedNamingTheEntryThatMakesIt) {
    storedReservation(7, kToday.addDays(-2), kToday);
    showDetail(7);
    // Tax follows the discounted rent: 200 - 9,999,999,999,999 = -9,999,999,999,799, and a tenth
    // of that is -999,999,999,979.90. Together they make -10,999,999,999,778.90, which has 14
    // digits before the point.
    detail().setitem(1, D::discount, money("9999999999999"));
    // The balance worked out is first told as an overpayment, as every negative one is;
    // then the Save's refusal, once.
    messages.expect(QStringLiteral("WARNING"));
    messages.expect(QStringLiteral("UPDATE"));
    w->pb_update_clicked();
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 2) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.log()[1],
              "UPDATE: Discount Amount would make Balance Due -10,999,999,999,778.90, "
              "more than the 13 digits before the decimal point the database keeps.\nNothing "
              "has been saved.");
    // The stored row keeps its old discount, balance and tax, while the typed discount stays on
    // the screen to be corrected.
    EXPECT_EQ(column(7, QStringLiteral("discount")).toDecimal(), money("0"));
    EXPECT_EQ(column(7, QStringLiteral("balance_due")).toDecimal(), money("220"));
    EXPECT_EQ(column(7, QStringLiteral("tax_amount")).toDecimal(), money("20"));
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(detail().getitemdecimal(1, D::discount), money("9999999999999"));
}

TEST_F(Save, ARoomHeldByAnotherReservationForPartOfTheStayIsRefused) {
    // Reservation 5 holds room 101 from the 15th to the 17th, and the new stay runs from the 14th
    // to the 16th, so they share the night of the 15th.
    storedReservation(5, kToday.addDays(1), kToday.addDays(3));
    reopen();
    newReservation(QStringLiteral("Smith, John"), 101, kToday, kToday.addDays(2));
    messages.expect(QStringLiteral("ROOM ERROR"));
    w->pb_update_clicked();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text,
              "Room 101 is booked by Reservation 5 for part of this stay.\nNo Update was done");
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 1);
    EXPECT_EQ(w->selectedTabPage(), 2);
    // The same stay in the other room is free.
    detail().setitem(1, D::room_number, qint64(102));
    w->pb_update_clicked();
    EXPECT_EQ(count(QStringLiteral("reservations_tb")), 2);
    EXPECT_EQ(column(6, QStringLiteral("room_number")).toLong(), 102);
}

TEST_F(Save, AnOverpaymentIsReportedAndSaved) {
    storedReservation(7, kToday.addDays(-2), kToday, money("250.00"));
    showDetail(7);
    messages.expect(QStringLiteral("WARNING"));
    // An overpayment only warns: 220.00 - 250.00 = -30.00 is stored, and the button stays enabled
    // so that the refund can be made at a check-out.
    w->pb_update_clicked();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Payments exceed Balance Due by $30.00\nThis amount should be Refunded");
    EXPECT_EQ(column(7, QStringLiteral("balance_due")).toDecimal(), money("-30.00"));
    EXPECT_TRUE(w->checkoutEnabled());
}

TEST_F(Save, AReservationTheListFilterHidesLeavesTheFirstRowInHand) {
    storedReservation(7, kToday.addDays(-2), kToday, money("220.00"));
    storedReservation(8, kToday.addDays(-2), kToday, money("0"), QStringLiteral("Brook, Lee"));
    // Both reservations cover the same nights, so the second one moves to room 102; otherwise they
    // would hold the same room together.
    run(QStringLiteral(
        "UPDATE reservations_tb SET room_number = 102 WHERE reservation_number = 8"));
    showDetail(7);
    // Reservation 7 is paid in full, so its balance of 0 keeps it out of the filtered list even
    // though it is the one being saved.
    w->dw_1().setfilter(QStringLiteral("balance_due <> 0"));
    w->dw_1().filter();
    w->pb_update_clicked();
    ASSERT_EQ(w->dw_1().rowcount(), 1);
    // With the saved row hidden, the window has to take its row number, reservation and guest from
    // the row that is left, not keep those of reservation 7.
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, 8);
    EXPECT_EQ(w->is_guest_name, "Brook, Lee");
}

TEST_F(Save, MissingRoomOrNameIsRefusedBeforeAnythingIsAsked) {
    const struct {
        qint64 room;
        QString guest;
        const char* text;
    } cases[] = {
        {0, QStringLiteral(""), "Room Number is Required.\nNo Update was done"},
        {101, QStringLiteral(""), "Guest Name is Required.\nNo Update was done"},
    };
    for (const auto& c : cases) {
        // Each turn counts its own messages, so those of the turn before have to go first.
        messages.clear();
        w->pb_add_clicked();
        detail().setitem(1, D::room_number, c.room);
        detail().setitem(1, D::guest_name, c.guest);
        messages.expect(QStringLiteral("ERROR"));
        w->pb_update_clicked();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, c.text);
        EXPECT_EQ(dialogOpened, 0);
        EXPECT_EQ(count(QStringLiteral("reservations_tb")), 0);
        // The refused entry is still a new reservation, so a later save would insert it.
        EXPECT_TRUE(w->ib_add);
    }
}

// A payment stored as 1e36 (SQLite keeps whatever number it is given) ends nothing: the
// reservation's detail shows, and a Save is refused naming the payment before anything is
// written, instead of a balance worked out without it.
TEST_F(Save, APaymentPastAnyAmountEndsNothing) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "PostgreSQL keeps no number past 15 digits in a money column";
    storedReservation(7, kToday.addDays(-2), kToday);
    run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, payment_amount, "
                       "payment_method, status) VALUES (7, 1, 1e36, 'Cash', 'PAID')"));
    // The totals recalculation of the window's opening names it first.
    messages.allow(QStringLiteral("UPDATE ERROR"));
    showDetail(7);
    // Painting the window into an image makes it draw its data with the odd payment present, which
    // must not end the program either.
    w->dw_2().grab();
    // Read after the window has opened and before the save, so that the comparison at the end
    // shows only what the save changed.
    const rt::Value stored = column(7, QStringLiteral("balance_due"));
    messages.clear();
    messages.expect(QStringLiteral("UPDATE"));
    w->pb_update_clicked();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(messages.log(),
              QStringList{"UPDATE: Reservation 7: Payment 1 is stored as '1.0e+36', which Lodvane "
                          "cannot read.\n\nIts totals and balance are not worked out from it, "
                          "and nothing has been saved."});
    EXPECT_EQ(w->selectedTabPage(), 2);
    EXPECT_EQ(column(7, QStringLiteral("balance_due")), stored);
}
