#pragma once

#include <QString>
#include <QTemporaryFile>

class QPrinter;

namespace rt {

// A job for a printer is drawn into a file of its own and handed to the print server only
// once every page is drawn: a print cancelled or failed part-way sends the printer nothing.
// While one lives the printer draws into that file; then it is as it was, and the file gone.
class PrinterJob {
public:
    explicit PrinterJob(QPrinter& printer);
    ~PrinterJob();
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    // Whether the job's file could be made: else the printer is left as it was.
    bool ready() const { return ready_; }
    // Hands the drawn pages to the printer's queue, with the options the print dialog chose;
    // false, with why(), when the print server did not take them.
    bool submit(const QString& title);
    QString why() const { return why_; }

private:
    QPrinter& printer_;
    QTemporaryFile file_;
    bool ready_ = false;
    QString why_;
};

} // namespace rt
