/*
 * Lists guests through the shared period report window, configured by one table, and adds a name
 * search. Base creation runs first, then the search button is wired to its handler.
 */
#include "reports/guest_reports/w_guest_list.h"

#include "runtime/ui/window.h"

namespace {
const PeriodReportWindow::Differences kGuestList{
    .name = "w_guest_list",
    .title = "Guest List",
    .listText = "Enter 00 Month for Full Year Display\nand 00/0000 for Complete Guest List",
    .monthObject = "d_guest_list_month",
    .yearFirst = false,
    .yearObject = "d_guest_list_year",
    .allObject = "d_guest_list_all",
    .noRowsFor = "There are no Guest Details for ",
    .noRowsAll = "There are no Guest Details",
    .texts = {"st_company", "st_message", "st_date", "st_list", "st_keys", "st_sort"},
    .frames = {"r_2", "r_3", "r_4"},
    .buttons = {"pb_search", "pb_print", "pb_export", "pb_help", "pb_close"},
    .search = true,
};
} // namespace

w_guest_list::w_guest_list() : PeriodReportWindow(kGuestList) {}

void w_guest_list::create() {
    PeriodReportWindow::create();
    on(QStringLiteral("pb_search"), rt::Event::Clicked, [this] { pb_search_clicked(); });
}

// The search works on the guest_name column; its state sits in a member, so it outlives a single
// click.
void w_guest_list::pb_search_clicked() {
    kit_.nameSearch(istr_searchname, QStringLiteral("guest_name"));
}

RT_REGISTER_WINDOW(w_guest_list);
