#pragma once

#include <QString>

// The purge windows' advice to back the database up first, naming the database sqlca is
// connected to: the file in use, or the PostgreSQL database and its server.
QString f_backup_notice();
