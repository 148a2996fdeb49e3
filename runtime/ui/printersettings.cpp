#include "runtime/ui/printersettings.h"

#include "runtime/datafolder.h"

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <memory>

namespace rt {

namespace {
std::unique_ptr<QPrinter>& chosen() {
    static std::unique_ptr<QPrinter> p;
    return p;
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
    if (!p || QGuiApplication::platformName() == QLatin1String("offscreen"))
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

} // namespace rt
