/*
 * Shows reservations by booking source through the shared period report window, which gets
 * everything particular to this report from one table. As rows are tracked, trackRow keeps the
 * row's reservation number, and a double-click hands that kept number to the detail view.
 */
#include "reports/guest_reports/w_booking_source.h"

#include "reports/guest_reports/booking_source_columns.h"
#include "runtime/dwui/datawindow.h"

namespace {
const PeriodReportWindow::Differences kBookingSource{
    .name = "w_booking_source",
    .title = "Booking Source Report",
    .listText = "Enter 00 Month for Full Year Display\nand 00/0000 for List of All Years",
    .monthObject = "d_booking_source_month",
    .yearFirst = true,
    .yearObject = "d_booking_source_year",
    .allObject = "d_booking_source_all",
    .noRowsFor = "There are no Booking Source Details for ",
    .noRowsAll = "There are no Booking Source Details",
    .texts = {"st_company", "st_message", "st_date", "st_list", "st_keys", "st_double_click",
              "st_sort"},
    .frames = {"r_2", "r_4"},
    .buttons = {"pb_print", "pb_export", "pb_help", "pb_close"},
    .search = false,
};
} // namespace

w_booking_source::w_booking_source() : PeriodReportWindow(kBookingSource) {}

void w_booking_source::create() {
    PeriodReportWindow::create();
    // Both arguments are dropped: the detail follows the number trackRow last stored, not the row
    // clicked, and that number is 0 until a row has been tracked.
    dw_datawindow()->doubleclicked = [this](long, const QString&) {
        dw_datawindow_doubleclicked();
    };
}

void w_booking_source::trackRow(long row) {
    il_reservation_number =
        long(dw_datawindow()->getitemnumber(row, BookingSource::reservation_number).toLongLong());
}

void w_booking_source::dw_datawindow_doubleclicked() {
    kit_.showDetail(il_reservation_number);
}

RT_REGISTER_WINDOW(w_booking_source);
