/*
 * Prepares what the reservation tests share: rows stored through the global `sqlca`, the window
 * opened on them, and a teardown that removes it again. Writes are committed at once, so other
 * connections can read them, and single values are read between two rollbacks. Rows the window
 * should show on opening have to be stored before `openWindow` is called.
 */
#pragma once

#include "globals/globals.h"
#include "reservations/w_reservations.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/windowregistry.h"
#include "runtime/value.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <vector>

namespace rt {
// GoogleTest finds this by argument-dependent lookup, which is why it stands in namespace rt.
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << (d.isNull() ? std::string("null") : d.toString().toStdString());
}
} // namespace rt

// A fresh hotel database, reservations written straight into it, and the reservation
// window opened on it as the frame opens it.
class ReservationsTest : public LodvaneTest {
protected:
    // The windows close and their deferred deletes run before the global pointer is cleared and
    // the base class takes down the rest, so a closing window still finds both.
    void TearDown() override {
        rt::WindowRegistry::closeAll();
        flush();
        gw_reservations = nullptr;
        LodvaneTest::TearDown();
    }
    // Makes `window` the active window, as the operator's click on it would, so that the
    // keys typed next go to it.
    static void activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    static void flush() {
        // Handling an event can post another or ask for a deletion, hence several passes.
        // processEvents alone may leave a deleteLater undone when no event loop is running, so
        // those events are sent explicitly.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        // A failed ASSERT leaves this helper, not the test that called it, and skips the commit.
        ASSERT_EQ(sqlca.execute(sql, args), 0)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.commit();
    }
    rt::Value value(const QString& sql, const std::vector<rt::Value>& args = {}) {
        // Ends any open transaction first, so the query sees what other connections have
        // committed; uncommitted work on `sqlca` is lost.
        sqlca.rollback();
        rt::Value v;
        sqlca.selectInto(sql, args, {&v});
        sqlca.rollback();
        return v;
    }
    qint64 count(const QString& table) {
        return value(QStringLiteral("SELECT count(*) FROM ") + table).toLong();
    }
    // One reservation: its number, guest, stay and balance; other columns null.
    void addReservation(qint64 number, const QString& guest, const QDate& arrival,
                        const QDate& departure, const rt::Value& balance = rt::Decimal(0)) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, "
                           "arrival_date, departure_date, balance_due, guest_payments, "
                           "guest_charges, charges_tax_amount, room_rent, tax_amount, discount, "
                           "deposit_received, subtract_deposit) VALUES (?, ?, ?, ?, ?, 0, 0, 0, "
                           "?, 0, 0, 0, 'No')"),
            {number, guest, arrival, departure, balance, balance});
    }
    void setCompany(const rt::Value& taxPercentage) {
        run(QStringLiteral("DELETE FROM company_tb"));
        run(QStringLiteral("INSERT INTO company_tb (company_name, currency_sign, tax_percentage) "
                           "VALUES ('Harbour Inn', '$', ?)"),
            {taxPercentage});
    }
    w_reservations* openWindow() {
        auto* w = dynamic_cast<w_reservations*>(rt::open(QStringLiteral("w_reservations")));
        flush();
        return w;
    }
    // isHidden asks for the control's own state, so a control still counts as shown when merely
    // its parent is not on the screen yet.
    static QStringList visibleOf(const w_reservations& w, const QStringList& names) {
        QStringList shown;
        for (const QString& n : names)
            if (!w.control(n)->isHidden())
                shown << n;
        return shown;
    }
};
