#pragma once

#include <QString>
#include <QStringList>

// The floor of a benchmark: the time the plain sqlite3 shell needs for the same
// statements on the same database file. Process start and opening the file are measured
// apart and taken off; short work is repeated so that it can be timed.
class PlainSqlFloor {
public:
    explicit PlainSqlFloor(const QString& databaseFile);
    // Seconds for one run of the statements; negative on failure (see error()).
    double seconds(const QStringList& statements);
    QString error() const { return error_; }

    // The statement as the shell can run it: our connection's date functions spelt
    // with the shell's built-in ones.
    static QString forShell(const QString& statement);

private:
    double fastest(const QString& script, int runs);
    double runOnce(const QString& script);

    QString file_;
    QString preamble_;
    QString error_;
    double baseline_ = -1;
};
