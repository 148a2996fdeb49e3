#pragma once

#include "runtime/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

// The stay handed to the room selection, and the room and rate it hands back (room
// number 0: nothing was chosen).
struct gstr_room_parms {
    qint64 reservation_number = 0;
    qint64 room_number = 0;
    QDate arrival_date;
    QDate departure_date;
    QTime check_in_time;
    QTime check_out_time;
    QString rate_type;
    QString occupancy;
    QString season;
    rt::Decimal room_rate;
    bool add_flag = false;
};

// Takes the stay, room and rate into a window's variables of the same names: the room
// selection's as it opens, the reservation window's when a room comes back.
template <class W> void f_take_room_parms(W& w, const gstr_room_parms& p) {
    w.il_reservation_number = p.reservation_number;
    w.il_room_number = p.room_number;
    w.idt_arrival_date = p.arrival_date;
    w.idt_departure_date = p.departure_date;
    w.itm_check_in_time = p.check_in_time;
    w.itm_check_out_time = p.check_out_time;
    w.is_rate_type = p.rate_type;
    w.is_occupancy = p.occupancy;
    w.is_season = p.season;
    w.id_room_rate = p.room_rate;
}
