#include "functions/sql_error.h"

#include "main/globals.h"
#include "runtime/messagebox.h"

int sqlErrorRollback(const QString& title) {
    return sqlErrorRollback(title, sqlca);
}

int sqlErrorRollback(const QString& title, rt::Transaction& trans) {
    // Keep the text: the rollback clears it.
    const QString text = trans.SQLErrText;
    rt::MessageBox(title, text, rt::Information);
    trans.rollback();
    return 1;
}
