// Benchmarks on a generated hotel (see generate.cpp), each beside its floor: the same
// statements run by the plain sqlite3 shell on the same file.
//   benchmarks --home DIR [Google Benchmark options]
#include "bench/bench_case.h"
#include "bench/bench_database.h"
#include "bench/hotel_generator.h"
#include "bench/plain_sql_floor.h"
#include "bench/sql_recorder.h"
#include "charges/d_charges_detail.h"
#include "charges/w_charges.h"
#include "controls/table_purge.h"
#include "functions/rate_table.h"
#include "functions/recalculation.h"
#include "functions/reservationwindowaccess.h"
#include "functions/room_availability.h"
#include "globals/globals.h"
#include "reports/guest_reports/period_report_window.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/m_reservation_menu.h"
#include "reservations/w_reservations.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dw/datastore.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"
#include "runtime/ui/window.h"
#include "tests/support/projectfonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <sys/resource.h>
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

// Every window closed without its close handler, and gone.
void putAwayWindows() {
    rt::WindowRegistry::closeAll();
    gw_reservations = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The reservation list through its data object, retrieved, sorted and filtered in
// memory as the reservation window does.
Case reservationListCase() {
    auto store = std::make_shared<CaseStore>(QStringLiteral("d_reservations_list"));
    return {"reservation list [d_reservations_list]",
            [store] {
                // Alone with its list: not beside the reservation window's own.
                putAwayWindows();
                (*store)->reset();
                const long rows = (*store)->retrieve();
                sqlca.commit();
                return static_cast<long long>(rows);
            },
            [store] {
                store->release();
            }};
}

// A click on the list's "Balance Due" heading, the direction turning at every click,
// beside the same SELECT ordered by the database.
Case headingSortCase() {
    auto store = std::make_shared<CaseStore>(QStringLiteral("d_reservations_list"));
    auto descending = std::make_shared<bool>(false);
    const QString select = (*store)->definition().sql;
    return {"reservation list heading sort [d_reservations_list]",
            [store, descending] {
                if ((*store)->rowcount() == 0) {
                    (*store)->retrieve();
                    sqlca.commit();
                }
                *descending = !*descending;
                (*store)->setsort(*descending ? QStringLiteral("balance_due D, arrival_date A")
                                              : QStringLiteral("balance_due A, arrival_date A"));
                (*store)->sort();
                return static_cast<long long>((*store)->rowcount());
            },
            [store] { store->release(); },
            {select + QStringLiteral(" ORDER BY balance_due DESC, arrival_date")}};
}

// The reservation window opening on the hotel: totals recalculated, the list retrieved
// and the first reservation made current; then put away without its close handler.
Case openReservationWindowCase() {
    return {"open reservation window [w_reservations]", [] {
                // The window the earlier cases left open would only be brought forward.
                putAwayWindows();
                rt::Window* w = rt::open(QStringLiteral("w_reservations"));
                if (!w)
                    return -1LL;
                const long long rows = dynamic_cast<ReservationWindowAccess&>(*w).dw_1().rowcount();
                putAwayWindows();
                return rows;
            }};
}

// What the front desk holds at its busiest: the reservation window on the whole hotel
// and the guest list of all years open beside it, the guest list then sorted by name
// both ways as two clicks on its heading do. Its peak memory is the program's with both.
Case listsOpenTogetherCase() {
    Case both{"reservation window and guest list of all years, sorted by name "
              "[w_reservations, w_guest_list]",
              [] {
                  putAwayWindows();
                  rt::Window* reservations = rt::open(QStringLiteral("w_reservations"));
                  auto* guests =
                      dynamic_cast<PeriodReportWindow*>(rt::open(QStringLiteral("w_guest_list")));
                  if (!reservations || !guests)
                      return -1LL;
                  rt::setText(guests->control(QStringLiteral("em_date")),
                              QStringLiteral("00/0000"));
                  guests->cb_display_clicked();
                  rt::DataWindow* list = guests->dw_datawindow();
                  for (const char* order : {"guest_name A", "guest_name D"}) {
                      list->setsort(QString::fromLatin1(order));
                      list->sort();
                  }
                  const long long rows =
                      dynamic_cast<ReservationWindowAccess&>(*reservations).dw_1().rowcount() +
                      list->rowcount();
                  putAwayWindows();
                  return rows;
              }};
    // More than its statements: it lays out and shows two windows.
    both.hasFloor = false;
    return both;
}

// Save on the detail page of one changed reservation: the whole sequence, with the
// totals of every reservation recalculated and the list read again. The window is open
// before each run, untimed (its opening is timed above); the save-options dialog, left
// unanswered, closes as its Save.
Case saveReservationCase(qint64 number) {
    Case save{"save a changed reservation [w_reservations Save]",
              [number] {
                  auto* w = rt::find<w_reservations>(QStringLiteral("w_reservations"));
                  if (!w)
                      return -1LL;
                  static bool early = false;
                  early = !early;
                  w->il_reservation_number = number;
                  w->selectTabPage(2);
                  w->ii_last_tabpage = 1;
                  w->tab_1_clicked();
                  if (w->dw_2().rowcount() < 1 || w->selectedTabPage() != 2)
                      return -1LL;
                  w->dw_2().setitem(1, ReservationsDetail::note,
                                    early ? QStringLiteral("Early arrival")
                                          : QStringLiteral("Late arrival"));
                  w->pb_update_clicked();
                  if (w->selectedTabPage() != 1)
                      return -1LL;
                  return static_cast<long long>(w->dw_1().rowcount());
              },
              [] {
                  rt::WindowRegistry::closeAll();
                  gw_reservations = nullptr;
                  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              }};
    save.prepare = [] {
        if (!rt::find<w_reservations>(QStringLiteral("w_reservations")))
            rt::open(QStringLiteral("w_reservations"));
    };
    return save;
}

// The payments window opening: totals recalculated, every reservation listed by guest
// name, and the payments and balance summary of the reservation with the most payments.
Case openPaymentsWindowCase(qint64 paid) {
    auto list = std::make_shared<CaseStore>(QStringLiteral("d_payments_list"));
    auto detail = std::make_shared<CaseStore>(QStringLiteral("d_payments_detail"));
    auto summary = std::make_shared<CaseStore>(QStringLiteral("d_balance_summary"));
    return {"payments window open [d_payments_list]",
            [=] {
                if (f_recalculate_table() != 0)
                    return -1LL;
                const long rows = (*list)->retrieve();
                if (rows < 0 || (*detail)->retrieve(paid) < 0 || (*summary)->retrieve(paid) < 0)
                    return -1LL;
                sqlca.commit();
                return static_cast<long long>(rows);
            },
            [=] {
                for (CaseStore* store : {list.get(), detail.get(), summary.get()})
                    store->release();
            }};
}

// The payments window closing: totals and the chosen reservation's payments recalculated.
Case closePaymentsWindowCase(qint64 paid) {
    return {"payments window close", [paid] {
                return f_recalculate_table() == 0 && f_recalculate_payments_table(paid) == 0 ? 0LL
                                                                                             : -1LL;
            }};
}

// The charges window opening from the frame: every total recalculated, every charge
// posted, every reservation listed by guest name; put away without its close handler.
Case openChargesWindowCase() {
    return {"open charges window [w_charges]", [] {
                gb_reservation_call = false;
                auto* w = dynamic_cast<w_charges*>(rt::open(QStringLiteral("w_charges")));
                if (!w)
                    return -1LL;
                const long long rows = w->dw_list()->rowcount();
                rt::WindowRegistry::closeAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return rows;
            }};
}

// One charge added to a reservation and saved, then deleted again, in the open charges
// window: each write followed by the recalculation of every reservation.
Case chargeSaveDeleteCase(qint64 reservation) {
    auto window = std::make_shared<QPointer<w_charges>>();
    const auto open = [window, reservation] {
        if (*window)
            return true;
        gb_reservation_call = false;
        *window = dynamic_cast<w_charges*>(rt::open(QStringLiteral("w_charges")));
        if (!*window)
            return false;
        rt::DataWindow* list = (*window)->dw_list();
        const long row = list->find(QStringLiteral("reservation_number = %1").arg(reservation), 1,
                                    list->rowcount());
        (*window)->dw_list_clicked(row);
        return row >= 1;
    };
    return {"charge Save and Delete [w_charges]",
            [window, open] {
                if (!open())
                    return -1LL;
                w_charges* w = *window;
                rt::DataWindow* detail = w->dw_detail();
                w->cb_add_clicked();
                const long row = detail->rowcount();
                detail->setitem(row, ChargesDetail::service_type, QStringLiteral("Bench"));
                detail->setitem(row, ChargesDetail::charge_amount, rt::Decimal(25));
                detail->setitem(row, ChargesDetail::charges_tb_charge_tax_rate, rt::Decimal(5));
                if (!w->wf_save())
                    return -1LL;
                gd_datawindow = detail;
                detail->setrow(row);
                w->cb_delete_clicked();
                // The delete's own question, answered Yes, is no failure.
                if (lastMessage == QLatin1String("DELETE: Confirm: Delete this row?"))
                    lastMessage.clear();
                return detail->rowcount() == row - 1 ? 0LL : -1LL;
            },
            [window] {
                rt::WindowRegistry::closeAll();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                *window = nullptr;
            }};
}

// The guest statement opening on the reservation with the most charges and payments:
// its seven sections retrieved and its first page laid out; then put away.
Case openStatementCase(qint64 reservation) {
    return {"statement open [w_statement]", [reservation] {
                rt::Window* w =
                    rt::open(QStringLiteral("w_statement"), rt::Parm(double(reservation)));
                auto* dw =
                    w ? w->control<rt::DataWindow>(QStringLiteral("dw_datawindow")) : nullptr;
                if (!dw)
                    return -1LL;
                const long long items = static_cast<long long>(dw->shownPage().items.size());
                sqlca.commit();
                // What the event loop does once the window is open (layout, first paint)
                // and once it is closed; left queued, the events pile up over the runs.
                QCoreApplication::sendPostedEvents();
                rt::WindowRegistry::closeAll();
                QCoreApplication::sendPostedEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return items;
            }};
}

// The reservation window, opened once for the commands that work on its list.
w_reservations* reservationWindow() {
    static QPointer<w_reservations> w;
    if (!w)
        w = dynamic_cast<w_reservations*>(rt::open(QStringLiteral("w_reservations")));
    return w;
}

// A filter of the reservation window's menu on the whole list, beside the database
// selecting the same rows.
Case listFilterCase(const m_reservation_menu::ListFilter& f, const char* where) {
    const QString select = rt::DataObjects::find(QStringLiteral("d_reservations_list"))->sql;
    const QString item = QString::fromLatin1(f.item);
    return {std::string("menu filter ") + f.item + " [w_reservations]",
            [item] {
                w_reservations* w = reservationWindow();
                if (!w)
                    return -1LL;
                // The filter runs under the hourglass, gone once it is done.
                std::vector<rt::Pointer> pointers;
                const rt::PointerObserver before =
                    rt::setPointerObserver([&pointers](rt::Pointer p) { pointers.push_back(p); });
                const int triggered = w->menu()->triggerevent(item);
                rt::setPointerObserver(before);
                if (triggered != 1 || pointers != std::vector<rt::Pointer>{rt::Pointer::HourGlass,
                                                                           rt::Pointer::Arrow})
                    return -1LL;
                return static_cast<long long>(w->dw_1().rowcount());
            },
            [] {},
            {select + QStringLiteral(" WHERE ") + QString::fromLatin1(where)}};
}

// The rounds a floor of work that cannot repeat runs.
constexpr int kFloorRounds = 50;

// The list bar's Delete on the highlighted reservation, answered Yes: its row, payments
// and charges in one transaction; the next reservation each time. Its floor deletes the
// oldest reservations the same way, one transaction each.
Case deleteReservationCase() {
    // The floor deletes the oldest reservations; the list the window deletes from leaves
    // them out, so that neither deletes what the other did.
    auto oldest = std::make_shared<std::vector<qint64>>();
    auto q = sqlca.query(QStringLiteral("SELECT reservation_number FROM reservations_tb "
                                        "ORDER BY reservation_number LIMIT ?"),
                         {qint64(kFloorRounds)});
    while (q && q->next())
        oldest->push_back(q->value(0).toLongLong());
    sqlca.commit();
    const QString rest = QStringLiteral("reservation_number > ") +
                         QString::number(oldest->empty() ? 0 : oldest->back());
    const auto floorRound = [oldest](int k) {
        if (size_t(k) >= oldest->size())
            return QStringList();
        const QString n = QString::number((*oldest)[size_t(k)]);
        return QStringList{
            QStringLiteral("BEGIN"),
            QStringLiteral("DELETE FROM payments_tb WHERE reservation_number = ") + n,
            QStringLiteral("DELETE FROM charges_tb WHERE reservation_number = ") + n,
            QStringLiteral("DELETE FROM reservations_tb WHERE reservation_number = ") + n,
            QStringLiteral("COMMIT")};
    };
    auto listed = std::make_shared<bool>(false);
    return {"delete a reservation [w_reservations]",
            [rest, listed] {
                w_reservations* w = reservationWindow();
                if (!w)
                    return -1LL;
                // The whole list but the floor's reservations; again when the rounds have
                // deleted all but one row.
                if (!*listed || w->dw_1().rowcount() < 2) {
                    *listed = true;
                    w->wf_filter_list(rest, true);
                }
                w->pb_delete_clicked();
                // The question is expected; any other box is a failure.
                if (lastMessage.startsWith(QLatin1String("DELETE: Deleting")))
                    lastMessage.clear();
                if (!lastMessage.isEmpty())
                    return -1LL;
                return static_cast<long long>(w->dw_1().rowcount());
            },
            [] {},
            {},
            true,
            floorRound};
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

std::vector<Case> cases() {
    const int year = HotelGenerator::today().year() - 1;
    // A stay of a reservation in the middle of the hotel's years, asked for again as when
    // its room is chosen anew: its own room stays free.
    qint64 middle = 0, paid = 0;
    sqlca.selectInto(QStringLiteral("SELECT max(reservation_number) / 2 FROM reservations_tb"), {},
                     {&middle});
    QDate arrival, departure;
    QTime checkIn, checkOut;
    sqlca.selectInto(QStringLiteral("SELECT arrival_date, check_in_time, departure_date, "
                                    "check_out_time FROM reservations_tb "
                                    "WHERE reservation_number = ?"),
                     {middle}, {&arrival, &checkIn, &departure, &checkOut});
    // The reservation with the most payments.
    sqlca.selectInto(QStringLiteral("SELECT reservation_number FROM payments_tb "
                                    "GROUP BY reservation_number "
                                    "ORDER BY count(*) DESC, reservation_number LIMIT 1"),
                     {}, {&paid});
    // The reservation with the most charges and payments together.
    qint64 busiest = 0;
    sqlca.selectInto(QStringLiteral("SELECT reservation_number FROM (SELECT reservation_number "
                                    "FROM charges_tb UNION ALL SELECT reservation_number "
                                    "FROM payments_tb) lines GROUP BY reservation_number "
                                    "ORDER BY count(*) DESC, reservation_number LIMIT 1"),
                     {}, {&busiest});
    sqlca.commit();

    // The room rate grid as its window reads it, and the commands that read it again.
    const Retrieval grid =
        retrieval("d_room_rates",
                  QStringLiteral(
                      "SELECT room_rate_tb.room_number, rooms_tb.location, room_rate_tb.rate_type, "
                      "room_rate_tb.occupancy_type, room_rate_tb.season_name, "
                      "room_rate_tb.room_rate FROM room_rate_tb JOIN rooms_tb "
                      "ON room_rate_tb.room_number = rooms_tb.room_number "
                      "ORDER BY room_rate_tb.room_number, room_rate_tb.rate_type, "
                      "room_rate_tb.occupancy_type, room_rate_tb.season_name"));
    QString rateType, occupancy, season;
    sqlca.selectInto(QStringLiteral("SELECT min(rate_type) FROM rate_type_tb"), {}, {&rateType});
    sqlca.selectInto(QStringLiteral("SELECT min(occupancy_type) FROM occupancy_tb"), {},
                     {&occupancy});
    sqlca.selectInto(QStringLiteral("SELECT min(season_name) FROM season_tb"), {}, {&season});
    // The generated rates, put back once the rebuilds have been timed.
    auto rates = std::make_shared<Rows>();
    retrieve(QStringLiteral("SELECT room_number, rate_type, occupancy_type, season_name, "
                            "room_rate FROM room_rate_tb"),
             {}, *rates);
    const auto restoreRates = [grid, rates] {
        grid.release();
        sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb"));
        sqlca.executeEach(QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, "
                                         "occupancy_type, season_name, room_rate) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          *rates);
        sqlca.commit();
    };
    qint64 newRoom = 0;
    sqlca.selectInto(QStringLiteral("SELECT max(room_number) + 1 FROM rooms_tb"), {}, {&newRoom});
    sqlca.commit();
    const Retrieval roomList = retrieval(
        "d_rooms_list",
        QStringLiteral("SELECT room_number, location FROM rooms_tb ORDER BY room_number"));

    const Retrieval freeRooms =
        retrieval("d_rooms_available_list",
                  // The connection's own marks, never the status all terminals share.
                  QStringLiteral("SELECT rooms_tb.room_number, rooms_tb.location FROM rooms_tb "
                                 "JOIN room_marks_tb ON room_marks_tb.room_number = "
                                 "rooms_tb.room_number WHERE room_marks_tb.status = 'Free' "
                                 "ORDER BY rooms_tb.room_number"));
    // The room the selection then shows: its rates and its facilities.
    qint64 shownRoom = 0;
    sqlca.selectInto(QStringLiteral("SELECT min(room_number) FROM rooms_tb"), {}, {&shownRoom});
    sqlca.commit();
    const Retrieval shownRates = retrieval(
        "d_rooms_available_rates",
        QStringLiteral("SELECT room_number, rate_type, occupancy_type, season_name, room_rate "
                       "FROM room_rate_tb WHERE room_number = ? AND room_rate > 0"),
        {shownRoom});
    const Retrieval shownFacilities =
        retrieval("d_rooms_select_detail",
                  QStringLiteral("SELECT room_number, phone, tv, bath_or_shower, "
                                 "number_of_single_beds, number_of_double_beds, "
                                 "number_of_queensize_beds, number_of_kingsize_beds "
                                 "FROM rooms_tb WHERE room_number = ?"),
                  {shownRoom});
    return {
        saveReservationCase(middle),
        {"room rate grid" + grid.label, grid.work, grid.release},
        {"Set Rate + grid" + grid.label,
         [=] {
             sqlca.execute(QStringLiteral("UPDATE room_rate_tb SET room_rate = ? WHERE rate_type = "
                                          "? AND occupancy_type = ? AND season_name = ?"),
                           {rt::Decimal(85), rateType, occupancy, season});
             if (sqlca.SQLCode != 0 || sqlca.commit() != 0)
                 return -1LL;
             return grid.work();
         },
         restoreRates},
        {"Reset Table + grid" + grid.label,
         [grid] {
             f_populate_rate_table(0);
             return lastMessage.isEmpty() ? grid.work() : -1LL;
         },
         restoreRates},
        // The room is taken away again after each Save, so that every run stores it anew.
        {"new room Save and its removal" + roomList.label,
         [=] {
             sqlca.execute(QStringLiteral("INSERT INTO rooms_tb (room_number, location, phone, tv, "
                                          "bath_or_shower, number_of_single_beds, "
                                          "number_of_double_beds, number_of_queensize_beds, "
                                          "number_of_kingsize_beds) "
                                          "VALUES (?, 'Bench', 'Y', 'Y', 'Both', 1, 1, 0, 0)"),
                           {newRoom});
             if (sqlca.SQLCode != 0 || !f_add_missing_room_rates(newRoom) || sqlca.commit() != 0)
                 return -1LL;
             const long long rows = roomList.work();
             sqlca.execute(QStringLiteral("DELETE FROM rooms_tb WHERE room_number = ?"), {newRoom});
             sqlca.execute(QStringLiteral("DELETE FROM room_rate_tb WHERE room_number = ?"),
                           {newRoom});
             return sqlca.SQLCode == 0 && sqlca.commit() == 0 ? rows : -1LL;
         },
         roomList.release},
        {"f_recalculate_table",
         [] {
             return f_recalculate_table() == 0 ? 0LL : -1LL;
         }},
        openChargesWindowCase(),
        chargeSaveDeleteCase(middle),
        {"f_mark_room_status + free rooms, shown room's rates and facilities" + freeRooms.label,
         [=] {
             f_mark_room_status(arrival, checkIn, departure, checkOut, middle);
             const long long rows = freeRooms.work();
             return shownRates.work() < 0 || shownFacilities.work() < 0 ? -1LL : rows;
         },
         [=] {
             freeRooms.release();
             shownRates.release();
             shownFacilities.release();
         }},
        {"f_recalculate_payments_table",
         [paid] {
             return f_recalculate_payments_table(paid) == 0 ? 0LL : -1LL;
         }},
        reservationListCase(),
        headingSortCase(),
        openPaymentsWindowCase(paid),
        closePaymentsWindowCase(paid),
        openReservationWindowCase(),
        listsOpenTogetherCase(),
        retrievalCase("guest list all years", "d_guest_list_all",
                      QStringLiteral("SELECT guest_name, inverted_guest_name, street_address, "
                                     "city, state_province, postal_code, country, arrival_date, "
                                     "phone_number, email_address FROM reservations_tb")),
        retrievalCase("booking source year", "d_booking_source_year", {}, {year}),
        retrievalCase("booking source all", "d_booking_source_all", {}),
        openStatementCase(busiest),
        retrievalCase(
            "bookings_vw year", "d_bookings_year",
            QStringLiteral("SELECT b.arrival_date, b.departure_date, b.room_number, "
                           "b.reservation_number, b.guest_name, b.confirmed, b.room_rent, "
                           "b.balance_due, b.check_in_time, b.check_out_time, "
                           "year(b.arrival_date), month(b.arrival_date), "
                           "r.inverted_guest_name FROM bookings_vw b JOIN reservations_tb r "
                           "ON r.reservation_number = b.reservation_number "
                           "WHERE year(b.departure_date) = ? "
                           "ORDER BY b.arrival_date, b.room_number"),
            {year}),
        // The filters and the delete work on one reservation window; the purge closes it.
        listFilterCase(m_reservation_menu::kListFilters[0], "balance_due > 0"),
        listFilterCase(m_reservation_menu::kListFilters[1], "balance_due = 0"),
        listFilterCase(m_reservation_menu::kListFilters[2], "balance_due >= 0"),
        listFilterCase(m_reservation_menu::kListFilters[3],
                       "departure_date < CURRENT_DATE AND balance_due > 0"),
        listFilterCase(m_reservation_menu::kListFilters[4],
                       "arrival_date <= CURRENT_DATE AND departure_date >= CURRENT_DATE"),
        deleteReservationCase(),
        // The oldest five of the hotel's ten years, with every control table: counted and
        // deleted, then rolled back so that each run starts from the same data.
        {"purge, oldest five years",
         [] {
             // Without the window and its list: this case's peak memory is its own. Only
             // the first, untimed run finds it open.
             putAwayWindows();
             std::array<bool, TablePurge::kBoxes> all;
             all.fill(true);
             TablePurge purge(all, QDate(HotelGenerator::today().year() - 5, 12, 31));
             if (purge.run() != TablePurge::Done)
                 return -1LL;
             long long rows = 0;
             for (int n = 0; n < TablePurge::kNames; ++n)
                 rows += purge.deleted(TablePurge::Name(n));
             return purge.rollback() == TablePurge::Done ? rows : -1LL;
         }},
    };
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
    std::vector<Case> all = cases();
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
