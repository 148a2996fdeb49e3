/*
 * Builds the departure schedule in a year and a month variant from one function. The query takes
 * the year alone; the month flag changes just the period shown in the title line. One table drives
 * each column together with its heading, and the title pieces reuse the columns' x positions, so
 * the line reads across as Checkout, Schedule For and the period.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// The departures of one year by departure date and check-out time; the month report is
// the same rows, which the window narrows to one month, under a title naming the month.

namespace {

using rt::Alignment;
using T = rt::ColumnType;

rt::DataObjectDef checkout(const char* name, bool month) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    // Rows without a departure date fail the year test and are left out. Within a day the
    // check-out time decides the order.
    d.select(QStringLiteral("SELECT departure_date, room_number, guest_name, reservation_number, "
                            "balance_due, check_out_time, inverted_guest_name "
                            "FROM reservations_tb WHERE year(departure_date) = :year "
                            "ORDER BY departure_date, check_out_time"));
    d.argument(QStringLiteral("year"), T::number());
    d.presentation(rt::Presentation::Tabular);

    struct Shown {
        const char* column;
        T type;
        const char* heading; // nullptr: not shown
        int x, width;
        const char* format;
    };
    // Entries stand in SELECT order, which the Checkout column numbers follow; x sets the place on
    // the page. So check_out_time, sixth here, is printed second at 507, just after the departure
    // date ends at 498.
    const Shown shown[] = {
        {"departure_date", T::date(), "Departure Date", 9, 489, "[general]"},
        {"room_number", T::decimal(0), "Room Number", 850, 485, "[General]"},
        {"guest_name", T::text(35), nullptr, 0, 0, nullptr},
        {"reservation_number", T::decimal(0), "Reservation No", 2075, 398, "[general]"},
        {"balance_due", T::decimal(2), "Balance Due", 2482, 434, "#,##0.00;[RED](#,##0.00)"},
        {"check_out_time", T::time(), "Check Out Time", 507, 334, "[time]"},
        {"inverted_guest_name", T::text(35), "Guest Name", 1344, 722, "[general]"},
    };
    // Numbers only the headings not named after a column: heading_1 is Balance Due, heading_2
    // Check Out Time, heading_3 Guest Name.
    int n = 0;
    for (const Shown& s : shown) {
        const QString column = QString::fromLatin1(s.column);
        rt::ColumnDef& c = d.column(column, s.type);
        // Without a heading, guest_name stays defined as column 3 but is not laid out; leaving out
        // its definition would shift the numbers after it.
        if (!s.heading) {
            c.hidden();
            continue;
        }
        c.at(s.x, 4, s.width, 64).bold().fontSize(10).format(QString::fromLatin1(s.format));
        // Only balance_due has two decimal places; the whole-number columns keep their default
        // alignment.
        if (s.type.kind == T::Decimal && s.type.size == 2)
            c.align(Alignment::Right);
        // Only three headings are named after their column.
        const bool named = column == u"departure_date" || column == u"room_number" ||
                           column == u"reservation_number";
        rt::TextDef& t =
            named ? d.heading(column, QString::fromLatin1(s.heading))
                  : d.text(QStringLiteral("heading_%1").arg(++n), QString::fromLatin1(s.heading));
        // Two lines high: "Check Out Time" and "Reservation No" are wider than their
        // columns and wrap.
        t.in(rt::Band::Header)
            .at(s.x, 100, s.width, 124)
            .align(Alignment::Center)
            .bold()
            .fontSize(10);
    }
    d.findColumn(QStringLiteral("check_out_time"))->mask(QStringLiteral("hh:mm"));

    d.compute(QStringLiteral("print_date"), QStringLiteral("today()"))
        .in(rt::Band::Header)
        .at(9, 16, 489, 64)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"));
    const struct {
        const char* name;
        const char* text;
        int x, width;
    } titles[] = {{"title_checkout", "Checkout", 850, 485},
                  {"title_schedule", "Schedule For", 1344, 722}};
    for (const auto& t : titles)
        d.text(QString::fromLatin1(t.name), QString::fromLatin1(t.text))
            .in(rt::Band::Header)
            .at(t.x, 8, t.width, 92)
            .align(Alignment::Center)
            .bold()
            .fontSize(16);
    // A departure in March 2024 gives 3/2024 in the month report and 2024 in the year report.
    d.compute(QStringLiteral("period_c"),
              month ? QStringLiteral("string(month(departure_date)) + '/' + "
                                     "string(year(departure_date))")
                    : QStringLiteral("year( departure_date )"))
        .in(rt::Band::Header)
        .at(2075, 8, 398, 92)
        .align(Alignment::Left)
        .bold()
        .fontSize(16)
        .format(QStringLiteral("[general]"));
    d.compute(QStringLiteral("page_c"), QStringLiteral("'Page ' + page() + ' of ' + pageCount()"))
        .in(rt::Band::Header)
        .at(2482, 16, 434, 64)
        .align(Alignment::Right)
        .bold()
        .fontSize(10)
        .format(QStringLiteral("[general]"));
    // The headings end at 100 + 124 = 224, just inside the header; summary and footer get no
    // height, as nothing is placed in them.
    d.bandHeight(rt::Band::Header, 228);
    d.bandHeight(rt::Band::Detail, 72);
    d.bandHeight(rt::Band::Summary, 0);
    d.bandHeight(rt::Band::Footer, 0);
    return d;
}

} // namespace

RT_DATAOBJECT(d_checkout_year) {
    return checkout("d_checkout_year", false);
}

RT_DATAOBJECT(d_checkout_month) {
    return checkout("d_checkout_month", true);
}
