/*
 * Opens the notes file and web addresses through the desktop.
 */
#include "main/shell_desktop.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"

#include <QFile>

void shell_open_notes() {
    const QString notes = rt::dataFile(QStringLiteral("Notes.txt"));
    // Notepad offered to create a missing file; the desktop's editor needs one to open.
    if (!QFile::exists(notes)) {
        // Opening for writing creates an empty file, and leaving the block closes it before the
        // editor is started.
        QFile file(notes);
        file.open(QIODevice::WriteOnly);
    }
    rt::openDocument(notes);
}

void shell_open_web(const QString& address) {
    // 1 means success; other results bring up the message.
    if (rt::openUrl(address) == 1)
        return;
    rt::MessageBox(QStringLiteral("WEB ADDRESS"),
                   QStringLiteral("This web address cannot be opened:\n") + address +
                       QStringLiteral("\n\nOnly http and https addresses are opened."),
                   rt::Exclamation);
}
