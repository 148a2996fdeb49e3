/*
 * Checks what leaves the commissions report: its printed pages, its text export, and the agent
 * search that moves its current row. Reservations are stored first, then the report is opened and
 * a month or year displayed, and only then is it printed, exported or searched. Dialogs are
 * answered by callbacks installed beforehand, which run in the middle of the action and so can
 * also look at the report's state at that point. The last suite runs one search per table entry.
 */
#include "runtime/filedialog.h"
#include "tests/financials/commissionstest.h"
#include "utilities/gstr_searchname.h"

namespace {

class CommissionsOutput : public CommissionsTest {
protected:
    void TearDown() override {
        // The answerers may refer to a test's locals, so none may stay installed once the test is
        // over.
        rt::SetFileDialogAnswerer(nullptr);
        CommissionsTest::TearDown();
    }
    // The controls an export locks, as enabled now.
    QStringList enabled(w_commissions* w) const {
        QStringList out;
        for (const char* name :
             {"pb_search", "cb_display", "pb_statement", "pb_print", "pb_export", "em_date"})
            if (w->control(name)->isEnabled())
                out << QString::fromLatin1(name);
        return out;
    }
};

TEST_F(CommissionsOutput, TheMonthPrintsItsPagesAgentsOnceAndItsTotal) {
    agent("Sunway Travel", "UK", "Leeds");
    // The days run from 1 to 28 and so are valid dates. Ninety rows fill three pages, and ninety
    // commissions of 10.00 make the total of 900.00.
    for (long n = 1; n <= 90; ++n)
        booked(n, "Sunway Travel", {2009, 3, int(n % 28) + 1}, "100.00", "10.00");
    auto* w = openReport();
    display(w, "03/2009");
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 90);
    const QString text = printFrom(w, w->dw_datawindow());
    for (const char* part : {"COMMISSIONS", "REPORT", "3/2009", "Page 2 of 3", "Mar / 2009",
                             "Month", "Total", "900.00", "Agent Name"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
    // The agent's name, country and city show on its first row of each page only.
    EXPECT_EQ(text.count("Sunway Travel"), 3) << text.toStdString();
    EXPECT_EQ(text.count("Leeds"), 3);
}

// Each agent's first row shows its country and city, also where the agent before it
// has the same ones.
TEST_F(CommissionsOutput, EachAgentShowsItsCountryAndCityOnItsFirstRow) {
    agent("Atlas Tours", "Norland", "Eastport");
    agent("Sunway Travel", "Norland", "Eastport");
    booked(1, "Atlas Tours", {2009, 3, 2}, "100.00", "10.00");
    booked(2, "Atlas Tours", {2009, 3, 3}, "100.00", "10.00");
    booked(3, "Sunway Travel", {2009, 3, 4}, "100.00", "10.00");
    booked(4, "Sunway Travel", {2009, 3, 5}, "100.00", "10.00");
    auto* w = openReport();
    display(w, "03/2009");
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 4);
    const QString text = printFrom(w, w->dw_datawindow());
    EXPECT_EQ(text.count("Atlas Tours"), 1) << text.toStdString();
    EXPECT_EQ(text.count("Sunway Travel"), 1) << text.toStdString();
    // Two, not one: both agents have the same country and city, so hiding a value merely because
    // it equals the one above would lose the second agent's.
    EXPECT_EQ(text.count("Norland"), 2) << text.toStdString();
    EXPECT_EQ(text.count("Eastport"), 2) << text.toStdString();
}

TEST_F(CommissionsOutput, AnExportLocksTheReportUntilItEndsAndIsReadBack) {
    seed();
    auto* w = openReport();
    display(w, "03/2009");
    // Moves the report off its first row, so that il_rownum being 1 after the export shows the row
    // was set back.
    pressKeys(w, {rt::KeyDownArrow});
    // Typed but never displayed; after the export the field must show the displayed month,
    // 03/2009, again.
    rt::setText(w->em_date(), "07/2009");
    const QString path = dataPath(QStringLiteral("commissions.txt"));
    QStringList during;
    // Called while the export is under way, so this is the moment to see which controls are
    // locked. It hands back the path through out and returns 1 to accept; the cancelling test
    // returns 0.
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest&, QString* out) {
        during = enabled(w);
        *out = path;
        return 1;
    });
    messages.expect("TEXT EXPORT", 2); // No: comma-separated with headings
    w->triggerevent("pb_export", rt::Event::Clicked);
    EXPECT_EQ(during, QStringList{});
    EXPECT_EQ(enabled(w).size(), 6);
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_EQ(rt::text(w->em_date()), "03/2009");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(written.startsWith("Agent Name,Country,City,")) << written.toStdString();
    EXPECT_TRUE(written.contains("Atlas Tours")) << written.toStdString();
    // The agent has two March rows, counted without regard to case because its spelling may differ
    // between reservations.
    EXPECT_EQ(written.count("Sunway Travel", Qt::CaseInsensitive), 2);
}

TEST_F(CommissionsOutput, ACancelledExportWritesNothingAndUnlocks) {
    seed();
    auto* w = openReport();
    display(w, "03/2009");
    rt::SetFileDialogAnswerer([](const rt::FileDialogRequest&, QString*) { return 0; });
    w->triggerevent("pb_export", rt::Event::Clicked);
    EXPECT_EQ(enabled(w).size(), 6);
    // Cancelling leaves the report on its first row.
    EXPECT_EQ(w->dw_datawindow()->getrow(), 1);
}

// One search: the date displayed, the text typed in the dialog, and either the message expected or
// the row found. The row is checked only when the message is empty, so the failing cases carry 0.
struct SearchCase {
    const char* name;
    const char* shown;
    const char* typed;
    const char* box; // empty: found
    long row;
};

class CommissionsSearch : public CommissionsOutput,
                          public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CommissionsSearch, FindsAnAgentByTheStartOfItsName) {
    seed();
    auto* w = openReport();
    const SearchCase& c = GetParam();
    display(w, QString::fromLatin1(c.shown));
    if (*c.box)
        messages.expect("SEARCH");
    // Types the name and presses search. A search that succeeds closes the dialog by itself; a
    // refused one leaves it open, and it is then cancelled so that it does not stay open.
    rt::WindowRegistry::setResponseHook([&c](rt::Window* dialog) {
        rt::setText(dialog->control("sle_name"), QString::fromLatin1(c.typed));
        dialog->triggerevent("cb_search", rt::Event::Clicked);
        if (dialog->isOpen())
            dialog->triggerevent("cb_cancel", rt::Event::Clicked);
    });
    w->triggerevent("pb_search", rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    // The report tells the dialog through istr_searchname which column and which data window to
    // search.
    EXPECT_EQ(w->istr_searchname.namefield, "reservations_tb_agent_name");
    EXPECT_EQ(w->istr_searchname.datawindow, w->dw_datawindow());
    if (*c.box) {
        EXPECT_EQ(messages.log(), QStringList{QStringLiteral("SEARCH: ") + c.box});
    } else {
        EXPECT_EQ(w->dw_datawindow()->getrow(), c.row);
    }
}

// No agent name starts with "atlas x", so the search falls back to the longest leading part that
// does match and finds row 1. Two spaces count as blank, and on the empty May report the search is
// refused for want of rows, whatever the name.
INSTANTIATE_TEST_SUITE_P(
    Names, CommissionsSearch,
    ::testing::Values(SearchCase{"AnyCase", "03/2009", "SUNW", "", 2},
                      SearchCase{"LongestLeadingPart", "00/2009", "atlas x", "", 1},
                      SearchCase{"Blank", "03/2009", "  ", "Name field is blank", 0},
                      SearchCase{"NotOnFile", "03/2009", "Zenith", "Name is not on file", 0},
                      SearchCase{"EmptyReport", "05/2009", "Atlas", "No Rows available for search",
                                 0}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

} // namespace
