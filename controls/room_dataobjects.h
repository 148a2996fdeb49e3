#pragma once

// The rooms form's columns by number (d_rooms_detail).
namespace RoomsDetail {
enum Column {
    room_number = 1,
    location = 2,
    phone = 3,
    tv = 4,
    bath_or_shower = 5,
    number_of_single_beds = 6,
    number_of_double_beds = 7,
    number_of_queensize_beds = 8,
    number_of_kingsize_beds = 9
};
}
