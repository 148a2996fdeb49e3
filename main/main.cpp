/*
 * Starts the application: resets the globals, reads the database settings, connects, then shows
 * the main frame until the event loop ends. A failed connection ends the program with code 1
 * before the frame appears.
 */
#include "main/globals.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/profile.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lodvane"));
    f_init_globals();

    const QString ini = rt::dataFile(QStringLiteral("Lodvane.ini"));
    const QString blank = QStringLiteral(" ");
    sqlca.DBMS = rt::ProfileString(ini, QStringLiteral("Database"), QStringLiteral("DBMS"), blank);
    sqlca.Database =
        rt::ProfileString(ini, QStringLiteral("Database"), QStringLiteral("DataBase"), blank);
    if (sqlca.connect() != 0) {
        rt::MessageBox(QStringLiteral("Cannot Connect to Database"), sqlca.SQLErrText);
        return 1;
    }

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Lodvane  -  Main Window"));
    frame.resize(800, 600);
    frame.show();
    const int rc = QApplication::exec();
    // The loop's exit code is kept so that the connection can be closed before returning it.
    sqlca.disconnect();
    return rc;
}
