// Benchmarks on a generated hotel (see generate.cpp), each beside its floor: the same
// statements run by the plain sqlite3 shell on the same file. The cases are in the
// *_cases.cpp files; this times them, keeps their peak memory and prints the table.
//   benchmarks --home DIR [Google Benchmark options]
#include "bench/bench_case.h"
#include "bench/bench_database.h"
#include "bench/plain_sql_floor.h"
#include "bench/sql_recorder.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/window.h"
#include "tests/support/projectfonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench;

// A case's times, one per repetition, in seconds; its floor is timed again beside each.
// Only the runs Google Benchmark reports count: those that found how many iterations to
// time are left out.
struct Result {
    std::vector<double> ours, floor;
    // The floor timed before the last run, -1 before the first.
    double lastFloor = -1;
    double peakMB = 0;
    long long rows = 0;
    bool prepared = false;
    bool ran = false;
    QStringList statements;
    bool timesFloor = false;
    // Long work has its floor's runs between its own iterations, one each, and both
    // count their fastest run, as the floor of other work does: a slow spell of a shared
    // machine meets both alike, and a short one neither.
    bool floorBetween = false;
};

// The repetitions a run makes unless --benchmark_repetitions says otherwise.
constexpr int kRepetitions = 5;

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::unique_ptr<PlainSqlFloor> floors;
std::map<std::string, Result> results;
std::vector<std::string> order;
bool failed = false;

void resetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The process's peak resident memory since the last reset (VmHWM), in millions of
// bytes as the goal is set.
double peakMemoryMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0 / 1e6;
    return 0;
}

// What each case lets go of after its last run: until then its runs find what the runs
// before them took, as the program's reads of a list after the first do.
std::map<std::string, std::function<void()>> releases;

// The report on the console, or as JSON with --benchmark_format=json, and each reported
// run's times kept for the table.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    explicit TableReporter(const QByteArray& format) {
        if (format == "json")
            shown_ = std::make_unique<benchmark::JSONReporter>();
        else
            shown_ = std::make_unique<benchmark::ConsoleReporter>(
                isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color
                                       : benchmark::ConsoleReporter::OO_None);
    }
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void Finalize() override { shown_->Finalize(); }
    void ReportRuns(const std::vector<Run>& runs) override {
        shown_->ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const auto found = results.find(name);
            if (run.run_type != Run::RT_Iteration || found == results.end())
                continue;
            if (!run.error_occurred) {
                found->second.ours.push_back(counter(run, "ours_ms") / 1000);
                if (const double floor = counter(run, "floor_ms"); floor > 0)
                    found->second.floor.push_back(floor / 1000);
            }
            if (run.error_occurred || run.repetition_index + 1 >= run.repetitions)
                if (const auto release = releases.find(name); release != releases.end())
                    release->second();
        }
    }

private:
    static double counter(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        return it == run.counters.end() ? -1 : it->second.value;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

void run(benchmark::State& state, const Case& c) {
    Result& r = results[c.name];
    if (!r.prepared) {
        r.prepared = true;
        // First call: run once recording the statements that the floor then runs.
        if (c.prepare)
            c.prepare();
        SqlRecorder recorder;
        const bool recording = recorder.start();
        lastMessage.clear();
        const long long rows = c.work();
        r.statements = recorder.stop();
        if (!c.floorStatements.isEmpty())
            r.statements = c.floorStatements;
        if (rows < 0 || !lastMessage.isEmpty()) {
            failed = true;
            state.SkipWithError(qPrintable(sqlca.SQLErrText + lastMessage));
            return;
        }
        r.rows = rows;
        r.timesFloor = recording && c.hasFloor;
        order.push_back(c.name);
    }
    // The floor just before the work of each repetition, so that both see the same load
    // (long work's between its iterations, below); work that cannot repeat has its floor
    // timed once.
    if (r.timesFloor && !r.floorBetween && (!c.floorRound || r.lastFloor < 0)) {
        const double floor = c.floorRound ? floors->secondsPerRound(c.floorRound, kFloorRounds)
                                          : floors->seconds(r.statements);
        if (floor < 0) {
            failed = true;
            std::fprintf(stderr, "%s: %s\n", c.name.c_str(), qPrintable(floors->error()));
        }
        r.lastFloor = floor;
        r.floorBetween = !c.floorRound && PlainSqlFloor::timedRunByRun(floor);
    }
    if (c.prepare)
        c.prepare();
    // The peak memory of this benchmark alone: before its first run, give back what earlier
    // ones freed, then restart the kernel's high-water mark. Its later runs find the memory
    // its earlier ones took, as the program's reads of a list after the first do.
    if (!r.ran) {
        r.ran = true;
        malloc_trim(0);
        resetPeakMemory();
    }
    QElapsedTimer timer;
    qint64 oursNs = -1;
    double floorBest = -1;
    if (!r.floorBetween)
        timer.start();
    for (auto _ : state) {
        if (r.floorBetween) {
            state.PauseTiming();
            const double floor = floors->secondsOfOneRun(r.statements);
            state.ResumeTiming();
            if (floor < 0) {
                failed = true;
                state.SkipWithError(qPrintable(floors->error()));
                return;
            }
            floorBest = floorBest < 0 ? floor : std::min(floorBest, floor);
            timer.start();
        }
        if (c.work() < 0) {
            failed = true;
            state.SkipWithError(qPrintable(sqlca.SQLErrText));
            return;
        }
        if (r.floorBetween) {
            const qint64 once = timer.nsecsElapsed();
            oursNs = oursNs < 0 ? once : std::min(oursNs, once);
        }
    }
    if (r.floorBetween)
        r.lastFloor = floorBest;
    const double ours = r.floorBetween
                            ? double(oursNs) / 1e9
                            : double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    r.peakMB = std::max(r.peakMB, peakMemoryMB());
    const double floor = r.lastFloor;
    state.counters["ours_ms"] = ours * 1000;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.counters["rows"] = double(r.rows);
    state.counters["peak_MB"] = r.peakMB;
}

// Each case's own peak memory stays under this.
constexpr double kPeakGoalMB = 200;

// The lowest and highest of the runs, and how far apart they are in percent of their
// median; n/a without runs.
QString spread(const std::vector<double>& runs) {
    if (runs.empty() || median(runs) <= 0)
        return QStringLiteral("n/a");
    const auto [low, high] = std::minmax_element(runs.begin(), runs.end());
    return QStringLiteral("%1-%2 (%3%)")
        .arg(*low * 1000, 0, 'f', 2)
        .arg(*high * 1000, 0, 'f', 2)
        .arg((*high - *low) / median(runs) * 100, 0, 'f', 0);
}

void printTable() {
    std::printf("\n| benchmark | rows | ours (ms) | spread (ms) | floor (ms) | floor spread (ms) | "
                "ratio | peak memory (MB) | goal (MB) |\n|---|---|---|---|---|---|---|---|---|\n");
    double peak = 0;
    for (const std::string& name : order) {
        const Result& r = results[name];
        const double ours = median(r.ours), floor = median(r.floor);
        const QString floorText = floor > 0 ? QString::number(floor * 1000, 'f', 2) : "n/a";
        const QString ratio = floor > 0 ? QString::number(ours / floor, 'f', 2) : "n/a";
        std::printf("| %s | %lld | %.2f | %s | %s | %s | %s | %.0f | %s %.0f |\n", name.c_str(),
                    r.rows, ours * 1000, qPrintable(spread(r.ours)), qPrintable(floorText),
                    qPrintable(floor > 0 ? spread(r.floor) : QStringLiteral("n/a")),
                    qPrintable(ratio), r.peakMB, r.peakMB < kPeakGoalMB ? "under" : "OVER",
                    kPeakGoalMB);
        peak = std::max(peak, r.peakMB);
    }
    // Each benchmark restarts the high-water mark, so this is the run's peak.
    std::printf("\nmedians of %d repetitions, the spread their lowest and highest and how far "
                "apart those are in percent of the median; memory in millions of bytes; "
                "peak memory of the run: %.1f MB\n",
                order.empty() ? 0 : int(results[order.front()].ours.size()), peak);
}

} // namespace

int main(int argc, char** argv) {
    // The reservation window opens on the screen-less platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseProjectFonts();
    QApplication app(argc, argv);
    if (const QString missing = MissingProjectFonts(); !missing.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(missing));
        return 2;
    }
    QStringList args = app.arguments();
    if (!BenchDatabase::useHome(args))
        return 2;
    // Google Benchmark reads the rest of the arguments.
    std::vector<QByteArray> kept;
    for (const QString& a : args)
        kept.push_back(a.toLocal8Bit());
    // Several runs of each case, so that one disturbed run decides nothing.
    if (std::none_of(kept.begin(), kept.end(),
                     [](const QByteArray& a) { return a.startsWith("--benchmark_repetitions"); }))
        kept.push_back("--benchmark_repetitions=" + QByteArray::number(kRepetitions));
    std::vector<char*> argvKept;
    for (QByteArray& a : kept)
        argvKept.push_back(a.data());
    int argcKept = int(argvKept.size());
    benchmark::Initialize(&argcKept, argvKept.data());

    if (!BenchDatabase::connect())
        return 1;
    rt::SetMessageAnswerer([](const rt::MessageRequest& m) {
        lastMessage = m.title + QStringLiteral(": ") + m.text;
        std::fprintf(stderr, "%s\n", qPrintable(lastMessage));
        return 1;
    });
    floors = std::make_unique<PlainSqlFloor>();
    std::vector<Case> all = frontDeskCases();
    for (CaseGroup group : caseGroups())
        for (Case& c : group())
            all.push_back(std::move(c));
    for (const Case& c : all) {
        benchmark::RegisterBenchmark(c.name.c_str(), [c](benchmark::State& s) {
            run(s, c);
        })->Unit(benchmark::kMillisecond);
        releases[c.name] = c.release;
    }
    QByteArray format;
    for (const QByteArray& a : kept)
        if (a.startsWith("--benchmark_format="))
            format = a.mid(a.indexOf('=') + 1);
    TableReporter reporter(format);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // What the cases hold goes while the application still stands.
    releases.clear();
    benchmark::Shutdown();
    rt::WindowRegistry::closeAll();
    gw_reservations = nullptr;
    printTable();
    sqlca.disconnect();
    return failed ? 1 : 0;
}
