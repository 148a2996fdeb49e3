/*
 * Starts Qt and passes ProgramMain the arguments, joined with spaces.
 */
#include "calendar/programmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return ProgramMain(app, QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
}
