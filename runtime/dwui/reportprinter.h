#pragma once

#include "runtime/dwui/reportlayout.h"
#include "runtime/dwui/reportpage.h"

#include <QRectF>
#include <QString>
#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace rt {

// Sends a report to a printer or a PDF file: its rows are laid out for the device's
// page at the zoom given (100 = as designed), then every page is drawn. With the
// cancel dialog the operator can stop the job between pages.
class ReportPrinter {
public:
    // Drawn on every page after its items (a graph below the header band): the area
    // below the header, in device pixels.
    using Overlay = std::function<void(QPainter& p, const QRectF& area)>;

    // 1 when every page went out, -1 when the job failed or was cancelled, 0 when its file
    // holds the open database (the operator is told; nothing is written).
    static int print(const ReportInput& input, QPrinter& printer, int zoom, bool cancelDialog,
                     const QString& jobName, const Overlay& overlay = {});
    // Copies follow one another in the one file, each starting on a new page.
    static int printToPdf(const ReportInput& input, const QString& file, int zoom,
                          const QString& title, const Overlay& overlay = {},
                          bool cancelDialog = false, int copies = 1);
    // The pages a device of this size would get.
    static ReportDocument layout(const ReportInput& input, QPagedPaintDevice& device, int zoom);
    // Why the last job to a printer or a PDF file failed, in words for the operator (empty
    // when it did not fail or no cause is known).
    static QString failure();
    // Whether the last job ended because the clerk cancelled it (failure() says what became
    // of it).
    static bool cancelled();

    // Told of every job before its pages are drawn: its name, its pages, the device and the
    // zoom (the print fit test measures every text against its box).
    using Sent = std::function<void(const QString& jobName, const ReportDocument& doc,
                                    QPaintDevice& device, int zoom)>;
    static void setSentHook(Sent hook);

private:
    // `printer`, when the job is for one, is named when the job fails or is cancelled.
    static int send(const ReportInput& input, QPagedPaintDevice& device, const QPrinter* printer,
                    int zoom, bool cancelDialog, const QString& jobName, const Overlay& overlay,
                    int copies = 1);
    // A PDF file on `page`, written whole or not at all.
    static int toFile(const ReportInput& input, const QString& file, const QPageLayout& page,
                      int resolution, int zoom, const QString& title, const Overlay& overlay,
                      bool cancelDialog, int copies);
};

} // namespace rt
