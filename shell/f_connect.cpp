#include "shell/f_connect.h"

#include "globals/globals.h"
#include "runtime/datafolder.h"
#include "runtime/messagebox.h"
#include "runtime/profile.h"

void f_read_connection_settings() {
    const QString ls_ini_file = rt::dataFile(QStringLiteral("Lodvane.ini"));
    const QString section = QStringLiteral("Database");
    const QString blank = QStringLiteral(" ");
    auto read = [&ls_ini_file, &section, &blank](const char* key) {
        return rt::ProfileString(ls_ini_file, section, QString::fromLatin1(key), blank);
    };

    sqlca.DBMS = read("DBMS");
    sqlca.Database = read("DataBase");
    sqlca.LogID = read("LogID");
    sqlca.LogPass = read("LogPass");
    sqlca.ServerName = read("ServerName");
    sqlca.UserID = read("UserID");
    sqlca.DBPass = read("DBPass");
    sqlca.Lock = read("Lock");
    sqlca.DbParm = read("DbParm");
    sqlca.SSLMode = read("SSLMode");
    // The lock level is fixed, whatever the file says.
    sqlca.Lock = QStringLiteral("TS");
}

bool f_connect() {
    f_read_connection_settings();
    sqlca.connect();
    if (sqlca.SQLCode != 0) {
        rt::MessageBox(QStringLiteral("Database Connect Error"), sqlca.SQLErrText);
        return false;
    }
    // A settings file that holds a database password is for the owner's eyes only; a start
    // the database refused leaves it as it was found.
    if (!sqlca.LogPass.trimmed().isEmpty() || !sqlca.DBPass.trimmed().isEmpty())
        rt::RestrictToOwner(rt::dataFile(QStringLiteral("Lodvane.ini")));
    return true;
}

QString f_read_only_mark() {
    return sqlca.readOnly() ? QStringLiteral(" (read-only)") : QString();
}
