#pragma once

#include "calendar/calendarsettings.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <utility>
#include <vector>

// What the calendar derives once at start-up and keeps for its run, beside the settings
// record: its files, the screen, and the program-wide flags the dialogs and boxes read.
struct CalendarProgram {
    QString programPath;  // the running program, case kept
    QString settingsFile; // lodvane-calendar.ini in the data folder
    QString helpFile;     // empty: no help, the help commands are disabled
    QRect ScreenRect;
    bool FirstRun = false;
    bool CenterDialogs = false; // "Save Windows" off
    bool DialogSounds = true;   // "Sounds" on
    // The program-wide places of the file dialogs and the setup page.
    WindowPlace GetFile, PutFile, Setup, Property;
    // The events files this run has written, by device and inode (the same file through any
    // link or spelling): their "Backup of" copy keeps what stood there before the run's first
    // export, never an export of the run itself.
    std::vector<std::pair<dev_t, ino_t>> Exported;
};

extern CalendarProgram gCalendar;

// Sets the files from the data folder and the program's own path; the screen from the
// primary screen (or 1024 x 768 without one).
void InitApplicationPaths(const QString& programPath);
// The default events file: "Kalvenor Events.clx" in the data folder.
QString DefaultEventsFile();
