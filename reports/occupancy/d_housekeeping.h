#pragma once

// Column numbers of the housekeeping list (d_housekeeping).
namespace Housekeeping {
enum Column {
    room_number = 1,
    location = 2,
    departure_date = 3,
    check_out_time = 4,
    inverted_guest_name = 5,
    guest_name = 6,
    reservation_number = 7,
    room_status = 8
};
}
