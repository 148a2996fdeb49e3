#pragma once

#include "runtime/dw/datastore.h"

#include <QDate>
#include <QString>
#include <QTime>

// What the shared functions reach in the open reservation window: the detail's
// reservation as its "Read" copies it, the Guest Check Out button, the window's
// visibility and the reservation list. The reservation window implements it and sets
// gw_reservations while it is open.
class ReservationWindowAccess {
public:
    virtual ~ReservationWindowAccess() = default;

    // "Read" copies the detail row into the variables below, "Write" copies them back.
    virtual int wf_detail_screen(const QString& action) = 0;
    // Enabled of the Guest Check Out button cb_checkout.
    virtual void setCheckoutEnabled(bool enabled) = 0;
    // Visible of the window.
    virtual void setWindowVisible(bool visible) = 0;
    // The reservation list dw_1 on tabpage_1 of tab_1 (d_reservations_list).
    virtual rt::DataStore& listDataWindow() = 0;

    qint64 il_reservation_number = 0;
    qint64 il_room_number = 0;
    QString is_guest_name;
    QDate idt_arrival_date;
    QDate idt_departure_date;
    QTime itm_check_out_time;
};
