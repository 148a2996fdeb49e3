/*
 * Defines two commission reports, d_commissions_month and d_commissions_year, through one builder.
 * commissionsReport() appends the period to the shared query, lays out the columns from kFields,
 * then adds the header, the closing line with its total, the sort order and the band heights. Its
 * flag `wholeYear` decides which arguments are taken, which period labels appear and how an
 * agent's rows are ordered.
 */
#include "runtime/dw/dataobjects.h"

// The reservations on which a booking agent is owed a commission, departing in one
// month or in one whole year, ordered by agent, with the total of the commissions. A
// reservation whose agent is not on file is left out.

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// The part after the semicolon formats negative amounts: 1234.5 shows as 1,234.50, and -1234.5 as
// (1,234.50) in red.
const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");

// One column of the result. Its place on the page comes from `x` and not from its place in the
// table: the departure date, eighth in the result, is drawn at 2007, between the reservation
// number and the room rent.
struct Field {
    const char* column;
    ColumnType type;
    const char* heading;
    int x;
    int width;
    const char* format;
};
// In result order; the last two are the departure's year and month, not shown.
const Field kFields[] = {
    {"reservations_tb_agent_name", ColumnType::text(35), "Agent Name", 9, 686, ""},
    {"agents_tb_country", ColumnType::text(35), "Country", 704, 567, ""},
    {"agents_tb_city", ColumnType::text(35), "City", 1280, 489, ""},
    {"reservations_tb_reservation_number", ColumnType::decimal(0), "Reser-\nvation", 1778, 219,
     "[General]"},
    {"reservations_tb_room_rent", ColumnType::decimal(2), "Room\nRent", 2363, 270, "money"},
    {"reservations_tb_commission_rate", ColumnType::decimal(2), "Comm\nRate", 2642, 224, "money"},
    {"reservations_tb_commission_amount", ColumnType::decimal(2), "Commission\nAmount", 2875, 393,
     "money"},
    {"reservations_tb_departure_date", ColumnType::date(), "Departure\nDate", 2007, 347,
     "[general]"},
    {"cyear", ColumnType::number(), "", 0, 0, ""},
    {"cmonth", ColumnType::number(), "", 0, 0, ""},
};

// The inner join drops reservations without a matching agent, and the > 0 test drops null
// commissions as well as zero ones. The trailing space lets the builder append its AND.
const char* const kSelect =
    "SELECT reservations_tb.agent_name, agents_tb.country, agents_tb.city, "
    "reservations_tb.reservation_number, reservations_tb.room_rent, "
    "reservations_tb.commission_rate, reservations_tb.commission_amount, "
    "reservations_tb.departure_date, year(reservations_tb.departure_date) AS year, "
    "month(reservations_tb.departure_date) AS month "
    "FROM reservations_tb JOIN agents_tb ON agents_tb.name = reservations_tb.agent_name "
    "WHERE reservations_tb.agent_name IS NOT NULL AND reservations_tb.commission_amount > 0 ";

// The closing line's month: "Jan" to "Nov", and "Dec" for any other month.
QString monthLabel() {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov"};
    // Nests eleven conditions, each the else branch of the one before, then closes them with
    // eleven brackets. A departure in March 2024 fails the tests for 1 and 2, matches 3 and gives
    // "Mar / 2024".
    QString expression;
    for (int m = 1; m <= 11; ++m)
        expression += QStringLiteral("if( month( reservations_tb_departure_date ) = %1, '%2', ")
                          .arg(m)
                          .arg(QLatin1String(names[m - 1]));
    expression += QStringLiteral("'Dec'") + QString(11, QLatin1Char(')'));
    return expression +
           QStringLiteral(" + ' / ' + string( year( reservations_tb_departure_date ))");
}

rt::DataObjectDef commissionsReport(const char* name, bool wholeYear) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    if (wholeYear) {
        d.select(QString::fromLatin1(kSelect) +
                 QStringLiteral("AND year(reservations_tb.departure_date) = ?"));
        d.argument(QStringLiteral("year"), ColumnType::number());
    } else {
        d.select(QString::fromLatin1(kSelect) +
                 QStringLiteral("AND month(reservations_tb.departure_date) = ? "
                                "AND year(reservations_tb.departure_date) = ?"));
        // Declared in the order of the question marks in the query: month, then year. The two
        // orders must be changed together.
        d.argument(QStringLiteral("month"), ColumnType::number());
        d.argument(QStringLiteral("year"), ColumnType::number());
    }
    // Numbers the text columns 1, 2, 3 in table order: agent name, country, city.
    int suppressPlace = 0;
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        auto& c = d.column(column, f.type).at(f.x, 4, f.width, 80).fontSize(10);
        // A width of 0 marks a column that is fetched but not shown; it gets no format and no
        // heading.
        if (f.width == 0) {
            c.hidden();
            continue;
        }
        const QString format = QString::fromLatin1(f.format);
        // "money" is this table's own mark for kMoney with right alignment; other texts are passed
        // on as formats.
        if (format == u"money")
            c.format(kMoney).align(Alignment::Right);
        else if (!format.isEmpty())
            c.format(format).align(Alignment::Center);
        // The agent's name, country and city show on the agent's first row only: a
        // country or city the next agent shares is shown again.
        if (f.type.kind == ColumnType::Text)
            c.set(QStringLiteral("suppress"), QString::number(++suppressPlace));
        d.heading(column, QString::fromLatin1(f.heading))
            .at(f.x, 156, f.width, 136)
            .align(Alignment::Center)
            .fontSize(10);
    }

    d.compute("today_c", "today()")
        .in(Band::Header)
        .at(9, 16, 686, 76)
        .format(QStringLiteral("dd-mmm-yyyy"))
        .fontSize(10);
    d.text("title_t", "COMMISSIONS").in(Band::Header).at(704, 16, 567, 80).fontSize(12);
    d.text("report_t", "REPORT").in(Band::Header).at(1280, 16, 489, 80).fontSize(12);
    d.text("for_t", "FOR").in(Band::Header).at(1778, 16, 219, 80).fontSize(12);
    // The query admits one month or one year, so the label holds for each row. The year report
    // leaves the month out because its rows may differ in it.
    d.compute("month_year", wholeYear ? "year( reservations_tb_departure_date )"
                                      : "month( reservations_tb_departure_date ) + '/' + "
                                        "year( reservations_tb_departure_date )")
        .in(Band::Header)
        .at(2007, 16, 347, 80)
        .format(QStringLiteral("[general]"))
        .fontSize(12);
    d.compute("page_c", "'Page ' + page() + ' of ' + pageCount()")
        .in(Band::Header)
        .at(2875, 16, 393, 76)
        .format(QStringLiteral("[general]"))
        .fontSize(10);

    if (!wholeYear)
        d.compute(QStringLiteral("month_label"), monthLabel())
            .in(Band::Summary)
            .at(2007, 4, 347, 72)
            .align(Alignment::Center)
            .fontSize(10);
    d.text("closing_t", wholeYear ? "Final" : "Month")
        .in(Band::Summary)
        .at(2363, 4, 270, 72)
        .align(Alignment::Center)
        .fontSize(10);
    d.text("total_t", "Total").in(Band::Summary).at(2642, 4, 224, 72).fontSize(10);
    d.compute("total_commission", "sum(  reservations_tb_commission_amount  for all )")
        .in(Band::Summary)
        .at(2875, 4, 393, 72)
        .align(Alignment::Right)
        .format(kMoney)
        .fontSize(10);

    // The agent's name leads in both orders, which keeps an agent's rows together for the
    // suppressed columns. After it, the month report goes by country, city and reservation number,
    // the year report by departure date.
    d.sortBy(wholeYear ? QStringLiteral("reservations_tb_agent_name A, "
                                        "reservations_tb_departure_date A")
                       : QStringLiteral("reservations_tb_agent_name A, agents_tb_country A, "
                                        "agents_tb_city A, reservations_tb_reservation_number A"));
    // Each height leaves room for the band's lowest item: headings end at 156 + 136 = 292, detail
    // cells at 4 + 80 = 84, the closing line at 4 + 72 = 76.
    d.bandHeight(Band::Header, 296);
    d.bandHeight(Band::Detail, 84);
    d.bandHeight(Band::Summary, 80);
    d.bandHeight(Band::Footer, 0);
    return d;
}

} // namespace

RT_DATAOBJECT(d_commissions_month) {
    return commissionsReport("d_commissions_month", false);
}

RT_DATAOBJECT(d_commissions_year) {
    return commissionsReport("d_commissions_year", true);
}
