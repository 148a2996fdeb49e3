/*
 * Runs a line graph and a grouped report against the test database and checks them both in the
 * window and in printed PDF files. Each test sets the data object, attaches sqlca and retrieves
 * before it looks at points, rows or pages. Printed pages are read back through pdfText, so
 * pdftotext has to be installed. The expected sums and page counts rest on the fixture's four
 * stays and on the band heights set here; a change to either can break several tests at once.
 */
#include "runtime/dwui/graphview.h"
#include "tests/runtime_dwui/dwuifixture.h"
#include "tests/runtime_dwui/pdftext.h"

#include "runtime/ui/printersettings.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QValueAxis>
#include <cmath>

namespace {

// Balances by month of arrival as a line.
rt::DataObjectDef balanceGraph() {
    rt::DataObjectDef d("d_test_balance_graph");
    // The year in the title and the month used as category come from the query itself, under the
    // aliases that the columns, the title and graph.category refer to; rename one and the others
    // must follow.
    d.select("SELECT arrival, year(arrival) AS compute_0002, month(arrival) AS compute_0003, "
             "balance FROM stay_tb WHERE year(arrival) = :year");
    // Fills :year in the query; the tests pass it as retrieve(2026).
    d.argument("year", rt::ColumnType::number());
    d.presentation(rt::Presentation::Graph);
    d.column("arrival", rt::ColumnType::date());
    d.column("compute_0002", rt::ColumnType::number());
    d.column("compute_0003", rt::ColumnType::number());
    d.column("balance", rt::ColumnType::decimal(2));
    d.compute("title", "'Balances for the Year  ' + compute_0002")
        .in(rt::Band::Header)
        .at(1399, 56, 1650, 128);
    d.bandHeight(rt::Band::Header, 200);
    d.setProp("graph.category", "compute_0003");
    d.setProp("graph.values", "sum(balance for graph)");
    d.setProp("graph.category.label", "Month");
    d.setProp("graph.values.label", "Balance Less Refunds");
    return d;
}

// Stays by month with a heading on every page, a total per month and a final total.
rt::DataObjectDef groupedStays() {
    // This name also becomes the file name, d_test_grouped_stays.pdf, when a print has neither a
    // printer nor a file given.
    rt::DataObjectDef d("d_test_grouped_stays");
    // t and u have no join to s and only multiply its rows: 4 x 4 = 16 copies of each stay, 4 x 16
    // = 64 rows, enough to need a second page. Ordering by arrival keeps the rows of one month
    // together for the group.
    d.select("SELECT s.month, s.stay_no, s.guest, s.balance FROM stay_tb s, stay_tb t, "
             "stay_tb u WHERE t.stay_no <= 4 AND u.stay_no <= 4 ORDER BY s.arrival, s.stay_no");
    d.presentation(rt::Presentation::Tabular);
    d.column("month", rt::ColumnType::text(3)).at(10, 4, 300).set("suppress", "1");
    d.column("stay_no", rt::ColumnType::number()).at(400, 4, 200);
    d.column("guest", rt::ColumnType::text(35)).at(700, 4, 800);
    // The second half of the format is for negative amounts: -15.00 shows as (15.00).
    d.column("balance", rt::ColumnType::decimal(2)).at(1600, 4, 400).format("#,##0.00;(#,##0.00)");
    d.text("title_t", "STAYS").at(700, 10, 400);
    // A header field built from row data, so its value differs by page: Jan 2026 on the first, Feb
    // 2026 on the second.
    d.compute("period", "month + ' 2026'").in(rt::Band::Header).at(1200, 10, 400);
    // The first page already shows the total, so the page count has to be known before that page
    // is finished.
    d.compute("page_t", "'Page ' + page() + ' of ' + pageCount()")
        .in(rt::Band::Header)
        .at(2200, 10, 600);
    d.group({"month"}, 0, 80);
    d.compute("month_label", "month + ' Total'").in(rt::Band::GroupTrailer, 1).at(10, 4, 600);
    // Starts again with each month, while final_sum below runs over every row.
    d.compute("month_sum", "sum(balance for group 1)")
        .in(rt::Band::GroupTrailer, 1)
        .at(1600, 4, 400)
        .format("#,##0.00");
    d.text("final_t", "Final Total").in(rt::Band::Summary).at(10, 4, 600);
    d.compute("final_sum", "sum(balance for all)")
        .in(rt::Band::Summary)
        .at(1600, 4, 400)
        .format("#,##0.00");
    d.bandHeight(rt::Band::Header, 150);
    d.bandHeight(rt::Band::Detail, 80);
    d.bandHeight(rt::Band::Summary, 80);
    return d;
}

} // namespace

// Four rows come back but only two points: January is 80.50 - 15.00 = 65.50, February 70.25 + 0 =
// 70.25. The category is the month number as text.
TEST_F(DwUiTest, LineGraphSumsItsValuesByCategory) {
    rt::DataWindow dw;
    dw.resize(800, 500);
    dw.setDataObject(balanceGraph());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(2026), 4);
    ASSERT_NE(dw.graph(), nullptr);
    const auto& points = dw.graph()->shownPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].category, "1");
    EXPECT_EQ(points[0].value, rt::Decimal::fromString("65.50"));
    EXPECT_EQ(points[1].category, "2");
    EXPECT_EQ(points[1].value, rt::Decimal::fromString("70.25"));
    EXPECT_EQ(shown(dw, "title")[0], "Balances for the Year  2026");
    QStringList axes;
    for (const QAbstractAxis* a : dw.graph()->chart()->axes())
        axes << a->titleText();
    EXPECT_EQ(axes, (QStringList{"Month", "Balance Less Refunds"}));
    // The value axis ends on a round number above the highest month.
    const auto* values =
        qobject_cast<QValueAxis*>(dw.graph()->chart()->axes(Qt::Vertical).value(0));
    // The cast gives null when there is no vertical axis or it is not a value axis.
    ASSERT_NE(values, nullptr);
    EXPECT_GE(values->max(), 70.25);
    // Round means a multiple of ten: 80 passes, 75 does not.
    EXPECT_EQ(std::fmod(values->max(), 10.0), 0.0) << values->max();

    QTemporaryDir dir;
    ASSERT_EQ(dw.print(nullptr, false, dir.filePath("graph.pdf")), 1);
    // The title has two spaces before the year, which the text layout of the PDF may give back as
    // one; either is accepted.
    const QString text = pdfText(dir.filePath("graph.pdf"));
    EXPECT_TRUE(text.contains("Balances for the Year 2026") ||
                text.contains("Balances for the Year  2026"))
        << text.toStdString();

    // A year without stays must also clear the points left from 2026.
    EXPECT_EQ(dw.retrieve(2031), 0);
    EXPECT_TRUE(dw.graph()->shownPoints().empty());
}

TEST_F(DwUiTest, TwoPageGroupedReportPrintsHeadersPageNumbersAndTotals) {
    rt::DataWindow dw;
    dw.setDataObject(groupedStays());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 64); // every stay sixteen times
    QTemporaryDir dir;
    const QString file = dir.filePath("stays.pdf");
    ASSERT_EQ(dw.print(nullptr, false, file), 1);
    // Pages are read one at a time to tell what each of them repeats; the month totals are looked
    // for in both together, wherever they fall.
    const QString one = pdfText(file, 1), two = pdfText(file, 2);
    EXPECT_TRUE(one.contains("STAYS")) << one.toStdString();
    EXPECT_TRUE(one.contains("Page 1 of 2"));
    EXPECT_TRUE(one.contains("Jan 2026"));
    EXPECT_TRUE(two.contains("STAYS"));
    EXPECT_TRUE(two.contains("Page 2 of 2"));
    EXPECT_TRUE(two.contains("Feb 2026")) << "header fields from the page's first row";
    // Asking for a page past the end gives no text, which proves the report stops at two.
    EXPECT_TRUE(pdfText(file, 3).trimmed().isEmpty());
    const QString all = one + two;
    // January: (80.50 - 15.00) x 16; February: (70.25 + 0) x 16; together 2,172.00.
    EXPECT_TRUE(all.contains(QRegularExpression("Jan Total\\s+1,048.00"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("Feb Total\\s+1,124.00")));
    EXPECT_TRUE(two.contains(QRegularExpression("Final Total\\s+2,172.00")));
}

TEST_F(DwUiTest, PrintWithoutAPrinterGoesToThePdfFileOfTheDataObject) {
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    rt::DataWindow dw;
    dw.setDataObject(groupedStays());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 64);
    // Neither printer nor file is passed, so the file goes to the data folder under the data
    // object's name.
    EXPECT_EQ(dw.print(true), 1);
    const QString text = pdfText(dataPath("d_test_grouped_stays.pdf"));
    EXPECT_TRUE(text.contains("Page 2 of 2")) << text.toStdString();
}

TEST_F(DwUiTest, ScrollToRowBringsTheRowIntoView) {
    rt::DataWindow dw;
    // Low enough that row 50 starts out of view; pointOf answers (-1, -1) for such a row.
    dw.resize(700, 200);
    dw.show();
    dw.setDataObject(groupedStays());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 64);
    EXPECT_EQ(dw.pointOf("guest", 50), QPoint(-1, -1));
    // Scrolling also makes the row current, as getrow shows.
    EXPECT_EQ(dw.scrolltorow(50), 1);
    EXPECT_EQ(dw.getrow(), 50);
    const QPoint at = dw.pointOf("guest", 50);
    EXPECT_GT(at.y(), 0);
    EXPECT_LT(at.y(), dw.viewport()->height());
    // The header band stays at the top while the rows scroll.
    EXPECT_EQ(shown(dw, "title_t")[0], "STAYS");
}

TEST_F(DwUiTest, PrintGoesToTheGivenPrinterWithTheCancelDialog) {
    rt::DataWindow dw;
    dw.setDataObject(groupedStays());
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve(), 64);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printer.pdf"));
    // Where the report breaks depends on the paper, so the page counts below hold for Letter.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    EXPECT_EQ(dw.print(&printer, true), 1);
    // Called after print has returned, it still answers 1.
    EXPECT_EQ(dw.printcancel(), 1);
    const QString two = pdfText(dir.filePath("printer.pdf"), 2);
    EXPECT_TRUE(two.contains("Page 2 of 2")) << two.toStdString();
    // At half size everything fits on one page.
    dw.modify("DataWindow.Zoom=50");
    // The same printer object serves both prints; only its file changes, so the second does not
    // replace the first.
    printer.setOutputFileName(dir.filePath("half.pdf"));
    EXPECT_EQ(dw.print(&printer, false), 1);
    EXPECT_TRUE(pdfText(dir.filePath("half.pdf")).contains("Page 1 of 1"));
}
