#include "runtime/dwui/reportprinter.h"

#include "runtime/dwui/reportpaginator.h"
#include "runtime/dwui/reportpainter.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>

namespace rt {

ReportDocument ReportPrinter::layout(const ReportInput& input, QPagedPaintDevice& device,
                                     int zoom) {
    const ReportPainter painter(device.logicalDpiX(), device.logicalDpiY(), zoom);
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSize units = painter.unitsFor(paint.size());
    return ReportPaginator(input).paginate(units.width(), units.height());
}

int ReportPrinter::send(const ReportInput& input, QPagedPaintDevice& device, int zoom,
                        bool cancelDialog, const QString& jobName, const Overlay& overlay) {
    if (!input.layout)
        return -1;
    const ReportDocument doc = layout(input, device, zoom);
    const ReportPainter painter(device.logicalDpiX(), device.logicalDpiY(), zoom);
    QPainter p;
    if (!p.begin(&device))
        return -1;
    std::unique_ptr<QProgressDialog> progress;
    if (cancelDialog) {
        progress =
            std::make_unique<QProgressDialog>(QStringLiteral("Printing %1").arg(jobName),
                                              QStringLiteral("Cancel"), 0, int(doc.pages.size()));
        progress->setWindowTitle(QStringLiteral("Printing"));
        progress->setMinimumDuration(0);
    }
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (progress) {
            progress->setValue(int(i));
            QApplication::processEvents();
            if (progress->wasCanceled()) {
                if (auto* printer = dynamic_cast<QPrinter*>(&device))
                    printer->abort();
                p.end();
                return -1;
            }
        }
        if (i > 0 && !device.newPage()) {
            p.end();
            return -1;
        }
        painter.paint(p, doc.pages[i]);
        if (overlay) {
            const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
            const double top = painter.toPixelsY(input.layout->header.height);
            overlay(p, QRectF(0, top, paint.width(), paint.height() - top));
        }
    }
    if (progress)
        progress->setValue(int(doc.pages.size()));
    return p.end() ? 1 : -1;
}

int ReportPrinter::print(const ReportInput& input, QPrinter& printer, int zoom, bool cancelDialog,
                         const QString& jobName, const Overlay& overlay) {
    printer.setDocName(jobName);
    return send(input, printer, zoom, cancelDialog, jobName, overlay);
}

int ReportPrinter::printToPdf(const ReportInput& input, const QString& file, int zoom,
                              const QString& title, const Overlay& overlay, bool cancelDialog) {
    QPdfWriter pdf(file);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Lodvane"));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    return send(input, pdf, zoom, cancelDialog, title, overlay);
}

} // namespace rt
