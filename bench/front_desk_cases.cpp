// The front desk's cases: the reservation window and its lists, charges, payments, the
// statement, the rates and rooms, the purge. They run first, before each area's group.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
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
#include "runtime/ui/system.h"
#include "runtime/ui/window.h"

#include <QCoreApplication>
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

namespace {

using namespace bench;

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

} // namespace

namespace bench {

std::vector<Case> frontDeskCases() {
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

} // namespace bench
