/*
 * Checks the global reservation variables: how they are emptied, and how they are copied from and
 * to row 1 of the reservation list. The code under test reaches the list through the global
 * pointer gw_reservations, which the list fixture sets to its own window and clears again
 * afterwards. As globals, the variables can carry values from one test into the next, so the tests
 * for emptying, nulls and writing give them known contents first. Reading turns nulls into empty
 * values, while writing passes nulls on to the columns.
 */
#include "functions/reservation_variables.h"

#include "hotel_test.h"
#include "standin_reservation_window.h"

class ReservationVariables : public HotelTest {};

TEST_F(ReservationVariables, InitEmptiesAllThirtyEight) {
    // Nothing may start out empty, or a variable the reset forgot would still pass. The count is 3
    // whole numbers, 3 dates, 13 decimals and 19 texts, 38 in all.
    gl_reservation_number = gl_room_number = gl_number_in_party = 7;
    gdt_reservation_date = gdt_arrival_date = gdt_departure_date = QDate(2026, 1, 2);
    // Null is a starting state of its own: the reset has to turn it into a real zero, not just
    // clear numbers that have a value.
    gd_room_rate = gd_room_rent = gd_balance_due = gd_commission_amount = rt::Decimal::null();
    gd_tax_amount = gd_tax_rate = gd_guest_charges = gd_charges_tax_amount = rt::Decimal(5);
    gd_deposit_received = gd_guest_payments = gd_discount = gd_discount_percentage = 1;
    gd_commission_rate = 3;
    // The list holds pointers because its elements are copies: a loop over plain strings would
    // leave the globals as they were.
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
    // An emptied date is the agreed zero date, so code that tests for a missing date has to
    // compare with that value.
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
        // A null QString also reports isEmpty(), so the null check is what tells a true empty text
        // from a null one.
        EXPECT_FALSE(s.isNull());
        EXPECT_TRUE(s.isEmpty());
    }
}

class ReservationVariablesList : public ReservationVariables {
protected:
    void SetUp() override {
        ReservationVariables::SetUp();
        // The base set-up runs first, and the pointer is taken back before the base tear-down. The
        // window is a member of the fixture and dies with it, so a pointer left behind would
        // dangle in the next test.
        gw_reservations = &window;
    }
    void TearDown() override {
        gw_reservations = nullptr;
        ReservationVariables::TearDown();
    }
    StandinReservationWindow window;
};

TEST_F(ReservationVariablesList, ReadFillsTheVariablesFromRowOne) {
    addStay(25, 12, QDate(2026, 12, 20), QTime(14, 0), QDate(2026, 12, 23), QTime(11, 0));
    addStay(30, 14, QDate(2027, 1, 2), QTime(14, 0), QDate(2027, 1, 3), QTime(11, 0));
    // Values differ from column to column, so two swapped columns would show. The sums agree as
    // well: 240 + 24.5 + 12.25 + 1.23 - 50 - 60 - 5 = 162.98, though the read is only expected to
    // copy them.
    run("UPDATE reservations_tb SET reservation_date = '2026-11-30', room_rate = 80,"
        " number_in_party = 2, rate_type = 'Rack', occupancy = 'Double', season = 'High',"
        " room_rent = 240, tax_amount = 24.5, tax_rate = 10.21, guest_charges = 12.25,"
        " charges_tax_amount = 1.23, deposit_received = 50, guest_payments = 60,"
        " discount_code = 'WIN', discount = 5, discount_percentage = 2.5, balance_due = 162.98,"
        " guest_name = 'Smith, John', street_address = '1 High St', city = 'Leeds',"
        " state_province = 'Yorks', country = 'UK', postal_code = 'LS1', phone_number = '0113',"
        " email_address = 'j@example.org', personal_id = 'P123', confirmed = 'Yes',"
        " agent_name = 'Trips', commission_rate = 7.5, commission_amount = 18,"
        " note = 'Late arrival' WHERE reservation_number = 25");
    // Stops the test here if either row is absent, since the checks below need reservation 25 in
    // row 1 and reservation 30 after the sort.
    ASSERT_EQ(window.list.retrieve(), 2);
    EXPECT_EQ(f_resvars_read_write("Read"), 0);
    EXPECT_EQ(window.list.accepttext(), 1);
    EXPECT_EQ(gl_reservation_number, 25);
    EXPECT_EQ(gdt_reservation_date, QDate(2026, 11, 30));
    EXPECT_EQ(gdt_arrival_date, QDate(2026, 12, 20));
    EXPECT_EQ(gdt_departure_date, QDate(2026, 12, 23));
    EXPECT_EQ(gl_room_number, 12);
    EXPECT_EQ(gd_room_rate, rt::Decimal(80));
    EXPECT_EQ(gl_number_in_party, 2);
    EXPECT_EQ(gs_rate_type, "Rack");
    EXPECT_EQ(gs_occupancy, "Double");
    EXPECT_EQ(gs_season, "High");
    EXPECT_EQ(gd_room_rent, rt::Decimal(240));
    // Fractions are compared as text with two places, which keeps binary floating point out of the
    // expected values.
    EXPECT_EQ(gd_tax_amount.toString(2), "24.50");
    EXPECT_EQ(gd_tax_rate.toString(2), "10.21");
    EXPECT_EQ(gd_guest_charges.toString(2), "12.25");
    EXPECT_EQ(gd_charges_tax_amount.toString(2), "1.23");
    EXPECT_EQ(gd_deposit_received, rt::Decimal(50));
    EXPECT_EQ(gd_guest_payments, rt::Decimal(60));
    EXPECT_EQ(gs_discount_code, "WIN");
    EXPECT_EQ(gd_discount, rt::Decimal(5));
    EXPECT_EQ(gd_discount_percentage.toString(2), "2.50");
    EXPECT_EQ(gd_balance_due.toString(2), "162.98");
    EXPECT_EQ(gs_guest_name, "Smith, John");
    EXPECT_EQ(gs_street_address, "1 High St");
    EXPECT_EQ(gs_city, "Leeds");
    EXPECT_EQ(gs_state_province, "Yorks");
    EXPECT_EQ(gs_country, "UK");
    EXPECT_EQ(gs_postal_code, "LS1");
    EXPECT_EQ(gs_phone_number, "0113");
    EXPECT_EQ(gs_email_address, "j@example.org");
    EXPECT_EQ(gs_personal_id, "P123");
    EXPECT_EQ(gs_confirmed, "Yes");
    EXPECT_EQ(gs_agent_name, "Trips");
    EXPECT_EQ(gd_commission_rate.toString(2), "7.50");
    EXPECT_EQ(gd_commission_amount, rt::Decimal(18));
    EXPECT_EQ(gs_note, "Late arrival");

    // Row 1 is whatever the list shows first.
    window.list.setsort("reservation_number D");
    // setsort only stores the order; sort moves the rows, and descending numbers bring reservation
    // 30 to row 1.
    window.list.sort();
    EXPECT_EQ(f_resvars_read_write("Read"), 0);
    EXPECT_EQ(gl_reservation_number, 30);
    EXPECT_EQ(gl_room_number, 14);
}

TEST_F(ReservationVariablesList, ReadTurnsNullsIntoEmptyValues) {
    gs_status = QStringLiteral("kept");
    gs_guest_name = QStringLiteral("old");
    gd_balance_due = rt::Decimal(9);
    gdt_arrival_date = QDate(2026, 1, 1);
    gl_room_number = 4;
    window.list.insertrow(0); // every column null
    // Column 22 is the guest name. It is the one filled column, and it lies behind nulls, so it
    // shows that the read does not stop at the first null.
    window.list.setitem(1, 22, "Smith, John");
    // The result is 1 although the variables were filled, so a caller cannot take 1 to mean that
    // nothing was copied.
    EXPECT_EQ(f_resvars_read_write("Read"), 1);
    EXPECT_EQ(gl_reservation_number, 0);
    EXPECT_EQ(gl_room_number, 0);
    EXPECT_EQ(gs_guest_name, "Smith, John");
    EXPECT_TRUE(gd_balance_due.isZero());
    EXPECT_FALSE(gd_balance_due.isNull());
    EXPECT_EQ(gdt_arrival_date, reservationVariablesZeroDate());
    EXPECT_FALSE(gs_note.isNull());
    EXPECT_TRUE(gs_note.isEmpty());
    // The status is not among the variables that a read replaces.
    EXPECT_EQ(gs_status, "kept");
}

TEST_F(ReservationVariablesList, AnyOtherActionWritesRowOne) {
    // The match on "Read" is exact: lower case, empty and null texts all lead to a write.
    for (const QString& action :
         {QStringLiteral("Write"), QStringLiteral(""), QString(), QStringLiteral("read")}) {
        window.list.reset();
        window.list.insertrow(0);
        // Columns 35 and 21 get old contents so that the null checks below prove a write; in a
        // fresh row they would be null anyway.
        window.list.setitem(1, 35, "old note");
        window.list.setitem(1, 21, rt::Decimal(5));
        f_resvars_init();
        gl_reservation_number = 25;
        gl_room_number = 12;
        gs_guest_name = QStringLiteral("Smith, John");
        gd_room_rate = rt::Decimal::fromString("80.50");
        gdt_departure_date = QDate(2026, 12, 23);
        gs_note = QString(); // null empties the column
        gd_balance_due = rt::Decimal::null();
        EXPECT_EQ(f_resvars_read_write(action), 0) << action.toStdString();
        EXPECT_EQ(window.list.getitemnumber(1, 1), rt::Decimal(25));
        EXPECT_EQ(window.list.getitemnumber(1, 5), rt::Decimal(12));
        EXPECT_EQ(window.list.getitemstring(1, 22), "Smith, John");
        EXPECT_EQ(window.list.getitemdecimal(1, 6).toString(2), "80.50");
        EXPECT_EQ(window.list.getitemdate(1, 4), QDate(2026, 12, 23));
        // Variables left as the reset made them are written as values, not as nulls: the zero date
        // here, and an empty text in column 8 below.
        EXPECT_EQ(window.list.getitemdate(1, 2), reservationVariablesZeroDate());
        EXPECT_TRUE(window.list.getitem(1, 35).isNull());
        EXPECT_TRUE(window.list.getitem(1, 21).isNull());
        EXPECT_EQ(window.list.getitemstring(1, 8), "");
    }
}

// Uses the plain fixture, which leaves gw_reservations unset. Both directions then answer 1, and
// the variables keep what they held.
TEST_F(ReservationVariables, WithoutTheReservationWindowNothingIsCopied) {
    gl_reservation_number = 25;
    EXPECT_EQ(f_resvars_read_write("Read"), 1);
    EXPECT_EQ(f_resvars_read_write("Write"), 1);
    EXPECT_EQ(gl_reservation_number, 25);
}
