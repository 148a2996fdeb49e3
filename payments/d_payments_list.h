#pragma once

// Column numbers of d_payments_list, in its result-set order: the payments window reads
// a reservation's row by these.
struct PaymentsList {
    enum : int {
        reservation_number = 1,
        room_number,
        guest_name,
        arrival_date,
        departure_date,
        room_rent,
        guest_charges,
        deposit_received,
        tax_amount,
        charges_tax_amount,
        balance_due,
        discount,
        columnCount = discount
    };
};
