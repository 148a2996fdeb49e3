#include "functions/reservation_variables.h"

#include "main/globals.h"

QDate reservationVariablesZeroDate() {
    return QDate(1900, 1, 1);
}

void f_resvars_init() {
    gl_reservation_number = gl_room_number = gl_number_in_party = 0;
    gdt_reservation_date = gdt_arrival_date = gdt_departure_date = reservationVariablesZeroDate();
    for (rt::Decimal* d :
         {&gd_room_rate, &gd_room_rent, &gd_tax_amount, &gd_tax_rate, &gd_guest_charges,
          &gd_charges_tax_amount, &gd_deposit_received, &gd_guest_payments, &gd_discount,
          &gd_discount_percentage, &gd_balance_due, &gd_commission_rate, &gd_commission_amount})
        *d = rt::Decimal(0);
    for (QString* s :
         {&gs_rate_type, &gs_occupancy, &gs_season, &gs_discount_code, &gs_guest_name,
          &gs_street_address, &gs_city, &gs_state_province, &gs_country, &gs_postal_code,
          &gs_phone_number, &gs_email_address, &gs_personal_id, &gs_confirmed, &gs_agent_name,
          &gs_note, &gs_status, &gs_company_taxname, &gs_company_taxnumber})
        *s = QStringLiteral("");
}
