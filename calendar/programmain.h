#pragma once

#include "calendar/calendarsettings.h"

#include <QString>

class QApplication;

// The calendar program from start to end: a second start shows the first and ends; the
// first loads its settings (a first run puts the defaults in), opens the setup page on a
// first run or "/setup", shows the month window, runs until it closes and saves the
// settings. Exit code 0. `commandLine`: the program's arguments as one line.
int ProgramMain(QApplication& app, const QString& commandLine);

// The arguments as one command line: "/setup" or "-setup" in any case, alone, asks for
// the Start menu and start-up items and, unless this is a first run (which opens the
// page anyway), opens the setup page with no owner. Anything else is ignored.
int ParseCommandLine(const QString& commandLine, CalendarSettings& s);
// The setup start: the Start menu and start-up items asked for, the Options sheet at
// its Explorer page with no owner; the program goes on after OK or Cancel.
int OpenSetupPage(CalendarSettings& s);
