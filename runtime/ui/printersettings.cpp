#include "runtime/ui/printersettings.h"

#include "runtime/datafolder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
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
bool offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}
constexpr int kMostCopies = 999;

// Without a printer: the file the job goes to and the number of copies.
bool askPdfCopies(QWidget* parent, PrintDialogRequest& r) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    auto* copies = new QSpinBox(&dialog);
    copies->setRange(1, kMostCopies);
    copies->setValue(r.copies);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Printer:"), new QLabel(QStringLiteral("PDF file"), &dialog));
    form->addRow(QStringLiteral("File:"), new QLabel(r.pdfFile, &dialog));
    form->addRow(QStringLiteral("&Copies:"), copies);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Print"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    r.copies = copies->value();
    return true;
}

// A job that goes to a PDF file: a Letter page at 600 pixels per inch, all of it
// printable.
QPrinter* pdfPrinter(const QString& file, const QString& documentName) {
    auto p = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(file);
    p->setResolution(600);
    p->setPageSize(QPageSize(QPageSize::Letter));
    p->setPageOrientation(QPageLayout::Portrait);
    p->setFullPage(true);
    p->setDocName(documentName);
    p->setCreator(QStringLiteral("Lodvane"));
    pdfWriter() = std::move(p);
    return pdfWriter().get();
}
} // namespace

bool PrinterSettings::hasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QPrinter* PrinterSettings::printer() {
    if (!hasPrinter())
        return nullptr;
    if (!chosen())
        chosen() = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
    return chosen().get();
}

int PrinterSettings::setup(QWidget* parent) {
    QPrinter* p = printer();
    if (!p || offscreen())
        return -1;
    QPrintDialog dialog(p, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    return dialog.exec() == QDialog::Accepted ? 1 : -1;
}

QString PrinterSettings::pdfFile(const QString& documentName) {
    QString name = documentName.trimmed();
    // Only a plain file name: the document name never chooses the folder.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
    name.remove(QRegularExpression(QStringLiteral("^[. ]+")));
    if (name.isEmpty())
        name = QStringLiteral("print");
    return dataFile(name + QStringLiteral(".pdf"));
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
    } else if (offscreen()) {
        return -1; // nobody to ask
    } else if (p) {
        p->setCopyCount(1);
        QPrintDialog dialog(p, parent);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (dialog.exec() != QDialog::Accepted)
            return -1;
        r.copies = p->copyCount();
        // The caller prints each copy; the printer must not repeat them.
        p->setCopyCount(1);
        // "Print to file" in the dialog keeps its own output file.
    } else if (!askPdfCopies(parent, r)) {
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
