/*
 * Builds two tabular report definitions from one function, one for a year and one for a month. The
 * query takes only the year; columns, headings, title line and summary are then laid out from
 * small tables at shared x positions, so a heading, its values and its sum line up. The month flag
 * changes just the two places that name the period, not the query or the columns.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// The bookings of one year by arrival date and room, each with its guest's inverted
// name; the month report is the same rows, which the window narrows to one month, under
// a title and a total label that name the month.

namespace {

using rt::Alignment;
using T = rt::ColumnType;

// The property setters take text, so a colour number is passed as its decimal digits, 255 as
// "255".
QString colour(long c) {
    return QString::number(c);
}

constexpr long kWhite = rt::RGB(255, 255, 255);
constexpr long kPaleYellow = rt::RGB(255, 241, 191);
constexpr long kPaleBlue = rt::RGB(217, 217, 255);
constexpr long kLightBlue = rt::RGB(232, 232, 255);
constexpr long kPaleGreen = rt::RGB(247, 254, 207);
// Two sections: zero and positive amounts first, then negative ones in red and parentheses, so
// -1234.5 shows as (1,234.50).
constexpr const char* kMoney = "#,##0.00;[RED](#,##0.00)";

rt::DataObjectDef bookings(const char* name, bool month) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    // The inner join drops a booking with no reservations_tb row, and a number held there twice
    // would show and be summed twice. Bookings without an arrival date fail the year test and drop
    // out too.
    d.select(QStringLiteral(
        "SELECT bookings_vw.arrival_date, bookings_vw.departure_date, bookings_vw.room_number, "
        "bookings_vw.reservation_number, bookings_vw.guest_name, bookings_vw.confirmed, "
        "bookings_vw.room_rent, bookings_vw.balance_due, bookings_vw.check_in_time, "
        "bookings_vw.check_out_time, year(bookings_vw.arrival_date), "
        "month(bookings_vw.arrival_date), reservations_tb.inverted_guest_name "
        "FROM bookings_vw JOIN reservations_tb "
        "ON bookings_vw.reservation_number = reservations_tb.reservation_number "
        "WHERE year(bookings_vw.arrival_date) = :year "
        "ORDER BY bookings_vw.arrival_date, bookings_vw.room_number"));
    d.argument(QStringLiteral("year"), T::number());
    d.presentation(rt::Presentation::Tabular);

    struct Shown {
        const char* column;
        T type;
        int x, width; // 0: not shown
        const char* format;
        long background;
        bool suppress;
    };
    // The order follows the SELECT list, and month_report_columns.h counts along it: arrival_date
    // must stay first and reservation_number fourth. The x values decide what is seen where, so
    // check_in_time is ninth here yet sits at 343, right after the arrival date, which ends at
    // 334.
    const Shown shown[] = {
        {"arrival_date", T::date(), 9, 325, "[general]", kLightBlue, true},
        {"departure_date", T::date(), 562, 297, "[general]", kLightBlue, true},
        {"room_number", T::decimal(0), 1083, 206, "[general]", kLightBlue, true},
        {"reservation_number", T::decimal(0), 1298, 279, "[general]", kWhite, false},
        {"guest_name", T::text(35), 0, 0, nullptr, 0, false},
        {"confirmed", T::text(5), 2190, 265, "[general]", kWhite, false},
        {"room_rent", T::decimal(2), 2464, 329, kMoney, kWhite, false},
        {"balance_due", T::decimal(2), 2802, 315, kMoney, kWhite, false},
        {"check_in_time", T::time(), 343, 210, "hh:mm", kPaleGreen, false},
        {"check_out_time", T::time(), 869, 206, "hh:mm", kPaleGreen, false},
        {"year", T::number(), 0, 0, nullptr, 0, false},
        {"month", T::number(), 0, 0, nullptr, 0, false},
        {"reservations_tb_inverted_guest_name", T::text(35), 1586, 594, "[general]", kWhite, false},
    };
    for (const Shown& s : shown) {
        rt::ColumnDef& c = d.column(QString::fromLatin1(s.column), s.type);
        // A hidden column is still defined, so guest_name, year and month keep numbers 5, 11 and
        // 12 and the columns after them do not shift.
        if (s.width == 0) {
            c.hidden();
            continue;
        }
        c.at(s.x, 4, s.width, 64)
            .bold()
            .fontSize(10)
            .format(QString::fromLatin1(s.format))
            .background(colour(s.background));
        // Two decimal places mark the money columns; whole-number columns such as room_number keep
        // the default alignment.
        if (s.type.isNumber() && s.type.size == 2)
            c.align(Alignment::Right);
        if (s.suppress)
            c.set(QStringLiteral("suppress"), QStringLiteral("1"));
    }
    // The text before the tab is the fixed colour, the expression after it is worked out per row:
    // 'No' turns red, other values stay black. The column must exist by now, as the returned
    // pointer is dereferenced at once.
    d.findColumn(QStringLiteral("confirmed"))
        ->color(QStringLiteral("0\tif(confirmed = 'No', 255, 0)"));

    // The heading line: a named heading over its column, or two words over two lines.
    const struct {
        const char* column; // nullptr: a plain text
        const char* text;
        int x, width;
    } headings[] = {
        {"arrival_date", "Arrive", 9, 325},     {nullptr, "Check\nIn", 343, 210},
        {"departure_date", "Depart", 562, 297}, {nullptr, "Check\nOut", 869, 206},
        {"room_number", "Room", 1083, 206},     {"reservation_number", "Reser- vation", 1298, 279},
        {nullptr, "Guest", 1586, 594},          {"confirmed", "Confirm", 2190, 265},
        {nullptr, "Room\nRent", 2464, 329},     {nullptr, "Balance\nDue", 2802, 315},
    };
    // Counts only the headings without a column, which become heading_1 (Check In) to heading_5
    // (Balance Due).
    int n = 0;
    for (const auto& h : headings) {
        rt::TextDef& t =
            h.column ? d.heading(QString::fromLatin1(h.column), QString::fromLatin1(h.text))
                     : d.text(QStringLiteral("heading_%1").arg(++n), QString::fromLatin1(h.text));
        t.in(rt::Band::Header)
            .at(h.x, 112, h.width, 128)
            .align(Alignment::Center)
            .bold()
            .fontSize(10)
            .background(colour(kPaleBlue));
    }

    // The top line: the date, "Guest" "Bookings" and the period, the page.
    d.compute(QStringLiteral("print_date"), QStringLiteral("today()"))
        .in(rt::Band::Header)
        .at(9, 16, 325, 64)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"));
    d.compute(QStringLiteral("page_c"), QStringLiteral("'Page ' + page()"))
        .in(rt::Band::Header)
        .at(2802, 16, 315, 64)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"));
    for (const auto& [textName, text, x, width] :
         {std::tuple{"title_guest", "Guest", 1298, 279},
          std::tuple{"title_bookings", "Bookings", 1586, 594}})
        d.text(QString::fromLatin1(textName), QString::fromLatin1(text))
            .in(rt::Band::Header)
            .at(x, 8, width, 84)
            .align(Alignment::Center)
            .bold()
            .fontSize(14)
            .background(colour(kPaleYellow));
    // For a March 2024 arrival the month report gives 3/2024, without a leading zero, and the year
    // report 2024.
    d.compute(QStringLiteral("period_c"),
              month ? QStringLiteral("string(month(arrival_date)) + '/' + "
                                     "string(year(arrival_date))")
                    : QStringLiteral("year( arrival_date )"))
        .in(rt::Band::Header)
        .at(2464, 8, 329, 84)
        .align(Alignment::Center)
        .bold()
        .fontSize(14)
        .format(QStringLiteral("[general]"))
        .color(colour(kWhite))
        .background(colour(rt::RGB(0, 0, 196)));

    // The summary: "Final" or the month, "Total" and the two sums.
    auto label = [&d](auto& object, int x, int width) {
        // The generic parameter lets the same styling serve a compute and a plain text.
        object.in(rt::Band::Summary)
            .at(x, 16, width, 64)
            .align(Alignment::Center)
            .bold()
            .fontSize(10)
            .background(colour(kPaleYellow));
    };
    // Month m starts at character (m - 1) * 3 + 1: March gives 7, hence Mar, and November 31, the
    // last three of 33 characters. December is not in the string and comes from the else branch.
    if (month)
        label(d.compute(QStringLiteral("period_label"),
                        QStringLiteral("if(month(arrival_date) < 12, "
                                       "mid('JanFebMarAprMayJunJulAugSepOctNov', "
                                       "(month(arrival_date) - 1) * 3 + 1, 3), 'Dec') + ' / ' + "
                                       "string(year(arrival_date))")),
              1586, 594);
    else
        label(d.text(QStringLiteral("period_label"), QStringLiteral("Final")), 1586, 594);
    label(d.text(QStringLiteral("total_t"), QStringLiteral("Total")), 2190, 265);
    // "for all" sums over the whole report, not a page or group, and each sum reuses the x and
    // width of its column.
    for (const auto& [sumName, expression, x, width] :
         {std::tuple{"room_rent_sum", "sum(  room_rent  for all )", 2464, 329},
          std::tuple{"balance_due_sum", "sum(  balance_due  for all )", 2802, 315}})
        d.compute(QString::fromLatin1(sumName), QString::fromLatin1(expression))
            .in(rt::Band::Summary)
            .at(x, 16, width, 64)
            .align(Alignment::Right)
            .bold()
            .fontSize(10)
            .format(QString::fromLatin1(kMoney))
            .background(colour(kPaleBlue));

    // Each band must hold its lowest object: headings end at 112 + 128 = 240, detail columns at 4
    // + 64 = 68, summary objects at 16 + 64 = 80.
    d.bandHeight(rt::Band::Header, 248);
    d.bandHeight(rt::Band::Detail, 72);
    d.bandHeight(rt::Band::Summary, 96);
    return d;
}

} // namespace

RT_DATAOBJECT(d_bookings_year) {
    return bookings("d_bookings_year", false);
}

RT_DATAOBJECT(d_bookings_month) {
    return bookings("d_bookings_month", true);
}
