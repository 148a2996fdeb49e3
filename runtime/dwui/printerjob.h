#pragma once

#include "runtime/wholefile.h"

#include <QPdfWriter>
#include <QString>
#include <memory>

class QPrinter;

namespace rt {

// A job for a printer is drawn as PDF on the printer's page into a file of its own, and handed
// to the print server only once every page is drawn and on the disk: a print cancelled or
// failed part-way, or whose file could not be written whole (a full disk, the largest file
// allowed), sends the printer nothing. The file loses its name as it is made: it goes with
// the job, however the program ends.
class PrinterJob {
public:
    PrinterJob(QPrinter& printer, const QString& title);
    // Whether the job's file could be made; else why() says why.
    bool ready() const { return pdf_ != nullptr; }
    // What the pages are drawn on, with the printer's page and resolution.
    QPdfWriter& device() { return *pdf_; }
    // Hands the drawn pages to the printer's queue, with the options the print dialog chose;
    // false, with why(), when they are not all on the disk or the print server did not take
    // them.
    bool submit();
    // Whether a write to the job's file has failed; why() then says why.
    bool failed();
    QString why() const { return why_; }

private:
    bool notReady(const QString& reason);
    bool stream(const QByteArray& queue);

    QPrinter& printer_;
    const QString title_;
    QString reason_; // the first failed write's, kept by the file
    CheckedFile<QFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QString why_;
};

} // namespace rt
