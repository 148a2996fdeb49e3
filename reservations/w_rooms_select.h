#pragma once

#include "functions/list_sort.h"
#include "reports/rooms_available_panes.h"
#include "reservations/gstr_room_parms.h"
#include "runtime/decimal.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchnumber.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace rt {
class DataWindow;
}

// Choosing a free room and one of its rates for the stay of the reservation in hand.
// Opened with the stay in a gstr_room_parms; hands the structure back when it closes:
// with the chosen room and rate after Accept Room, with room number 0 after Exit, as it
// came in when closed any other way.
class w_rooms_select : public rt::Window {
public:
    w_rooms_select();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    // Marks and lists the free rooms with the shown room's rates and facilities: 1 when
    // no room is free, else 0.
    int wf_display();
    void wf_resize();
    // Sorts the room list by the heading under the pointer.
    void wf_list_sort();
    // Highlights the reservation's own room and rate where the lists hold them.
    void wf_find_reserved_room();

    // Handlers.
    void cb_accept_clicked();
    void cb_close_clicked();
    void cb_special_rate_clicked();
    void cb_room_search_clicked();
    void cb_facilities_search_clicked();
    void dw_list_clicked();
    void dw_list_rowfocuschanged();
    void dw_rates_clicked();
    void dw_rates_rowfocuschanged();
    // A double-click on either list switches both between their normal and tall display.
    void toggleDisplay();

    rt::DataWindow* dw_list() const;
    rt::DataWindow* dw_rates() const;
    rt::DataWindow* dw_detail() const;

    gstr_room_parms istr_room_parms;
    bool ib_add = false;
    bool ib_exit = false;
    bool ib_custom_parameters = false;
    long il_list_rownum = 0;
    long il_rates_rownum = 0;
    qint64 il_reservation_number = 0;
    qint64 il_room_number = 0;
    QDate idt_arrival_date;
    QDate idt_departure_date;
    QTime itm_check_in_time;
    QTime itm_check_out_time;
    rt::Decimal id_room_rate;
    qint64 il_room_number2 = 0;
    QString is_rate_type;
    QString is_occupancy;
    QString is_season;
    QString is_rate_type2;
    QString is_occupancy2;
    QString is_season2;
    rt::Decimal id_room_rate2;
    ListSortState istr_sort;
    gstr_searchnumber istr_searchnumber;

private:
    // Shows the room of list row il_list_rownum: its facilities, its rates or the
    // no-rates notice, and its highlighted line.
    void refreshPanes();
    // Retrieves the rate pane for il_room_number and shows or hides the notice by the
    // outcome.
    long retrieveRates();
    // Takes a rate row as the chosen rate and highlights it.
    void chooseRate(long row);
    // Whether the free-room list holds the room.
    bool listed(qint64 room) const;

    RoomPanes panes_{*this};
};
