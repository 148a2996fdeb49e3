/*
 * Builds the path from the program's own folder, so the working directory does not matter.
 */
#include "functions/run_calendar.h"

#include "runtime/ui/system.h"

#include <QCoreApplication>

void shell_run_calendar() {
    rt::run(QCoreApplication::applicationDirPath() + QStringLiteral("/lodvane-calendar"));
}
