#include "runtime/filedialog.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace rt {

namespace {

FileDialogAnswerer& answerer() {
    static FileDialogAnswerer a;
    return a;
}

// "Excel Files (*.xls),*.xls,Text Files (*.txt),*.txt" as Qt's "a;;b" name filters.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char(','));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].trimmed();
    return filters.join(QStringLiteral(";;"));
}

// The ending of the dialog's type `chosen` ("Text Files (*.txt)" gives "txt").
QString endingOf(const QString& chosen) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    return pattern.match(chosen).captured(1);
}

} // namespace

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer a) {
    FileDialogAnswerer old = std::move(answerer());
    answerer() = std::move(a);
    return old;
}

int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter, const QStringList& endings) {
    // Exports and saved files go where the operator's other files are: the data folder,
    // where the print dialog also proposes its PDF files.
    FileDialogRequest req{title, extension, filter, false, dataFolder()};
    QString path;
    QString chosen = extension;
    if (answerer()) {
        if (answerer()(req, &path) != 1)
            return 0;
    } else {
        QFileDialog dialog(QApplication::activeWindow(), title, req.folder, qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog would ask about the name as typed, before its extension is added.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return 0;
        path = dialog.selectedFiles().constFirst();
        if (const QString e = endingOf(dialog.selectedNameFilter()); !e.isEmpty())
            chosen = e;
    }
    if (path.isEmpty())
        return 0;
    const QString suffix = QFileInfo(path).suffix();
    if (!endings.isEmpty() && !endings.contains(suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + chosen;
    else if (endings.isEmpty() && !extension.isEmpty() && suffix.isEmpty())
        path += QLatin1Char('.') + extension;
    // Asked about the file that will be written, whoever answered the dialog.
    if (QFileInfo::exists(path) &&
        MessageBox(title,
                   QStringLiteral("%1 already exists.\nDo you want to replace it?")
                       .arg(QFileInfo(path).fileName()),
                   Exclamation, YesNo, 2) != 1)
        return 0;
    pathname = path;
    filename = QFileInfo(path).fileName();
    return 1;
}

int GetFileOpenName(const QString& title, QString& pathname, QString& filename,
                    const QString& filter, const QString& folder) {
    FileDialogRequest req{title, QString(), filter, true, folder};
    QString path;
    if (answerer()) {
        if (answerer()(req, &path) != 1)
            return 0;
    } else {
        QFileDialog dialog(QApplication::activeWindow(), title, folder, qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return 0;
        path = dialog.selectedFiles().constFirst();
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 0;
    pathname = QFileInfo(path).absoluteFilePath();
    filename = QFileInfo(path).fileName();
    return 1;
}

} // namespace rt
