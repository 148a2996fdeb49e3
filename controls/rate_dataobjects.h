#pragma once

// The room rate grid's columns by number (d_room_rates).
namespace RoomRates {
enum Column {
    room_number = 1,
    location = 2,
    rate_type = 3,
    occupancy_type = 4,
    season_name = 5,
    room_rate = 6
};
}

// The quick rate form's columns by number (d_quick_rates).
namespace QuickRates {
enum Column { rate_type = 1, occupancy_type = 2, season_name = 3, room_rate = 4 };
}
