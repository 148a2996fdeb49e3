#pragma once

#include "charges/w_charges.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/windowregistry.h"
#include "runtime/value.h"
#include "tests/functions/standin_reservation_window.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>
#include <vector>

namespace rt {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << (d.isNull() ? std::string("null") : d.toString().toStdString());
}
} // namespace rt

inline rt::Decimal dec(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// A hotel database with reservations, services and charges written straight into it,
// and the charges window opened on it by the frame (a stand-in) or by the reservation
// window (a stand-in reached through gw_reservations).
class ChargesTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gd_resize_factor = rt::Decimal(1);
        gs_currency_sign = QStringLiteral("$");
        mainFactory_ = rt::WindowRegistry::factory(QStringLiteral("w_main"));
        rt::WindowRegistry::add(QStringLiteral("w_main"), [] { return new rt::Window; });
    }
    void TearDown() override {
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::WindowRegistry::closeAll();
        flush();
        gw_reservations = nullptr;
        reservations.reset();
        rt::WindowRegistry::add(QStringLiteral("w_main"), mainFactory_);
        LodvaneTest::TearDown();
    }
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.commit();
    }
    // Reads what was committed: anything the window left pending is undone first.
    rt::Value value(const QString& sql, const std::vector<rt::Value>& args = {}) {
        sqlca.rollback();
        rt::Value v;
        sqlca.selectInto(sql, args, {&v});
        sqlca.rollback();
        return v;
    }
    rt::Decimal money(const QString& sql, const std::vector<rt::Value>& args = {}) {
        sqlca.rollback();
        rt::Decimal d = rt::Decimal::null();
        sqlca.selectInto(sql, args, {{&d, 2}});
        sqlca.rollback();
        return d;
    }
    // A stored total of reservation 3, the one most tests charge.
    rt::Decimal stored(const char* column) {
        return money(QStringLiteral("SELECT %1 FROM reservations_tb WHERE reservation_number = 3")
                         .arg(QLatin1String(column)));
    }
    // A reservation with its room, guest, rent and stored totals at 0.
    void addReservation(qint64 number, const QString& guest, qint64 room = 0,
                        const rt::Value& rent = rt::Decimal(100)) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, "
                           "room_number, reservation_date, arrival_date, departure_date, "
                           "room_rent, tax_amount, guest_charges, charges_tax_amount, "
                           "guest_payments, discount, deposit_received, subtract_deposit, "
                           "balance_due) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 'No', 0)"),
            {number, guest, room == 0 ? rt::Value() : rt::Value(room),
             QDate(2026, 11, int(number % 28) + 1), QDate(2026, 12, 10), QDate(2026, 12, 16),
             rent});
    }
    void addService(const QString& type, const rt::Value& fee, const rt::Value& rate) {
        run(QStringLiteral("INSERT INTO service_tb (service_type, service_fee, tax_percentage) "
                           "VALUES (?, ?, ?)"),
            {type, fee, rate});
    }
    void addCharge(qint64 reservation, qint64 number, const rt::Value& amount,
                   const rt::Value& status = QStringLiteral(""),
                   const QString& service = QStringLiteral("Laundry")) {
        run(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, service_type, "
                           "charge_date, charge_amount, status, charge_tax_rate, "
                           "charge_tax_amount) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
            {reservation, number, service, QDate(2026, 12, 12), amount, status});
    }
    w_charges* openFromFrame() {
        frame = rt::open(QStringLiteral("w_main"));
        gb_reservation_call = false;
        auto* w = dynamic_cast<w_charges*>(rt::open(QStringLiteral("w_charges")));
        flush();
        return w;
    }
    // As the reservation window's charges page opens it, on its current reservation.
    w_charges* openFromReservations(qint64 current) {
        reservations = std::make_unique<StandinReservationWindow>();
        reservations->list.retrieve();
        reservations->il_reservation_number = current;
        reservations->il_list_rownum =
            reservations->list.find(QStringLiteral("reservation_number = %1").arg(current), 1,
                                    reservations->list.rowcount());
        gw_reservations = reservations.get();
        gb_reservation_call = true;
        auto* w = dynamic_cast<w_charges*>(rt::open(QStringLiteral("w_charges")));
        flush();
        if (!w)
            return nullptr;
        gd_datawindow = w->dw_detail();
        long row = w->dw_list()->find(QStringLiteral("reservation_number = %1").arg(current), 1,
                                      w->dw_list()->rowcount());
        f_highlight(*w->dw_list(), row < 1 ? 1 : row, 4);
        w->dw_detail()->modify(QStringLiteral("reservation_number.protect = Yes"));
        return w;
    }
    // Adds a charge and chooses its service as the operator does through the drop-down.
    void addCharge(w_charges* w, const QString& service) {
        w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
        typeInto(w, w->il_detail_rownum, 4, service);
    }
    static void typeInto(w_charges* w, long row, int column, const QString& text) {
        rt::DataWindow* detail = w->dw_detail();
        detail->setrow(row);
        detail->setcolumn(column);
        detail->settext(text);
        detail->accepttext();
    }

    rt::Window* frame = nullptr;
    std::unique_ptr<StandinReservationWindow> reservations;

private:
    rt::WindowFactory mainFactory_;
};
