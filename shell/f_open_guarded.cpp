/*
 * Runs the access check first and opens the window only when it is not refused.
 */
#include "shell/f_open_guarded.h"

#include "runtime/ui/windowregistry.h"
#include "security/f_security_check.h"

void f_open_guarded(const QString& className) {
    if (f_security_check(className) == 1)
        return;
    rt::open(className);
}
