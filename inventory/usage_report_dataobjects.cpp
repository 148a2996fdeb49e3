/*
 * Defines the report of supplies used, in a version for one month and one for a whole year. Both
 * come from usageReport(), where the wholeYear flag decides the query and its arguments, the
 * period shown in the header, the row height and whether a closing total is added. The columns,
 * the sort order and the month group with its total are common to both, so a change to them
 * affects both reports.
 */
#include "inventory/report_style.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

namespace {

using rt::Alignment;
using rt::Band;
using rt::ColumnType;
using namespace report_style;

// The supplies used, a row a use, with a total after each month; the year's report ends
// in the year's total. A month's report shows the month and year beside its title.
rt::DataObjectDef usageReport(const char* name, bool wholeYear) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    const QString columns =
        QStringLiteral("SELECT year, month, date_used, item_name, item_no, batch_no, use_no, "
                       "units_used, unit_cost, total_cost_used FROM supplies_used_vw ");
    if (wholeYear) {
        d.select(columns + QStringLiteral("WHERE year = ?"));
        d.argument(QStringLiteral("ii_year"), ColumnType::number());
    } else {
        // The arguments are declared in the order of the question marks. The month's report
        // therefore takes the month first and the year second, while the year's report takes the
        // year alone.
        d.select(columns + QStringLiteral("WHERE month = ? AND year = ?"));
        d.argument(QStringLiteral("ii_month"), ColumnType::number());
        d.argument(QStringLiteral("ii_year"), ColumnType::number());
    }
    struct Field {
        const char* column;
        ColumnType type;
        const char* heading;
        int x;
        int width;
        Alignment align;
        QString format;
    };
    const QString general = QStringLiteral("[general]");
    // Listed in the order of the select list. Unlike in the other inventory reports, the fields
    // carry no background colour and none is hidden, so each one gets a heading.
    const Field fields[] = {
        {"year", ColumnType::number(), "Year", 9, 325, Alignment::Center, general},
        {"month", ColumnType::number(), "Month", 343, 238, Alignment::Center, general},
        {"date_used", ColumnType::date(), "Date\nUsed", 590, 334, Alignment::Center, general},
        {"item_name", ColumnType::text(35), "Item Name", 933, 704, Alignment::Left, general},
        {"item_no", ColumnType::decimal(0), "Item\nNo", 1646, 229, Alignment::Center, general},
        {"batch_no", ColumnType::decimal(0), "Batch\nNo", 1883, 265, Alignment::Center, general},
        {"use_no", ColumnType::decimal(0), "Use\nNo", 2158, 233, Alignment::Center, general},
        {"units_used", ColumnType::decimal(0), "Units\nUsed", 2400, 261, Alignment::Right, general},
        {"unit_cost", ColumnType::decimal(4), "Unit\nCost", 2670, 311, Alignment::Right,
         QStringLiteral("#,##0.0000;[RED](#,##0.0000)")},
        {"total_cost_used", ColumnType::decimal(2), "Total\nCost Used", 2990, 416, Alignment::Right,
         kMoney},
    };
    const int detailHeight = wholeYear ? 80 : 92;
    for (const Field& f : fields) {
        const QString column = QString::fromLatin1(f.column);
        d.column(column, f.type)
            .at(f.x, 4, f.width, 80)
            .align(f.align)
            .format(f.format)
            .bold()
            .fontSize(10);
        // Headings run from 172 to 324, which leaves 12 units to the header's height of 336.
        d.heading(column, QString::fromLatin1(f.heading))
            .at(f.x, 172, f.width, 152)
            .align(Alignment::Center)
            .border(6)
            .bold()
            .fontSize(10);
    }

    d.compute("today_c", "today()")
        .in(Band::Header)
        .at(9, 44, 325, 64)
        .align(Alignment::Center)
        .format(general)
        .bold()
        .fontSize(10);
    d.text("title_t", "Inventory Used")
        .in(Band::Header)
        .at(933, 44, 704, 80)
        .align(Alignment::Center)
        .bold()
        .fontSize(12);
    // The period of the first row on the page, beside the title.
    const auto period = [&d, &general](const char* field, const char* expression, int x,
                                       int width) {
        d.compute(QString::fromLatin1(field), QString::fromLatin1(expression))
            .in(Band::Header)
            .at(x, 44, width, 80)
            .align(Alignment::Center)
            .border(6)
            .format(general)
            .bold()
            .fontSize(12);
    };
    // The boxes stand over the item and batch number columns. With only the year to show, it moves
    // into the first box, so no gap is left beside the title.
    if (wholeYear) {
        period("period_year_c", "year", 1646, 229);
    } else {
        period("period_month_c", "month", 1646, 229);
        period("period_year_c", "year", 1883, 265);
    }
    d.compute("page_c", "'Page ' + page() + ' of ' + pageCount()")
        .in(Band::Header)
        .at(2990, 44, 416, 64)
        .align(Alignment::Center)
        .format(general)
        .bold()
        .fontSize(10);

    // The group below breaks on a change of month, so it depends on the date order keeping a
    // month's rows together. The later keys settle the order of uses on the same day.
    d.sortBy("date_used A, item_no A, batch_no A, use_no A");
    // The month alone is enough as a key because both queries are limited to one year; over
    // several years, neighbouring rows from the same month of different years could run together.
    d.group({"month"}, 0, 80);
    // Adds a caption, the word "Total" and the sum to a band. The period word is shown as given
    // and, in lower case, starts the names of all three: "Month" gives month_total_c for the sum.
    // Two calls must therefore use different words.
    const auto totalLine = [&d](Band band, int level, const char* period, const char* expression) {
        const QString prefix = QString::fromLatin1(period).toLower();
        d.text(prefix + QStringLiteral("_t"), QString::fromLatin1(period))
            .in(band, level)
            .at(2400, 0, 261, 80)
            .align(Alignment::Center)
            .bold()
            .fontSize(10);
        d.text(prefix + QStringLiteral("_total_t"), QStringLiteral("Total"))
            .in(band, level)
            .at(2670, 0, 311, 80)
            .align(Alignment::Center)
            .bold()
            .fontSize(10);
        d.compute(prefix + QStringLiteral("_total_c"), QString::fromLatin1(expression))
            .in(band, level)
            .at(2990, 0, 416, 80)
            .align(Alignment::Right)
            .format(kMoney)
            .bold()
            .fontSize(10);
    };
    // In the month's report there is one group at most, so this line is also the report's total
    // and no summary line is needed.
    totalLine(Band::GroupTrailer, 1, "Month", "sum(  total_cost_used  for group 1 )");
    if (wholeYear)
        totalLine(Band::Summary, 0, "Year", "sum(  total_cost_used  for all )");
    d.bandHeight(Band::Header, 336);
    d.bandHeight(Band::Detail, detailHeight);
    d.bandHeight(Band::GroupTrailer, 80, 1);
    // The year's total needs room in the summary band; the month's report puts nothing there, so
    // its band is closed to 0.
    d.bandHeight(Band::Summary, wholeYear ? 80 : 0);
    return d;
}

} // namespace

RT_DATAOBJECT(d_inventory_used_report_month) {
    // False selects the query by month and year, so this report expects two arguments.
    return usageReport("d_inventory_used_report_month", false);
}

RT_DATAOBJECT(d_inventory_used_report_year) {
    // True selects the query by year alone and adds the year's total after the last month.
    return usageReport("d_inventory_used_report_year", true);
}
