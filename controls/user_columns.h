#pragma once

// The users list's columns by number (d_user).
namespace UserColumns {
enum Column { user_name = 1, user_id = 2, password = 3, access_code = 4 };
}
