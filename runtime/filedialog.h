#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace rt {

struct FileDialogRequest {
    QString title;
    QString extension; // added to a name given without one
    QString filter;    // "Description (*.ext),*.ext,Description (*.ext2),*.ext2"
    bool open = false; // the open-file dialog: the file must exist
    QString folder;    // where the dialog starts (empty: the platform's choice)
};

// Where a file dialog stands, kept by the program that asks: `put` places it before it
// shows, `keep` is given it as it closes, whatever the answer, to note where it stood.
struct DialogPlace {
    std::function<void(QWidget*)> put;
    std::function<void(QWidget*)> keep;
};

// The file-save dialog, starting in the data folder: 1 with the full path and the bare file name of
// the file chosen (the default extension added to a name without one), 0 when the operator
// cancelled. When that file exists, the operator is asked whether to replace it; No is a cancel.
// Given `endings`, a name keeps its ending only when it is one of them (in any letter case);
// any other name gets the ending of the type chosen in the dialog added. Given `place`,
// the dialog shows where it says.
int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter,
                    const QStringList& endings = {}, const DialogPlace* place = nullptr);

// The file-open dialog, starting in `folder`: 1 with the full path and bare name of an
// existing file, 0 when the operator cancelled (or named a file that does not exist).
int GetFileOpenName(const QString& title, QString& pathname, QString& filename,
                    const QString& filter, const QString& folder = {},
                    const DialogPlace* place = nullptr);

// The file dialog every file choice of the program goes through: Qt's own widgets,
// starting at `start` (a folder, or a file proposed in one), with Qt's "a;;b" filters.
// The path chosen (`chosenFilter` set to the type chosen), empty when cancelled. A save
// does not ask about replacing a file: the caller asks about the file it will write.
QString FileDialogPath(QWidget* parent, const QString& title, const QString& start,
                       const QString& filter, bool open, QString* chosenFilter = nullptr,
                       const DialogPlace* place = nullptr);

// Makes the file lists of `dialog` name their files without opening them: a file
// dialog's, every file-system model's inside it (a completer's), and the Browse of Qt's
// print dialog. This process must never open and close the SQLite database's files
// besides its connection: a close drops every lock the process holds on the file.
void ListFilesByName(QWidget* dialog);

// Turns Qt's print dialog `dialog` to its PDF file, named `path` (empty: the name it shows).
void ChoosePrintToFile(QWidget* dialog, const QString& path);

// Tests answer the dialog in place of an operator: the answerer returns 1 and sets the
// path typed, or 0 for Cancel. nullptr goes back to the real dialog. Returns the
// previous answerer.
using FileDialogAnswerer = std::function<int(const FileDialogRequest&, QString* path)>;
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);

} // namespace rt
