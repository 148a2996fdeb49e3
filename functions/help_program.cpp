#include "functions/help_program.h"

#include "runtime/datafolder.h"
#include "runtime/ui/system.h"

QString f_help_file() {
    return rt::programFolder() + QStringLiteral("/help/Lodvane-Help.html");
}

void f_run_help() {
    rt::openDocument(f_help_file());
}
