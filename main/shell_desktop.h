#pragma once

#include <QString>
#include <functional>

// The shell's stand-ins for the programs it starts: the desktop's handler for the notes
// file, the manual and web addresses (only http and https), the help, the calendar.
// Nothing is waited for.

// Opens a file with the desktop's handler; false when no handler could be started.
bool shell_open_file(const QString& path);
// Shows an http or https address in the web browser; any other address is refused with
// a message.
void shell_open_web(const QString& address);
// The help (the original's help program), and whether it is installed.
void shell_run_help();
bool shell_help_exists();
// Starts the calendar accessory.
void shell_run_calendar();

// Tests see what would be started instead: ("file"|"url"|"program", target); the hook
// returns whether it "started".
using ShellLauncher = std::function<bool(const QString& kind, const QString& target)>;
ShellLauncher shell_set_launcher(ShellLauncher launcher);
