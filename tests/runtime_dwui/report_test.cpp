/*
 * Runs small reports through layout, pagination, the screen view and PDF printing, and checks the
 * result against figures that can be worked out by hand. The helpers build a ReportLayout and a
 * TableHost of rows, and input() joins the two by pointer. The pagination tests read the draw
 * items of a page by object name. The printing tests write a PDF into a temporary folder and read
 * its text back, and one of them also asks pdftotext where each word stands.
 */
#include "runtime/dwui/dataobjectlayout.h"
#include "runtime/dwui/reportpaginator.h"
#include "runtime/dwui/reportprinter.h"
#include "runtime/dwui/reportview.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/runtime_dwui/tablehost.h"
#include "tests/support/harness.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The height is fixed at 64: an object at y 8 ends at 72 and so stays inside the bands of 80 that
// the layouts below use.
rt::ReportObject text(const QString& name, const QString& t, int x, int y, int w = 400) {
    rt::ReportObject o;
    o.kind = rt::ReportObject::Kind::Text;
    o.name = name;
    o.text = t;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = 64;
    return o;
}

// Builds on text(), so `what` lands in the object's text: a column name for a Column, an
// expression for a Compute. The height of 64 comes along as well, and a caller that needs another
// one sets it afterwards.
rt::ReportObject field(rt::ReportObject::Kind kind, const QString& name, const QString& what, int x,
                       int y, const QString& format = {}, int w = 400) {
    rt::ReportObject o = text(name, what, x, y, w);
    o.kind = kind;
    o.format = format;
    return o;
}

// Income by month: a header with the period of the page's first row and the page
// number, one line a row, a total per month and a final total.
rt::ReportLayout incomeLayout() {
    using K = rt::ReportObject::Kind;
    rt::ReportLayout l;
    l.header.height = 200;
    // The page number is the rightmost object: 2400 plus its width of 600 ends exactly at the 3000
    // the tests paginate to.
    l.header.objects = {
        text("title_t", "INCOME", 900, 10),
        field(K::Compute, "period", "month + ' / ' + string(year)", 1400, 10),
        field(K::Compute, "page_t", "'Page ' + page() + ' of ' + pageCount()", 2400, 10, {}, 600),
        text("month_t", "Month", 10, 120),
        text("amount_t", "Amount", 1400, 120),
    };
    l.detail.height = 80;
    l.detail.objects = {
        field(K::Column, "month", "month", 10, 8),
        field(K::Column, "room", "room", 500, 8),
        field(K::Column, "amount", "amount", 1400, 8, "#,##0.00;[RED](#,##0.00)"),
    };
    // Blanks a month that repeats the row above. The index relies on month staying the first
    // object in the list.
    l.detail.objects[0].suppress = true;
    rt::ReportGroup g;
    // Group levels count from 1, so this first group is the one that "for group 1" in its trailer
    // sums.
    g.by = {"month"};
    g.trailer.height = 80;
    g.trailer.objects = {
        field(K::Compute, "group_label", "month + ' Total'", 10, 8),
        field(K::Compute, "group_sum", "sum(amount for group 1)", 1400, 8, "#,##0.00"),
    };
    l.groups.push_back(g);
    l.footer.height = 100;
    l.footer.objects = {field(K::Compute, "printed_on", "'Sheet ' + page()", 10, 10, {}, 600)};
    l.summary.height = 80;
    l.summary.objects = {
        text("final_t", "Final Total", 10, 8),
        field(K::Compute, "final_sum", "sum(amount for all)", 1400, 8, "#,##0.00"),
    };
    return l;
}

// The rows of a month stay next to each other, because TableHost takes only adjacent rows with
// equal keys as one group. The group column passed to it has to match the layout's group:
// TableHost answers from its own list and never sees the layout.
TableHost incomeRows(int january, int february) {
    std::vector<std::vector<rt::Value>> rows;
    for (int i = 0; i < january; ++i)
        rows.push_back({"Jan", 2009, 100 + i, rt::Decimal::fromString("10.00")});
    for (int i = 0; i < february; ++i)
        rows.push_back({"Feb", 2009, 100 + i, rt::Decimal::fromString("2.50")});
    return TableHost({"month", "year", "room", "amount"}, rows, {"month"});
}

// Keeps only the addresses of both arguments, so the layout and the rows must outlive the input.
// Pass named variables: a temporary would be gone by the time the paginator reads it.
rt::ReportInput input(const rt::ReportLayout& layout, const rt::ExpressionHost& rows) {
    rt::ReportInput in;
    in.layout = &layout;
    in.rows = &rows;
    return in;
}

// Collects the texts in the order of the page's items, one entry for each item of that name, blank
// ones included. The list is empty if the page has no such item.
QStringList texts(const rt::ReportPage& page, const QString& name) {
    QStringList out;
    for (const auto& item : page.items)
        if (item.name == name)
            out << item.text;
    return out;
}

} // namespace

// Sixty rows, two month totals and the summary, at 80 each, need 63 * 80 = 5040 units, more than
// one page of 4000 holds, and the header and footer take another 300 on each page. The "of 2" on
// page 1 can only be filled in once the whole report has been laid out.
TEST(ReportPipeline, GroupsTotalsAndPageNumbersInTwoPasses) {
    const rt::ReportLayout layout = incomeLayout();
    const TableHost rows = incomeRows(30, 30);
    const rt::ReportDocument doc = rt::ReportPaginator(input(layout, rows)).paginate(3000, 4000);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(texts(doc.pages[0], "page_t"), QStringList{"Page 1 of 2"});
    EXPECT_EQ(texts(doc.pages[0], "printed_on"), QStringList{"Sheet 1"}) << "footer on every page";
    EXPECT_EQ(texts(doc.pages[1], "printed_on"), QStringList{"Sheet 2"});
    EXPECT_EQ(texts(doc.pages[1], "page_t"), QStringList{"Page 2 of 2"});
    EXPECT_EQ(texts(doc.pages[0], "period"), QStringList{"Jan / 2009"});
    // Rows count from 1 and January fills 1 to 30. January with its total, the header and the
    // footer needs 2400 + 80 + 300 = 2780 units, so the page breaks within February and the period
    // of page 2 must read February.
    EXPECT_GT(doc.pages[1].firstRow, 30);
    EXPECT_EQ(texts(doc.pages[1], "period"), QStringList{"Feb / 2009"});
    // Gathered over both pages, so the check holds wherever a month's total falls: 30 * 10.00 =
    // 300.00 and 30 * 2.50 = 75.00, together 375.00.
    QStringList sums, labels;
    for (const auto& p : doc.pages) {
        sums << texts(p, "group_sum");
        labels << texts(p, "group_label");
    }
    EXPECT_EQ(sums, (QStringList{"300.00", "75.00"}));
    EXPECT_EQ(labels, (QStringList{"Jan Total", "Feb Total"}));
    EXPECT_EQ(texts(doc.pages[1], "final_sum"), QStringList{"375.00"});
    // The month shows on the first row of each month and again at the top of a page.
    const QStringList months = texts(doc.pages[0], "month");
    EXPECT_EQ(months.first(), "Jan");
    // Thirty January rows stand on this page, yet only the first may show the month.
    EXPECT_EQ(months.count("Jan"), 1);
    EXPECT_FALSE(texts(doc.pages[1], "month").first().isEmpty());
}

TEST(ReportPipeline, TwoPageGroupedReportPrintsToPdf) {
    QTemporaryDir dir;
    const QString file = dir.filePath("income.pdf");
    const rt::ReportLayout layout = incomeLayout();
    const TableHost rows = incomeRows(30, 30);
    ASSERT_EQ(rt::ReportPrinter::printToPdf(input(layout, rows), file, 100, "Income"), 1);
    const QString one = pdfText(file, 1), two = pdfText(file, 2);
    EXPECT_TRUE(one.contains("INCOME")) << one.toStdString();
    EXPECT_TRUE(one.contains("Page 1 of 2"));
    EXPECT_TRUE(two.contains("INCOME"));
    EXPECT_TRUE(two.contains("Page 2 of 2"));
    // Asking for a page past the last one gives no text, which shows that the report ends after
    // page 2.
    EXPECT_TRUE(pdfText(file, 3).trimmed().isEmpty());
    // The totals are looked for in both pages together, as their page depends on the row heights.
    // The final total is held to page 2.
    const QString all = one + two;
    EXPECT_TRUE(all.contains("Jan Total")) << all.toStdString();
    EXPECT_TRUE(all.contains("300.00"));
    EXPECT_TRUE(all.contains("Feb Total"));
    EXPECT_TRUE(all.contains("75.00"));
    EXPECT_TRUE(two.contains("Final Total"));
    EXPECT_TRUE(two.contains("375.00"));
}

TEST(ReportPipeline, LinesAndFramesOfADataObject) {
    rt::DataObjectDef d("d_test_lines");
    d.presentation(rt::Presentation::Freeform);
    // The line runs from (27, 64) to (x2, y2). Its colour 16711680 is 0xFF0000 with blue in the
    // high byte, which is why the drawn item is expected to be QColor(0, 0, 255).
    d.text("line_1", "")
        .in(rt::Band::Header)
        .at(27, 64, 0, 0)
        .set("kind", "line")
        .set("x2", "1541")
        .set("y2", "64")
        .color("16711680");
    d.text("frame_1", "").in(rt::Band::Header).at(10, 100, 500, 80).set("kind", "rectangle");
    d.bandHeight(rt::Band::Header, 200);
    const rt::ReportLayout l = rt::DataObjectLayout::build(d);
    const auto* line = l.find("line_1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, rt::ReportObject::Kind::Line);
    EXPECT_EQ(QPoint(line->x2, line->y2), QPoint(1541, 64));
    EXPECT_EQ(l.find("frame_1")->kind, rt::ReportObject::Kind::Rectangle);
    // Even without a row the report has one page, and its header is drawn there.
    const TableHost none({}, {});
    const rt::ReportDocument doc = rt::ReportPaginator(input(l, none)).paginate(3000, 4000);
    ASSERT_EQ(doc.pages.size(), 1u);
    // Stays false if no item named line_1 is drawn, so a missing line fails the test as well. The
    // end points are compared as the corners of the item's rect, in layout units.
    bool blueLine = false;
    for (const auto& item : doc.pages[0].items)
        if (item.name == "line_1")
            blueLine = item.kind == rt::DrawItem::Kind::Line && item.colour == QColor(0, 0, 255) &&
                       item.rect.topLeft() == QPoint(27, 64) &&
                       item.rect.bottomRight() == QPoint(1541, 64);
    EXPECT_TRUE(blueLine);
}

TEST(ReportPipeline, PagesShowOnScreenAtAZoom) {
    const rt::ReportLayout layout = incomeLayout();
    const TableHost rows = incomeRows(30, 30);
    // Declared after the layout and the rows, so it is destroyed before them: its input points at
    // both.
    rt::ReportView view;
    view.setReport(input(layout, rows), 3000, 4000);
    ASSERT_EQ(view.document().pages.size(), 2u);
    const QSize at100 = view.widget()->size();
    view.setZoom(50);
    EXPECT_EQ(view.zoom(), 50);
    EXPECT_NEAR(view.widget()->height(), at100.height() / 2, 20);
    EXPECT_LT(view.widget()->width(), at100.width());
}

namespace {
// A city at 100 and, sliding left after it, a state designed at `stateX`.
rt::ReportLayout cityAndState(int cityWidth, int stateX, int stateWidth) {
    using K = rt::ReportObject::Kind;
    rt::ReportLayout l;
    l.detail.height = 80;
    l.detail.objects = {field(K::Column, "city", "city", 100, 8, {}, cityWidth),
                        field(K::Column, "state", "state", stateX, 8, {}, stateWidth)};
    // Index 1 is the state. Only it slides; the city keeps its designed place.
    l.detail.objects[1].slideLeft = true;
    return l;
}
} // namespace

TEST(ReportPipeline, SlidingObjectsFollowTheTextBeforeThem) {
    const rt::ReportLayout l = cityAndState(1200, 1400, 400);
    const TableHost rows({"city", "state"}, {{"York", "YK"}, {"Middlesbrough-on-Tees", "NY"}});
    const rt::ReportDocument doc = rt::ReportPaginator(input(l, rows)).paginate(3000, 4000);
    // Items are expected in row order, so state[0] belongs to York and state[1] to
    // Middlesbrough-on-Tees. Text widths vary with the font, so the checks compare positions
    // instead of naming exact ones: right of the city's left edge at 100, and at most the designed
    // 1400.
    std::vector<int> city, state;
    for (const auto& item : doc.pages[0].items)
        (item.name == "city" ? city : state).push_back(item.rect.x());
    ASSERT_EQ(state.size(), 2u);
    EXPECT_GT(state[0], 100);
    EXPECT_LT(state[0], state[1]) << "a longer city pushes the state further right";
    EXPECT_LE(state[1], 1400) << "never further right than designed";
}

// On paper a sliding text follows the one before it as printed, a little wider than on the
// screen: the two read as two words, not run together.
TEST(ReportPipeline, APrintedSlidingTextStandsApartFromTheTextBeforeIt) {
    // The city's box ends at 100 + 880 = 980 and the state is designed at 1000, which leaves 20
    // units between them even before any sliding.
    const rt::ReportLayout l = cityAndState(880, 1000, 700);
    const TableHost rows(
        {"city", "state"},
        {{"Rancho Santa Margarita", "Newfoundland and Labrador"}, {"United Kingdom", "PO1 2AB"}});
    QTemporaryDir dir;
    const QString file = dir.filePath("addresses.pdf");
    ASSERT_EQ(rt::ReportPrinter::printToPdf(input(l, rows), file, 100, "Addresses"), 1);
    const QString text = pdfText(file);
    // The pattern wants at least one space, so two texts read back as a single word fail.
    EXPECT_TRUE(text.contains(QRegularExpression("Margarita +Newfoundland"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Kingdom +PO1 2AB"))) << text.toStdString();
}

// A printed text too wide for its box stays on one line, cut at the box's right edge, when
// the box holds one line; a box that holds two wraps it.
struct WrapCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int height; // layout units
    bool wraps;
};
class PrintedTexts : public ::testing::TestWithParam<WrapCase> {};

// Words on one line share the same top, so the number of different tops tells whether the text
// wrapped. The detail band of 300 has room for both boxes: the taller one ends at 8 + 200 = 208.
TEST_P(PrintedTexts, WrapOnlyInABoxThatHoldsTwoLines) {
    const WrapCase& c = GetParam();
    rt::ReportLayout l;
    l.detail.height = 300;
    l.detail.objects = {field(rt::ReportObject::Kind::Column, "street", "street", 100, 8, {}, 400)};
    l.detail.objects[0].height = c.height;
    const TableHost rows({"street"}, {{"53 Lake Shore Boulevard"}});
    QTemporaryDir dir;
    const QString file = dir.filePath("street.pdf");
    ASSERT_EQ(rt::ReportPrinter::printToPdf(input(l, rows), file, 100, "Street"), 1);
    // The top of each word drawn, as pdftotext finds it.
    QProcess p;
    // With -bbox the tool lists each word with its coordinates, and "-" sends the list to standard
    // output. If the tool cannot be started, the output is empty and the check on `words` stops
    // the test.
    p.start("pdftotext", {"-bbox", file, "-"});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QSet<QString> tops;
    QStringList words;
    // Captures the top as text and then the word. Equal tops are equal strings, so the set keeps
    // one entry a line.
    static const QRegularExpression word("yMin=\"([0-9.]+)\"[^>]*>([^<]*)<");
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        tops << m.captured(1);
        words << m.captured(2);
    }
    ASSERT_FALSE(words.isEmpty()) << out.toStdString();
    // The text has to begin with its first word: whatever is cut goes from the right.
    EXPECT_EQ(words.first(), "53");
    EXPECT_EQ(tops.size() > 1, c.wraps) << words.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ReportPipeline, PrintedTexts,
                         ::testing::Values(WrapCase{"oneLineBox", 64, false},
                                           WrapCase{"twoLineBox", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });
