#include "runtime/ui/printersettings.h"

#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"
#include "runtime/ui/typeahead.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <memory>

namespace rt {

namespace {
std::unique_ptr<QPrinter>& chosen() {
    static std::unique_ptr<QPrinter> p;
    return p;
}
std::unique_ptr<QPrinter>& pdfWriter() {
    static std::unique_ptr<QPrinter> p;
    return p;
}
PrinterSettings::PrintDialogAnswerer& answerer() {
    static PrinterSettings::PrintDialogAnswerer a;
    return a;
}
constexpr int kMostCopies = 999;
// A name every file system takes (most allow 255 bytes), with room for ".pdf" and for a
// copy's number that another program may add.
constexpr int kMostNameChars = 100;
constexpr int kMostNameBytes = 200;

// The page a job without a printer is laid out on; the printer set-up changes it.
QPrinter& pdfSettings() {
    static std::unique_ptr<QPrinter> settings;
    if (!settings) {
        settings = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
        settings->setOutputFormat(QPrinter::PdfFormat);
        settings->setPageSize(QPageSize(QPageSize::Letter));
        settings->setPageOrientation(QPageLayout::Portrait);
    }
    return *settings;
}

// A file name as typed: in the data folder unless a folder is given, ending in .pdf.
QString pdfPath(const QString& typed) {
    QString name = typed.trimmed();
    if (name.isEmpty())
        return {};
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return QFileInfo(name).isAbsolute() ? name : dataFile(name);
}

// Without a printer: the PDF file the job goes to (proposed, and asked before an existing
// file is replaced) and the number of copies.
bool askPdf(QWidget* parent, PrintDialogRequest& r) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("pdf_print_dialog"));
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* file = new QLineEdit(r.pdfFile, &dialog);
    file->setObjectName(QStringLiteral("file"));
    // Room for the whole name, but never wider than the screen: a longer one scrolls.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() / 2 : 400;
    file->setMinimumWidth(std::min(file->fontMetrics().horizontalAdvance(r.pdfFile) + 40, most));
    auto* copies = new QSpinBox(&dialog);
    copies->setObjectName(QStringLiteral("copies"));
    copies->setRange(1, kMostCopies);
    copies->setValue(r.copies);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Printer:"), new QLabel(QStringLiteral("PDF file"), &dialog));
    form->addRow(QStringLiteral("&File:"), file);
    form->addRow(QStringLiteral("&Copies:"), copies);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Print"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
        const QString path = pdfPath(file->text());
        if (path.isEmpty() || RefuseOpenDatabaseFile(QStringLiteral("Print"), path))
            return;
        if (QFileInfo::exists(path) &&
            MessageBox(QStringLiteral("Print"),
                       QStringLiteral("%1 already exists.\nDo you want to replace it?")
                           .arg(QFileInfo(path).fileName()),
                       Question, YesNo, 2) != 1)
            return;
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    file->selectAll();
    file->setFocus();
    if (rt::execDialog(dialog) != QDialog::Accepted)
        return false;
    r.pdfFile = pdfPath(file->text());
    r.copies = copies->value();
    return true;
}

// Qt's print dialog checks the output file typed by opening it, and a descriptor of the
// database's file closed in this process drops the connection's locks on it: the database
// is refused first, and the dialog stays open. Qt checks a relative name in the working
// folder but would print to it in the home folder: the name is made the working folder's
// file, the one that is checked, refused or printed to.
void refuseDatabaseBeforeQtsChecks(QPrintDialog* dialog, const QString& title) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !name)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, name, title] {
        if (name->isEnabled() && !name->text().isEmpty()) {
            const QString path = QDir::current().filePath(name->text());
            if (RefuseOpenDatabaseFile(title, path))
                return;
            name->setText(path);
        }
        if (!QMetaObject::invokeMethod(dialog, "_q_checkFields"))
            dialog->accept();
    });
}

// What Qt's print dialog changes on the printer: some of it as the user picks a printer,
// before Print or Cancel.
class PrinterState {
public:
    explicit PrinterState(const QPrinter& p)
        : format_(p.outputFormat()), name_(p.printerName()), file_(p.outputFileName()),
          page_(p.pageLayout()), copies_(p.copyCount()), collate_(p.collateCopies()),
          duplex_(p.duplex()), color_(p.colorMode()), order_(p.pageOrder()), range_(p.printRange()),
          pages_(p.pageRanges()) {}
    void restore(QPrinter& p) const {
        // A name ending in .pdf makes a PDF printer, an empty one the system's printer.
        p.setOutputFileName(file_);
        p.setOutputFormat(format_);
        if (format_ == QPrinter::NativeFormat && !name_.isEmpty())
            p.setPrinterName(name_);
        p.setPageLayout(page_);
        p.setCopyCount(copies_);
        p.setCollateCopies(collate_);
        p.setDuplex(duplex_);
        p.setColorMode(color_);
        p.setPageOrder(order_);
        p.setPrintRange(range_);
        p.setPageRanges(pages_);
    }

private:
    QPrinter::OutputFormat format_;
    QString name_;
    QString file_;
    QPageLayout page_;
    int copies_;
    bool collate_;
    QPrinter::DuplexMode duplex_;
    QPrinter::ColorMode color_;
    QPrinter::PageOrder order_;
    QPrinter::PrintRange range_;
    QPageRanges pages_;
};

// Runs `act` as `dialog` shows, before it takes any input.
class OnShow : public QObject {
public:
    OnShow(QDialog& dialog, std::function<void()> act) : dialog_(dialog), act_(std::move(act)) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            act_();
        return false;
    }

private:
    QDialog& dialog_;
    std::function<void()> act_;
};

// Qt's print dialog on the chosen printer: true when the user said Print (or OK) with an
// output file that is no database file. Cancel, or a refused file, leaves the printer as
// it was.
bool askPrinter(QPrinter* p, QWidget* parent, const QString& title) {
    const PrinterState before(*p);
    const bool toFile = p->outputFormat() == QPrinter::PdfFormat;
    const QString file = p->outputFileName();
    QPrintDialog dialog(p, parent);
    ListFilesByName(&dialog);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    refuseDatabaseBeforeQtsChecks(&dialog, title);
    // Qt's dialog turns the printer to a queue as it is made, and lists the PDF file only as
    // it shows: a PDF file chosen before is chosen again then, with its name.
    const OnShow reopen(dialog, [&dialog, toFile, &file] {
        if (toFile)
            ChoosePrintToFile(&dialog, file);
    });
    if (rt::execDialog(dialog) == QDialog::Accepted &&
        !RefuseOpenDatabaseFile(title, p->outputFileName()))
        return true;
    before.restore(*p);
    return false;
}

// A job that goes to a PDF file: a Letter page at 600 pixels per inch, all of it
// printable.
QPrinter* pdfPrinter(const QString& file, const QString& documentName) {
    auto p = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(file);
    p->setResolution(600);
    p->setPageSize(pdfSettings().pageLayout().pageSize());
    p->setPageOrientation(pdfSettings().pageLayout().orientation());
    p->setFullPage(true);
    p->setDocName(documentName);
    p->setCreator(QStringLiteral("Lodvane"));
    pdfWriter() = std::move(p);
    return pdfWriter().get();
}
} // namespace

bool PrinterSettings::hasPrinter() {
    return chosen() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrinterSettings::setPrinter(std::unique_ptr<QPrinter> printer) {
    chosen() = std::move(printer);
}

QPrinter* PrinterSettings::printer() {
    if (!hasPrinter())
        return nullptr;
    if (!chosen())
        chosen() = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
    return chosen().get();
}

int PrinterSettings::setup(QWidget* parent) {
    if (!attended())
        return -1;
    QPrinter* p = printer();
    if (!p) {
        // Without a printer the set-up chooses the page of the PDF files prints go to.
        QPageSetupDialog dialog(&pdfSettings(), parent);
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        return rt::execDialog(dialog) == QDialog::Accepted ? 1 : -1;
    }
    return askPrinter(p, parent, QStringLiteral("Print Setup")) ? 1 : -1;
}

QString PrinterSettings::pdfFile(const QString& documentName) {
    QString name = documentName.trimmed();
    // Only a plain file name: the document name never chooses the folder. A guest's letters
    // are kept as written; a slash and control characters cannot stand in a file name.
    name.replace(QRegularExpression(QStringLiteral("[/\\x{0}-\\x{1f}\\x{7f}]")),
                 QStringLiteral("_"));
    name.remove(QRegularExpression(QStringLiteral("^[. ]+")));
    name.truncate(kMostNameChars);
    // Never a letter cut in two.
    while (name.toUtf8().size() > kMostNameBytes ||
           (!name.isEmpty() && name.back().isHighSurrogate()))
        name.chop(name.back().isLowSurrogate() ? 2 : 1);
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("print");
    return dataFile(name + QStringLiteral(".pdf"));
}

bool PrinterSettings::canAsk() {
    return answerer() || attended();
}

QPageLayout PrinterSettings::pdfPage() {
    return pdfSettings().pageLayout();
}

PrinterSettings::PrintDialogAnswerer
PrinterSettings::setPrintDialogAnswerer(PrintDialogAnswerer a) {
    PrintDialogAnswerer old = std::move(answerer());
    answerer() = std::move(a);
    return old;
}

int PrinterSettings::printDialog(QWidget* parent, const QString& documentName,
                                 PrintChoice& choice) {
    QPrinter* p = printer();
    PrintDialogRequest r;
    r.documentName = documentName;
    r.printerName = p ? p->printerName() : QString();
    r.pdfFile = pdfFile(documentName);
    if (answerer()) {
        if (!answerer()(r))
            return -1;
        if (r.printerName.isEmpty())
            p = nullptr;
    } else if (!attended()) {
        return -1; // nobody to ask
    } else if (p) {
        p->setCopyCount(1);
        if (!askPrinter(p, parent, QStringLiteral("Print")))
            return -1;
        r.copies = p->copyCount();
        // The caller prints each copy; the printer must not repeat them.
        p->setCopyCount(1);
        // "Print to file" in the dialog keeps its own output file.
    } else if (!askPdf(parent, r)) {
        return -1;
    }
    choice.copies = std::clamp(r.copies, 1, kMostCopies);
    if (p) {
        p->setDocName(documentName);
        choice.printer = p;
        choice.pdfFile = p->outputFileName();
    } else {
        choice.printer = pdfPrinter(r.pdfFile, documentName);
        choice.pdfFile = r.pdfFile;
    }
    return 1;
}

} // namespace rt
