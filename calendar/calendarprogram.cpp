#include "calendar/calendarprogram.h"

#include "calendar/util/help.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/profile.h"
#include "runtime/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

CalendarProgram gCalendar;

void InitApplicationPaths(const QString& programPath) {
    gCalendar = CalendarProgram();
    gCalendar.programPath = programPath;
    rt::keepDataFolderOwnerOnly();
    gCalendar.settingsFile = rt::dataFile(QStringLiteral("lodvane-calendar.ini"));
    // A write past the largest file allowed is told, not the end of the program.
    rt::FailWritesPastTheFileSizeLimit();
    // Lodvane's database in the same folder, which the calendar must never write over.
    rt::ProtectConfiguredDatabase();
    const QString help = HelpPagePath();
    gCalendar.helpFile = QFileInfo::exists(help) ? help : QString();
    const QScreen* screen = QGuiApplication::primaryScreen();
    gCalendar.ScreenRect = screen ? QRect(QPoint(0, 0), screen->size()) : QRect(0, 0, 1024, 768);
}

QString DefaultEventsFile() {
    return rt::dataFile(QStringLiteral("Kalvenor Events.clx"));
}
