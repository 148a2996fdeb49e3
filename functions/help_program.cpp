/*
 * Opens the help page from the program folder and explains a failure in a box.
 */
#include "functions/help_program.h"

#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"

QString f_help_file() {
    return rt::programFolder() + QStringLiteral("/help/Lodvane-Help.html");
}

void f_run_help() {
    const QString file = f_help_file();
    // A result of 1 counts as shown and ends quietly.
    if (rt::openDocument(file) == 1)
        return;
    // The file is looked for only after a failure, to choose between the two explanations.
    const QString why = rt::fileExists(file)
                            ? QStringLiteral("Help could not be opened: no program to show it "
                                             "was found.")
                            : QStringLiteral("Help could not be opened: its file is missing.");
    rt::MessageBox(QStringLiteral("HELP"), why + QStringLiteral("\n\nThe help file is:\n") + file,
                   rt::Exclamation);
}
