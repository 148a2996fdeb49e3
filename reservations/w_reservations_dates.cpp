// The stay's dates completed and put in order, and the entry checks of Save and Select A
// Room.
#include "reservations/d_reservations_detail.h"
#include "reservations/w_reservations.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"

namespace {

using D = ReservationsDetail;

// A stored emptyDate() stands for a date that was never entered, so validity alone is not enough
// to tell whether the date can be compared.
bool known(const QDate& d) {
    return d.isValid() && d != ReservationWindowAccess::emptyDate();
}

} // namespace

// Works on row 1 of dw_2 and leaves the same five values in the row and in the window's variables,
// so wf_validate_dates, which reads only the variables, sees what the form shows.
void w_reservations::wf_accept_booking_dates() {
    rt::DataWindow& dw = dw_2();
    dw.accepttext();
    QDate reservation = dw.getitemdate(1, D::reservation_date);
    QDate arrival = dw.getitemdate(1, D::arrival_date);
    QDate departure = dw.getitemdate(1, D::departure_date);
    QTime checkIn = dw.getitemtime(1, D::check_in_time);
    QTime checkOut = dw.getitemtime(1, D::check_out_time);

    const QDate today = rt::today();
    if (!reservation.isValid())
        reservation = today;
    if (!arrival.isValid())
        arrival = today;
    // Counted from today even when the arrival is later; the order check below then repairs it.
    // With today 1 June and a typed arrival of 20 June, 2 June is first filled in and then becomes
    // 21 June.
    if (!departure.isValid())
        departure = today.addDays(1);
    if (!checkIn.isValid())
        checkIn = rt::now();
    if (!checkOut.isValid())
        checkOut = rt::now();

    // The arrival is the fixed point: the reservation date is pulled back to it and the departure
    // pushed to at least one night after it. Reservation 10 May with arrival and departure both 8
    // May becomes 8, 8 and 9 May.
    if (reservation.daysTo(arrival) < 0)
        reservation = arrival;
    if (arrival.daysTo(departure) < 1)
        departure = arrival.addDays(1);

    idt_reservation_date = reservation;
    idt_arrival_date = arrival;
    idt_departure_date = departure;
    itm_check_in_time = checkIn;
    itm_check_out_time = checkOut;
    dw.setitem(1, D::reservation_date, reservation);
    dw.setitem(1, D::arrival_date, arrival);
    dw.setitem(1, D::departure_date, departure);
    dw.setitem(1, D::check_in_time, checkIn);
    dw.setitem(1, D::check_out_time, checkOut);
    dw.accepttext();
}

// Returns 1 to refuse. Equal dates pass, since only a negative day count is refused, and so does a
// pair with a date still unknown.
int w_reservations::wf_validate_dates() {
    if (known(idt_arrival_date) && known(idt_departure_date) &&
        idt_arrival_date.daysTo(idt_departure_date) < 0) {
        rt::MessageBox(QStringLiteral("DATE ERROR"),
                       QStringLiteral("Arrival Date is later than Departure Date"));
        return 1;
    }
    return 0;
}

int w_reservations::wf_validate_name() {
    rt::DataWindow& dw = dw_2();
    dw.accepttext();
    is_guest_name = dw.getitemstring(1, D::guest_name);
    if (!is_guest_name.isEmpty())
        return 0;
    rt::MessageBox(QStringLiteral("ERROR"),
                   QStringLiteral("Guest Name is Required.\nNo Update was done"));
    dw.setcolumn(D::guest_name);
    dw.setFocus();
    return 1;
}

int w_reservations::wf_validate_room() {
    rt::DataWindow& dw = dw_2();
    dw.accepttext();
    const rt::Decimal room = dw.getitemnumber(1, D::room_number);
    // Zero stands for "no room". A null becomes 0 and a fraction is dropped, so 0.5 is refused as
    // well.
    il_room_number = room.isNull() ? 0 : room.truncate(0).toLongLong();
    if (il_room_number != 0)
        return 0;
    rt::MessageBox(QStringLiteral("ERROR"),
                   QStringLiteral("Room Number is Required.\nNo Update was done"));
    dw.setcolumn(D::room_number);
    dw.setFocus();
    return 1;
}
