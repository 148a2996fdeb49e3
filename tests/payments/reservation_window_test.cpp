/*
 * Drives the real reservation window to its payments page with a mouse click and follows what
 * passes between the two windows. SetUp stores two reservations, opens the reservation window and
 * puts it on reservation 2. One test pays part of the balance and closes again, the other is
 * refused for lack of access. Both windows share the gb_reservation_call flag and the logon
 * globals, and queued events have to be flushed before a result is checked.
 */
#include "reservations/w_reservations.h"
#include "security/f_builtin_logon.h"
#include "tests/payments/paymentstest.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The reservation window's payments page opens the payments window at its reservation.
class PaymentsPage : public PaymentsTest {
protected:
    void SetUp() override {
        PaymentsTest::SetUp();
        addTwoReservations();
        // This user passes the access check in the first test. The second test replaces both
        // values once SetUp is done.
        gs_user_id = f_builtin_logon_id();
        gs_password = QString();
        reservations = dynamic_cast<w_reservations*>(rt::open(QStringLiteral("w_reservations")));
        ASSERT_NE(reservations, nullptr);
        flush();
        // The row is set directly instead of by a click. wf_list_screen then takes the reservation
        // number from it, and the assert after it makes sure that row 2 really is reservation 2.
        reservations->il_list_rownum = 2;
        ASSERT_EQ(reservations->wf_list_screen(), 0);
        ASSERT_EQ(reservations->il_reservation_number, 2);
    }
    // Handling an event can queue further events or deletions, hence several rounds. processEvents
    // does not deliver deferred deletions, so they are sent separately.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Tabs count from 0, so 3 is the fourth tab. w comes from the registry and is null when the
    // click opened no payments window.
    void clickPaymentsTab() {
        auto* tab = reservations->control<QTabWidget>(QStringLiteral("tab_1"));
        QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(3).center());
        flush();
        w = rt::find<w_payments>(QStringLiteral("w_payments"));
    }
    w_reservations* reservations = nullptr;
};

TEST_F(PaymentsPage, OpensAtTheReservationAndWritesItsBalanceBack) {
    clickPaymentsTab();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(reservations->isEnabled());
    EXPECT_TRUE(gb_reservation_call);
    EXPECT_EQ(w->il_reservation_number, 2);
    EXPECT_TRUE(list().isselected(2));
    EXPECT_EQ(detail().describe(QStringLiteral("reservation_number.protect")).trimmed(), "Yes");
    EXPECT_EQ(gs_dataobject, "d_payments_detail");

    add("cb_payment");
    // Replaces the proposed amount, so 400.00 - 100.00 leaves the 300.00 expected in the
    // reservation list.
    detail().setitem(1, D::payment_amount, dec("100.00"));
    press("cb_update");
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    // The row is looked up by number, so the check doesn't depend on how the list is sorted.
    const long row = reservations->dw_1().find(QStringLiteral("reservation_number = 2"), 1,
                                               reservations->dw_1().rowcount());
    ASSERT_GT(row, 0);
    EXPECT_EQ(reservations->dw_1().getitemnumber(row, QStringLiteral("balance_due")),
              dec("300.00"));

    press("cb_close");
    // Work queued by the close has to finish before the state of either window is read.
    flush();
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payments")));
    EXPECT_TRUE(reservations->isEnabled());
    EXPECT_EQ(reservations->selectedTabPage(), 1);
    EXPECT_FALSE(gb_reservation_call);
    EXPECT_TRUE(reservations->checkoutEnabled()) << "money is still owed";
    // A payment was stored, but with 300.00 still owed the close leaves the reservation without a
    // status.
    EXPECT_EQ(value(QStringLiteral("SELECT status FROM reservations_tb WHERE "
                                   "reservation_number = 2"))
                  .toString(),
              "");
}

// The page goes through the same access check as the frame's Payments button.
TEST_F(PaymentsPage, AUserWithoutAccessGetsNoPaymentsWindow) {
    // Changed only now, with the reservation window already open, so the refusal can only come
    // from the click on the tab.
    gs_user_id = QStringLiteral("clerk");
    gs_password = QStringLiteral("hash");
    messages.expect(QStringLiteral("ACCESS"));
    clickPaymentsTab();
    EXPECT_EQ(messages.pending(), 0);
    // clickPaymentsTab looked the window up again, so null here means that none is open.
    EXPECT_EQ(w, nullptr);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_payments")));
    EXPECT_TRUE(reservations->isEnabled());
    EXPECT_EQ(reservations->selectedTabPage(), 1);
    EXPECT_FALSE(gb_reservation_call);
}

} // namespace
