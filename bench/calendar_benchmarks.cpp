// The calendar's waits on full lists (256 entries in each, about 3,600 stored values):
// the save after each change, the load at start, export and import of a full events file,
// a month painted over them and printed. No database, so no floor: times in milliseconds.
//   calendar_benchmarks [Google Benchmark options]
#include "calendar/calendarprogram.h"
#include "calendar/eventsfile.h"
#include "calendar/monthpage.h"
#include "calendar/monthprinter.h"
#include "calendar/settingsstore.h"
#include "calendar/sunmath.h"
#include "runtime/messagebox.h"
#include "runtime/ui/printersettings.h"
#include "tests/support/projectfonts.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<CalendarSettings> fullSettings() {
    auto s = std::make_unique<CalendarSettings>();
    for (int i = 0; i < kListCapacity; ++i) {
        // The remainders keep days within 1 to 28, which every month has, and months within 0 to
        // 11. For i = 30 this gives day 3, month 6 and year 2026; for i = 31 the year is 0.
        AppendFixedHoliday(*s, FixedHoliday{i % 28 + 1, i % 12, i % 3 ? 0 : 2026,
                                            QStringLiteral("Fixed holiday %1").arg(i)});
        AppendFloatingHoliday(*s, FloatingHoliday{i % 6 + 1, i % 7, i % 12,
                                                  QStringLiteral("Floating holiday %1").arg(i)});
        AppendMonthlyEvent(*s, MonthlyEvent{i % 2, i % 31 + 1, i % 6 + 1, i % 7,
                                            QStringLiteral("Monthly event %1").arg(i)});
    }
    // Months count from 0, so 11 is December, the month of the date PaintFullMonth passes.
    s->ShownYear = 2026;
    s->ShownMonth = 11;
    return s;
}

void SaveFullSettings(benchmark::State& state) {
    const auto s = fullSettings();
    for (auto _ : state)
        SaveSettings(*s);
}

void LoadFullSettings(benchmark::State& state) {
    const auto full = fullSettings();
    // The benchmark stores its own full lists first, so it also works when a filter leaves
    // SaveFullSettings out.
    SaveSettings(*full);
    auto s = std::make_unique<CalendarSettings>();
    for (auto _ : state)
        LoadSettings(*s);
    // Without this check a load that found nothing would pass for a very fast one.
    if (s->FixedCount != kListCapacity)
        state.SkipWithError("the lists did not load");
}

void ExportFullEventsFile(benchmark::State& state) {
    const auto s = fullSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventsFileBytes(*s, QStringLiteral("/tmp/x.clx")));
}

void ImportFullEventsFile(benchmark::State& state) {
    const auto full = fullSettings();
    // The file's bytes are made once, outside the timed loop, so only the reading counts.
    const QByteArray bytes = EventsFileBytes(*full, QStringLiteral("/tmp/x.clx"));
    auto s = std::make_unique<CalendarSettings>();
    QString problem;
    for (auto _ : state)
        if (ReadEventsFile(bytes, *s, &problem) != EventsRead::Ok)
            state.SkipWithError("the file was refused");
}

void PaintFullMonth(benchmark::State& state) {
    const auto s = fullSettings();
    QImage image(400, 410, QImage::Format_RGB32);
    for (auto _ : state) {
        // Painter and page are made anew in each iteration and count in the time; the image is
        // shared and painted over.
        QPainter p(&image);
        MonthPage(*s).paint(p, QDate(2026, 12, 14));
    }
}

// The print command from the printer dialog on: a full month's page to a PDF file.
void PrintFullMonth(benchmark::State& state) {
    const auto s = fullSettings();
    // Answers the printer dialog at once, as accepted with no printer named, so the run does not
    // wait for a person.
    rt::PrinterSettings::setPrintDialogAnswerer([](rt::PrintDialogRequest& r) {
        r.printerName.clear();
        return true;
    });
    for (auto _ : state)
        if (PrintMonth(nullptr, *s) != 1)
            state.SkipWithError("the month did not print");
    rt::PrinterSettings::setPrintDialogAnswerer(nullptr);
}

} // namespace

// The Sun Clock's recomputation: a fresh 400 x 200 map shaded for one instant.
void ShadeSunClockMap(benchmark::State& state) {
    QImage plain(400, 200, QImage::Format_RGB32);
    plain.fill(qRgb(90, 140, 200));
    const SunPosition sun = SunPositionAt(977400000);
    // Shading changes the map, so each iteration starts from a fresh copy; the copying is timed
    // too, the sun's position is not.
    for (auto _ : state) {
        QImage map = plain.copy();
        ShadeMap(map, sun);
        benchmark::DoNotOptimize(map.constBits());
    }
}

// Registration happens before main starts; the functions run only inside RunSpecifiedBenchmarks,
// once main has the application and paths ready.
BENCHMARK(SaveFullSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFullSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportFullEventsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportFullEventsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintFullMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintFullMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(ShadeSunClockMap)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // QApplication picks its platform plugin when constructed, so the choice comes first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    UseProjectFonts();
    QApplication app(argc, argv);
    if (const QString missing = MissingProjectFonts(); !missing.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(missing));
        return 2;
    }
    // The folder is removed when home goes out of scope at the end of main, so it outlasts the
    // benchmarks.
    QTemporaryDir home;
    qputenv("LODVANE_HOME", home.path().toUtf8());
    InitApplicationPaths(home.filePath(QStringLiteral("lodvane-calendar")));
    // A message box is printed and answered with 1, so that it does not hold up a run.
    rt::SetMessageAnswerer([](const rt::MessageRequest& r) {
        fprintf(stderr, "box: %s: %s\n", qPrintable(r.title), qPrintable(r.text));
        return 1;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
