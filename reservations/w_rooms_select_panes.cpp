// The room selection's three panes: filling them, moving through rooms and rates,
// sorting, the tall display and the two searches.
#include "reservations/w_rooms_select.h"

#include "functions/room_availability.h"
#include "functions/row_helpers.h"
#include "globals/globals.h"
#include "reports/rooms_available_dataobjects.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/messagebox.h"
#include "runtime/ui/system.h"

namespace {

// Tall lists reach down to 184 + 1688 = 1872. dw_detail, from 142 to 2025, and st_arrival_time,
// from 1019 to 1362, would still show in the gap between the lists, 1111 to 1193, so lying beneath
// them is not enough.
const char* const kHiddenWhenTall[] = {"dw_detail", "st_accept", "st_doubleclick",
                                       "st_arrival_time"};
// Off while a room search is open.
const char* const kSearchesOff[] = {"cb_room_search", "cb_facilities_search", "cb_calendar"};

} // namespace

// For an existing reservation wf_display() shows the rates of its own room even when the free-room
// list lacks it; this check keeps such a rate from being accepted.
bool w_rooms_select::listed(qint64 room) const {
    rt::DataWindow* list = dw_list();
    for (long r = 1; r <= list->rowcount(); ++r)
        if (panes_.roomAt(r) == room)
            return true;
    return false;
}

// Leaves the commit to the caller, which has retrieved the room's facilities just before and ends
// both reads together.
long w_rooms_select::retrieveRates() {
    rt::DataWindow* rates = dw_rates();
    rates->settransobject(sqlca);
    const long n = rates->retrieve(rt::Value(il_room_number));
    QWidget* notice = control(QStringLiteral("st_message"));
    if (n < 1) {
        rt::setText(notice, QStringLiteral("No Rates have been entered for Room ") +
                                QString::number(il_room_number));
        notice->setVisible(true);
    } else {
        notice->setVisible(false);
    }
    return n;
}

// The rooms are marked for the stay first: the list is retrieved without arguments, so the stay
// can affect it only through those marks.
int w_rooms_select::wf_display() {
    const rt::Pointer before = rt::setPointer(rt::Pointer::HourGlass);
    f_mark_room_status(idt_arrival_date, itm_check_in_time, idt_departure_date, itm_check_out_time,
                       il_reservation_number);
    rt::setPointer(before);
    // Keeps row events raised by the retrieves from refreshing the panes half-way; both exits
    // below clear it.
    gb_skipevent = true;
    rt::DataWindow* list = dw_list();
    list->settransobject(sqlca);
    const long rows = list->retrieve();
    sqlca.commit();
    if (rows < 1) {
        rt::MessageBox(QStringLiteral("RETRIEVE"), QStringLiteral("No Data Available"));
        gb_skipevent = false;
        return 1;
    }
    // A new reservation starts at the first free room, whatever room came in. An existing one
    // keeps its own, and the panes below are filled for that.
    if (ib_add) {
        il_list_rownum = 1;
        il_room_number = panes_.roomAt(1);
    }
    rt::DataWindow* detail = dw_detail();
    detail->settransobject(sqlca);
    detail->retrieve(rt::Value(il_room_number));
    retrieveRates();
    sqlca.commit();
    gb_skipevent = false;
    return 0;
}

void w_rooms_select::wf_find_reserved_room() {
    rt::DataWindow* list = dw_list();
    long ll_end = list->rowcount();
    if (ll_end < 1) {
        rt::MessageBox(QStringLiteral("SEARCH"), QStringLiteral("No Rows Available"));
        list->setFocus();
        return;
    }
    // The member itself is the loop counter, so after a match it already stands on the
    // reservation's row.
    for (il_list_rownum = 1; il_list_rownum <= ll_end; ++il_list_rownum)
        if (panes_.roomAt(il_list_rownum) == il_room_number)
            break;
    if (il_list_rownum > ll_end)
        return;
    f_highlight(*list, il_list_rownum, 0);

    rt::DataWindow* rates = dw_rates();
    ll_end = rates->rowcount();
    // Null on either side never matches; the rate itself is not compared.
    const auto same = [](const QString& a, const QString& b) {
        return !a.isNull() && !b.isNull() && a == b;
    };
    for (il_rates_rownum = 1; il_rates_rownum <= ll_end; ++il_rates_rownum)
        if (same(rates->getitemstring(il_rates_rownum, RoomsAvailableRates::rate_type),
                 is_rate_type) &&
            same(rates->getitemstring(il_rates_rownum, RoomsAvailableRates::occupancy_type),
                 is_occupancy) &&
            same(rates->getitemstring(il_rates_rownum, RoomsAvailableRates::season_name),
                 is_season))
            break;
    // With three rates and no match the loop ends at 4. Setting 0 marks that no rate is chosen,
    // which Accept Room refuses.
    if (il_rates_rownum > ll_end) {
        il_rates_rownum = 0;
        return;
    }
    chooseRate(il_rates_rownum);
}

void w_rooms_select::wf_list_sort() {
    f_list_sort(*dw_list(), istr_sort, this);
}

// Stores the rate as a candidate in the fields ending in 2. The reservation's own rate details
// stay as they are until Accept Room copies the candidate over them, so browsing commits to
// nothing.
void w_rooms_select::chooseRate(long row) {
    rt::DataWindow* rates = dw_rates();
    il_rates_rownum = row;
    il_room_number2 =
        RoomPanes::roomOf(rates->getitemnumber(row, RoomsAvailableRates::room_number));
    is_rate_type2 = rates->getitemstring(row, RoomsAvailableRates::rate_type);
    is_occupancy2 = rates->getitemstring(row, RoomsAvailableRates::occupancy_type);
    is_season2 = rates->getitemstring(row, RoomsAvailableRates::season_name);
    id_room_rate2 = rates->getitemdecimal(row, RoomsAvailableRates::room_rate);
    f_highlight(*rates, row, 0);
}

// Callers must first set il_list_rownum to an existing row, since the room is read from it.
void w_rooms_select::refreshPanes() {
    rt::DataWindow* list = dw_list();
    il_room_number = panes_.roomAt(il_list_rownum);
    rt::DataWindow* detail = dw_detail();
    detail->settransobject(sqlca);
    detail->retrieve(rt::Value(il_room_number));
    // A room without rates leaves no rate chosen: the rate chosen before belongs to
    // another room.
    if (retrieveRates() < 1)
        il_rates_rownum = 0;
    sqlca.commit();
    f_highlight(*list, il_list_rownum, 0);
}

void w_rooms_select::dw_list_clicked() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    il_list_rownum = list->getclickedrow();
    // Row 0 means that no data row was hit, which is taken as a click on a heading.
    if (il_list_rownum == 0) {
        wf_list_sort();
        return;
    }
    refreshPanes();
}

void w_rooms_select::dw_list_rowfocuschanged() {
    rt::DataWindow* list = dw_list();
    if (list->rowcount() < 1)
        return;
    // This handler uses the flag up: it skips one event and handles the next, whereas the rate
    // handlers just read the flag.
    if (gb_skipevent) {
        gb_skipevent = false;
        return;
    }
    il_list_rownum = list->getrow();
    if (il_list_rownum < 1)
        return;
    refreshPanes();
}

void w_rooms_select::dw_rates_clicked() {
    rt::DataWindow* rates = dw_rates();
    if (rates->rowcount() < 1 || gb_skipevent)
        return;
    // A click beside the rows leaves 0 here, so Accept Room then reports that no rate is selected.
    il_rates_rownum = rates->getclickedrow();
    if (il_rates_rownum < 1)
        return;
    chooseRate(il_rates_rownum);
}

// Follows the current row, so a rate reached without a click, as with the arrow keys, is chosen
// too.
void w_rooms_select::dw_rates_rowfocuschanged() {
    rt::DataWindow* rates = dw_rates();
    if (rates->rowcount() < 1 || gb_skipevent)
        return;
    il_rates_rownum = rates->getrow();
    if (il_rates_rownum < 1)
        return;
    chooseRate(il_rates_rownum);
}

// 1033 lies between the normal 1032 and the tall 1688, so the two heights fall on either side of
// it.
void w_rooms_select::toggleDisplay() {
    panes_.toggleTall({.normalHeight = 1032,
                       .tallHeight = 1688,
                       .tallAbove = 1033,
                       .hiddenWhenTall = kHiddenWhenTall});
}

// istr_searchnumber is a member of the window, so what it holds outlasts a single search.
void w_rooms_select::cb_room_search_clicked() {
    panes_.roomSearch(istr_searchnumber, kSearchesOff);
}

void w_rooms_select::cb_facilities_search_clicked() {
    panes_.facilitiesSearch(kSearchesOff);
    // The search dialog puts its own name there for its colour.
    gs_current_window = QStringLiteral("w_rooms_select");
}
