#pragma once

// Column numbers of d_reservations_detail, in its result-set order: the window moves
// the form's row 1 to and from its variables by these.
struct ReservationsDetail {
    enum : int {
        reservation_number = 1,
        reservation_date,
        room_number,
        confirmed,
        guest_name,
        street_address,
        city,
        postal_code,
        state_province,
        country,
        phone_number,
        email_address,
        number_in_party,
        arrival_date,
        departure_date,
        deposit_received,
        personal_id,
        room_rate,
        room_rent,
        tax_rate,
        tax_amount,
        guest_payments,
        guest_charges,
        season,
        rate_type,
        balance_due,
        charges_tax_amount,
        agent_name,
        commission_rate,
        commission_amount,
        occupancy,
        discount,
        discount_percentage,
        discount_code,
        note,
        check_in_time,
        check_out_time,
        subtract_deposit,
        booking_source,
        columnCount = booking_source
    };
};
