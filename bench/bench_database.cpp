#include "bench/bench_database.h"

#include "main/globals.h"
#include "runtime/datafolder.h"
#include "runtime/profile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

bool BenchDatabase::useHome(QStringList& arguments) {
    const qsizetype i = arguments.indexOf(QStringLiteral("--home"));
    if (i >= 0) {
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "--home needs a folder.\n");
            return false;
        }
        const QString home = QFileInfo(arguments.at(i + 1)).absoluteFilePath();
        QDir().mkpath(home);
        qputenv("LODVANE_HOME", home.toLocal8Bit());
        arguments.remove(i, 2);
    }
    if (qEnvironmentVariable("LODVANE_HOME").isEmpty()) {
        std::fprintf(stderr, "Give the data folder with --home DIR (or $LODVANE_HOME).\n");
        return false;
    }
    return true;
}

bool BenchDatabase::connect() {
    f_init_globals();
    const QString ini = rt::dataFile(QStringLiteral("Lodvane.ini"));
    auto key = [&ini](const char* name) {
        return rt::ProfileString(ini, QStringLiteral("Database"), QLatin1String(name),
                                 QStringLiteral(" "));
    };
    sqlca.DBMS = key("DBMS");
    sqlca.Database = key("DataBase");
    sqlca.LogID = key("LogID");
    sqlca.LogPass = key("LogPass");
    sqlca.ServerName = key("ServerName");
    sqlca.UserID = key("UserID");
    sqlca.DBPass = key("DBPass");
    sqlca.Lock = key("Lock");
    sqlca.DbParm = key("DbParm");
    if (sqlca.connect() != 0) {
        std::fprintf(stderr, "Cannot connect: %s\n", qPrintable(sqlca.SQLErrText));
        return false;
    }
    return true;
}

QString BenchDatabase::sqliteFile() {
    if (sqlca.dialect().name() != QLatin1String("SQLite"))
        return {};
    return sqlca.database().databaseName();
}
