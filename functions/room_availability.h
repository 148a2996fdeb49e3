#pragma once

#include <QDate>
#include <QTime>

namespace rt {
class Transaction;
}

// Marks every room "Booked" or "Free" for a stay, for the room selection of a
// reservation: no reservation other than `ll_reservation_number` may hold the room at
// any moment of the stay. 0 when committed, 1 after a shown SQL error.
// The marks go into the connection's own room_marks_tb, which every free-room list
// reads, and into rooms_tb.status, which all terminals share.
int f_mark_room_status(const QDate& ldt_arrival_date, const QTime& ltm_arrival_time,
                       const QDate& ldt_departure_date, const QTime& ltm_departure_time,
                       qint64 ll_reservation_number);
int f_mark_room_status(const QDate& ldt_arrival_date, const QTime& ltm_arrival_time,
                       const QDate& ldt_departure_date, const QTime& ltm_departure_time,
                       qint64 ll_reservation_number, rt::Transaction& trans);
// The same for the rooms-available enquiry: every reservation blocks its room.
int f_mark_rooms_available(const QDate& ldt_arrival_date, const QTime& ltm_checkin_time,
                           const QDate& ldt_departure_date, const QTime& ltm_checkout_time);
int f_mark_rooms_available(const QDate& ldt_arrival_date, const QTime& ltm_checkin_time,
                           const QDate& ldt_departure_date, const QTime& ltm_checkout_time,
                           rt::Transaction& trans);
// The lowest number of a reservation other than `ll_reservation_number` that holds the
// room at some moment of the stay, by f_mark_room_status's rule; 0 when the room is free
// for it, -1 when the read failed (the transaction holds the database's message).
qint64 f_room_held_by(qint64 ll_room_number, const QDate& ldt_arrival_date,
                      const QTime& ltm_arrival_time, const QDate& ldt_departure_date,
                      const QTime& ltm_departure_time, qint64 ll_reservation_number,
                      rt::Transaction& trans);
// TRUE when a reservation of the room overlaps the dates (days only, changeover days free).
bool f_check_room_reserved(qint64 ll_room_number, const QDate& ldt_arrival_date,
                           const QDate& ldt_departure_date);

namespace rt {
class DataWindow;
}

// Shows the list row whose column `li_column` holds the room number (row 1 when none
// does): 0; 1 when the list is empty ("SEARCH" message) or nothing was asked.
int f_find_room(rt::DataWindow& ld_datawindow, long ll_room_number, int li_column);
