// The key checks of a large rate table and the first start of an earlier hotel, on hotels
// of their own: `rooms` rooms of 640 rate rows each (10 rate names, 4 occupancies, 16
// seasons). Each case beside its floor (the same statements in the sqlite3 shell on the
// same file) and, where the earlier layout ran them too, beside that layout's time.
//   rate_key_benchmarks [--rooms N] [Google Benchmark options]
#include "bench/plain_sql_floor.h"
#include "bench/sql_recorder.h"
#include "functions/rate_table.h"
#include "globals/globals.h"
#include "globals/schema/duplicatenames.h"
#include "globals/schema/schemadefinition.h"
#include "runtime/messagebox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString lastMessage;
bool failed = false;

bool shell(const QString& file, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), file});
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool open(const QString& file) {
    sqlca.disconnect();
    sqlca.DBMS = QStringLiteral("SQLite");
    sqlca.Database = file;
    if (sqlca.connect() != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(sqlca.SQLErrText));
        return false;
    }
    return true;
}

// A hotel of `rooms` rooms with every rate row, as this version keeps it.
bool makeHotel(const QString& file, int rooms) {
    if (!open(file))
        return false;
    std::vector<std::vector<rt::Value>> rows;
    for (int r = 1; r <= rooms; ++r)
        rows.push_back({r});
    sqlca.executeEach(QStringLiteral("INSERT INTO rooms_tb (room_number) VALUES (?)"), rows);
    const auto names = [](const char* table, const char* column, const char* name, int count) {
        std::vector<std::vector<rt::Value>> values;
        for (int i = 1; i <= count; ++i)
            values.push_back({QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i)});
        sqlca.executeEach(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                              .arg(QLatin1String(table), QLatin1String(column)),
                          values);
    };
    names("rate_type_tb", "rate_type", "Rate", 10);
    names("occupancy_tb", "occupancy_type", "Occupancy", 4);
    names("season_tb", "season_name", "Season", 16);
    if (sqlca.commit() != 0)
        return false;
    f_populate_rate_table(0);
    sqlca.execute(QStringLiteral("UPDATE room_rate_tb SET room_rate = room_number + 50"));
    if (sqlca.commit() != 0 || !lastMessage.isEmpty())
        return false;
    sqlca.disconnect();
    // Both layouts measured alike: with the planner's statistics, and compact.
    return shell(file, QStringLiteral("ANALYZE;\nVACUUM;\n"));
}

// The same hotel as an earlier version kept it: text keys in SQLite's own NOCASE order,
// without the checks that keep them unique without regard to case.
bool makeEarlier(const QString& from, const QString& file) {
    sqlca.disconnect();
    QFile::remove(file);
    if (!QFile::copy(from, file))
        return false;
    const auto dialect = rt::SqlDialect::forDbms(QStringLiteral("SQLite"));
    QString sql = QStringLiteral("BEGIN;\n");
    for (const schema::Table& t : schema::tables()) {
        if (schema::keyColumns(t, true).isEmpty())
            continue;
        const QString name = QLatin1String(t.name);
        sql +=
            QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM %1;\nDROP TABLE %1;\n%2;\n"
                           "INSERT INTO %1 SELECT * FROM temp.kept;\nDROP TABLE temp.kept;\n")
                .arg(name,
                     schema::createTableSql(t, *dialect).remove(QStringLiteral(" COLLATE BINARY")));
    }
    return shell(file, sql + QStringLiteral("COMMIT;\nANALYZE;\nVACUUM;\n"));
}

struct Timed {
    double ours = -1, floor = -1, earlier = -1;
};

void report(benchmark::State& state, const Timed& t) {
    state.counters["ours_ms"] = t.ours * 1000;
    state.counters["floor_ms"] = t.floor * 1000;
    state.counters["ratio"] = t.floor > 0 ? t.ours / t.floor : 0;
    if (t.earlier > 0) {
        state.counters["earlier_ms"] = t.earlier * 1000;
        state.counters["vs_earlier"] = t.ours / t.earlier;
    }
}

// Work on the hotel through the program, undone untimed after each run; its statements
// recorded once and run by the shell in a transaction rolled back, on this layout and, as
// the earlier program compared them, on the earlier one.
void keyCase(benchmark::State& state, const QString& hotel, const QString& earlier,
             const std::function<void()>& work, const std::function<void()>& undo) {
    if (!open(hotel)) {
        state.SkipWithError("cannot open the hotel");
        return;
    }
    SqlRecorder recorder;
    recorder.start();
    work();
    QStringList statements = recorder.stop();
    undo();
    statements.removeIf([](const QString& s) {
        const QString word = s.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        return word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT");
    });
    statements.prepend(QStringLiteral("BEGIN"));
    statements << QStringLiteral("ROLLBACK");
    Timed t;
    for (auto _ : state) {
        lastMessage.clear();
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        t.ours = t.ours < 0 ? seconds : std::min(t.ours, seconds);
        undo();
        if (!lastMessage.isEmpty()) {
            failed = true;
            state.SkipWithError(qPrintable(lastMessage));
            return;
        }
    }
    sqlca.disconnect();
    t.floor = PlainSqlFloor(hotel).seconds(statements);
    // The earlier layout found a rate row by its key's NOCASE, which a binary comparison
    // cannot look up.
    for (QString& s : statements)
        s.remove(QStringLiteral(" COLLATE BINARY"));
    t.earlier = PlainSqlFloor(earlier).seconds(statements);
    if (t.floor < 0 || t.earlier < 0)
        failed = true;
    report(state, t);
}

// The first start of the earlier hotel: its copy converted by the program; the floor is
// the conversion's own statements in the shell on another copy.
void firstStartCase(benchmark::State& state, const QString& earlier, const QString& work) {
    Timed t;
    for (auto _ : state) {
        sqlca.disconnect();
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-wal"));
        QFile::remove(work + QStringLiteral("-shm"));
        QFile::copy(earlier, work);
        QElapsedTimer timer;
        timer.start();
        const bool opened = open(work);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        t.ours = t.ours < 0 ? seconds : std::min(t.ours, seconds);
        if (!opened || !lastMessage.isEmpty()) {
            failed = true;
            state.SkipWithError("the first start failed");
            return;
        }
    }
    sqlca.disconnect();
    // The conversion's statements, as the dialect gives them for the earlier file.
    QStringList statements = {QStringLiteral("BEGIN")};
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rate_key_floor"));
        db.setDatabaseName(earlier);
        db.open();
        const auto dialect = rt::SqlDialect::forDbms(QStringLiteral("SQLite"));
        for (const schema::Table& table : schema::tables())
            if (!schema::keyColumns(table, true).isEmpty())
                statements << dialect->refoldKeysSql(
                    db, QLatin1String(table.name), schema::keyColumns(table),
                    schema::keyColumns(table, true), schema::keyLists(table));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rate_key_floor"));
    statements << QStringLiteral("ROLLBACK");
    QFile::remove(work);
    QFile::copy(earlier, work);
    t.floor = PlainSqlFloor(work).seconds(statements);
    if (t.floor < 0)
        failed = true;
    report(state, t);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The conversion's list of renamed names goes to this data folder, not the operator's.
    qputenv("LODVANE_HOME", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    int rooms = 100;
    if (const qsizetype at = args.indexOf(QStringLiteral("--rooms"));
        at > 0 && at + 1 < args.size()) {
        rooms = args[at + 1].toInt();
        args.remove(at, 2);
    }
    std::vector<QByteArray> kept;
    for (const QString& a : args)
        kept.push_back(a.toLocal8Bit());
    std::vector<char*> argvKept;
    for (QByteArray& a : kept)
        argvKept.push_back(a.data());
    int argcKept = int(argvKept.size());
    benchmark::Initialize(&argcKept, argvKept.data());
    f_init_globals();
    rt::SetMessageAnswerer([](const rt::MessageRequest& m) {
        lastMessage = m.title + QStringLiteral(": ") + m.text;
        std::fprintf(stderr, "%s\n", qPrintable(lastMessage));
        return 1;
    });

    const QString hotel = dir.filePath(QStringLiteral("hotel.db"));
    const QString earlier = dir.filePath(QStringLiteral("earlier.db"));
    if (!makeHotel(hotel, rooms) || !makeEarlier(hotel, earlier))
        return 1;
    const std::string size = " (" + std::to_string(rooms) + " rooms of 640 rate rows)";
    benchmark::RegisterBenchmark(
        ("adding a rate name" + size).c_str(),
        [&](benchmark::State& s) {
            keyCase(
                s, hotel, earlier,
                [] {
                    sqlca.execute(QStringLiteral("INSERT INTO rate_type_tb (rate_type) VALUES "
                                                 "('Bench Rate')"));
                    f_add_rate_category(QStringLiteral("rate_type"), QStringLiteral("Bench Rate"));
                },
                [] {
                    sqlca.execute(
                        QStringLiteral("DELETE FROM room_rate_tb WHERE rate_type = 'Bench Rate'"));
                    sqlca.execute(
                        QStringLiteral("DELETE FROM rate_type_tb WHERE rate_type = 'Bench Rate'"));
                    sqlca.commit();
                });
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("Room Rates' Reset" + size).c_str(),
        [&](benchmark::State& s) {
            keyCase(
                s, hotel, earlier, [] { f_populate_rate_table(0); },
                [] {
                    sqlca.execute(
                        QStringLiteral("UPDATE room_rate_tb SET room_rate = room_number + 50"));
                    sqlca.commit();
                });
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("first start of the earlier hotel" + size).c_str(),
                                 [&](benchmark::State& s) {
                                     firstStartCase(s, earlier,
                                                    dir.filePath(QStringLiteral("start.db")));
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sqlca.disconnect();
    return failed ? 1 : 0;
}
