#include "financials/w_income.h"
#include "financials/w_taxes.h"
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "runtime/ui/message.h"
#include "runtime/ui/parm.h"
#include "tests/financials/financialstest.h"

#include <QFile>
#include <QProcess>

namespace {

class IncomeOutput : public FinancialsTest {
protected:
    void TearDown() override {
        // The answerer is set through a free function and not held by the fixture; left in place,
        // it would hand this test's path to a later one.
        rt::SetFileDialogAnswerer(nullptr);
        FinancialsTest::TearDown();
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        // The last argument, a dash, sends the text to standard output. If the tool can't be
        // started the result is empty, so the callers' text checks fail.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), rt::dataFile(file), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The PDF is named after the data object, so dw has to be the one that w prints. Without a
    // dialog the failure is recorded and empty text comes back.
    QString print(rt::Window* w, rt::DataWindow* dw) {
        w->triggerevent("pb_print", rt::Event::Clicked);
        rt::Window* dialog = rt::WindowRegistry::instance("w_print");
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return {};
        dialog->triggerevent("cb_print", rt::Event::Clicked);
        return pdfText(dw->dataobject() + QStringLiteral(".pdf"));
    }
};

TEST_F(IncomeOutput, TheYearPrintsMonthTotalsAFinalTotalAndCommissionsAsDeductions) {
    addStay(1, {2026, 3, 5}, "300.00", "40.00", "12.50");
    addStay(2, {2026, 4, 5}, "100.00", "0.00");
    auto* w = dynamic_cast<w_income*>(rt::open("w_income"));
    ASSERT_NE(w, nullptr);
    const QString text = print(w, w->dw_datawindow());
    EXPECT_TRUE(text.contains("INCOME")) << text.toStdString();
    EXPECT_TRUE(text.contains("(12.50)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mar / 2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("Final Total")) << text.toStdString();
    // 300.00 + 40.00 - 12.50 for March, plus 100.00 for April.
    EXPECT_TRUE(text.contains("427.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1")) << text.toStdString();
}

TEST_F(IncomeOutput, ATaxesMonthExportsThatMonthOnly) {
    addStay(1, {2009, 3, 9}, "100.00", "0.00");
    addStay(2, {2009, 7, 9}, "250.00", "0.00");
    auto* w = dynamic_cast<w_taxes*>(rt::open("w_taxes"));
    ASSERT_NE(w, nullptr);
    rt::setText(w->em_date(), "03/2009");
    w->cb_display_clicked();
    const QString path = dataPath(QStringLiteral("taxes.txt"));
    rt::SetFileDialogAnswerer([path](const rt::FileDialogRequest&, QString* out) {
        *out = path;
        return 1;
    });
    // With 1 the export is tab-separated, as the check below needs; no pending message afterwards
    // means the question was asked.
    messages.expect("TEXT EXPORT", 1);
    w->triggerevent("pb_export", rt::Event::Clicked);
    EXPECT_EQ(messages.pending(), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(written.contains("Mar\t2009-03-07\t2009-03-09")) << written.toStdString();
    EXPECT_FALSE(written.contains("250.00")) << written.toStdString();
}

// Stands in for the income graph: keeps the period it was handed.
class GraphStandin : public rt::Window {
public:
    void open() override { handed = rt::message.StringParm; }
    // Static, so the test can read it without casting the window that the registry returns. Each
    // opening overwrites it.
    static inline QString handed;
};

// The graph is handed the period shown: two digits of month, then the year.
class GraphParameter : public FinancialsTest,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(GraphParameter, IsTheMonthInTwoDigitsAndTheYear) {
    const rt::WindowFactory real = rt::WindowRegistry::factory("w_income_graph");
    rt::WindowRegistry::add("w_income_graph", [] { return new GraphStandin; });
    auto* w = dynamic_cast<w_income*>(rt::open("w_income"));
    ASSERT_NE(w, nullptr);
    rt::setText(w->em_date(), QString::fromLatin1(GetParam().first));
    w->cb_display_clicked();
    w->triggerevent("cb_graph", rt::Event::Clicked);
    rt::Window* graph = rt::WindowRegistry::instance("w_income_graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(GraphStandin::handed, GetParam().second);
    EXPECT_EQ(gs_current_window, "w_income_graph");
    rt::WindowRegistry::add("w_income_graph", real);
}

// Month 00 is the whole year and keeps both digits, so 00/2026 is handed on as 002026.
INSTANTIATE_TEST_SUITE_P(Periods, GraphParameter,
                         ::testing::Values(std::pair{"04/2026", "042026"},
                                           std::pair{"00/2026", "002026"},
                                           std::pair{"11/2026", "112026"}));

} // namespace
