/*
 * Settles the data folder in the LODVANE_HOME environment variable, then opens sqlca on the
 * database that folder's settings choose. useHome has to succeed before connect is called.
 */
#include "bench/bench_database.h"

#include "globals/globals.h"
#include "shell/f_connect.h"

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
        // Both the option and its folder go, so that prog --home d --x becomes prog --x for
        // whatever parses the rest.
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
    f_read_connection_settings();
    if (sqlca.connect() != 0) {
        std::fprintf(stderr, "Cannot connect: %s\n", qPrintable(sqlca.SQLErrText));
        return false;
    }
    return true;
}
