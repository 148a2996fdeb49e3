#include "calendar/programmain.h"

#include "calendar/calendarprogram.h"
#include "calendar/monthwindow.h"
#include "calendar/settingsstore.h"
#include "calendar/singleinstance.h"

#include <QApplication>

int ProgramMain(QApplication& app) {
    InitApplicationPaths(QCoreApplication::applicationFilePath());
    SingleInstance instance(gCalendar.settingsFile);
    if (!instance.claim())
        return 0;

    auto settings = std::make_unique<CalendarSettings>();
    LoadSettings(*settings);
    // "/setup" and the first-run page open the setup page, which comes later.

    MonthWindow window(*settings);
    QObject::connect(&instance, &SingleInstance::showRequested, &window,
                     &MonthWindow::ShowFromOtherStart);
    if (settings->Minimize)
        window.showMinimized();
    else
        window.show();
    window.UpdateCommandStates();
    app.exec();
    SaveSettings(*settings);
    return 0;
}
