/*
 * Builds the two tax report definitions from one function, with a flag choosing between the year's
 * and the month's form. A single table of fields drives the detail columns, the headings and the
 * sums under them, so the positions of all three stay in line. Both forms run the same SELECT with
 * the year as its argument. They differ in the headings, the period in the title, the grouping and
 * the names of the totals. The function returns the finished definition by value to the two
 * registered entry points at the end.
 */
#include "runtime/dw/dataobjects.h"

// The income and the taxes of the stays departing in a year, a row a stay: the year's
// report with a total after each month and a final total; the month's report retrieves
// the year and is filtered down to the month, with one total.

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;

const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");
const QString kGeneral = QStringLiteral("[general]");

// A row of the layout table. Two properties steer the code beyond plain placement: a width of 0
// hides the column and skips its heading, and a type of decimal(2) marks an amount of money, which
// is right-aligned, formatted as money and summed in the total lines.
struct Field {
    const char* column;
    ColumnType type;
    const char* heading;
    int x;
    int width;
};
// The dates are wide enough for 12/31/2026 in 10 points at the report's zoom; the room
// column, which holds a number or a month label, gives up the room for them.
// The room number needs little room: the columns after it end left of the list's
// vertical scroll bar.
const Field kFields[] = {
    {"month", ColumnType::text(3), "", 0, 0},
    {"arrival_date", ColumnType::date(), "Arrival\nDate", 280, 330},
    {"departure_date", ColumnType::date(), "Departure\nDate", 619, 330},
    {"room_number", ColumnType::decimal(0), "Room", 958, 280},
    {"reservation_number", ColumnType::decimal(0), "Reser-\nvation", 1247, 330},
    {"room_rent", ColumnType::decimal(2), "Room\nRent", 1586, 330},
    {"guest_charges", ColumnType::decimal(2), "Guest\nCharges", 1925, 330},
    {"total_income", ColumnType::decimal(2), "Total\nIncome", 2264, 330},
    {"room_tax", ColumnType::decimal(2), "Room\nTax", 2603, 280},
    {"charges_tax", ColumnType::decimal(2), "Charges\nTax", 2892, 280},
    {"total_taxes", ColumnType::decimal(2), "Total\nTaxes", 3181, 300},
};

rt::DataObjectDef taxesReport(const char* name, bool wholeYear) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    // The select list names the columns in the same order as kFields. A column added to one has to
    // be added to the other at the same place.
    d.select(QStringLiteral(
        "SELECT month, arrival_date, departure_date, room_number, reservation_number, "
        "room_rent, guest_charges, total_income, room_tax, charges_tax, total_taxes "
        "FROM income_vw WHERE year(departure_date) = ?"));
    d.argument(QStringLiteral("year"), ColumnType::number());
    for (const Field& f : kFields) {
        const QString column = QString::fromLatin1(f.column);
        // The scale separates money from numbers that merely identify something. room_number and
        // reservation_number are decimal(0), so they are centred in the general format, while
        // room_rent at decimal(2) is right-aligned with two decimals and negatives in red
        // brackets.
        const bool amount = f.type.kind == ColumnType::Decimal && f.type.size == 2;
        auto& c = d.column(column, f.type)
                      .at(f.x, 4, f.width, 64)
                      .align(amount ? Alignment::Right : Alignment::Center)
                      .format(amount ? kMoney : kGeneral)
                      .fontSize(10);
        // The month column has to exist for the group and the total label to refer to it, but it
        // has no place on the page. Leaving the loop here also keeps an empty heading from being
        // made for it.
        if (f.width == 0) {
            c.hidden();
            continue;
        }
        // Two lines of 10-point text fill the headings' height to the band's foot. The
        // month report names only its date headings.
        if (!wholeYear && column != u"arrival_date" && column != u"departure_date")
            d.text(column + QStringLiteral("_h"), QString::fromLatin1(f.heading))
                .in(Band::Header)
                .at(f.x, 120, f.width, 128)
                .align(Alignment::Center)
                .fontSize(10);
        else
            d.heading(column, QString::fromLatin1(f.heading))
                .at(f.x, 120, f.width, 128)
                .align(Alignment::Center)
                .fontSize(10);
    }
    d.text("month_h", "Month").in(Band::Header).at(9, 120, 262, 128).align(Alignment::Center);
    // Fills the strip left of the arrival date: it starts at 9 and is 262 wide, so it ends at 271,
    // and the first visible column starts at 280. With suppress set, a value repeated from the row
    // before is not printed again, so a run of stays in one month shows its period once.
    d.compute("year_month", "month(  departure_date  ) +'/'+ year(  departure_date  )")
        .at(9, 4, 262, 64)
        .align(Alignment::Center)
        .format(kGeneral)
        .fontSize(10)
        .set(QStringLiteral("suppress"), QStringLiteral("1"));

    d.compute("today_c", "today()")
        .in(Band::Header)
        .at(9, 24, 500, 64)
        .format(QStringLiteral("dd-mmm-yyyy"))
        .fontSize(10);
    d.text("title_t", "TAXES").in(Band::Header).at(1327, 16, 330, 80).fontSize(12);
    d.text("for_t", "FOR").in(Band::Header).at(1666, 16, 200, 80).fontSize(12);
    // The title's period comes from the rows themselves, not from the retrieval argument. The
    // month form can therefore name its month although the argument carries just the year.
    d.compute("period_c", wholeYear ? "year( departure_date )"
                                    : "month( departure_date ) +'/'+ year( departure_date )")
        .in(Band::Header)
        .at(1875, 16, 400, 80)
        .format(kGeneral)
        .fontSize(12);
    d.compute("page_c", "'Page ' + page()").in(Band::Header).at(3181, 24, 300, 64).fontSize(10);

    // A group breaks where its value changes from one row to the next, so a month's stays must lie
    // together. Ordering by departure date does that within the one year retrieved, and the room
    // number settles the order within a day.
    d.sortBy("departure_date A, room_number A");
    // Adds one line of totals to a band: an optional month label, the caption, and a sum under
    // each money column. The prefix keeps the names of the month's and the final totals apart
    // within one definition, and the scope says which rows are summed.
    const auto totalLine = [&d](Band band, int level, const QString& prefix, const char* label,
                                const QString& scope, bool monthLabel, bool named) {
        if (monthLabel)
            d.compute(prefix + QStringLiteral("_period_c"),
                      QStringLiteral(" month + ' / ' + string( year(  departure_date  ))"))
                .in(band, level)
                .at(958, 4, 360, 64)
                .align(Alignment::Center)
                .format(kGeneral)
                .fontSize(10);
        d.text(prefix + QStringLiteral("_t"), QString::fromLatin1(label))
            .in(band, level)
            .at(1247, 4, 330, 64)
            .align(Alignment::Center)
            .fontSize(10);
        for (const Field& f : kFields) {
            // The same test as for the detail columns, so the sums land under the amounts and no
            // total is made of room or reservation numbers.
            if (f.type.kind != ColumnType::Decimal || f.type.size != 2)
                continue;
            const QString column = QString::fromLatin1(f.column);
            // With named set, two sums take other names: room_rent gives total_room_rent, while
            // room_tax still gives month_total_room_tax_c. Without it, room_rent gives
            // month_total_room_rent_c or final_total_room_rent_c. Code that looks a total up by
            // name has to follow the same split.
            const QString computeName =
                named && (column == u"room_rent" || column == u"guest_charges")
                    ? QStringLiteral("total_") + column
                    : prefix + '_' + column + QStringLiteral("_c");
            d.compute(computeName, QStringLiteral("sum( ") + column + QStringLiteral(" for ") +
                                       scope + QStringLiteral(" )"))
                .in(band, level)
                .at(f.x, 4, f.width, 64)
                .align(Alignment::Right)
                .format(kMoney)
                .fontSize(10);
        }
    };
    if (wholeYear) {
        // The group must be defined before the total line is placed in its trailer, and that
        // line's scope, group 1, refers to this group by its number.
        d.group({"month"}, 0, 80);
        totalLine(Band::GroupTrailer, 1, QStringLiteral("month_total"), "Total",
                  QStringLiteral("group 1"), true, false);
        totalLine(Band::Summary, 0, QStringLiteral("final_total"), "Final Total",
                  QStringLiteral("all"), false, false);
        d.bandHeight(Band::GroupTrailer, 80, 1);
    } else {
        // Rows filtered out of a DataWindow do not count in its aggregates. A sum for all is thus
        // the month's sum once the filter is on, and no group is needed.
        totalLine(Band::Summary, 0, QStringLiteral("month_total"), "Total", QStringLiteral("all"),
                  true, true);
    }
    // The headings start at 120 and are 128 high, which gives the 248. A detail line is 64 high
    // with 4 above and 4 below, which gives the 72 of the next line.
    d.bandHeight(Band::Header, 248);
    d.bandHeight(Band::Detail, 72);
    d.bandHeight(Band::Summary, 80);
    return d;
}

} // namespace

RT_DATAOBJECT(d_taxes_month) {
    return taxesReport("d_taxes_month", false);
}

RT_DATAOBJECT(d_taxes_year) {
    return taxesReport("d_taxes_year", true);
}
