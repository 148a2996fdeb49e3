// The stress run: seeded random real input (clicks, keys, the window manager's close, bursts
// sent while the program is stopped) over the real programs on an X display of their own,
// then every window closed, Exit, and the database checked. See the README.
//   lodvane-stress [--minutes M] [--seed S] [--seeds N] [--steps N] [--wm both|openbox|none]
//                  [--program build/lodvane] [--generate build/bench/generate]
//                  [--reservations N] [--keep] [--verbose]
#include "tests/stress/stressrun.h"
#include "tests/stress/windows.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends seeded random input to Lodvane on an X display of its own and checks that it "
        "survives, closes and leaves its database whole.");
    parser.addHelpOption();
    const QCommandLineOption minutes("minutes", "Run seeds one after another this long.", "m");
    const QCommandLineOption seedOption("seed", "The first seed (else one from the clock).", "s");
    const QCommandLineOption seeds("seeds", "How many seeds (1 with --seed alone).", "n");
    const QCommandLineOption steps("steps", "Steps per seed (300).", "n", "300");
    const QCommandLineOption wm("wm", "Window manager: both (odd seeds), openbox or none.", "which",
                                "both");
    const QCommandLineOption program("program", "The lodvane program.", "file",
                                     QStringLiteral(LODVANE_BUILD_DIR "/lodvane"));
    const QCommandLineOption generate("generate", "The hotel generator (bench/generate).", "file");
    const QCommandLineOption reservations("reservations", "Reservations generated (60).", "n",
                                          "60");
    const QCommandLineOption keep("keep", "Keep each seed's folder.");
    const QCommandLineOption verbose("verbose", "Say each step as it is sent.");
    const QCommandLineOption tour("tour", "Open every window of the table in turn, and say those "
                                          "that do not come up (with --keep, a picture of each).");
    parser.addOptions({minutes, seedOption, seeds, steps, wm, program, generate, reservations, keep,
                       verbose, tour});
    parser.process(app);

    StressOptions o;
    o.program = QFileInfo(parser.value(program)).absoluteFilePath();
    o.generate = parser.isSet(generate)
                     ? QFileInfo(parser.value(generate)).absoluteFilePath()
                     : QFileInfo(o.program).absolutePath() + QStringLiteral("/bench/generate");
    o.reservations = parser.value(reservations).toInt();
    o.steps = parser.value(steps).toInt();
    o.keep = parser.isSet(keep);
    o.verbose = parser.isSet(verbose);
    for (const QString& file : {o.program, o.generate})
        if (!QFileInfo(file).isExecutable()) {
            std::fprintf(stderr, "%s is not a program (build it first).\n", qPrintable(file));
            return 2;
        }
    const QString wmChoice = parser.value(wm);
    if (wmChoice != QLatin1String("both") && wmChoice != QLatin1String("openbox") &&
        wmChoice != QLatin1String("none")) {
        std::fprintf(stderr, "--wm is both, openbox or none.\n");
        return 2;
    }

    // A crash leaves a core in the seed's folder, read for its stack.
    const rlimit cores{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_CORE, &cores);

    const qint64 budget = qint64(parser.value(minutes).toDouble() * 60000);
    quint64 seed = parser.isSet(seedOption)
                       ? parser.value(seedOption).toULongLong()
                       : quint64(QDateTime::currentMSecsSinceEpoch() % 1000000);
    const int count = parser.isSet(seeds) ? parser.value(seeds).toInt() : budget > 0 ? 1000000 : 1;
    QElapsedTimer clock;
    clock.start();
    int runs = 0, stepsSent = 0, events = 0, faulty = 0;
    QMap<QString, int> onTop;
    QSet<QString> reached;
    for (int i = 0; i < count; ++i, ++seed) {
        // No seed starts in the last minute; each gets at most what is left of the time.
        if (budget > 0 && i > 0 && clock.elapsed() > budget - 60000)
            break;
        const bool openbox =
            wmChoice == QLatin1String("openbox") || (wmChoice == QLatin1String("both") && seed % 2);
        if (budget > 0)
            o.seedMs = qMax<qint64>(60000, budget - clock.elapsed());
        std::printf("seed %llu (%s): ", seed, openbox ? "openbox" : "no window manager");
        std::fflush(stdout);
        StressSeed run(o, seed, openbox);
        const SeedReport r = parser.isSet(tour) ? run.tour() : run.run();
        ++runs;
        for (auto it = r.onTop.cbegin(); it != r.onTop.cend(); ++it)
            onTop[it.key()] += it.value();
        reached.unite(r.reached);
        stepsSent += r.steps;
        events += r.events;
        std::printf("%d steps, %d events, %d start(s), %s\n", r.steps, r.events, r.starts,
                    r.faults.isEmpty() ? "ok" : "FAULT");
        for (const QString& note : r.notes)
            std::printf("  %s\n", qPrintable(note));
        if (!r.faults.isEmpty()) {
            ++faulty;
            std::printf(
                "FAULT at seed %llu; repeat with:\n  %s --program %s --seed %llu --steps %d "
                "--wm %s\n",
                seed, qPrintable(QCoreApplication::applicationFilePath()), qPrintable(o.program),
                seed, r.steps, openbox ? "openbox" : "none");
            for (const QString& f : r.faults)
                std::printf("%s\n", qPrintable(f));
            std::printf("steps:\n%s\n", qPrintable(r.steplog.join(QLatin1Char('\n'))));
        }
        std::fflush(stdout);
    }
    // What the run proves is only what it reached: the table's windows reached and not, and
    // the share of the steps each window on top got.
    const auto& table = stressWindows();
    QStringList missed;
    for (const StressWindow& w : table)
        if (!reached.contains(QString::fromUtf8(w.title)))
            missed << QString::fromUtf8(w.title);
    std::printf("windows reached: %lld of %lld%s%s\n", qlonglong(table.size() - missed.size()),
                qlonglong(table.size()), missed.isEmpty() ? "" : "; not reached: ",
                qPrintable(missed.join(QStringLiteral(", "))));
    int total = 0;
    for (int n : std::as_const(onTop))
        total += n;
    QList<std::pair<int, QString>> shares;
    for (auto it = onTop.cbegin(); it != onTop.cend(); ++it)
        shares.append({it.value(), it.key()});
    std::sort(shares.begin(), shares.end(), std::greater<>());
    std::printf("steps by the window on top (%d):\n", total);
    for (const auto& [n, title] : shares)
        std::printf("  %5.1f%%  %5d  %s\n", total ? 100.0 * n / total : 0.0, n, qPrintable(title));
    std::printf("stress: %d seeds, %d steps, %d events in %.1f minutes; %d with faults\n", runs,
                stepsSent, events, double(clock.elapsed()) / 60000.0, faulty);
    // A window the run did not reach is said above; only a fault fails the run.
    return faulty == 0 ? 0 : 1;
}
