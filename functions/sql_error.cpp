#include "functions/sql_error.h"

#include "main/globals.h"
#include "runtime/messagebox.h"

int sqlErrorRollback(const QString& title) {
    // Keep the text: the rollback clears it.
    const QString text = sqlca.SQLErrText;
    rt::MessageBox(title, text, rt::Information);
    sqlca.rollback();
    return 1;
}
