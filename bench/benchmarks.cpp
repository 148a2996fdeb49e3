// Benchmarks on a generated hotel (see generate.cpp), each beside its floor: the same
// statements run by the plain sqlite3 shell on the same file.
//   benchmarks --home DIR [Google Benchmark options]
#include "bench/bench_database.h"
#include "bench/hotel_generator.h"
#include "bench/plain_sql_floor.h"
#include "bench/sql_recorder.h"
#include "controls/table_purge.h"
#include "functions/rate_table.h"
#include "functions/recalculation.h"
#include "functions/reservationwindowaccess.h"
#include "functions/room_availability.h"
#include "inventory/inventory_purge.h"
#include "main/globals.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/dw/datastore.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlRecord>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <vector>

namespace {

using Rows = std::vector<std::vector<rt::Value>>;

struct Result {
    double ours = 0, floor = -1, peakMB = 0;
    long long rows = 0;
    bool prepared = false;
};

std::unique_ptr<PlainSqlFloor> floors;
std::map<std::string, Result> results;
std::vector<std::string> order;
QString lastMessage;
bool failed = false;

void resetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The process's peak resident memory since the last reset (VmHWM).
double peakMemoryMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A retrieval as a data object does it: every row, every column kept in memory.
long long retrieve(const QString& sql, const std::vector<rt::Value>& args, Rows& rows) {
    rows.clear();
    std::optional<QSqlQuery> q = sqlca.query(sql, args);
    if (!q)
        return -1;
    const int columns = q->record().count();
    while (q->next()) {
        std::vector<rt::Value> row(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            rt::Into(&row[size_t(i)]).assign(q->value(i), sqlca.dialect());
        rows.push_back(std::move(row));
    }
    sqlca.commit();
    return static_cast<long long>(rows.size());
}

// One benchmark: the work returns the rows it retrieved (0 when none), or -1 on failure.
struct Case {
    std::string name;
    std::function<long long()> work;
    std::function<void()> release = [] {
    };
    // The floor's statements when they are not those the work runs (an in-memory sort
    // beside the same SELECT with its ORDER BY).
    QStringList floorStatements = {};
};

// A retrieval through the program's data object when one is registered under the name,
// else the same SELECT through sqlca. The name of the case says which.
struct Retrieval {
    std::string label;
    std::function<long long()> work;
    std::function<void()> release;
};

Retrieval retrieval(const char* dataobject, const QString& sql,
                    const std::vector<rt::Value>& args = {}) {
    if (rt::DataObjects::find(QLatin1String(dataobject))) {
        auto store = std::make_shared<rt::DataStore>(QLatin1String(dataobject));
        store->settransobject(sqlca);
        return {std::string(" [") + dataobject + "]",
                [store, args] {
                    const long rows = store->retrieve(args);
                    sqlca.commit();
                    return static_cast<long long>(rows);
                },
                [store] {
                    store->reset();
                }};
    }
    auto rows = std::make_shared<Rows>();
    return {" [SELECT]", [rows, sql, args] { return retrieve(sql, args, *rows); },
            [rows] {
                Rows().swap(*rows);
            }};
}

Case retrievalCase(const std::string& name, const char* dataobject, const QString& sql,
                   const std::vector<rt::Value>& args = {}) {
    Retrieval r = retrieval(dataobject, sql, args);
    return {name + r.label, r.work, r.release};
}

// The reservation list through its data object, retrieved, sorted and filtered in
// memory as the reservation window does.
Case reservationListCase() {
    auto store = std::make_shared<rt::DataStore>(QStringLiteral("d_reservations_list"));
    store->settransobject(sqlca);
    return {"reservation list [d_reservations_list]",
            [store] {
                store->reset();
                const long rows = store->retrieve();
                sqlca.commit();
                return static_cast<long long>(rows);
            },
            [store] {
                store->reset();
            }};
}

// A click on the list's "Balance Due" heading, the direction turning at every click,
// beside the same SELECT ordered by the database.
Case headingSortCase() {
    auto store = std::make_shared<rt::DataStore>(QStringLiteral("d_reservations_list"));
    store->settransobject(sqlca);
    auto descending = std::make_shared<bool>(false);
    const QString select = store->definition().sql;
    return {"reservation list heading sort [d_reservations_list]",
            [store, descending] {
                if (store->rowcount() == 0) {
                    store->retrieve();
                    sqlca.commit();
                }
                *descending = !*descending;
                store->setsort(*descending ? QStringLiteral("balance_due D, arrival_date A")
                                           : QStringLiteral("balance_due A, arrival_date A"));
                store->sort();
                return static_cast<long long>(store->rowcount());
            },
            [store] { store->reset(); },
            {select + QStringLiteral(" ORDER BY balance_due DESC, arrival_date")}};
}

// The reservation window opening on the hotel: totals recalculated, the list retrieved
// and the first reservation made current; then put away without its close handler.
Case openReservationWindowCase() {
    return {"open reservation window [w_reservations]", [] {
                rt::Window* w = rt::open(QStringLiteral("w_reservations"));
                if (!w)
                    return -1LL;
                const long long rows = dynamic_cast<ReservationWindowAccess&>(*w).dw_1().rowcount();
                rt::WindowRegistry::closeAll();
                gw_reservations = nullptr;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return rows;
            }};
}

void run(benchmark::State& state, const Case& c) {
    Result& r = results[c.name];
    if (!r.prepared) {
        r.prepared = true;
        // First call: run once recording the statements, and time the shell on them.
        SqlRecorder recorder;
        const bool recording = recorder.start();
        lastMessage.clear();
        const long long rows = c.work();
        QStringList statements = recorder.stop();
        if (!c.floorStatements.isEmpty())
            statements = c.floorStatements;
        if (rows < 0 || !lastMessage.isEmpty()) {
            failed = true;
            state.SkipWithError(qPrintable(sqlca.SQLErrText + lastMessage));
            return;
        }
        r.rows = rows;
        if (recording) {
            r.floor = floors->seconds(statements);
            if (r.floor < 0) {
                failed = true;
                std::fprintf(stderr, "%s: %s\n", c.name.c_str(), qPrintable(floors->error()));
            }
        }
        order.push_back(c.name);
    }
    // The peak memory of this benchmark alone: give back what earlier ones freed, then
    // restart the kernel's high-water mark.
    malloc_trim(0);
    resetPeakMemory();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (c.work() < 0) {
            failed = true;
            state.SkipWithError(qPrintable(sqlca.SQLErrText));
            return;
        }
    }
    r.ours = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    r.peakMB = std::max(r.peakMB, peakMemoryMB());
    c.release();
    state.counters["ours_ms"] = r.ours * 1000;
    state.counters["floor_ms"] = r.floor * 1000;
    state.counters["ratio"] = r.floor > 0 ? r.ours / r.floor : 0;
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
    QString agent;
    sqlca.selectInto(QStringLiteral("SELECT min(name) FROM agents_tb"), {}, {&agent});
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
                  QStringLiteral("SELECT r.room_number, r.location, r.phone, r.tv, "
                                 "r.bath_or_shower, r.number_of_single_beds, "
                                 "r.number_of_double_beds, r.number_of_queensize_beds, "
                                 "r.number_of_kingsize_beds FROM rooms_tb r JOIN room_marks_tb m "
                                 "ON m.room_number = r.room_number WHERE m.status = 'Free' "
                                 "ORDER BY r.room_number"));
    return {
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
        {"f_mark_room_status + free rooms" + freeRooms.label,
         [=] {
             f_mark_room_status(arrival, checkIn, departure, checkOut, middle);
             return freeRooms.work();
         }},
        {"f_recalculate_payments_table",
         [paid] {
             return f_recalculate_payments_table(paid) == 0 ? 0LL : -1LL;
         }},
        reservationListCase(),
        headingSortCase(),
        openReservationWindowCase(),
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
        retrievalCase("income_vw year", "d_income_year",
                      QStringLiteral("SELECT month, room_number, arrival_date, departure_date, "
                                     "reservation_number, room_rent, guest_charges, commissions, "
                                     "income, total_income, room_tax, charges_tax, total_taxes, "
                                     "year(departure_date) FROM income_vw "
                                     "WHERE year(departure_date) = ?"),
                      {year}),
        retrievalCase("agent_statement_vw year", "",
                      QStringLiteral("SELECT s.agent_name, s.street, s.city, s.country, "
                                     "s.postal_code, s.guest_name, s.reservation_number, "
                                     "s.reservation_date, s.arrival_date, s.departure_date, "
                                     "s.commission_rate, s.room_rent, s.commission_amount, "
                                     "c.company_name, c.street_address, c.city "
                                     "FROM agent_statement_vw s, company_tb c "
                                     "WHERE s.agent_name = ? AND year(s.departure_date) = ?"),
                      {agent, year}),
        retrievalCase(
            "inventory_report_vw", "d_inventory_report",
            QStringLiteral("SELECT v.item_no, v.item_name, v.minimum_units, v.batch_no, "
                           "v.date_purchased, v.units_on_hand, v.unit_cost, v.total_cost, "
                           "v.location, v.supplier, v.units_in_batch, c.currency_sign "
                           "FROM inventory_report_vw v, company_tb c "
                           "ORDER BY v.item_no, v.batch_no")),
        retrievalCase(
            "inventory_reorder_vw", "d_reorder_report",
            QStringLiteral("SELECT item_no, item_name, batch_no, units_on_hand, unit_cost, "
                           "total_cost, location, supplier, minimum_units, reorder_units "
                           "FROM inventory_reorder_vw ORDER BY item_no, batch_no")),
        retrievalCase("inventory_onhand_vw", "d_reorder_summary",
                      QStringLiteral("SELECT DISTINCT r.item_no, r.item_name, r.minimum_units, "
                                     "o.units_on_hand FROM inventory_reorder_vw r "
                                     "JOIN inventory_onhand_vw o ON o.item_no = r.item_no "
                                     "ORDER BY r.item_no")),
        retrievalCase("supplies_used_vw year", "d_inventory_used_report_year",
                      QStringLiteral("SELECT year, month, date_used, item_name, item_no, batch_no, "
                                     "use_no, units_used, unit_cost, total_cost_used "
                                     "FROM supplies_used_vw WHERE year = ? ORDER BY month"),
                      {year}),
        retrievalCase("inventory items", "d_inventory_setup_list",
                      QStringLiteral("SELECT item_no, item_name, minimum_units "
                                     "FROM inventory_items_tb")),
        retrievalCase("suppliers", "d_supplier_list",
                      QStringLiteral("SELECT supplier_no, name FROM supplier_tb")),
        retrievalCase("inventory purchases", "d_inventory_purchase_list",
                      QStringLiteral("SELECT p.item_no, p.batch_no, i.item_name, i.minimum_units "
                                     "FROM inventory_purchased_tb p JOIN inventory_items_tb i "
                                     "ON i.item_no = p.item_no ORDER BY p.item_no, p.batch_no")),
        retrievalCase("inventory uses", "d_inventory_used_list",
                      QStringLiteral("SELECT u.item_no, u.batch_no, u.use_no, i.item_name, "
                                     "u.date_used, u.units_used FROM inventory_used_tb u JOIN "
                                     "inventory_items_tb i ON i.item_no = u.item_no "
                                     "ORDER BY u.item_no, u.batch_no, u.use_no")),
        // Every table checked up to today: counted and deleted, then rolled back so that
        // each run (and the shell's) starts from the same data.
        {"inventory purge, all tables",
         [] {
             InventoryPurge purge({true, true, true, true}, HotelGenerator::today());
             if (purge.run() != InventoryPurge::Done)
                 return -1LL;
             long long rows = 0;
             for (InventoryPurge::Step s : {InventoryPurge::Used, InventoryPurge::Purchased,
                                            InventoryPurge::Items, InventoryPurge::Suppliers})
                 rows += purge.deleted(s);
             return purge.rollback() == InventoryPurge::Done ? rows : -1LL;
         }},
        // The oldest five of the hotel's ten years, with every control table: counted and
        // deleted, then rolled back so that each run starts from the same data.
        {"purge, oldest five years",
         [] {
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

void printTable() {
    std::printf("\n| benchmark | rows | ours (ms) | floor (ms) | ratio | peak memory (MB) |\n"
                "|---|---|---|---|---|---|\n");
    double peak = 0;
    for (const std::string& name : order) {
        const Result& r = results[name];
        const QString floor = r.floor > 0 ? QString::number(r.floor * 1000, 'f', 2) : "n/a";
        const QString ratio = r.floor > 0 ? QString::number(r.ours / r.floor, 'f', 2) : "n/a";
        std::printf("| %s | %lld | %.2f | %s | %s | %.0f |\n", name.c_str(), r.rows, r.ours * 1000,
                    qPrintable(floor), qPrintable(ratio), r.peakMB);
        peak = std::max(peak, r.peakMB);
    }
    // Each benchmark restarts the high-water mark, so this is the run's peak.
    std::printf("\npeak memory of the run: %.1f MB\n", peak);
}

} // namespace

int main(int argc, char** argv) {
    // The reservation window opens on the screen-less platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    if (!BenchDatabase::useHome(args))
        return 2;
    // Google Benchmark reads the rest of the arguments.
    std::vector<QByteArray> kept;
    for (const QString& a : args)
        kept.push_back(a.toLocal8Bit());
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
    for (const Case& c : cases())
        benchmark::RegisterBenchmark(c.name.c_str(), [c](benchmark::State& s) {
            run(s, c);
        })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    sqlca.disconnect();
    return failed ? 1 : 0;
}
