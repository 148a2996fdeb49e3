#include "calendar/programmain.h"

#include "calendar/calendarprogram.h"
#include "calendar/monthwindow.h"
#include "calendar/optionssheet.h"
#include "calendar/settingsstore.h"
#include "calendar/singleinstance.h"
#include "calendar/util/pictures.h"
#include "calendar/util/shortcuts.h"
#include "calendar/util/splash.h"
#include "runtime/ui/typeahead.h"

#include <QApplication>

namespace {

bool isSetup(const QString& commandLine) {
    return commandLine.compare(QLatin1String("/setup"), Qt::CaseInsensitive) == 0 ||
           commandLine.compare(QLatin1String("-setup"), Qt::CaseInsensitive) == 0;
}

void askForSetupItems(CalendarSettings& s) {
    s.PendingShortcutActions[size_t(2 * StartMenuItem)] = 1;
    s.PendingShortcutActions[size_t(2 * StartupItem)] = 1;
}

} // namespace

int OpenSetupPage(CalendarSettings& s) {
    askForSetupItems(s);
    return OpenOptionsSheet(nullptr, s, OptionsSheet::ExplorerSetupPage);
}

int ParseCommandLine(const QString& commandLine, CalendarSettings& s) {
    if (!isSetup(commandLine))
        return 1;
    askForSetupItems(s);
    if (!gCalendar.FirstRun)
        OpenSetupPage(s);
    return 1;
}

int ProgramMain(QApplication& app, const QString& commandLine) {
    InitApplicationPaths(QCoreApplication::applicationFilePath());
    SingleInstance instance(gCalendar.settingsFile);
    if (!instance.claim())
        return 0;
    // The program's rules hold from its first window on: keys typed while windows change go
    // to the window that takes the keyboard, and a double click on a button is one press.
    rt::TypeAhead::install();

    auto settings = std::make_unique<CalendarSettings>();
    LoadSettings(*settings);
    QApplication::setWindowIcon(CalendarIcon(1000));
    if (!RegisterSplashClass())
        return 0;
    // The first start and "/setup" show the Options sheet before the month window.
    const bool afterSheet = gCalendar.FirstRun || isSetup(commandLine);
    ParseCommandLine(commandLine, *settings);
    if (gCalendar.FirstRun)
        OpenSetupPage(*settings);

    // A window hidden in the tray is no reason to end: the month window's shut-down is.
    QApplication::setQuitOnLastWindowClosed(false);
    MonthWindow window(*settings);
    QObject::connect(&instance, &SingleInstance::showRequested, &window,
                     &MonthWindow::ShowFromOtherStart);
    QObject::connect(&window, &MonthWindow::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.ShowAtStart(afterSheet);
    window.UpdateCommandStates();
    app.exec();
    CloseSplash();
    SaveSettings(*settings);
    return 0;
}
