#pragma once

// Column numbers of d_booking_source_month, _year and _all, in their order.
namespace BookingSource {
enum : int {
    reservation_date = 1,
    booking_source = 2,
    agent_name = 3,
    inverted_guest_name = 4,
    guest_name = 5,
    reservation_number = 6,
    season = 7,
};
}
