/*
 * Checks what leaves the payments report: the printed PDF, the exported files and the colour
 * stored for the window. Each test opens the report on a period, presses its buttons and reads the
 * result back from the PDF, the data folder or the database. The print dialog is a window of its
 * own, so the tests also check that the report is current again once it closes.
 */
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/userobject.h"
#include "tests/financials/paymentsreporttest.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

class PaymentsOutput : public PaymentsReportTest {
protected:
    void SetUp() override {
        PaymentsReportTest::SetUp();
        // Added out of date order. The total is 1,250.00 - 20.00 = 1,230.00, with the refund as a
        // negative amount.
        addPayment(7, 1, {2009, 4, 28}, "1,250.00", "Visa");
        addPayment(3, 1, {2009, 4, 9}, "-20.00", "Refund");
    }
    void TearDown() override {
        // Cleared before the base fixture is torn down, so that no later test gets this answer.
        rt::SetFileDialogAnswerer(nullptr);
        PaymentsReportTest::TearDown();
    }
    w_payments_report* openMonth() {
        auto* w = openReport();
        display(w, "2009", "4", "");
        return w;
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), rt::dataFile(file), QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The extension in name picks the format. For a .txt file the caller must first register the
    // TEXT EXPORT question.
    void exportTo(w_payments_report* w, const QString& name) {
        const QString path = dataPath(name);
        // The path is captured by value because the answerer stays installed after this function
        // returns.
        rt::SetFileDialogAnswerer([path](const rt::FileDialogRequest&, QString* out) {
            *out = path;
            return 1;
        });
        w->triggerevent("pb_export", rt::Event::Clicked);
    }
    // A file that can't be opened reads as empty, so the content checks fail.
    QString written(const QString& name) {
        QFile f(dataPath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Gives empty text when the window has no row, which is how the test sees that nothing was
    // stored for w_print. The value is copied out before the commit.
    static QString storedColour(const char* window) {
        auto q =
            sqlca.query(QStringLiteral("SELECT color_code FROM color_tb WHERE window_name = ?"),
                        {QString::fromLatin1(window)});
        const QString code = q && q->next() ? q->value(0).toString() : QString();
        sqlca.commit();
        return code;
    }
};

// With no day given the month report prints, which sets the PDF's name. The refund appears in
// brackets, and the period without a leading zero.
TEST_F(PaymentsOutput, PrintsTheTitlePeriodRowsAndTotal) {
    auto* w = openMonth();
    w->triggerevent("pb_print", rt::Event::Clicked);
    rt::Window* dialog = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(dialog, nullptr);
    // The print dialog leaves the report working.
    EXPECT_TRUE(w->isEnabled());
    dialog->triggerevent("cb_print", rt::Event::Clicked);
    const QString text = pdfText(QStringLiteral("d_payments_report_month.pdf"));
    for (const char* expected : {"Payments", "Report", "2009/4", "Page 1 of 1", "Payment",
                                 "Reservation", "Total", "1,230.00", "(20.00)", "Refund"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n"
                                                            << text.toStdString();
}

// A colour is stored under a window's name. Picked after the print dialog has closed, it must go
// to the report and not to w_print, and reopening the report must bring it back.
TEST_F(PaymentsOutput, AColourChosenAfterPrintingIsKeptForThisReport) {
    auto* w = openMonth();
    w->triggerevent("pb_print", rt::Event::Clicked);
    rt::Window* dialog = rt::WindowRegistry::instance("w_print");
    ASSERT_NE(dialog, nullptr);
    dialog->triggerevent("cb_print", rt::Event::Clicked);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_print"), nullptr);
    EXPECT_EQ(gs_current_window, "w_payments_report");
    auto* bar = w->control<rt::UserObject>("uo_1");
    ASSERT_NE(bar, nullptr);
    bar->triggerevent("pb_3", rt::Event::Clicked);
    EXPECT_NE(storedColour("w_payments_report"), "");
    EXPECT_EQ(storedColour("w_print"), "");
    // The next opening takes it.
    const QString colour = storedColour("w_payments_report");
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    auto* again = dynamic_cast<w_payments_report*>(rt::open("w_payments_report"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(QString::number(rt::backColor(again)), colour);
}

TEST_F(PaymentsOutput, PrintingAnEmptyListStillOpensTheDialog) {
    auto* w = openReport();
    display(w, "2010", "", "");
    ASSERT_EQ(w->dw_datawindow()->rowcount(), 0);
    w->triggerevent("pb_print", rt::Event::Clicked);
    EXPECT_NE(rt::WindowRegistry::instance("w_print"), nullptr);
}

TEST_F(PaymentsOutput, ExportsTheRowsInTheChosenFormat) {
    auto* w = openMonth();
    // With 2 the text is comma-separated. The later .htm export has no question registered for it.
    messages.expect("TEXT EXPORT", 2);
    exportTo(w, "payments.txt");
    const QString csv = written("payments.txt");
    EXPECT_TRUE(csv.startsWith("Payment Date,Reservation Number,Payment Number,Payment Amount,"
                               "Payment Method"))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("2009-04-09,3,1,-20.00,Refund")) << csv.toStdString();
    // Stored from 1,250.00, the amount is exported without the thousands comma, which would split
    // it into two fields.
    EXPECT_TRUE(csv.contains("2009-04-28,7,1,1250.00,Visa")) << csv.toStdString();
    exportTo(w, "payments.htm");
    EXPECT_TRUE(written("payments.htm").contains("<td>Refund</td>"))
        << written("payments.htm").toStdString();
}

TEST_F(PaymentsOutput, ACancelledExportWritesNothing) {
    auto* w = openMonth();
    // Returning 0 stands for Cancel, and no path is filled in. The folder is then searched for
    // each of the three formats, and the list must keep its two rows.
    rt::SetFileDialogAnswerer([](const rt::FileDialogRequest&, QString*) { return 0; });
    w->triggerevent("pb_export", rt::Event::Clicked);
    EXPECT_TRUE(QDir(dataPath(QString())).entryList({"*.xlsx", "*.txt", "*.htm"}).isEmpty());
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 2);
}

} // namespace
