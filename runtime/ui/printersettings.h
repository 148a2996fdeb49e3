#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace rt {

// The printer every print goes to: the one chosen in the printer set-up dialog for the
// rest of the run, else the system's default. Where the machine has no printer, prints
// go to PDF files in the data folder instead.
class PrinterSettings {
public:
    // nullptr when there is no printer.
    static QPrinter* printer();
    static bool hasPrinter();
    // The printer set-up dialog; 1 when a printer was chosen, -1 when cancelled or there
    // is no printer to choose.
    static int setup(QWidget* parent = nullptr);
    // The PDF file a print of this document goes to when there is no printer.
    static QString pdfFile(const QString& documentName);
};

} // namespace rt
