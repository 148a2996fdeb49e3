/*
 * Creates the Qt application, then the globals, then the application object, whose exec receives
 * the command-line arguments joined by blanks, without the program name.
 */
#include "globals/globals.h"
#include "shell/lodvane.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodvane"));
    f_init_globals();
    lodvane application;
    return application.exec(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
}
