#include "functions/reservation_variables.h"

#include "hotel_test.h"

class ReservationVariables : public HotelTest {};

TEST_F(ReservationVariables, InitEmptiesAllThirtyEight) {
    gl_reservation_number = gl_room_number = gl_number_in_party = 7;
    gdt_reservation_date = gdt_arrival_date = gdt_departure_date = QDate(2026, 1, 2);
    gd_room_rate = gd_room_rent = gd_balance_due = gd_commission_amount = rt::Decimal::null();
    gd_tax_amount = gd_tax_rate = gd_guest_charges = gd_charges_tax_amount = rt::Decimal(5);
    gd_deposit_received = gd_guest_payments = gd_discount = gd_discount_percentage = 1;
    gd_commission_rate = 3;
    for (QString* s : {&gs_rate_type, &gs_occupancy, &gs_season, &gs_discount_code, &gs_guest_name,
                       &gs_street_address, &gs_city, &gs_state_province, &gs_country,
                       &gs_postal_code, &gs_phone_number, &gs_email_address, &gs_personal_id,
                       &gs_confirmed, &gs_agent_name, &gs_note})
        *s = QStringLiteral("x");
    gs_company_taxname = gs_company_taxnumber = QString(); // null
    gs_status = QStringLiteral("PAID");

    f_resvars_init();

    for (long l : {gl_reservation_number, gl_room_number, gl_number_in_party})
        EXPECT_EQ(l, 0);
    for (const QDate& d : {gdt_reservation_date, gdt_arrival_date, gdt_departure_date})
        EXPECT_EQ(d, reservationVariablesZeroDate());
    for (const rt::Decimal& d :
         {gd_room_rate, gd_room_rent, gd_tax_amount, gd_tax_rate, gd_guest_charges,
          gd_charges_tax_amount, gd_deposit_received, gd_guest_payments, gd_discount,
          gd_discount_percentage, gd_balance_due, gd_commission_rate, gd_commission_amount}) {
        EXPECT_FALSE(d.isNull());
        EXPECT_TRUE(d.isZero());
    }
    for (const QString& s :
         {gs_rate_type, gs_occupancy, gs_season, gs_discount_code, gs_guest_name, gs_street_address,
          gs_city, gs_state_province, gs_country, gs_postal_code, gs_phone_number, gs_email_address,
          gs_personal_id, gs_confirmed, gs_agent_name, gs_note, gs_status, gs_company_taxname,
          gs_company_taxnumber}) {
        EXPECT_FALSE(s.isNull());
        EXPECT_TRUE(s.isEmpty());
    }
}
