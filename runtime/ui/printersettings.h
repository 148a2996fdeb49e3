#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace rt {

// Where the print dialog sends a job: the printer (or the PDF writer standing in for
// one) to paint on, and how many copies the user asked for. The caller prints the
// copies itself; the device prints each page once.
struct PrintChoice {
    QPrinter* printer = nullptr;
    int copies = 1;
    QString pdfFile; // set when the job goes to this PDF file
};

// What a test answerer of the print dialog sees and may change before it says Print.
struct PrintDialogRequest {
    QString documentName;
    QString printerName; // empty: no printer, or the answerer chose the PDF file
    QString pdfFile;     // where the job goes without a printer
    int copies = 1;
};

// The printer every print goes to: the one chosen in the printer set-up dialog for the
// rest of the run, else the system's default. Where the machine has no printer, prints
// go to PDF files in the data folder instead.
class PrinterSettings {
public:
    // nullptr when there is no printer.
    static QPrinter* printer();
    static bool hasPrinter();
    // Makes `printer` the one chosen for the rest of the run, as if the machine had it
    // (tests give one where the machine has none); nullptr goes back to the system's.
    static void setPrinter(std::unique_ptr<QPrinter> printer);
    // The printer set-up dialog (without a printer: the page of the PDF files); 1 when
    // chosen, -1 when cancelled or nobody is there to answer.
    static int setup(QWidget* parent = nullptr);
    // The PDF file proposed for a print of this document when there is no printer.
    static QString pdfFile(const QString& documentName);
    // The page PDF files are printed on when there is no printer (Letter, portrait,
    // unless the printer set-up chose another).
    static QPageLayout pdfPage();

    // The print dialog (printer, copies): 1 with `choice` filled when the user chose
    // Print, -1 on Cancel. Without a printer it names the PDF file the job goes to
    // (pdfFile(documentName) proposed; a file that exists is replaced only when the user
    // says so), on the set-up's page at 600 pixels per inch.
    static int printDialog(QWidget* parent, const QString& documentName, PrintChoice& choice);
    // Tests answer the print dialog in place of a user: true prints with the request as
    // changed, false cancels. nullptr goes back to the dialog. Returns the previous one.
    using PrintDialogAnswerer = std::function<bool(PrintDialogRequest& request)>;
    // Whether the print dialog has someone to answer it: a screen, a test driving it by
    // input, or an answerer.
    static bool canAsk();
    static PrintDialogAnswerer setPrintDialogAnswerer(PrintDialogAnswerer answerer);
};

} // namespace rt
