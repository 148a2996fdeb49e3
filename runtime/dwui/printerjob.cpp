#include "runtime/dwui/printerjob.h"

#include <QDir>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>
#include <cerrno>
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>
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

PrinterJob::PrinterJob(QPrinter& printer, const QString& title)
    : printer_(printer), title_(title), file_(QString(), reason_) {
    // Only its descriptor holds the file from the start: a program killed while it prints
    // leaves nothing behind.
    QByteArray name =
        QFile::encodeName(QDir::temp().filePath(QStringLiteral("lodvane-job-XXXXXX.prn")));
    const int fd = ::mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        notReady(qt_error_string(errno));
        return;
    }
    ::unlink(name.constData());
    if (!file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        notReady(file_.errorString());
        return;
    }
    pdf_ = std::make_unique<QPdfWriter>(&file_);
    pdf_->setPageLayout(printer.pageLayout());
    pdf_->setResolution(printer.resolution());
    pdf_->setTitle(title);
    pdf_->setCreator(QStringLiteral("Lodvane"));
}

bool PrinterJob::notReady(const QString& reason) {
    why_ = QStringLiteral("The print for the printer %1 could not be made ready: %2. No page went "
                          "to the printer.")
               .arg(printer_.printerName(), reason);
    return false;
}

bool PrinterJob::failed() {
    return !reason_.isEmpty() && !notReady(reason_);
}

bool PrinterJob::submit() {
    if (!pdf_)
        return false;
    pdf_.reset();
    // The PDF writer ignores a write that fails as it draws: what it failed, and what the
    // flush to the disk fails, is told before anything goes to the print server.
    errno = 0;
    if (!file_.flush() && reason_.isEmpty())
        reason_ = errno ? qt_error_string(errno) : file_.errorString();
    if (reason_.isEmpty() && ::fsync(file_.handle()) != 0)
        reason_ = qt_error_string(errno);
    if (!reason_.isEmpty())
        return notReady(reason_);
    // A printer's instance ("queue/instance") prints on its queue.
    return stream(printer_.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit());
}

// The file, from its descriptor, as the one document of a job on `queue`; a job whose document
// does not arrive whole is cancelled.
bool PrinterJob::stream(const QByteArray& queue) {
    const auto options = jobOptions(printer_);
    std::vector<cups_option_t> given;
    given.reserve(options.size());
    for (const auto& [name, value] : options)
        given.push_back(
            {const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const QByteArray title = title_.toLocal8Bit();
    // A connection of the job's own: one cut short mid-document drops what it sent.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                30000, nullptr);
    const auto refused = [this](const QString& reason) {
        why_ = QStringLiteral("The printer %1 did not take the job: %2")
                   .arg(printer_.printerName(), reason);
        return false;
    };
    if (!http)
        return refused(qt_error_string(errno));
    const int job = cupsCreateJob(http, queue.constData(), title.constData(), int(given.size()),
                                  given.empty() ? nullptr : given.data());
    bool sent = job > 0 && cupsStartDocument(http, queue.constData(), job, title.constData(),
                                             CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    std::vector<char> chunk(64 * 1024);
    QString unread;
    for (off_t at = 0; sent;) {
        const ssize_t n = ::pread(file_.handle(), chunk.data(), chunk.size(), at);
        if (n <= 0) {
            if (n < 0)
                unread = qt_error_string(errno);
            break;
        }
        sent = cupsWriteRequestData(http, chunk.data(), size_t(n)) == HTTP_STATUS_CONTINUE;
        at += n;
    }
    sent = sent && unread.isEmpty() && cupsFinishDocument(http, queue.constData()) == IPP_STATUS_OK;
    const QString server = QString::fromLocal8Bit(cupsLastErrorString());
    httpClose(http);
    if (sent)
        return true;
    if (job > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
    return unread.isEmpty() ? refused(server) : notReady(unread);
}

} // namespace rt
