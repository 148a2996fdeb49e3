/*
 * Gives payments tests a hotel database, a small frame window registered as "w_main" and short
 * ways to work the payments window. SetUp prepares the globals and opens the frame. A test then
 * stores reservations and payments with SQL, opens the window, presses its buttons and reads the
 * result from the panels or the database. The members w and frame are shared state: detail(),
 * list(), text(), add() and press() go through w, so openPayments() or a derived fixture has to
 * set it first. TearDown undoes the global changes in an order that matters.
 */
#pragma once

#include "globals/globals.h"
#include "payments/d_payments_detail.h"
#include "payments/d_payments_list.h"
#include "payments/w_payments.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/windowregistry.h"
#include "tests/functions/hotel_test.h"

#include <QCoreApplication>
#include <QLabel>
#include <functional>

// The frame as the payments window sees it: a window it disables and enables again.
class w_standin_frame : public rt::Window {};

// The payments window on a fresh hotel database, with the frame open behind it.
class PaymentsTest : public HotelTest {
protected:
    using D = PaymentsDetail;
    using L = PaymentsList;

    void SetUp() override {
        HotelTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gs_currency_sign = QStringLiteral("$");
        gd_resize_factor = rt::Decimal(1);
        // The registered factory is fetched before the next call replaces it, because TearDown
        // needs it to put the frame back.
        realFrame_ = rt::WindowRegistry::factory(QStringLiteral("w_main"));
        rt::WindowRegistry::add(QStringLiteral("w_main"),
                                []() -> rt::Window* { return new w_standin_frame(); });
        frame = rt::open(QStringLiteral("w_main"));
        run(QStringLiteral("INSERT INTO credit_card_tb (credit_card_name) VALUES ('Visa')"));
    }
    void TearDown() override {
        // The hook goes first, so that no dialog is answered by a lambda left over from a test
        // that stopped early. The deferred deletions are sent by hand because no event loop runs
        // here to deliver them.
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (realFrame_)
            rt::WindowRegistry::add(QStringLiteral("w_main"), realFrame_);
        gw_reservations = nullptr;
        HotelTest::TearDown();
    }

    // A null pointer becomes a null decimal, which is a missing amount and not 0.
    static rt::Decimal dec(const char* text) {
        return text ? rt::Decimal::fromString(QString::fromLatin1(text)) : rt::Decimal::null();
    }

    // A reservation owing `rent` + `tax` (its other amounts 0 unless given), with its
    // balance as the recalculation would store it.
    struct Stay {
        // Left as they are, the amounts make 350.00 + 50.00 = 400.00 owed, the figure that many
        // expected values start from.
        qint64 number = 1;
        QString guest = QStringLiteral("Avery, Jo");
        const char* rent = "350.00";
        const char* tax = "50.00";
        const char* charges = "0";
        const char* chargesTax = "0";
        const char* discount = "0";
        const char* deposit = "0";
        // A Value and not a string, so that a test can also store a missing rule.
        rt::Value subtract = QStringLiteral("No");
        QDate departure = QDate(2026, 12, 20);
        qint64 room = 101;
    };
    // guest_payments and balance_due go in as 0 whatever the amounts are, so another balance read
    // later was worked out by the program or set by the test. Arrival is two days before
    // departure, by default 18 to 20 December.
    void addReservation(const Stay& s) {
        run(QStringLiteral(
                "INSERT INTO reservations_tb (reservation_number, guest_name, room_number, "
                "reservation_date, arrival_date, departure_date, room_rent, tax_amount, "
                "guest_charges, charges_tax_amount, discount, deposit_received, "
                "subtract_deposit, guest_payments, balance_due) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
            {s.number, s.guest, s.room, QDate(2026, 12, 1), s.departure.addDays(-2), s.departure,
             dec(s.rent), dec(s.tax), dec(s.charges), dec(s.chargesTax), dec(s.discount),
             dec(s.deposit), s.subtract});
    }
    // Reservation 1 for "Avery, Jo" in room 101 and 2 for "Brook, Lee" in room 102, each
    // a Stay as given.
    void addTwoReservations() {
        addReservation(Stay{});
        Stay brook;
        brook.number = 2;
        brook.guest = QStringLiteral("Brook, Lee");
        brook.room = 102;
        addReservation(brook);
    }
    // The row starts as OWING and the insert names no amount_owing, so a test can tell whether the
    // statuses were worked out afterwards.
    void addPayment(qint64 reservation, qint64 no, const char* amount,
                    const QString& method = QStringLiteral("Cash")) {
        run(QStringLiteral("INSERT INTO payments_tb (reservation_number, payment_no, "
                           "payment_date, payment_method, payment_amount, status) "
                           "VALUES (?, ?, ?, ?, ?, 'OWING')"),
            {reservation, no, QDate(2026, 12, 10), method, dec(amount)});
    }

    // The result is null when the open fails or gives another kind of window. Tests assert on it
    // before they go on, since the helpers below use w unchecked.
    w_payments* openPayments() {
        w = dynamic_cast<w_payments*>(rt::open(QStringLiteral("w_payments")));
        return w;
    }
    // Presses Add and answers the dialog with its button ("cb_payment", "cb_refund",
    // "cb_cancel").
    void add(const char* answer) {
        // The hook has to be set before cb_add is triggered, because the dialog is answered while
        // that call runs. It is removed afterwards so that it can't press the same button in a
        // later dialog.
        rt::WindowRegistry::setResponseHook([answer](rt::Window* dialog) {
            dialog->triggerevent(QString::fromLatin1(answer), rt::Event::Clicked);
        });
        w->triggerevent(QStringLiteral("cb_add"), rt::Event::Clicked);
        rt::WindowRegistry::setResponseHook(nullptr);
    }
    void press(const char* button) {
        w->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
    }
    rt::DataWindow& detail() { return *w->dw_detail(); }
    rt::DataWindow& list() { return *w->dw_list(); }
    // The last row of the lower panel.
    long last() { return detail().rowcount(); }
    QString text(const char* control) { return rt::text(w->control(QString::fromLatin1(control))); }
    // `columns` must name exactly three columns, as each fetch fills three values. A payment of
    // 100.00 with 300.00 owing gives "100 300 PARTPD".
    QStringList stored(qint64 reservation, const QString& columns) {
        QStringList rows;
        // Ends whatever transaction sqlca has open, so that changes not yet committed don't show
        // up as stored.
        sqlca.rollback();
        rt::Cursor c = sqlca.declare(QStringLiteral("SELECT ") + columns +
                                     QStringLiteral(" FROM payments_tb WHERE "
                                                    "reservation_number = ? ORDER BY payment_no"));
        c.open({reservation});
        rt::Value a, b, d;
        while (c.fetch({&a, &b, &d}) == 0)
            rows << shown(a) + QLatin1Char(' ') + shown(b) + QLatin1Char(' ') + shown(d);
        c.close();
        sqlca.rollback();
        return rows;
    }

    // A stored value as text; numbers without trailing zeros, whatever the database.
    static QString shown(const rt::Value& v) {
        if (!v.isNumber())
            return v.toString();
        // 400.00 loses its zeros and then its point and becomes "400". The point stops the loop,
        // so the zeros in front of it stay.
        QString s = v.toDecimal().toString(2);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }

    rt::Window* frame = nullptr;
    // Nothing here resets it when the window closes, so after a close a test asks rt::isOpen and
    // doesn't go through w.
    w_payments* w = nullptr;

private:
    // When it is empty, TearDown has nothing to put back and skips the step.
    rt::WindowFactory realFrame_;
};
