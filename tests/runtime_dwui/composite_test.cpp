/*
 * Checks a composite report on screen and in print: a heading, a list of stays and a closing line
 * are stacked in one detail band, and each selects its own rows by the city given to retrieve. The
 * composite finds its parts by name, as strings, so renaming a part means changing the matching
 * report call too. The first test measures the laid-out page in layout units, while the other two
 * print to PDF files and read positions or text back from them.
 */
#include "tests/runtime_dwui/dwuifixture.h"
#include "tests/runtime_dwui/pdftext.h"

#include <QProcess>
#include <QTemporaryDir>

// A statement-like composite: a heading with the page text, the stays of a city and a
// closing line, each a nested report retrieved with the composite's argument.
RT_DATAOBJECT(d_test_part_head) {
    rt::DataObjectDef d("d_test_part_head");
    d.select("SELECT city, country FROM city_tb WHERE city = :city");
    d.argument("city", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Freeform);
    d.column("city", rt::ColumnType::text(35)).at(10, 10, 600);
    d.compute("page_t", "'Page ' + page() + ' of ' + pageCount()").at(2000, 10, 600);
    d.bandHeight(rt::Band::Detail, 100);
    return d;
}

RT_DATAOBJECT(d_test_part_stays) {
    rt::DataObjectDef d("d_test_part_stays");
    d.select("SELECT stay_no, guest, balance FROM stay_tb WHERE city = :city ORDER BY stay_no");
    d.argument("city", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Tabular);
    d.column("stay_no", rt::ColumnType::number()).at(10, 4, 200);
    d.column("guest", rt::ColumnType::text(35)).at(220, 4, 800);
    d.column("balance", rt::ColumnType::decimal(2)).at(1100, 4, 400).format("#,##0.00");
    d.text("guest_t", "Guest").at(220, 4, 800);
    d.compute("stays_total", "sum(balance for all)")
        .in(rt::Band::Summary)
        .at(1100, 4, 400)
        .format("#,##0.00");
    d.bandHeight(rt::Band::Header, 80);
    d.bandHeight(rt::Band::Detail, 80);
    d.bandHeight(rt::Band::Summary, 80);
    return d;
}

// No column is placed here; the select still matters because the text stands in the detail band,
// which is repeated per row, and the city's single row makes it appear once.
RT_DATAOBJECT(d_test_part_end) {
    rt::DataObjectDef d("d_test_part_end");
    d.select("SELECT country FROM city_tb WHERE city = :city");
    d.argument("city", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Freeform);
    d.text("end_t", "Thank you").in(rt::Band::Detail).at(10, 4, 600);
    d.bandHeight(rt::Band::Detail, 80);
    return d;
}

RT_DATAOBJECT(r_test_statement) {
    rt::DataObjectDef d("r_test_statement");
    d.argument("city", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Composite);
    // The parts are 120 high with 8 between them: 8 + 120 + 8 = 136, and 136 + 120 + 8 = 264. The
    // layout test relies on that gap of 8 when a part grows or is hidden.
    d.report("part_head", "d_test_part_head").in(rt::Band::Detail).at(50, 8, 3000, 120);
    d.report("part_stays", "d_test_part_stays").in(rt::Band::Detail).at(50, 136, 3000, 120);
    d.report("part_end", "d_test_part_end").in(rt::Band::Detail).at(50, 264, 3000, 120);
    d.bandHeight(rt::Band::Header, 0);
    return d;
}

namespace {
// A negative row matches an item on any row, and the first match wins. The pointer leads into the
// page's own items, so keep the page in a variable for as long as the result is used.
const rt::DrawItem* find(const rt::ReportPage& page, const QString& name, long row = -1) {
    for (const auto& i : page.items)
        if (i.name == name && (row < 0 || i.row == row))
            return &i;
    return nullptr;
}
} // namespace

TEST_F(DwUiTest, CompositeStacksItsNestedReportsGrownToTheirRows) {
    rt::DataWindow dw;
    dw.resize(900, 600);
    ASSERT_EQ(dw.setDataObject("r_test_statement"), 1);
    dw.settransobject(sqlca);
    // The count is that of the stays; the single rows of the heading and closing parts are not
    // added.
    EXPECT_EQ(dw.retrieve("Leeds"), 2);
    rt::ReportPage page = dw.shownPage();
    ASSERT_NE(find(page, "city"), nullptr);
    EXPECT_EQ(find(page, "city")->text, "Leeds");
    EXPECT_EQ(find(page, "page_t")->text, "Page 1 of 1");
    ASSERT_NE(find(page, "guest", 2), nullptr);
    EXPECT_EQ(find(page, "guest", 2)->text, "Adams, Cy");
    EXPECT_EQ(find(page, "stays_total")->text, "150.75");
    // The stays (heading, two rows, total: 320 units) push the closing part down.
    const int endTop = find(page, "end_t")->rect.top();
    // Top of the stays, their grown height, the gap to the next part, then the text's own offset
    // inside the closing part: 468 in place of the 268 it would have at the designed height.
    EXPECT_EQ(endTop, 136 + 320 + 8 + 4);
    EXPECT_EQ(find(page, "guest", 1)->rect.left(), 50 + 220);

    // Moved by name, and hidden by name: the parts below move up.
    EXPECT_EQ(dw.modify("part_stays.x = 125"), "");
    // The page is a copy of the layout, so it has to be fetched again after each modify to see the
    // change.
    page = dw.shownPage();
    EXPECT_EQ(find(page, "guest", 1)->rect.left(), 125 + 220);
    EXPECT_EQ(dw.modify("part_stays.visible=0"), "");
    page = dw.shownPage();
    EXPECT_EQ(find(page, "guest", 1), nullptr);
    // The hidden part gives up its whole height but the gap of 8 after it remains, which puts the
    // text at 148.
    EXPECT_EQ(find(page, "end_t")->rect.top(), 136 + 8 + 4);
}

TEST_F(DwUiTest, HeaderHeightWhilePrintingLeavesRoomAtTheTop) {
    rt::DataWindow dw;
    ASSERT_EQ(dw.setDataObject("r_test_statement"), 1);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve("Leeds"), 2);
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf"), letterhead = dir.filePath("letterhead.pdf");
    ASSERT_EQ(dw.print(nullptr, false, plain), 1);
    EXPECT_EQ(dw.modify("DataWindow.Header.Height=300"), "");
    ASSERT_EQ(dw.print(nullptr, false, letterhead), 1);
    dw.modify("DataWindow.Header.Height=0");
    // Gives the distance of the word Leeds from the top of the first page that has it, in points,
    // as pdftotext reports a box for each word. The result is -1 when the tool is missing, prints
    // nothing or the word is not found.
    auto firstLineY = [](const QString& file) {
        QProcess p;
        p.start("pdftotext", {"-bbox", file, "-"});
        p.waitForFinished(30000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const auto m = QRegularExpression("yMin=\"([0-9.]+)\"[^>]*>Leeds<").match(out);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const double y0 = firstLineY(plain), y1 = firstLineY(letterhead);
    // Stops a failed reading of the plain file here; a failed reading of the other one would make
    // the difference negative and miss the expected 56.25.
    ASSERT_GT(y0, 0);
    // 300 units are 300/384 of an inch: 56 points lower.
    EXPECT_NEAR(y1 - y0, 300.0 / 384 * 72, 3);
}

TEST_F(DwUiTest, NestedListOverAPageBreakShowsItsHeadingsAgain) {
    // Adds 86 stays with a balance of 1 to the two already there, giving 88 rows and a total of
    // 150.75 + 86 = 236.75, enough to run onto a second page.
    for (int no = 5; no <= 90; ++no)
        ASSERT_EQ(sqlca.execute("INSERT INTO stay_tb (stay_no, guest, city, balance) VALUES (?, ?, "
                                "'Leeds', 1)",
                                {no, QString("Guest No %1").arg(no)}),
                  0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::DataWindow dw;
    ASSERT_EQ(dw.setDataObject("r_test_statement"), 1);
    dw.settransobject(sqlca);
    ASSERT_EQ(dw.retrieve("Leeds"), 88);
    QTemporaryDir dir;
    const QString file = dir.filePath("statement.pdf");
    ASSERT_EQ(dw.print(nullptr, false, file), 1);
    const QString one = pdfText(file, 1), two = pdfText(file, 2);
    ASSERT_TRUE(two.contains("Guest No 90")) << two.toStdString();
    // The heading stands before the list, yet its page count must include the page that the list
    // adds after it.
    EXPECT_TRUE(one.contains("Page 1 of 2")) << one.toStdString();
    // The line break keeps the count to the heading: a row's text goes on after the word, as in
    // "Guest No 5".
    EXPECT_EQ(one.count("Guest\n"), 1) << one.toStdString();
    EXPECT_EQ(two.count("Guest\n"), 1) << "the list's heading above its rows on the next page\n"
                                       << two.toStdString();
    EXPECT_TRUE(two.contains("236.75")) << "the list's total";
    EXPECT_TRUE(two.contains("Thank you"));
}
