#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The environment of a child test program on this program's database (sqlca's): the
// SQLite file in $`database`, or on PostgreSQL the connection options in $`dbparm`.
QProcessEnvironment childOnThisDatabase(const char* database, const char* dbparm);
// Starts this test program as `child`, running the one test `test` ("Suite.Child") in
// `env`, its output and errors read as one; false when it did not start.
bool startChildTest(QProcess& child, const QString& test, const QProcessEnvironment& env);
// The next line that a child test program says after `prefix`, the prefix taken off; every
// line read on the way is kept in `log`. "" when the child ended or kept silent for `ms`.
QString nextSaid(QProcess& child, const QString& prefix, QStringList& log, int ms = 60000);
