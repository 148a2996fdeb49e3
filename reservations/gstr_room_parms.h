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
