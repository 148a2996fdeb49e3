/*
 * Chooses the print server through the environment and works that server with the CUPS
 * command-line programs. lpstat and lpadmin inherit CUPS_SERVER from this process, so a
 * TestPrinters has to be made before printJobs() or lpadmin() is called.
 */
#include "tests/support/printers.h"

#include "runtime/dwui/reportprinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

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

// When lpstat fails, the test is marked as failed but still gets a list, made of whatever was
// printed.
QStringList printJobs(const QString& queue) {
    QProcess lpstat;
    QStringList args = {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")};
    if (!queue.isEmpty())
        args << queue;
    lpstat.start(QStringLiteral("lpstat"), args);
    EXPECT_TRUE(lpstat.waitForFinished(30000)) << "lpstat: " << lpstat.errorString().toStdString();
    EXPECT_EQ(lpstat.exitCode(), 0) << lpstat.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(lpstat.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString lpadmin(const QStringList& args) {
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    admin.start(QStringLiteral("lpadmin"), args);
    // False both when the program could not be started and when it ran past 30 seconds;
    // errorString() tells which.
    if (!admin.waitForFinished(30000))
        return QStringLiteral("lpadmin: ") + admin.errorString();
    return admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0
               ? QString()
               : QStringLiteral("lpadmin: ") + QString::fromLocal8Bit(admin.readAll());
}

// The input carries a layout and no rows, so the text comes from the header alone: a title 80 high
// in a band of 100.
int printStays(const QString& file, int copies, bool progress) {
    rt::ReportLayout layout;
    rt::ReportObject title;
    title.text = QStringLiteral("Stays");
    title.width = 800;
    title.height = 80;
    layout.header.height = 100;
    layout.header.objects.push_back(title);
    rt::ReportInput input;
    input.layout = &layout;
    return rt::ReportPrinter::printToPdf(input, file, 100, QStringLiteral("Stays"), {}, progress,
                                         copies);
}
