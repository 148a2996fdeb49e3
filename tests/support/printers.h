#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The printers a test program sees: none of the machine's, so that no test sends a job to
// a real printer and every test runs the same on a desk with a printer. Qt finds printers
// through libcups, which asks the print server that CUPS_SERVER names before any other;
// while an object of this lives, that is a socket in a folder of its own that nothing
// listens on, or the server that LODVANE_TEST_PRINT_SERVER names for the tests that print
// to a queue (printServer()). Made before the Qt application; the programs the tests start
// inherit it.
class TestPrinters {
public:
    TestPrinters();
    ~TestPrinters();
    TestPrinters(const TestPrinters&) = delete;
    TestPrinters& operator=(const TestPrinters&) = delete;

private:
    QTemporaryDir none_;
};

// Prints `copies` pages of one line ("Stays") to the PDF `file`, with the printing box when
// `progress`; the printer's return code.
int printStays(const QString& file, int copies, bool progress = false);

// The CUPS server (a socket's path, or host:port) whose printers the queue tests print to,
// from LODVANE_TEST_PRINT_SERVER; empty when none is named.
QString printServer();

// The jobs the queue (every queue, when none is named) of that server has taken, finished or
// not, one a line, as the server lists them.
QStringList printJobs(const QString& queue = {});
// The print server's administration, as an operator types it: "" when it did, else what
// it said.
QString lpadmin(const QStringList& args);
