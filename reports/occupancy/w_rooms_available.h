#pragma once

#include "functions/list_sort.h"
#include "reports/rooms_available_panes.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchnumber.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace rt {
class DataWindow;
}

// The rooms free within a period the operator enters, with the rates and facilities of
// the room chosen in the list. Opened from the frame or the reservation window's menu;
// keeps its opener disabled while open.
class w_rooms_available : public rt::Window {
public:
    w_rooms_available();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    void wf_list_sort();

    // Handlers.
    void cb_display_clicked();
    void dw_list_clicked();
    void dw_list_rowfocuschanged();
    void dw_rates_clicked();
    void dw_rates_rowfocuschanged();
    // A double-click on either list switches between the normal and the enlarged list.
    void toggleDisplay();

    rt::DataWindow* dw_list() const;
    rt::DataWindow* dw_rates() const;
    rt::DataWindow* dw_detail() const;

    qint64 il_room_number = 0;
    QDate idt_arrival_date;
    QDate idt_departure_date;
    QTime itm_checkin_time;
    QTime itm_checkout_time;
    ListSortState istr_sort;
    gstr_searchnumber istr_searchnumber;

private:
    // Lists the free rooms as last marked; the panes show the first one. -1 when the
    // list could not be read (after its message), else the number of rooms.
    long retrieveList();
    // The rates and facilities of il_room_number.
    void retrievePanes();
    // Shows the room of a list row in the two panes.
    void showRow(long row);
    void highlightRate(long row);
    void focusArrival();
    // After a room search: the colour bar is this window's again.
    void searchDone();

    RoomPanes panes_{*this};
};
