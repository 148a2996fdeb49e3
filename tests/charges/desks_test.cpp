// Two front desks on one reservation's charges: the other desk saves first, then this
// desk saves from the copy it read before.
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "functions/save_delete_export.h"
#include "tests/charges/chargestest.h"
#include "tests/support/userinput.h"

#include <QApplication>

namespace {

using D = ChargesDetail;

// Plays the other desk through elsewhere() and this desk through the window, so a test controls
// who writes first. The order matters: open the window, change the rows elsewhere, then edit and
// save here.
class TwoDesksCharges : public ChargesTest {
protected:
    // One stored charge of 19.60 at 7.25 percent, whose tax of 1.421 is rounded to 1.42. The base
    // SetUp must run first, since the inserts need its database.
    void SetUp() override {
        ChargesTest::SetUp();
        addReservation(3, QStringLiteral("Adams, Bo"));
        addService(QStringLiteral("Laundry"), dec("19.60"), dec("7.25"));
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, service_type, "
                           "charge_date, charge_amount, status, charge_tax_rate, "
                           "charge_tax_amount) VALUES (3, 1, 'Laundry', '2026-12-12', 19.60, "
                           "'POSTED', 7.25, 1.42)"));
    }
    // Gives amount, tax and date as one string, such as "25.00 1.81 2026-12-12", so a single
    // comparison shows a wrong mix of both desks' values. The string is empty when no charge is
    // stored; with several rows the last one read would win.
    QString storedCharge() {
        // Ends this desk's transaction first: a write that was not committed is undone and cannot
        // pass for a stored one.
        sqlca.rollback();
        QString out;
        sqlca.selectRows(QStringLiteral("SELECT charge_amount, charge_tax_amount, charge_date FROM "
                                        "charges_tb WHERE reservation_number = 3"),
                         {}, [&out](std::vector<rt::Value>& v) {
                             out = v[0].toDecimal().toString(2) + QLatin1Char(' ') +
                                   v[1].toDecimal().toString(2) + QLatin1Char(' ') +
                                   v[2].toDate().toString(Qt::ISODate);
                         });
        sqlca.rollback();
        return out;
    }
};

struct ChargeCase {
    const char* name;
    int column;
    rt::Value typed;
    const char* stored; // amount, tax, date after this desk's Save
    // True when the save must end in the UPDATE message and leave the other desk's values stored.
    bool refused;
};

class TwoDesksChargeCases : public TwoDesksCharges,
                            public ::testing::WithParamInterface<ChargeCase> {};

// The other desk changed the amount, and with it the tax.
TEST_P(TwoDesksChargeCases, NothingIsLostAndTheTaxGoesWithItsAmount) {
    const ChargeCase& c = GetParam();
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->il_reservation_number, 3);
    ASSERT_EQ(w->dw_detail()->rowcount(), 1);
    // The new tax fits the new amount: 25.00 at 7.25 percent is 1.8125, so 1.81. This runs after
    // the window has read 19.60, which makes the window's copy stale.
    elsewhere(QStringLiteral("UPDATE charges_tb SET charge_amount = 25.00, charge_tax_amount = "
                             "1.81 WHERE reservation_number = 3 AND charge_no = 1"));
    w->dw_detail()->setitem(1, c.column, c.typed);
    if (c.refused)
        messages.expect(QStringLiteral("UPDATE"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(storedCharge(), c.stored);
    if (!c.refused) {
        EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
        // The reservation's totals must follow the stored charge, not the 19.60 and 1.42 that this
        // desk had read.
        EXPECT_EQ(stored("guest_charges"), dec("25.00"));
        EXPECT_EQ(stored("charges_tax_amount"), dec("1.81"));
        return;
    }
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        QStringLiteral("Row changed between retrieve and update.")));
    // Read again: the other desk's amount is shown.
    EXPECT_EQ(w->dw_detail()->getitemdecimal(1, D::charge_amount), dec("25.00"));
}

// DateHere touches a column the other desk left alone, so both changes survive: the new date with
// 25.00 and 1.81. AmountOnBoth changes a column already changed elsewhere, so 30.00 is refused and
// the date stays 2026-12-12.
INSTANTIATE_TEST_SUITE_P(, TwoDesksChargeCases,
                         ::testing::Values(ChargeCase{"DateHere", D::charge_date,
                                                      QDate(2026, 12, 13), "25.00 1.81 2026-12-13",
                                                      false},
                                           ChargeCase{"AmountOnBoth", D::charge_amount,
                                                      dec("30.00"), "25.00 1.81 2026-12-12", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The other desk deleted the reservation while this desk's charges window was open on it.
TEST_F(TwoDesksCharges, AChargeForAReservationDeletedMeanwhileIsRefused) {
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->il_reservation_number, 3);
    elsewhere(QStringLiteral("DELETE FROM charges_tb WHERE reservation_number = 3"));
    elsewhere(QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = 3"));
    // Adding still works, as the window goes by the reservation it has read; the save is where the
    // loss must show.
    addCharge(w, QStringLiteral("Laundry"));
    messages.expect(QStringLiteral("UPDATE ERROR"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.log().join('\n').contains(QStringLiteral("has been deleted")));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM charges_tb")).toLong(), 0);
}

} // namespace

namespace {

// The other desk deleted the charge that this desk then changes.
TEST_F(TwoDesksCharges, AChargeDeletedMeanwhileIsSaidToBeAndShownNoMore) {
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_detail()->rowcount(), 1);
    elsewhere(QStringLiteral("DELETE FROM charges_tb WHERE reservation_number = 3"));
    w->dw_detail()->setitem(1, D::charge_amount, dec("30.00"));
    messages.expect(QStringLiteral("UPDATE"));
    w->triggerevent(QStringLiteral("cb_update"), rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith(f_deleted_meanwhile_text(*w->dw_detail())))
        << messages.shown()[0].text.toStdString();
    EXPECT_FALSE(messages.shown()[0].text.contains(QStringLiteral("stands in")));
    // The panel is read again after the refusal, so the deleted charge disappears and the typed
    // 30.00 with it. The count below shows that the save did not insert the charge anew.
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM charges_tb")).toLong(), 0);
}

} // namespace

namespace {

// The other desk raised the charge and added one; this desk's change to the same charge,
// typed and saved by the operator, is refused: the list's Guest Charges, as the detail,
// show what is stored, not the total this desk read.
TEST_F(TwoDesksCharges, AfterARefusedSaveTheListShowsTheStoredGuestCharges) {
    // The charge was inserted directly, so the reservation's totals are set to match it here. The
    // list then starts at 19.60, and 80.00 later can only come from a fresh read.
    run(QStringLiteral("UPDATE reservations_tb SET guest_charges = 19.60, charges_tax_amount = "
                       "1.42 WHERE reservation_number = 3"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->il_reservation_number, 3);
    rt::DataWindow* list = w->dw_list();
    ASSERT_EQ(list->getitemdecimal(w->il_list_rownum, ChargesList::guest_charges), dec("19.60"));
    elsewhere(QStringLiteral("UPDATE charges_tb SET charge_amount = 25.00, charge_tax_amount = "
                             "1.81 WHERE reservation_number = 3 AND charge_no = 1"));
    elsewhere(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                             "service_type, charge_date, charge_amount, status, charge_tax_rate, "
                             "charge_tax_amount) VALUES (3, 2, 'Laundry', '2026-12-13', 55.00, "
                             "'POSTED', 0, 0)"));
    // The other desk's totals fit its two charges: 25.00 + 55.00 = 80.00, tax 1.81 + 0.
    elsewhere(QStringLiteral("UPDATE reservations_tb SET guest_charges = 80.00, "
                             "charges_tax_amount = 1.81 WHERE reservation_number = 3"));
    // Key events go to the focus widget of the active window, so the window is made active before
    // the typing.
    QApplication::setActiveWindow(w);
    rt::DataWindow* detail = w->dw_detail();
    ASSERT_TRUE(
        input::click(detail->viewport(), detail->pointOf(QStringLiteral("charge_amount"), 1)));
    // Selects the old amount so that the typed 30.00 replaces it instead of being added to its
    // text.
    input::key(Qt::Key_A, Qt::ControlModifier);
    input::type(QStringLiteral("30.00"));
    messages.expect(QStringLiteral("UPDATE"));
    // A mouse click instead of triggerevent: the text still in the edit field has to reach the row
    // the way it does for an operator.
    EXPECT_TRUE(input::click(w->control(QStringLiteral("cb_update"))));
    EXPECT_EQ(messages.pending(), 0) << messages.log().join('\n').toStdString();
    EXPECT_TRUE(messages.log().join('\n').contains(rt::DataStore::rowChangedText()))
        << messages.log().join('\n').toStdString();
    EXPECT_EQ(stored("guest_charges"), dec("80.00"));
    EXPECT_EQ(list->getitemdecimal(w->il_list_rownum, ChargesList::guest_charges), dec("80.00"));
    // Two rows, though this desk had read one: the refusal reads the whole panel again.
    EXPECT_EQ(detail->rowcount(), 2);
}

} // namespace
