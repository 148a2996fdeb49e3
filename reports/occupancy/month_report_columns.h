#pragma once

// Columns that the bookings and check-out windows read by number: both reports start
// with the date the rows are arranged by and hold the reservation number fourth.
namespace MonthReport {
constexpr int date = 1;
constexpr int reservation_number = 4;
} // namespace MonthReport

// d_bookings_year and d_bookings_month, in result order.
namespace Bookings {
constexpr int arrival_date = 1;
constexpr int departure_date = 2;
constexpr int room_number = 3;
constexpr int reservation_number = 4;
constexpr int guest_name = 5;
constexpr int confirmed = 6;
constexpr int room_rent = 7;
constexpr int balance_due = 8;
constexpr int check_in_time = 9;
constexpr int check_out_time = 10;
constexpr int year = 11;
constexpr int month = 12;
constexpr int reservations_tb_inverted_guest_name = 13;
} // namespace Bookings

// d_checkout_year and d_checkout_month, in result order.
namespace Checkout {
constexpr int departure_date = 1;
constexpr int room_number = 2;
constexpr int guest_name = 3;
constexpr int reservation_number = 4;
constexpr int balance_due = 5;
constexpr int check_out_time = 6;
constexpr int inverted_guest_name = 7;
} // namespace Checkout
