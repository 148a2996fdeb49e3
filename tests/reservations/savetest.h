#pragma once

#include "reservations/d_reservations_detail.h"
#include "reservations/gstr_room_parms.h"
#include "reservations/uo_bartab_2.h"
#include "reservations/w_save_reservation.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "tests/reservations/reservationstest.h"

#include <QLineEdit>
#include <functional>

inline rt::Decimal money(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// What the room selection stand-in does when it opens: hands back `chosen` (room 0:
// nothing chosen), and keeps what it was sent.
struct RoomSelection {
    gstr_room_parms sent;
    gstr_room_parms chosen;
    int opened = 0;
};
RoomSelection& roomSelection();

// A hotel whose control tables are filled (room 101 and 102 at 100.00 a night, tax 10 %),
// the reservation window open on it, and the two dialogs of a save driven by the test.
class SaveTest : public ReservationsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The save-options dialog: `answer` acts on it (nothing: closed by its title bar).
    std::function<void(w_save_reservation&)> answer;
    // How the dialog looked when it opened (visible controls), for the option table.
    QStringList shownOptions;
    int dialogOpened = 0;

    rt::DataWindow& detail() { return w->dw_2(); }
    uo_bartab_2& bar() { return *w->control<uo_bartab_2>("uo_buttons_2"); }
    void reopen() {
        rt::WindowRegistry::closeAll();
        flush();
        gw_reservations = nullptr;
        w = openWindow();
    }
    // A new reservation for `guest` in room `room` from Add through Select A Room.
    void newReservation(const QString& guest, qint64 room, const QDate& arrival,
                        const QDate& departure);
    // A stored reservation of room 101 at 100.00 a night with its payments so far.
    void storedReservation(qint64 number, const QDate& arrival, const QDate& departure,
                           const rt::Decimal& payments = rt::Decimal(0),
                           const QString& guest = QStringLiteral("Avery, Jo"));
    // The stored reservation's detail on show, as a double-click on its list row shows it.
    void showDetail(qint64 number);
    rt::Value column(qint64 reservation, const QString& name) {
        return value(QStringLiteral("SELECT ") + name +
                         QStringLiteral(" FROM reservations_tb WHERE reservation_number = ?"),
                     {reservation});
    }

    w_reservations* w = nullptr;
};
