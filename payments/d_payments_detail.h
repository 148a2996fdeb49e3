#pragma once

// Column numbers of d_payments_detail, in its result-set order: the payments window
// reads and sets a payment's items by these.
struct PaymentsDetail {
    enum : int {
        reservation_number = 1,
        payment_no,
        payment_date,
        payment_method,
        credit_card_number,
        credit_card_expiry_date,
        payment_amount,
        amount_owing,
        status,
        reservation_date,
        columnCount = reservation_date
    };
};
