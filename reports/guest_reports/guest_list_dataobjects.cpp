/*
 * Produces three definitions that share columns and header and differ in filter, arguments and
 * sort. guestList writes the SELECT without a condition, and the month and year variants append
 * their WHERE to d.sql after that call. Their captions refer to the arguments by name, so a
 * variant with an expression as caption has to declare what the expression uses.
 */
#include "reports/guest_reports/report_columns.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// The guests' contact details: of the stays that begin in one month, of those that end
// in one year, or of every stay. Phone and e-mail come with each row but are not shown.

namespace {

using rt::Alignment;
using T = rt::ColumnType;

// Header parts sit over columns and share their measures: the caption at 1513 with width 389
// matches city, and the page number at 2592 matches country.
rt::DataObjectDef guestList(const char* name, const char* caption, bool captionIsText) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    constexpr long kWhite = rt::RGB(255, 255, 255);
    const auto L = Alignment::Left;
    f_build_period_report(
        d,
        {{"guest_name", T::text(35), "Guest Name", 9, 475, L, rt::RGB(250, 254, 222), "[general]"},
         {"inverted_guest_name", T::text(35), "Inverted\nGuest Name", 494, 475, L, kWhite,
          "[general]"},
         {"street_address", T::text(35), "Street\nAddress", 978, 526, L, kWhite, "[general]"},
         {"city", T::text(35), "City", 1513, 389, L, kWhite, "[general]"},
         {"state_province", T::text(35), "State /\nProvince", 1911, 334, L, kWhite, "[general]"},
         {"postal_code", T::text(35), "Postal\nZip Code", 2254, 329, L, kWhite, "[general]"},
         {"country", T::text(35), "Country", 2592, 434, L, kWhite, "[general]"},
         {"arrival_date", T::date(), "Arrival\nDate", 3035, 338, Alignment::Center, kWhite,
          "[date]"},
         {"phone_number", T::text(35), nullptr, 0, 0, L, -1, ""},
         {"email_address", T::text(35), nullptr, 0, 0, L, -1, ""}},
        {.dateWidth = 475,
         .titles = {{"Guest List", 978, 526}},
         .captionX = 1513,
         .captionWidth = 389,
         .caption = caption,
         .captionIsText = captionIsText,
         .pageX = 2592,
         .pageWidth = 434,
         .page = "'Page ' + page() + ' of ' + pageCount()",
         .headingY = 144});
    return d;
}

} // namespace

RT_DATAOBJECT(d_guest_list_month) {
    rt::DataObjectDef d = guestList("d_guest_list_month", " month + '/' +  year ", false);
    // Month comes before year here, the reverse of d_booking_source_month, and the values have to
    // be passed in that order.
    d.argument(QStringLiteral("month"), T::number());
    d.argument(QStringLiteral("year"), T::number());
    // The arrival decides: a stay from 30 December to 2 January belongs to the December list.
    d.sql += QStringLiteral(" WHERE month(reservations_tb.arrival_date) = :month"
                            " AND year(reservations_tb.arrival_date) = :year");
    d.sortBy(QStringLiteral("guest_name A"));
    return d;
}

RT_DATAOBJECT(d_guest_list_year) {
    rt::DataObjectDef d = guestList("d_guest_list_year", "year ", false);
    d.argument(QStringLiteral("year"), T::number());
    // The departure decides, so the same stay counts towards the new year here.
    d.sql += QStringLiteral(" WHERE year(reservations_tb.departure_date) = :year");
    return d;
}

RT_DATAOBJECT(d_guest_list_all) {
    return guestList("d_guest_list_all", "Complete", true);
}
