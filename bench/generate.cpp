// Fills the data folder's database with a generated hotel:
//   generate --home DIR [--reservations N] [--rooms N] [--years N] [--seed N]
//            [--distinct-names]
#include "bench/bench_database.h"
#include "bench/hotel_generator.h"
#include "globals/globals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // Must come before the parser: the options below do not include home, and process() ends the
    // program with an error on an option it does not know. A failure here exits with 2, a database
    // failure further down with 1.
    if (!BenchDatabase::useHome(args))
        return 2;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Replaces the hotel data of the database in the data folder (--home DIR) with a "
        "generated hotel.");
    parser.addHelpOption();
    HotelSize size;
    QCommandLineOption reservations("reservations", "Reservations (100000).", "n");
    QCommandLineOption rooms("rooms", "Rooms (200).", "n");
    QCommandLineOption years("years", "Years of reservations (10).", "n");
    QCommandLineOption seed("seed", "Seed of the generated data.", "n");
    QCommandLineOption distinct("distinct-names", "Every guest a name of their own.");
    parser.addOptions({reservations, rooms, years, seed, distinct});
    parser.process(args);
    // The result takes the type of the default, so one lambda serves the four numeric fields. Text
    // that is no number turns into 0: --rooms abc reaches generate() as zero rooms, which it
    // refuses.
    auto number = [&parser](const QCommandLineOption& o, auto fallback) {
        return parser.isSet(o) ? decltype(fallback)(parser.value(o).toLongLong()) : fallback;
    };
    size.reservations = number(reservations, size.reservations);
    size.rooms = number(rooms, size.rooms);
    size.years = number(years, size.years);
    size.seed = number(seed, size.seed);
    size.distinctNames = parser.isSet(distinct);

    if (!BenchDatabase::connect())
        return 1;
    QElapsedTimer timer;
    timer.start();
    HotelGenerator generator(size);
    if (!generator.generate(sqlca)) {
        std::fprintf(stderr, "Generating failed: %s\n", qPrintable(generator.error()));
        return 1;
    }
    // Read before ANALYZE, so the seconds printed cover the generating and its commit but not the
    // statistics.
    const qint64 ms = timer.elapsed();
    // Fresh statistics for the query planner.
    sqlca.executeImmediate(QStringLiteral("ANALYZE"));
    // generate() has already committed the hotel, so this ends only the work of ANALYZE.
    sqlca.commit();
    std::printf("%lld reservations, %lld payments, %lld charges, %lld room rates in %.2f s\n",
                generator.reservations(), generator.payments(), generator.charges(),
                generator.rates(), double(ms) / 1000.0);
    sqlca.disconnect();
    return 0;
}
