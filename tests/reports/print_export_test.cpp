/*
 * Tests what leaves the period reports, as a printed PDF or an exported file, and the name search
 * on the guest list. openReport() opens the hub and a report and displays a period; print() and
 * exportTo() then go through the window's own buttons. The export asks for a file name through a
 * global answerer, which TearDown() removes again. The search window is answered by a response
 * hook, set before the button is pressed.
 */
#include "reports/guest_reports/w_booking_source.h"
#include "reports/guest_reports/w_guest_list.h"
#include "runtime/filedialog.h"
#include "tests/reports/guestreportstest.h"

#include <QFile>

namespace {

class PrintExport : public GuestReportsTest {
protected:
    // The answerer is global and outlasts the fixture, so it is taken away before the base class
    // cleans up.
    void TearDown() override {
        rt::SetFileDialogAnswerer(nullptr);
        GuestReportsTest::TearDown();
    }
    PeriodReportWindow* openReport(const char* name, const QString& period) {
        rt::open("w_guest_reports");
        auto* w = dynamic_cast<PeriodReportWindow*>(rt::open(name));
        EXPECT_NE(w, nullptr);
        rt::setText(w->control("em_date"), period);
        w->cb_display_clicked();
        return w;
    }
    QString print(PeriodReportWindow* w) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* dialog = rt::WindowRegistry::instance("w_print");
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return {};
        dialog->triggerevent("cb_print", rt::Event::Clicked);
        return pdfText(w->dw_datawindow()->dataobject() + QStringLiteral(".pdf"));
    }
    void exportTo(PeriodReportWindow* w, const QString& name) {
        const QString path = dataPath(name);
        // Answers the file dialog with the path and 1, as for a file that was chosen. The path is
        // captured by value because the answerer stays set after this function returns.
        rt::SetFileDialogAnswerer([path](const rt::FileDialogRequest&, QString* out) {
            *out = path;
            return 1;
        });
        w->triggerevent("pb_export", rt::Event::Clicked);
    }
    // A file that cannot be opened reads as empty, so a missing export fails on its contents.
    QString written(const QString& name) {
        QFile f(dataPath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(PrintExport, TheGuestListPrintsItsTitlePeriodAndPageCount) {
    // Seventy rows are too many for one page and fit on two. The numbers are padded to three
    // digits, as in Guest001, so that name order is also number order.
    for (long n = 1; n <= 70; ++n)
        addStay({n,
                 QStringLiteral("Guest%1, Ann").arg(n, 3, 10, QChar('0')),
                 {2026, 1, 2},
                 {2026, 3, 1},
                 {2026, 3, 4}});
    auto* w = openReport("w_guest_list", "00/2026");
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 70);
    const QString text = print(w);
    EXPECT_TRUE(text.contains("Guest List")) << text.toStdString();
    EXPECT_TRUE(text.contains("2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 2")) << text.toStdString();
    // The list holds a phone number for the guests, but the print leaves it out.
    EXPECT_FALSE(text.contains("555-0101")) << text.toStdString();
}

TEST_F(PrintExport, TheBookingSourceRepeatsNoDaySourceOrAgentAndCountsNoPages) {
    // Both bookings share day, source and agent, so the second row prints these blank and each
    // name is counted once.
    addStay({1, "Adams, Di", {2010, 1, 5}, {2010, 3, 9}, {2010, 3, 12}, "Newspaper", "Acme"});
    addStay({2, "Baker, Ed", {2010, 1, 5}, {2010, 4, 9}, {2010, 4, 12}, "Newspaper", "Acme"});
    auto* w = openReport("w_booking_source", "01/2010");
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 2);
    const QString text = print(w);
    EXPECT_TRUE(text.contains("Booking")) << text.toStdString();
    EXPECT_TRUE(text.contains("1/2010")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1")) << text.toStdString();
    EXPECT_FALSE(text.contains("Page 1 of")) << text.toStdString();
    EXPECT_EQ(text.count("Newspaper"), 1) << text.toStdString();
    EXPECT_EQ(text.count("Acme"), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("Baker")) << text.toStdString();
    // Printing leaves the list as it was.
    EXPECT_TRUE(w->dw_datawindow()->isselected(1));
}

TEST_F(PrintExport, ExportsAreWrittenInTheChosenFormat) {
    addStay({1, "Adams, Di", {2026, 1, 5}, {2026, 3, 9}, {2026, 3, 12}, "Newspaper", "Acme"});
    auto* w = openReport("w_booking_source", "00/2026");
    // The answer to this box picks the separator: 2 gives commas here, and 1 gives tabs further
    // down.
    messages.expect("TEXT EXPORT", 2);
    exportTo(w, "sources.txt");
    const QString csv = written("sources.txt");
    EXPECT_TRUE(csv.startsWith("Reservation Date,Booking Source")) << csv.toStdString();
    // The name holds a comma of its own and is therefore written in quotes.
    EXPECT_TRUE(csv.contains("2026-01-05,Newspaper,Acme,Di Adams,\"Adams, Di\",1,Winter"))
        << csv.toStdString();
    // The .htm ending chooses the format by itself, so no box is expected for this one.
    exportTo(w, "sources.htm");
    EXPECT_TRUE(written("sources.htm").contains("<td>Acme</td>"))
        << written("sources.htm").toStdString();
    messages.expect("TEXT EXPORT", 1);
    exportTo(w, "tabs.txt");
    EXPECT_TRUE(written("tabs.txt").contains("Newspaper\tAcme"))
        << written("tabs.txt").toStdString();
}

TEST_F(PrintExport, AFailedExportWriteIsReportedAndTheListStays) {
    addStay({1, "Adams, Di", {2026, 1, 5}, {2026, 3, 9}, {2026, 3, 12}});
    auto* w = openReport("w_guest_list", "00/2026");
    messages.expect("EXPORT");
    // The folder does not exist, so the file cannot be created.
    exportTo(w, "no_such_folder/guests.xlsx");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Export Failed"));
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 1);
}

struct SearchCase {
    const char* name;
    const char* typed;
    const char* box; // nullptr: found
    // The row selected and current afterwards. A search that fails leaves it at 1.
    long row;
};

class NameSearch : public PrintExport, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(NameSearch, FindsByTheLongestLeadingPart) {
    const SearchCase& c = GetParam();
    // Sorted by name the rows are Adams 1, Adler 2 and Young 3. "  adl " loses its spaces, matches
    // whatever the case and finds row 2. "Adzz" is shortened until "Ad" fits, and the first name
    // with that start is in row 1. Nothing starts with even the "Q" of "Quinn", so it is not on
    // file.
    addStay({1, "Young, Cy", {2026, 1, 1}, {2026, 3, 1}, {2026, 3, 4}});
    addStay({2, "Adams, Di", {2026, 1, 1}, {2026, 3, 9}, {2026, 3, 12}});
    addStay({3, "Adler, Ed", {2026, 1, 1}, {2026, 3, 9}, {2026, 3, 12}});
    auto* w = openReport("w_guest_list", "03/2026");
    if (c.box)
        messages.expect("SEARCH");
    // The hook types the name and presses the button while the search window is up, so it must be
    // set before pb_search is triggered.
    rt::WindowRegistry::setResponseHook([&c](rt::Window* s) {
        rt::setText(s->control("sle_name"), QString::fromUtf8(c.typed));
        s->triggerevent("cb_search", rt::Event::Clicked);
    });
    w->triggerevent("pb_search", rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_FALSE(messages.log().isEmpty());
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    EXPECT_TRUE(w->dw_datawindow()->isselected(c.row));
    EXPECT_EQ(w->dw_datawindow()->getrow(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameSearch,
    ::testing::Values(SearchCase{"LowerCaseWithSpaces", "  adl ", nullptr, 2},
                      SearchCase{"LongestLeadingPart", "Adzz", nullptr, 1},
                      SearchCase{"Blank", "   ", "SEARCH: Name field is blank", 1},
                      SearchCase{"NotOnFile", "Quinn", "SEARCH: Name is not on file", 1}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

// The name typed is a valid one, so the box can come only from the list being empty.
TEST_F(PrintExport, SearchingAnEmptyListSaysSo) {
    auto* w = openReport("w_guest_list", "03/2009");
    messages.expect("SEARCH");
    rt::WindowRegistry::setResponseHook([](rt::Window* s) {
        rt::setText(s->control("sle_name"), "Smith");
        s->triggerevent("cb_search", rt::Event::Clicked);
    });
    w->triggerevent("pb_search", rt::Event::Clicked);
    ASSERT_EQ(messages.log().size(), 1);
    EXPECT_EQ(messages.log().front(), "SEARCH: No Rows available for search");
}

} // namespace
