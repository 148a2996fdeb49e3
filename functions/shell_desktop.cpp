/*
 * Opens the notes, web pages, manual and support mail for the operator. Settings come from text
 * files in the data folder, read line by line into the caller's strings. Where something cannot be
 * opened, the web and manual functions fall back to a message, the manual after trying the help
 * first.
 */
#include "functions/shell_desktop.h"

#include "functions/help_program.h"
#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "runtime/ui/textfile.h"
#include "runtime/ui/window.h"

#include <QFile>
#include <QWidget>

void shell_open_notes() {
    const QString notes = rt::dataFile(QStringLiteral("Notes.txt"));
    // Notepad offered to create a missing file; the desktop's editor needs one to open.
    if (!QFile::exists(notes)) {
        // A dangling link would make a file wherever it points.
        if (rt::RefuseOpenDatabaseFile(QStringLiteral("Notes"), notes))
            return;
        // Opening for writing creates the empty file, and the end of this block closes it before
        // the editor is started.
        QFile file(notes);
        file.open(QIODevice::WriteOnly);
    }
    rt::openDocument(notes);
}

void shell_open_web(const QString& address) {
    if (rt::openUrl(address) == 1)
        return;
    rt::MessageBox(QStringLiteral("WEB ADDRESS"),
                   QStringLiteral("This web address cannot be opened:\n") + address +
                       QStringLiteral("\n\nOnly http and https addresses are opened."),
                   rt::Exclamation);
}

void shell_read_data_lines(const QString& file, std::initializer_list<QString*> lines) {
    rt::TextFile text(rt::dataFile(file));
    for (QString* line : lines)
        text.readLine(*line);
    text.close();
}

void shell_read_web_addresses(QString& currency, QString& translate, QString& time, QString& news,
                              QString& search) {
    shell_read_data_lines(QStringLiteral("Urls.txt"),
                          {&currency, &translate, &time, &news, &search});
}

void shell_open_manual() {
    if (rt::openDocument(rt::dataFile(QStringLiteral("MANUAL.RTF"))) == 1)
        return;
    // Reached only when the manual did not open; the message below is left for when the help file
    // is absent too.
    if (rt::fileExists(f_help_file())) {
        f_run_help();
        return;
    }
    rt::MessageBox(QStringLiteral("USER MANUAL"),
                   QStringLiteral("Microsoft Word is required to read the User Manual, \nwhich is "
                                  "called MANUAL.RTF in C:\\Lodvane. \n\nThe Manual is exactly the "
                                  "same as Lodvane's Help."));
}

void shell_open_support_mail() {
    QString ls_support_email;
    shell_read_data_lines(QStringLiteral("Support.txt"), {&ls_support_email});

    // The window must be open before its controls can be filled; when it does not open, nothing
    // more is done.
    rt::Window* mail = rt::open(QStringLiteral("w_email_general"));
    if (!mail)
        return;
    // Returns the control so that the caller can go on with it, or null when the window has none
    // of that name, which is then skipped.
    auto set = [mail](const char* name, const QString& text) {
        QWidget* c = mail->control(QString::fromLatin1(name));
        if (c)
            rt::setText(c, text);
        return c;
    };
    set("st_banner", QStringLiteral("Send eMail For Support"));
    // The address is shown but disabled, so the operator cannot type over it.
    if (QWidget* address = set("mle_email_address", ls_support_email))
        address->setEnabled(false);
    set("mle_subject", QStringLiteral("Lodvane Support"));
    set("st_status_bar", QStringLiteral("Ready"));
    // The other entries are filled in, so typing starts in the message itself.
    if (QWidget* body = mail->control(QStringLiteral("mle_msg")))
        body->setFocus();
}
