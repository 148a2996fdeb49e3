#pragma once

#include "functions/reservationwindowaccess.h"

#include <QStringList>

// A reservation window reduced to what the shared functions reach in it. Its detail
// "row" is the `detail*` fields, which a "Read" copies into the window's variables.
class StandinReservationWindow : public ReservationWindowAccess {
public:
    int wf_detail_screen(const QString& action) override {
        calls << action;
        if (action == QLatin1String("Read")) {
            il_reservation_number = detailReservation;
            il_room_number = detailRoom;
            is_guest_name = detailGuest;
            idt_departure_date = detailDeparture;
            itm_check_out_time = detailCheckOut;
        }
        return 1;
    }
    void setCheckoutEnabled(bool enabled) override { checkoutEnabled = enabled; }
    void setWindowVisible(bool v) override { visible = v; }

    qint64 detailReservation = 0;
    qint64 detailRoom = 0;
    QString detailGuest;
    QDate detailDeparture;
    QTime detailCheckOut;

    QStringList calls;
    bool checkoutEnabled = false;
    bool visible = true;
};
