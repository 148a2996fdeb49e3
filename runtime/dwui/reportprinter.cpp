#include "runtime/dwui/reportprinter.h"

#include "runtime/databasefiles.h"
#include "runtime/dwui/printerjob.h"
#include "runtime/dwui/reportpaginator.h"
#include "runtime/dwui/reportpainter.h"
#include "runtime/ui/dispatch.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/typeahead.h"
#include "runtime/wholefile.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScopeGuard>
#include <algorithm>

namespace rt {

namespace {
ReportPrinter::Sent& sentHook() {
    static ReportPrinter::Sent hook;
    return hook;
}
QString& lastFailure() {
    static QString why;
    return why;
}
bool& lastCancelled() {
    static bool stopped = false;
    return stopped;
}

// Why a job to `printer` did not go out, in the operator's words.
QString printerFailed(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("No printer or file was chosen to print to. Choose one in Print "
                              "Setup.");
    return QStringLiteral("The printer %1 did not take the job.").arg(printer.printerName());
}

// A printer chosen earlier may be gone by the time of the print (removed, renamed, its print
// server stopped): the job would be handed to nobody, and lost without a word.
QString printerGone(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty() ||
        !QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return {};
    return QStringLiteral("The printer %1 is not available: it was removed, or its print server "
                          "cannot be reached. Choose a printer in Set Up Printer.")
        .arg(printer.printerName());
}
// A print the clerk stopped, with what became of it.
QString cancelledJob(const QPrinter* printer) {
    return printer ? QStringLiteral("The print was cancelled: no page went to the printer %1.")
                         .arg(printer->printerName())
                   : QStringLiteral("The print was cancelled.");
}
} // namespace

void ReportPrinter::setSentHook(Sent hook) {
    sentHook() = std::move(hook);
}

QString ReportPrinter::failure() {
    return lastFailure();
}

bool ReportPrinter::cancelled() {
    return lastCancelled();
}

ReportDocument ReportPrinter::layout(const ReportInput& input, QPagedPaintDevice& device,
                                     int zoom) {
    const ReportPainter painter(device.logicalDpiX(), device.logicalDpiY(), zoom);
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSize units = painter.unitsFor(paint.size());
    ReportPaginator paginator(input);
    paginator.setDevice(&device, zoom);
    return paginator.paginate(units.width(), units.height());
}

int ReportPrinter::send(const ReportInput& input, QPagedPaintDevice& device,
                        const QPrinter* printer, int zoom, bool cancelDialog,
                        const QString& jobName, const Overlay& overlay, int copies) {
    if (!input.layout)
        return -1;
    const ReportDocument doc = layout(input, device, zoom);
    if (sentHook())
        sentHook()(jobName, doc, device, zoom);
    const ReportPainter painter(device.logicalDpiX(), device.logicalDpiY(), zoom);
    const size_t pages = doc.pages.size() * size_t(std::max(1, copies));
    QPainter p;
    if (!p.begin(&device)) {
        if (printer)
            lastFailure() = printerFailed(*printer);
        return -1;
    }
    std::unique_ptr<QProgressDialog> progress;
    // The keyboard leaves the box before it goes, whichever way the print ends.
    const auto done = qScopeGuard([&progress] { TypeAhead::progressDone(progress.get()); });
    if (cancelDialog) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Printing %1").arg(jobName),
                                                     QStringLiteral("Cancel"), 0, int(pages));
        progress->setWindowTitle(QStringLiteral("Printing"));
        progress->setMinimumDuration(0);
        // Its Cancel is the only input while pages go out: the windows below wait, as they do
        // for a box, and a click queued on one of them never runs its handler meanwhile. The
        // keys typed meanwhile are the window's that has the keyboard once the print is done;
        // a click on its Cancel, Escape typed to the box, and Space or Return on its Cancel,
        // stop the print at once.
        TypeAhead::showsProgress(progress.get(), TypeAhead::activeWindow());
        progress->setWindowModality(Qt::ApplicationModal);
        progress->show();
        progress->activateWindow();
    }
    for (size_t i = 0; i < pages; ++i) {
        if (progress) {
            progress->setValue(int(i));
            const Waiting waiting;
            QApplication::processEvents();
            if (progress->wasCanceled()) {
                p.end();
                lastCancelled() = true;
                lastFailure() = cancelledJob(printer);
                return -1;
            }
        }
        if (i > 0 && !device.newPage()) {
            p.end();
            if (printer)
                lastFailure() = printerFailed(*printer);
            return -1;
        }
        painter.paint(p, doc.pages[i % doc.pages.size()]);
        if (overlay) {
            const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
            const double top = painter.toPixelsY(input.layout->header.height);
            overlay(p, QRectF(0, top, paint.width(), paint.height() - top));
        }
    }
    if (progress)
        progress->setValue(int(pages));
    if (p.end())
        return 1;
    if (printer)
        lastFailure() = printerFailed(*printer);
    return -1;
}

int ReportPrinter::print(const ReportInput& input, QPrinter& printer, int zoom, bool cancelDialog,
                         const QString& jobName, const Overlay& overlay) {
    printer.setDocName(jobName);
    lastFailure().clear();
    lastCancelled() = false;
    // A PDF file is written by the one file writer, which tells why a write failed.
    if (!printer.outputFileName().isEmpty())
        return toFile(input, printer.outputFileName(), printer.pageLayout(), printer.resolution(),
                      zoom, jobName, overlay, cancelDialog, 1);
    lastFailure() = printerGone(printer);
    if (!lastFailure().isEmpty())
        return -1;
    // Neither a printer nor a file: the printer refuses to begin, and says so.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return send(input, printer, &printer, zoom, cancelDialog, jobName, overlay);
    // A printer's pages go to its queue only once all are drawn and on the disk.
    PrinterJob job(printer, jobName);
    if (!job.ready()) {
        lastFailure() = job.why();
        return -1;
    }
    const int rc = send(input, job.device(), &printer, zoom, cancelDialog, jobName, overlay);
    if (rc == 1 && job.submit())
        return 1;
    // A page the job's file did not take ends the drawing: told with the system's reason, as
    // one that the end of the file or the print server did not take.
    if (rc == 1 || (rc == -1 && !lastCancelled() && job.failed()))
        lastFailure() = job.why();
    return rc == 1 ? -1 : rc;
}

int ReportPrinter::printToPdf(const ReportInput& input, const QString& file, int zoom,
                              const QString& title, const Overlay& overlay, bool cancelDialog,
                              int copies) {
    lastFailure().clear();
    lastCancelled() = false;
    const QPageLayout settings = PrinterSettings::pdfPage();
    const QPageLayout page(settings.pageSize(), settings.orientation(), QMarginsF(12, 12, 12, 12),
                           QPageLayout::Millimeter);
    return toFile(input, file, page, 1200, zoom, title, overlay, cancelDialog, copies);
}

int ReportPrinter::toFile(const ReportInput& input, const QString& file, const QPageLayout& page,
                          int resolution, int zoom, const QString& title, const Overlay& overlay,
                          bool cancelDialog, int copies) {
    if (RefuseOpenDatabaseFile(QStringLiteral("Print"), file))
        return 0;
    WholeFile out(file);
    if (!out.open()) {
        lastFailure() = out.failure();
        return -1;
    }
    int rc = -1;
    {
        QPdfWriter pdf(&out.device());
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Lodvane"));
        pdf.setResolution(resolution);
        pdf.setPageLayout(page);
        rc = send(input, pdf, nullptr, zoom, cancelDialog, title, overlay, copies);
    }
    if (rc == 1 && out.commit())
        return 1;
    out.cancel();
    if (lastCancelled()) {
        lastFailure() =
            QStringLiteral("The print was cancelled: nothing was written to %1.").arg(file);
        return -1;
    }
    // The PDF writer writes as it draws and ignores a write that fails: a large report's
    // failed write is told as one at the end is.
    if (rc == 1 || out.failed())
        lastFailure() = out.failure();
    return rc == 1 ? -1 : rc;
}

} // namespace rt
