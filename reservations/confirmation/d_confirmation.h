#pragma once

// Column numbers of the confirmation letters d_confirmation and d_confirmation_letterhead
// (the same columns in the same order): the windows read the letter's row by these.
struct ConfirmationLetter {
    enum : int {
        company_tb_company_name = 1,
        company_tb_street_address,
        company_tb_city,
        company_tb_country,
        company_tb_postal_code,
        company_tb_phone,
        company_tb_fax,
        company_tb_email,
        company_tb_currency_sign,
        street_address,
        city,
        postal_code,
        state_province,
        country,
        confirmed,
        reservation_number,
        reservation_date,
        arrival_date,
        departure_date,
        room_rate,
        deposit_received,
        reservations_tb_number_in_party,
        reservations_tb_rate_type,
        reservations_tb_season,
        reservations_tb_email_address,
        reservations_tb_occupancy,
        reservations_tb_discount,
        reservations_tb_room_rent,
        reservations_tb_inverted_guest_name,
        reservations_tb_tax_rate,
        reservations_tb_tax_amount,
        company_tb_include_tax,
    };
};
