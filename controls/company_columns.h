/*
 * Gives each column position from 1 to 16 a name, so that code can address the form's items
 * without bare numbers.
 */
#pragma once

// The company form's columns by number (d_company).
namespace CompanyColumns {
enum Column {
    company_name = 1,
    street_address = 2,
    city = 3,
    country = 4,
    postal_code = 5,
    phone = 6,
    fax = 7,
    email = 8,
    currency_sign = 9,
    taxnumber = 10,
    taxname = 11,
    tax_percentage = 12,
    checkin_time = 13,
    checkout_time = 14,
    stat_hdr_lines = 15,
    include_tax = 16
};
}
