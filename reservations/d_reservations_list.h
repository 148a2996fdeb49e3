#pragma once

// Column numbers of d_reservations_list, in its result-set order: the window reads a
// list row into its variables by these.
struct ReservationsList {
    enum : int {
        reservation_number = 1,
        reservation_date,
        arrival_date,
        departure_date,
        room_number,
        room_rate,
        number_in_party,
        rate_type,
        occupancy,
        season,
        room_rent,
        tax_amount,
        tax_rate,
        guest_charges,
        charges_tax_amount,
        deposit_received,
        guest_payments,
        discount_code,
        discount,
        discount_percentage,
        balance_due,
        guest_name,
        street_address,
        city,
        state_province,
        country,
        postal_code,
        phone_number,
        email_address,
        personal_id,
        confirmed,
        agent_name,
        commission_rate,
        commission_amount,
        note,
        check_in_time,
        check_out_time,
        columnCount = check_out_time
    };
};
