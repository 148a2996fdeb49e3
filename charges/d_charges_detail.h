/*
 * Gives w_charges names for the column numbers it passes to setitem() and f_highlight().
 */
#pragma once

// Column numbers of d_charges_detail, in its result-set order.
struct ChargesDetail {
    // Counting starts at 1, and columnCount must follow the last column.
    enum : int {
        reservation_number = 1,
        reservations_tb_guest_name,
        charge_no,
        service_type,
        charge_date,
        charge_amount,
        charges_tb_status,
        charges_tb_reservation_date,
        charges_tb_charge_tax_rate,
        charges_tb_charge_tax_amount,
        columnCount = charges_tb_charge_tax_amount
    };
};
