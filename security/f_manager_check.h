#pragma once

// Whether the logged-on user may keep the users, the window access levels and purge the
// database: the built-in system manager or a user whose own code is Highest (1). 0 yes;
// 1 no, after the "ACCESS" refusal has been shown.
int f_manager_check();
