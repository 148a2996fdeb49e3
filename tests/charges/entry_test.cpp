/*
 * Checks adding and editing charges in the charges window, from numbering, default values and the
 * service lookup to row tracking, list height, name search and Help. The tests store their data,
 * open the window, then drive it through button events, typed values or direct calls to its
 * handlers. They compare the panels with the window's tracking fields, such as il_detail_rownum
 * and il_reservation_number, which have to stay in step. cb_add refuses to work without a service,
 * so the tests that add a charge store one before.
 */
#include "charges/d_charges_detail.h"
#include "charges/d_charges_list.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/units.h"
#include "tests/charges/chargestest.h"

#include "ancestor/help_program.h"
#include "runtime/ui/system.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {

using L = ChargesList;
using D = ChargesDetail;

// New charges are numbered after the highest one stored for the reservation.
struct NumberCase {
    const char* name;
    std::vector<int> stored;
    int adds;
    std::vector<int> expected;
};

class ChargesNumbering : public ChargesTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ChargesNumbering, NewChargesFollowTheHighestStoredNumber) {
    const NumberCase& c = GetParam();
    addReservation(4, QStringLiteral("Adams, Bo"));
    addReservation(5, QStringLiteral("Brook, Lee"));
    addCharge(5, 20, rt::Decimal(1)); // another reservation's numbers do not count
    for (int n : c.stored)
        addCharge(4, n, rt::Decimal(10));
    addService(QStringLiteral("Laundry"), rt::Decimal(12), rt::Decimal(5));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->il_reservation_number, 4);
    // Nothing is saved between the clicks, so a second new charge must count the first unsaved
    // one: with none stored, two clicks give 1 and 2.
    for (int i = 0; i < c.adds; ++i)
        w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    rt::DataWindow* detail = w->dw_detail();
    ASSERT_EQ(detail->rowcount(), long(c.stored.size() + c.expected.size()));
    // New rows follow the stored ones: in gap_below the first new charge is row 2 + 0 + 1 = 3.
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(detail->getitemnumber(long(c.stored.size() + i + 1), D::charge_no),
                  rt::Decimal(c.expected[i]));
    // The tracked, the current and the highlighted row must all be the last new one, with the
    // cursor where the service is chosen.
    EXPECT_EQ(w->il_detail_rownum, detail->rowcount());
    EXPECT_EQ(detail->getrow(), detail->rowcount());
    EXPECT_TRUE(detail->isselected(detail->rowcount()));
    EXPECT_EQ(detail->getcolumn(), D::service_type);
}

// A gap is not filled: 1 and 3 stored give 4, not 2.
INSTANTIATE_TEST_SUITE_P(, ChargesNumbering,
                         ::testing::Values(NumberCase{"none_stored", {}, 1, {1}},
                                           NumberCase{"gap_below", {1, 3}, 1, {4}},
                                           NumberCase{"seven", {7}, 1, {8}},
                                           NumberCase{"two_adds", {}, 2, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

using ChargesEntry = ChargesTest;

// Guest name and reservation date are taken from the chosen reservation, while the charge date is
// the tests' current day, 2026-12-14. Amount, rate and tax start at 0, not null, until a service
// is chosen.
TEST_F(ChargesEntry, ANewChargeCarriesTheGuestTodayAndTheReservationDate) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    addService(QStringLiteral("Laundry"), rt::Decimal(12), rt::Decimal(5));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    rt::DataWindow* detail = w->dw_detail();
    ASSERT_EQ(detail->rowcount(), 1);
    EXPECT_EQ(detail->getitemnumber(1, D::reservation_number), rt::Decimal(3));
    EXPECT_EQ(detail->getitemstring(1, D::reservations_tb_guest_name), "Adams, Bo");
    EXPECT_EQ(detail->getitemstring(1, D::service_type), "");
    EXPECT_EQ(detail->getitemdate(1, D::charge_date), QDate(2026, 12, 14));
    EXPECT_EQ(detail->getitemnumber(1, D::charge_amount), rt::Decimal(0));
    EXPECT_EQ(detail->getitemstring(1, D::charges_tb_status), "");
    EXPECT_EQ(detail->getitemdate(1, D::charges_tb_reservation_date), QDate(2026, 11, 4));
    EXPECT_EQ(detail->getitemnumber(1, D::charges_tb_charge_tax_rate), rt::Decimal(0));
    EXPECT_EQ(detail->getitemnumber(1, D::charges_tb_charge_tax_amount), rt::Decimal(0));
    // The search could move the window to another guest, so it stays off while a new charge is
    // unsaved.
    EXPECT_FALSE(w->control(QStringLiteral("cb_search"))->isEnabled());
    // Choosing a reservation (here the same one, its new charge dropped) gives the search
    // back.
    messages.expect(QStringLiteral("SAVE CHARGES"), 2);
    w->dw_list_clicked(1);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
    EXPECT_TRUE(w->control(QStringLiteral("cb_search"))->isEnabled());
}

TEST_F(ChargesEntry, WithoutServicesAddOnlyExplainsTheSetUp) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("SETUP CHECK"));
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.startsWith(
        QStringLiteral("The Service Control Table has No Data. \n\nNo Service Charge")));
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
    messages.expect(QStringLiteral("SETUP CHECK"));
    // Returns 1 with the message while there are no services, and 0 once one is stored. The second
    // call sees a service added after the window opened, so the check does not rest on what was
    // read at opening.
    EXPECT_EQ(w->wf_check_setup(), 1);
    addService(QStringLiteral("Laundry"), rt::Decimal(12), rt::Decimal(5));
    EXPECT_EQ(w->wf_check_setup(), 0);
}

// Choosing a service fills in its fee, tax rate and tax; an unknown one changes nothing.
struct LookupCase {
    const char* name;
    const char* service;
    const char* amount;
    const char* rate;
    const char* tax;
};

class ChargesLookup : public ChargesTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ChargesLookup, TheChosenServiceGivesFeeRateAndTax) {
    const LookupCase& c = GetParam();
    addReservation(3, QStringLiteral("Adams, Bo"));
    addService(QStringLiteral("Laundry"), rt::Decimal::fromString(QStringLiteral("20.00")),
               rt::Decimal::fromString(QStringLiteral("7.50")));
    addService(QStringLiteral("Parking"), rt::Decimal(20), rt::Decimal(0));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
    rt::DataWindow* detail = w->dw_detail();
    // A service another terminal removed after the drop-down was read.
    rt::DataStore* services = detail->getchild(QStringLiteral("service_type"));
    ASSERT_NE(services, nullptr);
    // Puts Sauna into the drop-down's list but not into the stored services, so it can be chosen
    // while its lookup finds nothing.
    services->setitem(services->insertrow(0), 1, QStringLiteral("Sauna"));
    // An amount is typed first, so that a lookup that works visibly replaces 3.00 and one that
    // finds nothing leaves it.
    typeInto(w, 1, D::charge_amount, QStringLiteral("3.00"));
    typeInto(w, 1, D::service_type, QString::fromLatin1(c.service));
    EXPECT_EQ(detail->getitemstring(1, D::service_type), QString::fromLatin1(c.service));
    EXPECT_EQ(detail->getitemnumber(1, D::charge_amount), dec(c.amount));
    EXPECT_EQ(detail->getitemnumber(1, D::charges_tb_charge_tax_rate), dec(c.rate));
    EXPECT_EQ(detail->getitemnumber(1, D::charges_tb_charge_tax_amount), dec(c.tax));
}

// Tax is fee times rate: 20.00 at 7.50 percent gives 1.50, and at 0 percent gives 0. For Sauna the
// row keeps 3.00 and the zero rate and tax a new charge starts with.
INSTANTIATE_TEST_SUITE_P(, ChargesLookup,
                         ::testing::Values(LookupCase{"taxed", "Laundry", "20.00", "7.50", "1.50"},
                                           LookupCase{"untaxed", "Parking", "20.00", "0", "0"},
                                           LookupCase{"unknown_leaves_the_row", "Sauna", "3.00",
                                                      "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lookup after every edit would undo the operator's own values. Laundry first brings 20 at 10
// percent; then 33.00 and 5 are typed, and the later date and rate edits must not bring 20 or 10
// back.
TEST_F(ChargesEntry, OnlyAChangedServiceBringsItsFeeBack) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(10));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    rt::DataWindow* detail = w->dw_detail();
    ASSERT_EQ(detail->getitemnumber(1, D::charge_amount), rt::Decimal(20));
    typeInto(w, 1, D::charge_amount, QStringLiteral("33.00"));
    typeInto(w, 1, D::charge_date, QStringLiteral("12/13/2026"));
    typeInto(w, 1, D::charges_tb_charge_tax_rate, QStringLiteral("5"));
    EXPECT_EQ(detail->getitemnumber(1, D::charge_amount), rt::Decimal(33));
    EXPECT_EQ(detail->getitemnumber(1, D::charges_tb_charge_tax_rate), rt::Decimal(5));
    EXPECT_EQ(detail->getitemdate(1, D::charge_date), QDate(2026, 12, 13));
}

TEST_F(ChargesEntry, ALookupUsesTheEventsRowNotTheRowLastTracked) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(10));
    addService(QStringLiteral("Parking"), rt::Decimal(8), rt::Decimal(0));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    addCharge(w, QStringLiteral("Laundry"));
    addCharge(w, QStringLiteral("Parking"));
    w->il_detail_rownum = 5; // as a finished save leaves it: past the last row
    typeInto(w, 1, D::service_type, QStringLiteral("Parking"));
    rt::DataWindow* detail = w->dw_detail();
    // The fee has to go into row 1, where Parking was typed, and replace Laundry's 20. Going by
    // il_detail_rownum would aim at row 5, which does not exist.
    EXPECT_EQ(detail->getitemnumber(1, D::charge_amount), rt::Decimal(8));
    EXPECT_EQ(detail->getitemnumber(2, D::charge_amount), rt::Decimal(8));
    EXPECT_EQ(detail->rowcount(), 2);
}

TEST_F(ChargesEntry, ClickingChargeRowsTracksTheRowAndTheDate) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    addCharge(3, 1, rt::Decimal(10));
    addCharge(3, 2, rt::Decimal(20));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    rt::DataWindow* detail = w->dw_detail();
    detail->setrow(2);
    EXPECT_EQ(w->il_detail_rownum, 2);
    EXPECT_EQ(gd_datawindow, detail);
    EXPECT_EQ(detail->getcolumn(), D::charge_date);
    EXPECT_TRUE(detail->isselected(2));
    // Points at the list again, so that the click has to set it back. The click lands near the
    // panel's bottom edge, which two rows leave free.
    gd_datawindow = w->dw_list();
    // A click below the last row.
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {},
                      QPoint(5, detail->viewport()->height() - 3));
    // A click beside the rows falls back to row 1 instead of keeping row 2 or tracking row 0.
    EXPECT_EQ(w->il_detail_rownum, 1);
    EXPECT_EQ(gd_datawindow, detail);
    EXPECT_TRUE(detail->isselected(1));
}

TEST_F(ChargesEntry, ClickingAReservationShowsItsChargesFromAnyPlace) {
    addReservation(1, QStringLiteral("Adams, Bo"));
    addReservation(2, QStringLiteral("Brook, Lee"));
    addCharge(2, 5, rt::Decimal(10));
    run(QStringLiteral("UPDATE reservations_tb SET guest_charges = NULL WHERE "
                       "reservation_number = 2"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    // The list shows what was read before a null could be repaired.
    w->dw_list()->setitem(2, L::guest_charges, rt::Value());
    w->dw_list_clicked(2);
    EXPECT_EQ(w->il_list_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->is_guest_name, "Brook, Lee");
    // The null total set above must arrive as 0, so that sums made with this field have a number
    // to start from.
    EXPECT_EQ(w->id_guest_charges, rt::Decimal(0));
    // Follows the chosen reservation: 5 from its one stored charge, and back to 0 below for a
    // reservation without charges.
    EXPECT_EQ(w->il_charge_no, 5);
    EXPECT_EQ(w->dw_detail()->rowcount(), 1);
    EXPECT_TRUE(w->dw_list()->isselected(2));
    w->dw_list_clicked(0); // the header: row 1
    EXPECT_EQ(w->il_reservation_number, 1);
    EXPECT_EQ(w->il_charge_no, 0);
    EXPECT_EQ(w->dw_detail()->rowcount(), 0);
}

// Double-clicks switch the list between its two heights, scaled with the screen.
struct HeightCase {
    const char* name;
    const char* factor;
    int normal;
    int large;
};

class ChargesListSize : public ChargesTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ChargesListSize, DoubleClicksSwitchTheListHeight) {
    const HeightCase& c = GetParam();
    // Set before the window opens, because the first height is checked right after opening with
    // the factor already in it.
    gd_resize_factor = rt::Decimal::fromString(QString::fromLatin1(c.factor));
    addReservation(1, QStringLiteral("Adams, Bo"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    rt::DataWindow* list = w->dw_list();
    EXPECT_EQ(rt::unitGeometry(list).height, c.normal);
    // The handler is a toggle: the first call enlarges the list, hides two texts and changes the
    // hint; the second restores the normal height.
    w->dw_list_doubleclicked();
    EXPECT_EQ(rt::unitGeometry(list).height, c.large);
    EXPECT_TRUE(w->control(QStringLiteral("st_3"))->isHidden());
    EXPECT_TRUE(w->control(QStringLiteral("st_message"))->isHidden());
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_toggle_display"))),
              "Double-Click any Row for its Detail Display");
    w->dw_list_doubleclicked();
    EXPECT_EQ(rt::unitGeometry(list).height, c.normal);
    EXPECT_FALSE(w->control(QStringLiteral("st_3"))->isHidden());
    EXPECT_EQ(rt::text(w->control(QStringLiteral("st_toggle_display"))),
              "Double-Click a Top Panel Row for Larger List");
}

// Both heights are scaled and brought to whole units: 800 * 1.28 = 1024, and 1612 * 1.28 =
// 2063.36, so 2063.
INSTANTIATE_TEST_SUITE_P(, ChargesListSize,
                         ::testing::Values(HeightCase{"plain_screen", "1", 800, 1612},
                                           HeightCase{"wide_screen", "1.28", 1024, 2063}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChargesEntry, TheNameSearchChoosesTheGuestFound) {
    addReservation(1, QStringLiteral("Adams, Bo"));
    addReservation(2, QStringLiteral("Morgan, Kit"));
    addReservation(3, QStringLiteral("Zeller, Ann"));
    addCharge(2, 3, rt::Decimal(10));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    bool searchDisabled = false;
    // The hook runs while the search dialog is open, inside the triggerevent call on w below, so
    // it must be set first. It plays the user: it enters the start of a name and presses the
    // dialog's own search button.
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        // The button is off just while the dialog is open, so its state has to be caught here;
        // after the call it is on again.
        searchDisabled = !w->control(QStringLiteral("cb_search"))->isEnabled();
        rt::setText(dialog->control(QStringLiteral("sle_name")), QStringLiteral("Mor"));
        dialog->triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
    });
    w->triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
    // The hook holds references to this test's local variables and must not outlive them.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_TRUE(searchDisabled);
    EXPECT_TRUE(w->control(QStringLiteral("cb_search"))->isEnabled());
    EXPECT_EQ(w->istr_searchname.datawindow, w->dw_list());
    EXPECT_EQ(w->istr_searchname.namefield, "guest_name");
    // "Mor" fits Morgan, Kit in row 2. The guest found is then chosen as by a click: reservation,
    // name, charge number and detail rows all change together.
    EXPECT_EQ(w->il_list_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_EQ(w->is_guest_name, "Morgan, Kit");
    EXPECT_EQ(w->il_charge_no, 3);
    EXPECT_EQ(w->dw_detail()->rowcount(), 1);
}

} // namespace

namespace {

TEST_F(ChargesEntry, HelpShowsTheHelpAndPutsTheTopPanelInFront) {
    addReservation(3, QStringLiteral("Adams, Bo"));
    w_charges* w = openFromFrame();
    ASSERT_NE(w, nullptr);
    // Keyboard focus needs a shown, active window; without these calls the hasFocus checks could
    // not hold.
    w->show();
    w->activateWindow();
    w->dw_detail()->setFocus();
    ASSERT_TRUE(w->dw_detail()->hasFocus());
    QStringList opened;
    // Records the file instead of starting a viewer; returning true reports success. The previous
    // opener is kept and put back afterwards, since this one refers to the local list.
    auto previous = rt::setDesktopOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    w->triggerevent(QStringLiteral("cb_help"), rt::Event::Clicked);
    rt::setDesktopOpener(previous);
    // If the help file exists it must be opened exactly once; if not, nothing is opened and no
    // message appears, so the test holds in both cases.
    EXPECT_EQ(opened, QFile::exists(f_help_file()) ? QStringList{f_help_file()} : QStringList{});
    EXPECT_TRUE(w->dw_list()->hasFocus());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
