/*
 * Drives the charges window through its two entry routes, the frame's guarded opener and a mouse
 * click on the third tab of the reservation window. A logon is simulated by setting the user
 * globals, after which the route either ends in an ACCESS message with no window or leaves a
 * charges window that can be found by name. The last test goes all the way round: it opens the
 * window from a chosen reservation, saves a charge, closes and checks what the reservation window
 * received.
 */
#include "charges/d_charges_detail.h"
#include "reservations/d_reservations_list.h"
#include "reservations/w_reservations.h"
#include "security/f_builtin_logon.h"
#include "shell/f_open_guarded.h"
#include "tests/charges/chargestest.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using D = ChargesDetail;

// The two ways in, each with the access check first: the frame's Charges button and the
// reservation window's charges page.
class ChargesOpeners : public ChargesTest {
protected:
    void SetUp() override {
        ChargesTest::SetUp();
        addReservation(1, QStringLiteral("Avery, Jo"), 11);
        addReservation(2, QStringLiteral("Brook, Lee"), 12);
        addService(QStringLiteral("Laundry"), rt::Decimal(20), rt::Decimal(10));
    }
    void logOn(bool manager) {
        gs_user_id = manager ? f_builtin_logon_id() : QStringLiteral("clerk");
        gs_password = manager ? QString() : QStringLiteral("hash");
    }
    w_reservations* openReservations() {
        auto* w = dynamic_cast<w_reservations*>(rt::open(QStringLiteral("w_reservations")));
        flush();
        return w;
    }
    // Pages count from 1 while the tab bar counts from 0, so page 3 is clicked at index 2. A real
    // click is used so that the window's own tab handling runs, including its access check.
    static void clickTab(w_reservations* w, int page) {
        QTabWidget* tab = w->control<QTabWidget>("tab_1");
        QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {},
                          tab->tabBar()->tabRect(page - 1).center());
        flush();
    }
    static w_charges* charges() { return rt::find<w_charges>(QStringLiteral("w_charges")); }
};

TEST_F(ChargesOpeners, TheFramesButtonChecksAccessFirst) {
    rt::open(QStringLiteral("w_main"));
    logOn(false);
    // The expected message is queued before the call that raises it; pending() falling to 0 is the
    // proof that it appeared.
    messages.expect(QStringLiteral("ACCESS"));
    f_open_guarded(QStringLiteral("w_charges"));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(charges(), nullptr);
    logOn(true);
    f_open_guarded(QStringLiteral("w_charges"));
    ASSERT_NE(charges(), nullptr);
    EXPECT_FALSE(gb_reservation_call);
}

TEST_F(ChargesOpeners, TheChargesPageChecksAccessFirst) {
    logOn(false);
    w_reservations* w = openReservations();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("ACCESS"));
    clickTab(w, 3);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(charges(), nullptr);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(ChargesOpeners, AChargeSavedFromTheChargesPageReachesTheReservationList) {
    logOn(true);
    w_reservations* w = openReservations();
    ASSERT_NE(w, nullptr);
    const long row =
        w->dw_1().find(QStringLiteral("reservation_number = 2"), 1, w->dw_1().rowcount());
    ASSERT_GE(row, 1);
    // The list's current row and the window's two fields are set together, so that all three name
    // reservation 2 when the tab is clicked.
    w->dw_1().setrow(row);
    w->il_list_rownum = row;
    w->il_reservation_number = 2;
    clickTab(w, 3);
    w_charges* c = charges();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(c->il_reservation_number, 2);
    addCharge(c, QStringLiteral("Laundry"));
    EXPECT_TRUE(c->wf_save());
    // The stay of 100.00 plus Laundry at 20.00 and its 10% tax of 2.00 gives 122.00. The list row
    // already holds it while the charges window is still open.
    EXPECT_EQ(w->dw_1().getitemnumber(row, ReservationsList::balance_due),
              rt::Decimal::fromString(QStringLiteral("122.00")));
    c->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    flush();
    EXPECT_EQ(charges(), nullptr);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->selectedTabPage(), 1);
    EXPECT_EQ(w->id_balance_due, rt::Decimal::fromString(QStringLiteral("122.00")));
    EXPECT_TRUE(w->checkoutEnabled());
    EXPECT_EQ(gs_current_window, "w_reservations");
}

} // namespace
