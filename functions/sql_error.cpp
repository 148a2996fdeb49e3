#include "functions/sql_error.h"

#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/application.h"

int sqlErrorRollback(const QString& title) {
    return sqlErrorRollback(title, sqlca);
}

int sqlErrorRollback(const QString& title, rt::Transaction& trans) {
    // Keep the text: the rollback clears it.
    const QString text = trans.SQLErrText.isEmpty()
                             ? QStringLiteral("The database gave no reason for the failure.")
                             : trans.SQLErrText;
    rt::MessageBox(title, text, rt::Information);
    trans.rollback();
    return 1;
}

int f_commit(const QString& title) {
    return f_commit(title, sqlca);
}

int f_commit(const QString& title, rt::Transaction& trans) {
    if (trans.commit() == 0)
        return 0;
    return sqlErrorRollback(title, trans);
}

QString f_refused_save_text(const QString& taken, const QString& text) {
    return sqlca.readOnly() && !text.isEmpty() ? text : taken;
}

bool f_save_refused_read_only(const QString& title) {
    if (!sqlca.refusesWrites())
        return false;
    const QString text = sqlca.SQLErrText;
    // A file its owner has closed to this desk is not one it may only read: the access
    // check's box names it and says that it can no longer be read.
    if (rt::mayRead())
        rt::MessageBox(title, text, rt::Exclamation);
    return true;
}
