// The test programs see none of the machine's printers, whatever it has: no test sends a
// job to a real printer, and the prints that expect no printer run alike on every desk.
#include "runtime/ui/printersettings.h"
#include "tests/support/printers.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

TEST(TestPrinters, TheMachinesPrintersAreOutOfReach) {
    if (!printServer().isEmpty())
        GTEST_SKIP() << "the print server named for the queue tests is in reach";
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    EXPECT_TRUE(printers.isEmpty()) << printers.join(", ").toStdString();
    EXPECT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty())
        << QPrinterInfo::defaultPrinterName().toStdString();
    EXPECT_FALSE(rt::PrinterSettings::hasPrinter());
    // A printer made without naming one prints to a PDF file, never to a queue.
    EXPECT_EQ(QPrinter().outputFormat(), QPrinter::PdfFormat);
}
