/*
 * Builds three variants of one report definition on a shared base. bookingSource lays out the
 * columns and header and leaves d.sql as a SELECT without a condition; the month and year variants
 * then declare their retrieval arguments and append the filter, while the all-years variant
 * returns the definition as it stands. The caption of the filtered variants is an expression over
 * those same arguments, so the names must agree in caption, declaration and SQL.
 */
#include "reports/guest_reports/report_columns.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// Every reservation with the day it was made, how and through which agent it was
// booked, by the month or the year in which it was made, or of all years. Sorted by day,
// source and agent, each shown only where it changes.

namespace {

using rt::Alignment;
using T = rt::ColumnType;

// The header parts reuse the x and width of the columns below them: "Booking" stands at 965 with
// width 567 like agent_name, so a moved column needs its header part moved too.
rt::DataObjectDef bookingSource(const char* name, const char* caption, bool captionIsText) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    constexpr long kWhite = rt::RGB(255, 255, 255);
    const auto L = Alignment::Left;
    f_build_period_report(
        d,
        {{"reservation_date", T::date(), "Reservation\nDate", 9, 389, Alignment::Center,
          rt::RGB(250, 254, 222), "[date]"},
         {"booking_source", T::text(35), "Booking Source", 407, 549, L, kWhite, "[general]"},
         {"agent_name", T::text(35), "Agent Name", 965, 567, L, kWhite, "[general]"},
         {"inverted_guest_name", T::text(35), "Inverted\nGuest Name", 1541, 562, L, kWhite,
          "[general]"},
         {"guest_name", T::text(35), "Guest Name", 2112, 544, L, -1, "[general]"},
         {"reservation_number", T::number(), "Reservation\nNumber", 2665, 375, Alignment::Center,
          -1, "[General]"},
         {"season", T::text(35), "Season", 3049, 325, L, -1, "[general]"}},
        {.dateWidth = 389,
         .titles = {{"Booking", 965, 567}, {"Source", 1541, 562}},
         .captionX = 2112,
         .captionWidth = 544,
         .caption = caption,
         .captionIsText = captionIsText,
         .pageX = 3049,
         .pageWidth = 325,
         .page = "'Page ' + page() ",
         .headingY = 148});
    // Suppressing repeats works on neighbouring rows, so the sort has to bring equal values
    // together, outermost column first.
    d.sortBy(QStringLiteral("reservation_date A, booking_source A, agent_name A"));
    for (const char* repeated : {"reservation_date", "booking_source", "agent_name"})
        d.findColumn(QString::fromLatin1(repeated))->set(QStringLiteral("suppress"), "1");
    return d;
}

} // namespace

RT_DATAOBJECT(d_booking_source_month) {
    rt::DataObjectDef d = bookingSource("d_booking_source_month", " month + '/' +  year ", false);
    // Year is declared before month, so the values have to be passed in that order.
    d.argument(QStringLiteral("year"), T::number());
    d.argument(QStringLiteral("month"), T::number());
    d.sql += QStringLiteral(" WHERE year(reservations_tb.reservation_date) = :year"
                            " AND month(reservations_tb.reservation_date) = :month");
    return d;
}

RT_DATAOBJECT(d_booking_source_year) {
    rt::DataObjectDef d = bookingSource("d_booking_source_year", " year ", false);
    d.argument(QStringLiteral("year"), T::number());
    d.sql += QStringLiteral(" WHERE year(reservations_tb.reservation_date) = :year");
    return d;
}

RT_DATAOBJECT(d_booking_source_all) {
    return bookingSource("d_booking_source_all", "All Years", true);
}
