/*
 * Turns SQL statements into a script for sqlite3 or psql, runs that shell as a child process and
 * gives back the time the statements took. The constructors choose the shell, its arguments and a
 * preamble that goes before the work in each script. The public timing methods build the work's
 * text and hand it to workSeconds(), which runs it through runOnce() and leaves the shell's own
 * start out of the result. Failures travel up as a negative number or nullopt, with the reason in
 * error_, which those public methods clear as they begin.
 */
#include "bench/plain_sql_floor.h"

#include "globals/globals.h"
#include "globals/schema/schemadefinition.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Work shorter than this is repeated within one shell run.
constexpr double ShortWork = 0.05;
// Bounds the script's length for work too short to measure: 0.2 seconds of work at the smallest
// time counted, 0.0001, would ask for 2000 copies.
constexpr int MaxRepeats = 500;
} // namespace

PlainSqlFloor::PlainSqlFloor() {
    // The connection's own room marks are a temporary table: the shell makes its own.
    const QString marks = schema::createRoomMarksSql(sqlca.dialect()) + QStringLiteral(";\n");
    if (sqlca.dialect().name() != QLatin1String("SQLite")) {
        sqlite_ = false;
        program_ = QStringLiteral("psql");
        const QSqlDatabase db = sqlca.database();
        // -X keeps a user's psqlrc out of the session. ON_ERROR_STOP, like -bail for sqlite3
        // below, makes the first failing statement end the shell with a non-zero status; without
        // it a script that failed halfway would pass for a fast one.
        arguments_ = {QStringLiteral("-X"), QStringLiteral("-q"),
                      QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                      QStringLiteral("-h"), db.hostName(),
                      QStringLiteral("-U"), db.userName(),
                      QStringLiteral("-d"), db.databaseName()};
        // Qt gives -1 for a port that was not set; psql then picks its own default.
        if (db.port() > 0)
            arguments_ << QStringLiteral("-p") << QString::number(db.port());
        // Kept apart from the arguments: runOnce() hands it to psql in the environment.
        password_ = db.password();
        // The session as our connection sets it up.
        preamble_ = QStringLiteral("\\o /dev/null\nSET client_min_messages = warning;\n"
                                   "SET jit = off;\n") +
                    marks;
        return;
    }
    program_ = QStringLiteral("sqlite3");
    arguments_ = {QStringLiteral("-batch"), QStringLiteral("-bail"),
                  sqlca.database().databaseName()};
    // Views that use our connection's date functions get a temporary twin, which the
    // shell finds before the stored view.
    QStringList twins;
    rt::Cursor views =
        sqlca.declare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view'"));
    views.open();
    QString sql;
    while (views.fetch({&sql}) == 0) {
        QString shell = forShell(sql);
        // forShell() gives back the same text when it finds none of our functions, so only views
        // that use them get a twin. "CREATE VIEW v AS SELECT year(d)" becomes "CREATE TEMP VIEW v
        // AS SELECT CAST(strftime('%Y', d) AS INTEGER)".
        if (shell != sql)
            twins << shell.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+VIEW"),
                                                      QRegularExpression::CaseInsensitiveOption),
                                   QStringLiteral("CREATE TEMP VIEW")) +
                         QStringLiteral(";\n");
    }
    views.close();
    sqlca.commit();
    twins << marks;
    // The session as our connection sets it up: references checked.
    preamble_ =
        QStringLiteral(".output /dev/null\nPRAGMA foreign_keys=ON;\n") + twins.join(QString());
}

// Reads nothing through sqlca, so the preamble has neither the room marks table nor the twins of
// views. The statements themselves still pass through forShell(), as sqlite_ keeps its default of
// true.
PlainSqlFloor::PlainSqlFloor(const QString& sqliteFile)
    : program_(QStringLiteral("sqlite3")),
      arguments_({QStringLiteral("-batch"), QStringLiteral("-bail"), sqliteFile}),
      preamble_(QStringLiteral(".output /dev/null\nPRAGMA foreign_keys=ON;\n")) {}

// Copies the text between matches unchanged and rewrites each call: "year(d) = 2024" becomes
// "CAST(strftime('%Y', d) AS INTEGER) = 2024". A call matches only when its argument has no
// parentheses of its own.
QString PlainSqlFloor::forShell(const QString& statement) {
    static const QRegularExpression call(
        QStringLiteral("\\b(year|month|day|monthname)\\s*\\(([^()]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = call.globalMatch(statement); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += statement.mid(from, m.capturedStart() - from);
        const QString fn = m.captured(1).toLower();
        const QString arg = m.captured(2);
        if (fn == QLatin1String("monthname")) {
            static const char* names[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
            out += QStringLiteral("(CASE strftime('%m', %1)").arg(arg);
            // strftime gives the month as two digits, so the number is padded: '03' finds March,
            // where '3' would match nothing. A null date matches no branch, and the CASE gives
            // NULL.
            for (int i = 0; i < 12; ++i)
                out += QStringLiteral(" WHEN '%1' THEN '%2'")
                           .arg(i + 1, 2, 10, QChar('0'))
                           .arg(QLatin1String(names[i]));
            out += QStringLiteral(" END)");
        } else {
            const char* part = fn == QLatin1String("year")    ? "%Y"
                               : fn == QLatin1String("month") ? "%m"
                                                              : "%d";
            // strftime returns text, which SQLite does not hold equal to a number; the cast lets
            // comparisons such as "= 2024" work.
            out +=
                QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(part), arg);
        }
        from = m.capturedEnd();
    }
    return out + statement.mid(from);
}

// Input, output and error text go through temporary files, not pipes, so this process need not
// serve the shell while it runs. The time spans from just before the spawn until the child has
// been waited for.
double PlainSqlFloor::runOnce(const QString& script, QByteArray* output) {
    QTemporaryFile input, printed, complaints;
    if (!input.open() || !printed.open() || !complaints.open()) {
        error_ = QStringLiteral("Cannot write the shell's script.");
        return -1;
    }
    input.write(script.toUtf8());
    input.flush();
    // Spawned, not forked: a fork would leave every page of this process to be copied on
    // its next write, and the work timed after the shell would pay for it.
    const QByteArray program = program_.toLocal8Bit();
    std::vector<QByteArray> words{program};
    for (const QString& a : arguments_)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // argv points into the buffers of `words`, as envp does into `settings` below, so neither list
    // may change or go away before the spawn.
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> settings;
    // An inherited PGPASSWORD is left out when we have a password of our own, so that the child
    // sees one value. With no password the environment passes through as it is.
    for (char** e = environ; *e; ++e)
        if (password_.isEmpty() || !QByteArray(*e).startsWith("PGPASSWORD="))
            settings.emplace_back(*e);
    if (!password_.isEmpty())
        settings.push_back("PGPASSWORD=" + password_.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : settings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray in = QFile::encodeName(input.fileName());
    const QByteArray out = output ? QFile::encodeName(printed.fileName()) : "/dev/null";
    const QByteArray err = QFile::encodeName(complaints.fileName());
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.constData(), O_WRONLY | O_TRUNC, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.constData(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself and does not report it in errno.
    if (spawned != 0) {
        error_ = program_ + QStringLiteral(" did not run: ") +
                 QString::fromLocal8Bit(std::strerror(spawned));
        return -1;
    }
    int status = 0;
    // A signal may interrupt the wait while the child still runs; only other errors end it.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            error_ = program_ + QStringLiteral(" was lost: ") +
                     QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // True when a signal ended the shell; there is no exit status to read then.
    if (!WIFEXITED(status)) {
        error_ = program_ + QStringLiteral(" did not finish.");
        return -1;
    }
    if (WEXITSTATUS(status) != 0) {
        complaints.seek(0);
        error_ = program_ + QStringLiteral(": ") + QString::fromUtf8(complaints.readAll());
        return -1;
    }
    if (output) {
        printed.seek(0);
        *output = printed.readAll();
    }
    return seconds;
}

std::optional<double> PlainSqlFloor::workSeconds(const QString& work, int runs) {
    if (sqlite_) {
        // Measured on first use and kept for this object. It includes the preamble, so creating
        // the temporary views and tables is taken off along with the start. After a failure it
        // stays negative and the next call tries again.
        if (baseline_ < 0)
            baseline_ = fastest(preamble_ + QStringLiteral("SELECT 1;\n"), 5);
        const double once = baseline_ < 0 ? -1 : fastest(preamble_ + work, runs);
        if (once < 0)
            return std::nullopt;
        // May come out below zero when the work is shorter than the variation between two starts;
        // callers raise it to zero.
        return once - baseline_;
    }
    // psql reads the server's clock before and after the work in one session, so that
    // neither its start nor its connecting, which vary by far more than short work takes,
    // is part of the time.
    const QString script =
        preamble_ + QStringLiteral("SELECT clock_timestamp() AS floor_from \\gset\n") + work +
        QStringLiteral("SELECT extract(epoch FROM clock_timestamp() - "
                       "CAST(:'floor_from' AS timestamptz)) AS floor_took "
                       "\\gset\n\\echo :floor_took\n");
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        QByteArray output;
        if (runOnce(script, &output) < 0)
            return std::nullopt;
        bool ok = false;
        // The preamble sends query results to /dev/null, but \echo still writes to standard
        // output, so the last line printed is the time.
        const double took = output.trimmed().split('\n').constLast().toDouble(&ok);
        if (!ok) {
            error_ = QStringLiteral("psql gave no time: ") + QString::fromUtf8(output);
            return std::nullopt;
        }
        // The fastest run counts, since other load on the machine only adds time; -1 means no run
        // yet.
        best = best < 0 ? took : std::min(best, took);
    }
    return best;
}

double PlainSqlFloor::secondsPerRound(const std::function<QStringList(int)>& round, int rounds) {
    error_.clear();
    if (rounds < 1)
        return -1;
    QString work;
    // All rounds are built first and run in a single shell run, since their changes stay in the
    // database and the work cannot be repeated.
    for (int k = 0; k < rounds; ++k)
        for (const QString& s : round(k))
            work += (sqlite_ ? forShell(s) : s) + QStringLiteral(";\n");
    const std::optional<double> once = workSeconds(work, 1);
    if (!once)
        return -1;
    return std::max(0.0, *once) / rounds;
}

double PlainSqlFloor::fastest(const QString& script, int runs) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double s = runOnce(script);
        if (s < 0)
            return -1;
        best = best < 0 ? s : std::min(best, s);
    }
    return best;
}

QString PlainSqlFloor::workScript(const QStringList& statements) const {
    QString work;
    for (const QString& s : statements)
        work += (sqlite_ ? forShell(s) : s) + QStringLiteral(";\n");
    // Work that ends a transaction begun before it was recorded gets its beginning back;
    // one still open when it was recorded is rolled back, so that the work can repeat.
    bool open = false, seen = false, begins = false;
    // "INSERT, COMMIT" gets a BEGIN in front; "BEGIN, UPDATE" gets a ROLLBACK at the end. Only the
    // first transaction word can call for the BEGIN: a later COMMIT follows one already seen.
    for (const QString& s : statements) {
        const QString word = s.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if (word == QLatin1String("BEGIN")) {
            open = true;
        } else if (word == QLatin1String("COMMIT") || word == QLatin1String("END") ||
                   word == QLatin1String("ROLLBACK")) {
            begins = begins || (!seen && !open);
            open = false;
        } else {
            continue;
        }
        seen = true;
    }
    if (begins)
        work.prepend(QStringLiteral("BEGIN;\n"));
    if (open)
        work += QStringLiteral("ROLLBACK;\n");
    return work;
}

// Uses the same limit as seconds(), so a floor of exactly 0.05 counts as longer work in both.
bool PlainSqlFloor::timedRunByRun(double seconds) {
    return seconds >= ShortWork;
}

double PlainSqlFloor::secondsOfOneRun(const QStringList& statements) {
    error_.clear();
    const std::optional<double> net = workSeconds(workScript(statements), 1);
    return net ? std::max(0.0, *net) : -1;
}

double PlainSqlFloor::seconds(const QStringList& statements) {
    error_.clear();
    const QString work = workScript(statements);
    const std::optional<double> net = workSeconds(work, 3);
    if (!net)
        return -1;
    // The first measurement decides: work of 0.05 seconds or more is already the fastest of three
    // runs and needs no repeats.
    if (*net >= ShortWork)
        return *net;
    // Aims at about 0.2 seconds of work per shell run: 0.03 seconds gives 7 copies. A zero or
    // negative time counts as 0.0001, which also keeps the division valid, and ends at 500 copies.
    const int repeats =
        std::clamp(int(std::ceil(ShortWork * 4 / std::max(*net, 1e-4))), 2, MaxRepeats);
    QString script;
    for (int i = 0; i < repeats; ++i)
        script += work;
    const std::optional<double> many = workSeconds(script, 3);
    if (!many)
        return -1;
    return std::max(0.0, *many) / repeats;
}
