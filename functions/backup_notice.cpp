#include "functions/backup_notice.h"

#include "main/globals.h"

#include <QDir>

QString f_backup_notice() {
    const QString advice = QStringLiteral(
        " and can be copied to another location as a backup before proceeding with the Purge.");
    if (sqlca.dialect().name() == QLatin1String("SQLite"))
        return QStringLiteral("The Database is a file called ") +
               QDir::toNativeSeparators(sqlca.database().databaseName()) + advice;
    return QStringLiteral("The Database is %1 on the PostgreSQL server %2")
               .arg(sqlca.Database.trimmed(), sqlca.ServerName.trimmed()) +
           advice;
}
