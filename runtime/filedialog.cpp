#include "runtime/filedialog.h"

#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/ui/onepress.h"
#include "runtime/ui/typeahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringList>

namespace rt {

namespace {

FileDialogAnswerer& answerer() {
    static FileDialogAnswerer a;
    return a;
}

// Icons and types told from a file's name alone. Qt's own provider opens a file to tell
// its type; a descriptor of the SQLite database's files closed anywhere in this process
// drops the connection's locks on them, and the next program to close the database then
// takes the write-ahead log away from under it.
class NameIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile())
            return QFileIconProvider::type(info); // no file to read
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
};

NameIconProvider* nameIcons() {
    static NameIconProvider provider;
    return &provider;
}

// Qt's print dialog's Browse runs a file dialog of Qt's own making, which reads the files
// it lists: it runs the program's dialog instead.
void browseByName(QWidget* dialog) {
    auto* browse = dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!browse || !name)
        return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, dialog, [dialog, name] {
        const QString path =
            FileDialogPath(dialog, QCoreApplication::translate("QPrintDialog", "Print To File ..."),
                           name->text(), QString(), false);
        if (!path.isEmpty())
            ChoosePrintToFile(dialog, path);
    });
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

void ListFilesByName(QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        // A desktop's own dialog, run in this process, reads the files it lists.
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->setIconProvider(nameIcons());
    }
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>())
        model->setIconProvider(nameIcons());
    browseByName(dialog);
}

void ChoosePrintToFile(QWidget* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    if (!name || !printers)
        return;
    if (!path.isEmpty())
        name->setText(path);
    printers->setCurrentIndex(printers->count() - 1); // the PDF file is the last
}

QString FileDialogPath(QWidget* parent, const QString& title, const QString& start,
                       const QString& filter, bool open, QString* chosenFilter,
                       const DialogPlace* place) {
    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), title);
    // Before it lists a folder of its own choosing.
    ListFilesByName(&dialog);
    // Each click on an arrow is a folder's step: two quick clicks on Parent Directory climb two.
    for (const char* arrow : {"backButton", "forwardButton", "toParentButton"})
        if (auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(arrow)))
            OnePress::setStepping(button);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The caller asks about the file it will write, once its ending is settled.
    if (!open)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (const QFileInfo at(start); !start.isEmpty() && !at.isDir()) {
        dialog.setDirectory(at.absolutePath());
        dialog.selectFile(at.fileName());
    } else if (!start.isEmpty()) {
        dialog.setDirectory(start);
    }
    if (place && place->put)
        place->put(&dialog);
    const int answer = execDialog(dialog);
    if (place && place->keep)
        place->keep(&dialog);
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (chosenFilter)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer a) {
    FileDialogAnswerer old = std::move(answerer());
    answerer() = std::move(a);
    return old;
}

int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter, const QStringList& endings,
                    const DialogPlace* place) {
    // Exports and saved files go where the operator's other files are: the data folder,
    // where the print dialog also proposes its PDF files.
    FileDialogRequest req{title, extension, filter, false, dataFolder()};
    QString path;
    QString chosen = extension;
    if (answerer()) {
        if (answerer()(req, &path) != 1)
            return 0;
    } else {
        QString type;
        path = FileDialogPath(nullptr, title, req.folder, qtFilter(filter), false, &type, place);
        if (const QString e = endingOf(type); !e.isEmpty())
            chosen = e;
    }
    if (path.isEmpty())
        return 0;
    const QString suffix = QFileInfo(path).suffix();
    if (!endings.isEmpty() && !endings.contains(suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + chosen;
    else if (endings.isEmpty() && !extension.isEmpty() && suffix.isEmpty())
        path += QLatin1Char('.') + extension;
    if (RefuseOpenDatabaseFile(title, path))
        return 0;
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
                    const QString& filter, const QString& folder, const DialogPlace* place) {
    FileDialogRequest req{title, QString(), filter, true, folder};
    QString path;
    if (answerer()) {
        if (answerer()(req, &path) != 1)
            return 0;
    } else {
        path = FileDialogPath(nullptr, title, folder, qtFilter(filter), true, nullptr, place);
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 0;
    pathname = QFileInfo(path).absoluteFilePath();
    filename = QFileInfo(path).fileName();
    return 1;
}

} // namespace rt
