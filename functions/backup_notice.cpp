#include "functions/backup_notice.h"

#include "globals/globals.h"

#include <QFileInfo>

// Both forms fit the purge windows' notice box, whatever folder the file is in.
QString f_backup_notice() {
    if (sqlca.dialect().name() == QLatin1String("SQLite"))
        return QStringLiteral("The Database is a file called %1 and can be copied to another "
                              "location as a backup before proceeding with the Purge.")
            .arg(QFileInfo(rt::databaseNameOf(sqlca.database())).fileName());
    return QStringLiteral("The Database is %1 on server %2 and can be copied as a backup before "
                          "proceeding with the Purge.")
        .arg(sqlca.Database.trimmed(), sqlca.ServerName.trimmed());
}
