/*
 * Checks the income graph, which is opened from the income report and hands its year back when it
 * closes. Each test seeds stays and charges, displays a period in the report, opens the graph from
 * there and then reads its points as month=total strings. The fixture keeps the report in a
 * member, because several tests look at it again after the graph has gone. The remaining tests
 * cover the years the graph accepts, its keys, and printing.
 */
#include "financials/w_income.h"
#include "financials/w_income_graph.h"
#include "runtime/dwui/graphview.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/ui/userobject.h"
#include "tests/financials/financialstest.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class IncomeGraph : public FinancialsTest {
protected:
    // A charge row, which the graph's opening adds up into the stay's charges.
    static void charge(long reservation, long number, const char* amount) {
        // The tax is fixed at 0, so the amount alone makes up the charge.
        exec(QStringLiteral("INSERT INTO charges_tb (reservation_number, charge_no, "
                            "charge_amount, charge_tax_amount) VALUES (?, ?, ?, 0)"),
             {reservation, number, rt::Decimal::fromString(QString::fromLatin1(amount))});
    }
    // March and July of 2026; April of 2025. Two March stays share their day, rent and
    // charges; a missing commission counts as none.
    static void seed() {
        // The charge rows below add up to the charges given here, for stay 3 as 25.00 + 15.00 =
        // 40.00, so adding them up again changes no total.
        addStay(1, {2026, 3, 5}, "100.00", "10.00", "5.00");
        addStay(2, {2026, 3, 5}, "100.00", "10.00");
        addStay(3, {2026, 7, 9}, "300.00", "40.00", "12.50");
        addStay(4, {2025, 4, 10}, "80.00", "0.00");
        charge(1, 1, "10.00");
        charge(2, 1, "10.00");
        charge(3, 1, "25.00");
        charge(3, 2, "15.00");
    }
    // The income report on `period`, then its graph.
    w_income_graph* openGraph(const char* period) {
        // Kept in the member before the graph opens, so that a test can follow the report through
        // the graph's opening and closing.
        report = dynamic_cast<w_income*>(rt::open("w_income"));
        EXPECT_NE(report, nullptr);
        if (!report)
            return nullptr;
        rt::setText(report->em_date(), QString::fromLatin1(period));
        report->cb_display_clicked();
        report->triggerevent("cb_graph", rt::Event::Clicked);
        auto* g = dynamic_cast<w_income_graph*>(rt::WindowRegistry::instance("w_income_graph"));
        EXPECT_NE(g, nullptr);
        return g;
    }
    static void showYear(w_income_graph* g, const char* year) {
        rt::setText(g->em_year(), QString::fromLatin1(year));
        g->cb_display_clicked();
    }
    static QStringList points(w_income_graph* g) {
        QStringList out;
        // Values are written with two decimals, so a plain 80 compares as "4=80.00".
        for (const rt::GraphView::Point& p : g->dw_datawindow()->graph()->shownPoints())
            out << p.category + QLatin1Char('=') + p.value.toString(2);
        return out;
    }
    w_income* report = nullptr;
};

TEST_F(IncomeGraph, OpensOnTheReportsYearAndClosesBackToItsMonthOfTheGraphsYear) {
    seed();
    w_income_graph* g = openGraph("04/2026");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ii_month, 4);
    EXPECT_EQ(g->ii_year, 2026);
    EXPECT_EQ(rt::text(g->em_year()), "2026");
    EXPECT_FALSE(report->isEnabled());
    EXPECT_EQ(gs_current_window, "w_income_graph");
    EXPECT_EQ(g->pos(), QPoint(0, 0)) << "not centred";
    // Rent plus charges less commission: March is 200.00 + 20.00 - 5.00 = 215.00, July is 300.00 +
    // 40.00 - 12.50 = 327.50. Months without stays give no point, and the report's April does not
    // narrow the graph.
    EXPECT_EQ(points(g), (QStringList{"3=215.00", "7=327.50"}));

    showYear(g, "2025");
    EXPECT_EQ(points(g), QStringList{"4=80.00"});
    g->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_income_graph"), nullptr);
    EXPECT_TRUE(report->isEnabled());
    // The month is the one the report had, the year the one last graphed: 04/2026 comes back as
    // 04/2025, where stay 4 is the single row.
    EXPECT_EQ(report->ii_month, 4);
    EXPECT_EQ(report->ii_year, 2025);
    EXPECT_EQ(report->dw_datawindow()->definition().name, "d_income_month");
    ASSERT_EQ(report->dw_datawindow()->rowcount(), 1);
    EXPECT_TRUE(report->dw_datawindow()->isselected(1));
    EXPECT_EQ(rt::MonthYear::month(rt::text(report->em_date())), 4);
    EXPECT_EQ(rt::MonthYear::year(rt::text(report->em_date())), 2025);
    EXPECT_TRUE(report->st_message()->isHidden());
    EXPECT_EQ(gs_current_window, "w_income");
}

TEST_F(IncomeGraph, EachMonthIsThatMonthsIncomeTotalInTheYearReport) {
    seed();
    w_income_graph* g = openGraph("00/2026");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ii_month, 0);
    // Copied out before the graph is closed, since its window is gone when the report's totals are
    // read.
    const QStringList graphed = points(g);
    g->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    rt::DataWindow* dw = report->dw_datawindow();
    EXPECT_EQ(dw->definition().name, "d_income_year");
    ASSERT_EQ(dw->rowcount(), 3);
    // Rows 1 and 2 depart in March, row 3 in July.
    const QStringList reported{
        "3=" + dw->evaluateField("month_total_income_c", 1).toDecimal().toString(2),
        "7=" + dw->evaluateField("month_total_income_c", 3).toDecimal().toString(2)};
    // Compares the graph's sums with the report's own. If one of the two matching March stays were
    // dropped from either side, March would come to 105.00 or 110.00 instead of 215.00.
    EXPECT_EQ(graphed, reported);
    EXPECT_EQ(rt::MonthYear::month(rt::text(report->em_date())), 0);
}

struct YearCase {
    const char* name;
    const char* typed;
    const char* box; // "title: text"; nullptr: none
    int year;        // ii_year afterwards
    // Compared with whether the graph ends up without points. It is true for 2000 and 2999, which
    // are read and found empty, and false for 2025, which has income, as well as for the refused
    // years.
    bool retrieved;
};

class GraphYears : public IncomeGraph, public ::testing::WithParamInterface<YearCase> {};

TEST_P(GraphYears, AreCheckedBeforeTheGraphIsRead) {
    const YearCase& c = GetParam();
    seed();
    w_income_graph* g = openGraph("00/2026");
    ASSERT_NE(g, nullptr);
    if (c.box)
        messages.expect(QString::fromLatin1(c.box).section(':', 0, 0));
    showYear(g, c.typed);
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    } else {
        EXPECT_TRUE(messages.log().isEmpty());
    }
    // Text that is not a number leaves the year at 2026, but a number out of range is stored
    // before it is refused, so 1999 and 3000 remain.
    EXPECT_EQ(g->ii_year, c.year);
    // A refused year leaves the graph as it was.
    EXPECT_EQ(points(g).isEmpty(), c.retrieved);
}

// The limits are inclusive: 2000 and 2999 are read and merely have no data, while 1999 and 3000
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Years, GraphYears,
    ::testing::Values(
        YearCase{"Empty", "", "DATE ERROR: Year is not numeric, or is missing", 2026, false},
        YearCase{"Letters", "20x6", "DATE ERROR: Year is not numeric, or is missing", 2026, false},
        YearCase{"Before2000", "1999", "DATE ERROR: Year is incorrect", 1999, false},
        YearCase{"After2999", "3000", "DATE ERROR: Year is incorrect", 3000, false},
        YearCase{"First", "2000", "RETRIEVE: No Data Available", 2000, true},
        YearCase{"Last", "2999", "RETRIEVE: No Data Available", 2999, true},
        YearCase{"WithIncome", "2025", nullptr, 2025, false}),
    [](const ::testing::TestParamInfo<YearCase>& i) { return std::string(i.param.name); });

TEST_F(IncomeGraph, EnterDisplaysAndEscCloses) {
    seed();
    w_income_graph* g = openGraph("00/2026");
    ASSERT_NE(g, nullptr);
    rt::setText(g->em_year(), "2025");
    // Both keys are held and Escape is the one passed on, yet the graph must stay open and show
    // 2025.
    pressKeys(g, {rt::KeyEscape, rt::KeyEnter});
    EXPECT_EQ(points(g), QStringList{"4=80.00"}) << "Enter is tested first";
    pressKeys(g, {rt::KeyEscape});
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_income_graph"), nullptr);
    EXPECT_EQ(report->ii_year, 2025);
}

TEST_F(IncomeGraph, AfterTheGraphAKeptRowPastTheEndIsTheLastRow) {
    seed();
    w_income_graph* g = openGraph("00/2026");
    ASSERT_NE(g, nullptr);
    // Row 3 exists in 2026, but 2025 has one row only. Up must take the kept 3 as row 1 and wrap
    // from there to the last row, which is row 1 again, holding stay 4.
    report->il_rownum = 3;
    showYear(g, "2025");
    g->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    ASSERT_EQ(report->dw_datawindow()->rowcount(), 1);
    pressKeys(report, {rt::KeyUpArrow});
    EXPECT_EQ(report->il_rownum, 1);
    EXPECT_EQ(report->il_reservation_number, 4);
}

TEST_F(IncomeGraph, PrintsItsTitleAndGivesTheColourBarBackItsName) {
    seed();
    w_income_graph* g = openGraph("00/2026");
    ASSERT_NE(g, nullptr);
    g->triggerevent("cb_print", rt::Event::Clicked);
    rt::Window* dialog = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gs_current_window, "w_print");
    dialog->triggerevent("cb_print", rt::Event::Clicked);
    flush();
    QProcess p;
    // The dialog has written the PDF by now, named after the graph's layout; pdftotext puts its
    // text on standard output.
    p.start("pdftotext", {"-layout", dataPath("d_income_graph.pdf"), "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The pattern allows for several spaces before the year, as -layout pads the text to match its
    // place on the page.
    EXPECT_TRUE(text.contains(QRegularExpression("Income for the Year +2026")))
        << text.toStdString();
    // The graph itself is drawn onto the page as a picture.
    p.start("pdfimages", {"-list", dataPath("d_income_graph.pdf")});
    // Text extraction cannot see a picture, so the list of embedded images shows whether the graph
    // was drawn.
    p.waitForFinished(30000);
    EXPECT_GE(QString::fromUtf8(p.readAllStandardOutput()).count(QStringLiteral("image")), 1);
    if (rt::WindowRegistry::instance("w_print"))
        rt::close(rt::WindowRegistry::instance("w_print"));
    flush();
    EXPECT_EQ(gs_current_window, "w_income_graph");
    // The dialog had made itself the current window. The colour picked now must be stored under
    // w_income_graph, which the count below confirms.
    g->control<rt::UserObject>("uo_1")->control<QPushButton>("pb_2")->click();
    long stored = 0;
    ASSERT_EQ(sqlca.selectInto("SELECT COUNT(*) FROM color_tb WHERE window_name = ?",
                               {QStringLiteral("w_income_graph")}, {&stored}),
              0);
    sqlca.commit();
    EXPECT_EQ(stored, 1);
}

} // namespace
