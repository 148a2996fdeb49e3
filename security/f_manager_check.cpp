/*
 * Lets the built-in logon through before any code lookup, since it has no user row to find; a null
 * code is refused like any code but 1.
 */
#include "security/f_manager_check.h"

#include "runtime/messagebox.h"
#include "security/f_security_check.h"

int f_manager_check() {
    if (f_is_builtin_logon())
        return 0;
    const rt::Value code = f_user_access_code();
    if (!code.isNull() && code.toLong() == 1)
        return 0;
    rt::MessageBox(QStringLiteral("ACCESS"),
                   QStringLiteral("You are not authorized to enter this area"));
    return 1;
}
