#pragma once

#include <QString>

// What the shell starts outside the program: the desktop's handler for the notes file
// and web addresses (the calendar: functions/run_calendar.h). Nothing is waited for.

// Opens the notes file of the data folder, made empty first when there is none yet.
void shell_open_notes();
// Shows an address in the web browser; an address that is not http or https is refused
// with a message.
void shell_open_web(const QString& address);
