#pragma once

// Column numbers of the free-room list (d_rooms_available_list).
namespace RoomsAvailableList {
enum Column { room_number = 1, location = 2 };
}

// Column numbers of one room's rates (d_rooms_available_rates): the room selection reads
// and writes its rows by these.
namespace RoomsAvailableRates {
enum Column { room_number = 1, rate_type = 2, occupancy_type = 3, season_name = 4, room_rate = 5 };
}
