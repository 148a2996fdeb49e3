/*
 * Supplies the date search dialog with the parts special to a month and year search. The opener,
 * the date column and the not-found text all depend on gs_current_window naming w_booking_source,
 * so that global must not change while the dialog is open; otherwise enableOpener(true) would
 * leave the report disabled.
 */
#include "utilities/w_search_monthyear.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "utilities/search_rules.h"

namespace {
const QString kBookingSource = QStringLiteral("w_booking_source");
}

w_search_monthyear::w_search_monthyear()
    : DateSearchDialog("##/####", 983, 398, 224,
                       QStringLiteral("Enter the Date\nto be searched for\nin format - mm/yyyy")) {
    // A base class member, so it is assigned in the body and not in the initialiser list.
    paintedX_ = 9;
}

rt::DataWindow* w_search_monthyear::readParameter() {
    if (auto* parm = rt::message.object<gstr_search_monthyear>())
        istr_search_monthyear = *parm;
    id_datawindow = istr_search_monthyear.datawindow;
    return id_datawindow;
}

void w_search_monthyear::enableOpener(bool on) {
    if (gs_current_window != kBookingSource)
        return;
    if (rt::Window* opener = rt::WindowRegistry::instance(kBookingSource))
        opener->setEnabled(on);
}

// For 07/2024 the first two characters give month 07 and the last four the year 2024.
long w_search_monthyear::findRow(const QString& text) {
    // Only the booking-source report's lists have a known date column.
    const int column = gs_current_window == kBookingSource ? 1 : 0;
    rt::DataWindow* list = id_datawindow;
    return f_search_month_year_row(
        list ? list->rowcount() : 0,
        [list, column](long r) { return column > 0 ? list->getitem(r, column) : rt::Value(); },
        f_search_date_piece(text.left(2)), f_search_date_piece(text.right(4)));
}

QString w_search_monthyear::notFoundText() const {
    return gs_current_window == kBookingSource
               ? QStringLiteral("No Rows found for this Reservation Date")
               : QStringLiteral("No Rows found for this Date");
}

RT_REGISTER_WINDOW(w_search_monthyear);
