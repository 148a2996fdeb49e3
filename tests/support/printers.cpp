#include "tests/support/printers.h"

#include <QDir>
#include <QFile>

TestPrinters::TestPrinters()
    : none_(QDir::tempPath() + QStringLiteral("/lodvane-printers-XXXXXX")) {
    const QString server = printServer();
    qputenv(
        "CUPS_SERVER",
        QFile::encodeName(server.isEmpty() ? none_.path() + QStringLiteral("/cups.sock") : server));
    // A default printer chosen by the machine's environment would name a queue that this
    // server lacks.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

TestPrinters::~TestPrinters() = default;

QString printServer() {
    return qEnvironmentVariable("LODVANE_TEST_PRINT_SERVER");
}
