/*
 * Builds two report definitions, one for a month and one for a year, with a single builder steered
 * by a flag. The builder sets the query and its arguments, lays out the columns from a table,
 * replaces some of them with computed fields, and then adds the header, the grouping and the total
 * lines. Columns have to be declared before the later steps, which look them up by name to hide
 * them or change their properties. Detail, headings and totals share one grid of horizontal
 * positions.
 */
#include "runtime/dw/dataobjects.h"

// The income of the reservations departing in one month or one year, a row a reservation,
// with a total after each month; the year's report ends in a final total.

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// Two sections, the second for negative amounts: 1234.5 prints as 1,234.50 and -1234.5 as
// (1,234.50) in red.
const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");
const QString kGeneral = QStringLiteral("[general]");

rt::DataObjectDef incomeReport(const char* name, bool wholeYear) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    QString sql = QStringLiteral(
        "SELECT month, room_number, arrival_date, departure_date, reservation_number, "
        "room_rent, guest_charges, commissions, income");
    if (wholeYear) {
        d.select(sql + QStringLiteral(" FROM income_vw WHERE year(departure_date) = ?"));
        d.argument(QStringLiteral("year"), ColumnType::number());
    } else {
        // The placeholders have no names, so the arguments below are declared in the order they
        // appear in the SQL, month and then year. A change to one order needs the same change to
        // the other.
        d.select(sql + QStringLiteral(", year(departure_date) AS year FROM income_vw"
                                      " WHERE month(departure_date) = ?"
                                      " AND year(departure_date) = ?"));
        d.argument(QStringLiteral("month"), ColumnType::number());
        d.argument(QStringLiteral("year"), ColumnType::number());
    }
    // One detail column and its heading. An empty format sets none on the column.
    struct Field {
        const char* column;
        ColumnType type;
        const char* heading;
        int x;
        int width;
        Alignment align;
        QString format;
    };
    // Each column starts 9 units after the previous one ends: Month covers 9 to 279 and Room
    // starts at 288. The computed fields, the header and the total lines repeat these positions as
    // plain numbers, so moving or widening a column here means changing them too.
    const Field fields[] = {
        {"month", ColumnType::text(3), "Month", 9, 270, Alignment::Center, QString()},
        {"room_number", ColumnType::decimal(0), "Room", 288, 220, Alignment::Center, kGeneral},
        {"arrival_date", ColumnType::date(), "Arrival", 517, 330, Alignment::Center, kGeneral},
        {"departure_date", ColumnType::date(), "Departure", 856, 370, Alignment::Center, QString()},
        {"reservation_number", ColumnType::decimal(0), "Reservation", 1235, 380, Alignment::Center,
         QString()},
        {"room_rent", ColumnType::decimal(2), "Room Rent", 1624, 400, Alignment::Right, kMoney},
        {"guest_charges", ColumnType::decimal(2), "Guest Charges", 2033, 430, Alignment::Right,
         kMoney},
        {"commissions", ColumnType::decimal(2), "Commissions", 2472, 400, Alignment::Right, kMoney},
        {"income", ColumnType::decimal(2), "Income", 2881, 430, Alignment::Right, kMoney},
    };
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        auto& c = d.column(column, f.type).at(f.x, 4, f.width, 64).align(f.align).fontSize(9);
        if (!f.format.isEmpty())
            c.format(f.format);
        d.heading(column, QString::fromLatin1(f.heading))
            .at(f.x, 132, f.width, 64)
            .align(Alignment::Center)
            .bold()
            .fontSize(9);
    }
    // Only the month report's query returns this extra column, so it is declared only there.
    if (!wholeYear)
        d.column(QStringLiteral("year"), ColumnType::number()).hidden();
    // The month report labels its rows by month number and year, the commissions print
    // as the deduction they are.
    d.findColumn(QStringLiteral("commissions"))->hidden();
    // Takes the hidden column's place at 2472 with its width of 400. The hidden column stays in
    // the data because this expression and the totals read it; a commission of 100 prints as
    // (100.00) in red.
    d.compute("commissions_c", "commissions * -1")
        .at(2472, 4, 400, 64)
        .align(Alignment::Right)
        .format(kMoney)
        .fontSize(9);
    // The hidden month column still drives the grouping and the label of the total line. In its
    // place a departure on 5 March 2024 is labelled 3/2024.
    if (!wholeYear) {
        d.findColumn(QStringLiteral("month"))->hidden();
        d.compute("year_month", "string(month(departure_date)) + '/' + "
                                "string(year(departure_date))")
            .at(9, 4, 270, 64)
            .align(Alignment::Center)
            .fontSize(9)
            .set(QStringLiteral("suppress"), QStringLiteral("1"));
    }

    d.compute("today_c", "today()")
        .in(Band::Header)
        .at(9, 40, 500, 64)
        .format(wholeYear ? kGeneral : QStringLiteral("dd-mmm-yyyy"))
        .fontSize(9);
    d.text("title_t", "INCOME").in(Band::Header).at(1235, 36, 380, 72).bold().fontSize(12);
    // Any row can supply the heading, since the query admits one year only, or one month of one
    // year.
    d.compute("period_c", wholeYear ? "year(departure_date)"
                                    : "string(month(departure_date)) + '/' + "
                                      "string(year(departure_date))")
        .in(Band::Header)
        .at(1624, 36, 400, 72)
        .format(kGeneral)
        .bold()
        .fontSize(12);
    d.compute("page_c", "'Page ' + page() + ' of ' + pageCount()")
        .in(Band::Header)
        .at(2881, 40, 430, 64)
        .format(kGeneral)
        .fontSize(9);

    // With a single year in the result, sorting by departure date keeps the rows of a month
    // together. The group below breaks on month and depends on that: another leading sort key
    // could split a month into several groups, each with its own total.
    d.sortBy("departure_date A, room_number A");
    d.group({"month"}, 0, 72);
    d.findColumn(QStringLiteral("room_number"))->set(QStringLiteral("suppress"), "1");
    if (wholeYear)
        d.findColumn(QStringLiteral("month"))->set(QStringLiteral("suppress"), "1");

    // Adds one line of totals to a band. The prefix keeps field names distinct between the two
    // uses and the scope sets the range summed: "month_total" with "group 1" yields
    // month_total_room_rent_c as sum( room_rent for group 1 ).
    const auto totalLine = [&d](Band band, int level, const QString& prefix, const char* label,
                                const QString& scope) {
        // Only a group's total belongs to a single month, so the final total carries no month
        // label.
        if (band == Band::GroupTrailer)
            d.compute(prefix + QStringLiteral("_period_c"),
                      QStringLiteral("month + ' / ' + string(year(departure_date))"))
                .in(band, level)
                .at(856, 4, 370, 64)
                .align(Alignment::Center)
                .bold()
                .fontSize(9);
        d.text(prefix + QStringLiteral("_t"), QString::fromLatin1(label))
            .in(band, level)
            .at(1235, 4, 380, 64)
            .align(Alignment::Center)
            .bold()
            .fontSize(9);
        // Field name part and summed expression. Commissions are negated here as in the detail
        // rows, so that a total has the same sign as the column above it.
        const std::pair<const char*, const char*> sums[] = {{"room_rent", "room_rent"},
                                                            {"guest_charges", "guest_charges"},
                                                            {"commissions", "commissions * -1"},
                                                            {"income", "income"}};
        // Positions and widths run parallel to the sums above, and the loop's bound of 4 must
        // match all three arrays.
        const int xs[] = {1624, 2033, 2472, 2881};
        const int ws[] = {400, 430, 400, 430};
        for (int i = 0; i < 4; ++i)
            d.compute(prefix + '_' + QString::fromLatin1(sums[i].first) + QStringLiteral("_c"),
                      QStringLiteral("sum( ") + QString::fromLatin1(sums[i].second) +
                          QStringLiteral(" for ") + scope + QStringLiteral(" )"))
                .in(band, level)
                .at(xs[i], 4, ws[i], 64)
                .align(Alignment::Right)
                .format(kMoney)
                .bold()
                .fontSize(9);
    };
    totalLine(Band::GroupTrailer, 1, QStringLiteral("month_total"), "Total",
              QStringLiteral("group 1"));
    // The month report holds one group, whose trailer already totals every row, so it gets no
    // final line and its summary band is given height 0 below.
    if (wholeYear)
        totalLine(Band::Summary, 0, QStringLiteral("final_total"), "Final Total",
                  QStringLiteral("all"));
    d.bandHeight(Band::Header, 210);
    d.bandHeight(Band::Detail, 72);
    d.bandHeight(Band::GroupTrailer, 84, 1);
    d.bandHeight(Band::Summary, wholeYear ? 84 : 0);
    return d;
}

} // namespace

RT_DATAOBJECT(d_income_month) {
    return incomeReport("d_income_month", false);
}

RT_DATAOBJECT(d_income_year) {
    return incomeReport("d_income_year", true);
}
