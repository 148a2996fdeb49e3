#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {

struct FileDialogRequest {
    QString title;
    QString extension; // added to a name given without one
    QString filter;    // "Description (*.ext),*.ext,Description (*.ext2),*.ext2"
    bool open = false; // the open-file dialog: the file must exist
    QString folder;    // where the dialog starts (empty: the platform's choice)
};

// The file-save dialog, starting in the data folder: 1 with the full path and the bare file name of
// the file chosen (the default extension added to a name without one), 0 when the operator
// cancelled. When that file exists, the operator is asked whether to replace it; No is a cancel.
// Given `endings`, a name keeps its ending only when it is one of them (in any letter case);
// any other name gets the ending of the type chosen in the dialog added.
int GetFileSaveName(const QString& title, QString& pathname, QString& filename,
                    const QString& extension, const QString& filter,
                    const QStringList& endings = {});

// The file-open dialog, starting in `folder`: 1 with the full path and bare name of an
// existing file, 0 when the operator cancelled (or named a file that does not exist).
int GetFileOpenName(const QString& title, QString& pathname, QString& filename,
                    const QString& filter, const QString& folder = {});

// Tests answer the dialog in place of an operator: the answerer returns 1 and sets the
// path typed, or 0 for Cancel. nullptr goes back to the real dialog. Returns the
// previous answerer.
using FileDialogAnswerer = std::function<int(const FileDialogRequest&, QString* path)>;
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);

} // namespace rt
