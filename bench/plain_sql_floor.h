#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The floor of a benchmark: the time the database's own shell (sqlite3 on the same file,
// psql on the same server) needs for the same statements. Process start and connecting
// are not counted (psql times the work inside its session; the sqlite3 shell's start-up is
// measured apart and taken off); short work is repeated so that it can be timed.
class PlainSqlFloor {
public:
    // The floor for sqlca's database, as connected.
    PlainSqlFloor();
    // The floor on an SQLite file that sqlca need not have open (one in an earlier layout).
    explicit PlainSqlFloor(const QString& sqliteFile);
    // Seconds for one run of the statements; negative on failure (see error()).
    double seconds(const QStringList& statements);
    // Seconds for one round of work that changes what it works on (a delete), so that
    // it cannot be run again: `rounds` rounds, each on other rows, run once together.
    double secondsPerRound(const std::function<QStringList(int round)>& round, int rounds);
    // Whether work whose floor takes this long is timed one shell run at a time (longer
    // work), not repeated within a run.
    static bool timedRunByRun(double seconds);
    // Seconds for one shell run of the statements, for work timed run by run; negative on
    // failure.
    double secondsOfOneRun(const QStringList& statements);
    QString error() const { return error_; }

    // The statement as the shell can run it: our connection's date functions spelt
    // with the shell's built-in ones.
    static QString forShell(const QString& statement);

private:
    // The statements as one script the shell can run again and again.
    QString workScript(const QStringList& statements) const;
    double fastest(const QString& script, int runs);
    // Seconds for one run of the script; `output`, when given, gets what it printed.
    double runOnce(const QString& script, QByteArray* output = nullptr);
    // The fastest of `runs` runs of `work` after the preamble, the shell's start-up not
    // counted; nullopt on failure.
    std::optional<double> workSeconds(const QString& work, int runs);

    bool sqlite_ = true;
    QString program_;
    QStringList arguments_;
    QString password_;
    QString preamble_;
    QString error_;
    double baseline_ = -1;
};
