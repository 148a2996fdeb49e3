#include "runtime/dwui/printerjob.h"

#include <QDir>
#include <QPrintEngine>
#include <QPrinter>
#include <cups/cups.h>
#include <utility>
#include <vector>

namespace rt {

namespace {
// The key under which Qt's print dialog keeps the options it gives the print server (its
// advanced page: banners, pages per sheet and the like).
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The options a job to `printer` goes with, as the print dialog set them.
std::vector<std::pair<QByteArray, QByteArray>> jobOptions(QPrinter& printer) {
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout page = printer.pageLayout();
    options.emplace_back("media", page.pageSize().key().toLocal8Bit());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool landscape = page.orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (landscape)
        options.emplace_back("landscape", "");
    const QStringList chosen = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen[i].toLocal8Bit(), chosen[i + 1].toLocal8Bit());
    return options;
}
} // namespace

PrinterJob::PrinterJob(QPrinter& printer)
    : printer_(printer), file_(QDir::temp().filePath(QStringLiteral("lodvane-job-XXXXXX.prn"))) {
    // A name not ending in .pdf: the printer stays the print server's, drawing into the file.
    if (!printer.outputFileName().isEmpty() || !file_.open())
        return;
    file_.close();
    printer.setOutputFileName(file_.fileName());
    ready_ = true;
}

PrinterJob::~PrinterJob() {
    if (ready_)
        printer_.setOutputFileName(QString());
}

bool PrinterJob::submit(const QString& title) {
    const auto options = jobOptions(printer_);
    std::vector<cups_option_t> given;
    given.reserve(options.size());
    for (const auto& [name, value] : options)
        given.push_back(
            {const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    // A printer's instance ("queue/instance") prints on its queue.
    const QByteArray queue = printer_.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const int job = cupsPrintFile(
        queue.constData(), QFile::encodeName(file_.fileName()).constData(),
        title.toLocal8Bit().constData(), int(given.size()), given.empty() ? nullptr : given.data());
    if (job > 0)
        return true;
    why_ = QStringLiteral("The printer %1 did not take the job: %2")
               .arg(printer_.printerName(), QString::fromLocal8Bit(cupsLastErrorString()));
    return false;
}

} // namespace rt
