/*
 * Defines a line graph whose figures are added up in two stages: the query totals small groups of
 * reservations, and the graph then sums those groups by month number. The single argument limits
 * the data to one year, which is also the year shown in the title.
 */
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// A year's income by month of departure as one line: room rent plus guest charges less
// commissions. A missing amount counts as 0, so that each month agrees with the income
// report's total for that month.

RT_DATAOBJECT(d_income_graph) {
    using rt::ColumnType;
    rt::DataObjectDef d(QStringLiteral("d_income_graph"));
    // Each sum has its own COALESCE, because one null term would make the whole result null. Two
    // departures on 5 March with rent 500, charges 50 and commission 50 each form one group of
    // 1000; a third with rent 300, no charges and commission 30 forms another of 270.
    d.select(QStringLiteral("SELECT departure_date, year(departure_date) AS compute_0002, "
                            "month(departure_date) AS compute_0003, "
                            "COALESCE(SUM(room_rent), 0) + COALESCE(SUM(guest_charges), 0) "
                            "- COALESCE(SUM(commission_amount), 0) AS total_income "
                            "FROM reservations_tb WHERE year(departure_date) = ? "
                            "GROUP BY departure_date, room_rent, guest_charges"));
    d.argument(QStringLiteral("year"), ColumnType::number());
    d.presentation(rt::Presentation::Graph);
    d.column(QStringLiteral("departure_date"), ColumnType::date());
    d.column(QStringLiteral("compute_0002"), ColumnType::number());
    d.column(QStringLiteral("compute_0003"), ColumnType::number());
    d.column(QStringLiteral("total_income"), ColumnType::decimal(2));
    d.compute(QStringLiteral("title_c"), QStringLiteral("'Income for the Year  ' + compute_0002"))
        .in(rt::Band::Header)
        .at(1399, 56, 1650, 128)
        .format(QStringLiteral("[general]"))
        .background(QString::number(rt::RGB(232, 232, 255)))
        .bold()
        .fontSize(16);
    d.bandHeight(rt::Band::Header, 220);
    d.setProp(QStringLiteral("graph.category"), QStringLiteral("compute_0003"));
    // Adds the query's groups within a category, so the two in the example give March 1270.
    // Without this sum the finer grouping of the query would show through.
    d.setProp(QStringLiteral("graph.values"), QStringLiteral("sum(total_income for graph)"));
    d.setProp(QStringLiteral("graph.category.label"), QStringLiteral("Month"));
    d.setProp(QStringLiteral("graph.values.label"),
              QStringLiteral("Room & Charges Less Commissions"));
    return d;
}
