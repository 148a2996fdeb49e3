#pragma once

// Column numbers of d_charges_list, in its result-set order.
struct ChargesList {
    enum : int {
        reservation_number = 1,
        room_number,
        guest_name,
        arrival_date,
        departure_date,
        room_rent,
        guest_charges,
        deposit_received,
        columnCount = deposit_received
    };
};
