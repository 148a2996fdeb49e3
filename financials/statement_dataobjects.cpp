/*
 * Lays out a one-row result as a printed statement, with fixed positions for every caption, amount
 * and total. One builder serves both the month and the year, choosing the table, the arguments and
 * small shifts in position by a flag. The row is the one that f_assemble_month_income or
 * f_assemble_year_income inserts, so that function has to run first, and with the same period.
 * Amounts are stored as positive figures; deducting happens only in the total expressions.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// The income statement of a month and of a whole year, each one row of its work table
// laid out as a statement: income from guests, deductions, the income after them, taxes.

namespace {

using rt::Band;
using rt::ColumnType;

const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");

rt::DataObjectDef statement(const char* name, const char* table, bool month) {
    const QString heading = QString::number(rt::RGB(217, 217, 255));
    const QString white = QString::number(rt::RGB(255, 255, 255));
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Freeform);
    const QString columns = QStringLiteral("SELECT year, month, month_name, room_rent, "
                                           "guest_charges, commissions, room_tax, charges_tax, "
                                           "total_cost FROM ") +
                            QString::fromLatin1(table);
    if (month) {
        // Arguments are declared in placeholder order, month before year. The year statement takes
        // the year alone.
        d.select(columns + QStringLiteral(" WHERE month = ? AND year = ?"));
        d.argument(QStringLiteral("month"), ColumnType::number());
    } else {
        d.select(columns + QStringLiteral(" WHERE year = ?"));
    }
    d.argument(QStringLiteral("year"), ColumnType::number());

    // The year statement stands a little to the left of the month's.
    const int shift = month ? 0 : 9;
    // The offsets differ by column: in the year statement labels move from 251 to 242, amounts
    // from 709 to 699 and totals from 1143 to 1138.
    const int headingX = 146 - shift, labelX = 251 - shift, amountX = 709 - (month ? 0 : 10),
              totalLabelX = 603 - shift, totalX = 1143 - (month ? 0 : 5);
    // Adds a bold caption to the detail band. Captions of 12 points get a height of 80, smaller
    // ones 76.
    const auto text = [&](const QString& id, const char* caption, int x, int y, int w,
                          const QString& back, int points) {
        d.text(id, QString::fromLatin1(caption))
            .in(Band::Detail)
            .at(x, y, w, points == 12 ? 80 : 76)
            .bold()
            .fontSize(points)
            .background(back);
    };

    d.column(QStringLiteral("year"), ColumnType::decimal(0))
        .at(month ? 1330 : 1129, 52, month ? 238 : 215, 80)
        .format(QStringLiteral("[General]"))
        .bold()
        .fontSize(12)
        .background(heading);
    d.column(QStringLiteral("month"), ColumnType::decimal(0)).hidden();
    auto& monthName = d.column(QStringLiteral("month_name"), ColumnType::text(9));
    // Title, month name and year join into one strip: the title ends at 951 where the name starts
    // at 942, and the name ends at 1335 where the year starts at 1330. Without a name, the year
    // statement's title runs from 352 to 1134 and its year starts at 1129.
    if (month)
        monthName.at(942, 52, 393, 80)
            .format(QStringLiteral("[general]"))
            .bold()
            .fontSize(12)
            .background(heading);
    else
        monthName.hidden();
    text(QStringLiteral("title_t"), "Income Statement for ", month ? 146 : 352, 52,
         month ? 805 : 782, heading, 12);

    // In the work table's column order.
    struct Line {
        const char* column;
        const char* label;
        int y;
    };
    // The list order follows the SELECT, while y decides where a line prints. Supplies Used is
    // last here but prints at 812, below Commissions at 720 and above Room Tax at 1332.
    const Line lines[] = {
        {"room_rent", "Room Rent", 332},      {"guest_charges", "Guest Charges", 424},
        {"commissions", "Commissions", 720},  {"room_tax", "Room Tax", 1332},
        {"charges_tax", "Charges Tax", 1424}, {"total_cost", "Supplies Used", 812}};
    for (const Line& l : lines) {
        const QString column = QString::fromLatin1(l.column);
        const bool commissions = column == u"commissions";
        // 10 units wider than drawn, for "Guest Charges" in bold 10-point Arial.
        text(column + QStringLiteral("_t"), l.label, labelX - (commissions ? 4 : 0), l.y, 453,
             white, 10);
        d.column(column, ColumnType::decimal(2))
            .at(amountX, l.y, 421, 76)
            .align(rt::Alignment::Right)
            .format(kMoney)
            .bold()
            .fontSize(10)
            .background(white);
    }
    text(QStringLiteral("income_from_guests_t"), " Income From Guests", headingX, 232, 983, heading,
         12);
    text(QStringLiteral("less_deductions_t"), " Less Deductions", headingX, 620, 983, heading, 12);
    text(QStringLiteral("total_income_loss_t"), " Total Income (Loss)", headingX, 1008, 983,
         heading, 12);
    text(QStringLiteral("taxes_t"), " Taxes", headingX, 1232, 983, heading, 12);
    text(QStringLiteral("guest_income_t"), " Guest Income", totalLabelX, 520, 526, white, 10);
    text(QStringLiteral("total_income_t"), " Total Deductions", totalLabelX, 908, 526, white, 10);
    text(QStringLiteral("total_taxes_t"), " Total Taxes", totalLabelX, 1520, 526, white, 10);

    struct Total {
        const char* id;
        const char* expression;
        int y;
    };
    // With rent 1000, charges 200, commissions 100 and supplies 50, guest income is 1200.00,
    // deductions show as (150.00) in red because of the * -1, and total income is 1050.00. Taxes
    // of 80 and 16 make 96.00 and do not enter the income. The table holds one row, so "for all"
    // adds up just that row.
    const Total totals[] = {
        {"guest_income_c", "sum( room_rent + guest_charges for all )", 520},
        {"total_deductions_c", "(sum( commissions for all ) + sum( total_cost for all )) * -1",
         908},
        {"total_income_c",
         "sum( room_rent for all ) + sum( guest_charges for all ) - sum( commissions for all ) "
         "- sum( total_cost for all )",
         1008},
        {"total_taxes_c", "sum( room_tax + charges_tax for all )", 1520},
    };
    // The y value 1008 also picks out the Total Income line, whose amount gets the height of its
    // 12-point caption. Moving that line means changing the comparison as well.
    for (const Total& t : totals)
        d.compute(QString::fromLatin1(t.id), QString::fromLatin1(t.expression))
            .in(Band::Detail)
            .at(totalX, t.y, 421, t.y == 1008 ? 80 : 76)
            .align(rt::Alignment::Right)
            .format(kMoney)
            .bold()
            .fontSize(10)
            .background(heading);
    d.bandHeight(Band::Header, 0);
    // Room for the lowest line, Total Taxes, which ends at 1520 + 76 = 1596. A line added below it
    // needs a taller band.
    d.bandHeight(Band::Detail, 1620);
    // Both columns were declared above, which findColumn() relies on. Month is part of the key in
    // the year statement too, where its stored value is 0.
    d.findColumn(QStringLiteral("year"))->key();
    d.findColumn(QStringLiteral("month"))->key();
    return d;
}

} // namespace

// The table and the flag belong together: only month_income_tb is given a month name, and the flag
// decides whether that name is shown.
RT_DATAOBJECT(d_month_statement_income) {
    return statement("d_month_statement_income", "month_income_tb", true);
}

RT_DATAOBJECT(d_year_statement_income) {
    return statement("d_year_statement_income", "year_income_tb", false);
}
