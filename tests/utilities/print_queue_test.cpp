// Printing with a printer that Qt sees: the default queue of the CUPS server that
// LODVANE_TEST_PRINT_SERVER names (CI starts one of its own). Elsewhere the test
// programs see no printer at all.
#include "runtime/dwui/reportprinter.h"
#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/tablehost.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/printers.h"
#include "tests/support/userinput.h"
#include "tests/utilities/printtest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <optional>

namespace {

// `count` guests, a page each, as a report to print.
class GuestPages {
public:
    explicit GuestPages(int count) : rows_({QStringLiteral("guest")}, guests(count)) {
        rt::ReportObject guest;
        guest.kind = rt::ReportObject::Kind::Column;
        guest.text = QStringLiteral("guest");
        guest.width = 800;
        guest.height = 80;
        layout_.detail.height = 2000; // a row a page
        layout_.detail.objects.push_back(guest);
        input.layout = &layout_;
        input.rows = &rows_;
    }
    rt::ReportInput input;

private:
    static std::vector<std::vector<rt::Value>> guests(int count) {
        std::vector<std::vector<rt::Value>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({rt::Value(QStringLiteral("Guest %1").arg(i))});
        return rows;
    }
    rt::ReportLayout layout_;
    TableHost rows_;
};

class PrintQueue : public PrintTest {
protected:
    void SetUp() override {
        if (printServer().isEmpty())
            GTEST_SKIP() << "no print server named: LODVANE_TEST_PRINT_SERVER=<CUPS socket or "
                            "host:port> whose default queue these tests may print to";
        PrintTest::SetUp();
    }
    void TearDown() override {
        input::settle();
        rt::PrinterSettings::setPrinter(nullptr);
        PrintTest::TearDown();
    }
};

// The Print window's Set Up Printer opens Qt's print dialog on the queue, whose properties
// turn the page; its Print then sends that queue one job, and writes no PDF file.
TEST_F(PrintQueue, SetUpPrinterChoosesTheQueueAndPrintSendsItTheJob) {
    const QString queue = QPrinterInfo::defaultPrinterName();
    ASSERT_FALSE(queue.isEmpty()) << "the print server has no default queue";
    const QStringList before = printJobs(queue);
    std::unique_ptr<rt::DataWindow> dw = shown(QStringLiteral("d_confirmation"));
    rt::Window* opener = rt::open(QStringLiteral("w_confirmation"));
    input::Attended attended;
    rt::Window* w = rt::open(QStringLiteral("w_print"), rt::Parm::of(dw.get()), opener);
    ASSERT_NE(w, nullptr);

    QString shownPrinter;
    input::whenDialog(QStringLiteral("Print Setup"), [&shownPrinter](QWidget* dialog) {
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            shownPrinter = printers->currentText();
        input::whenDialog(QStringLiteral("Printer Properties"), [](QWidget* properties) {
            // On its round mark: the button takes only clicks on its mark and words.
            auto* landscape = properties->findChild<QRadioButton*>(QStringLiteral("landscape"));
            EXPECT_TRUE(input::click(landscape, QPoint(6, landscape->height() / 2)));
            input::key(Qt::Key_Return);
        });
        EXPECT_TRUE(input::click(dialog->findChild<QPushButton*>(QStringLiteral("properties"))));
        // Once the properties close, no window has the keyboard: OK is clicked.
        EXPECT_TRUE(
            input::click(dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                             ->button(QDialogButtonBox::Ok)));
    });
    ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_setup"))));
    EXPECT_EQ(shownPrinter, queue);
    QPrinter* printer = rt::PrinterSettings::printer();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->printerName(), queue);
    EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);

    // The Print window's Print goes straight to the printer chosen.
    ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_print"))));
    EXPECT_TRUE(input::waitFor([] { return !rt::isOpen(QStringLiteral("w_print")); }));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(pdf(QStringLiteral("d_confirmation"))));
    const QStringList after = printJobs(queue);
    EXPECT_EQ(after.size(), before.size() + 1) << after.join("\n").toStdString();
}

// A queue chosen in Set Up Printer and removed from the print server before Print: the
// print says the printer is not available, naming it, and no queue takes a job.
TEST_F(PrintQueue, APrinterRemovedSinceItWasChosenSaysSoAndPrintsNothing) {
    // A queue of this test's own, so that the run's queue stays; it holds what it takes.
    const QString gone = QStringLiteral("lodvane-gone-%1").arg(QCoreApplication::applicationPid());
    ASSERT_EQ(lpadmin({QStringLiteral("-p"), gone, QStringLiteral("-v"),
                       QStringLiteral("file:/dev/null"), QStringLiteral("-E")}),
              "");
    const auto removed = qScopeGuard([&gone] { lpadmin({QStringLiteral("-x"), gone}); });
    ASSERT_FALSE(QPrinterInfo::printerInfo(gone).isNull());
    const QStringList before = printJobs();
    std::unique_ptr<rt::DataWindow> dw = shown(QStringLiteral("d_confirmation"));
    rt::Window* opener = rt::open(QStringLiteral("w_confirmation"));
    input::Attended attended;
    rt::Window* w = rt::open(QStringLiteral("w_print"), rt::Parm::of(dw.get()), opener);
    ASSERT_NE(w, nullptr);

    input::whenDialog(QStringLiteral("Print Setup"), [&gone](QWidget* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        // The list opened, the queue's name typed finds it, Enter takes it.
        EXPECT_TRUE(input::click(printers));
        input::type(gone);
        input::key(Qt::Key_Return);
        EXPECT_EQ(printers->currentText(), gone);
        EXPECT_TRUE(
            input::click(dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                             ->button(QDialogButtonBox::Ok)));
    });
    ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_setup"))));
    ASSERT_EQ(rt::PrinterSettings::printer()->printerName(), gone);

    ASSERT_EQ(lpadmin({QStringLiteral("-x"), gone}), "");
    messages.expect(QStringLiteral("PRINT"));
    ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_print"))));
    EXPECT_TRUE(input::waitFor([] { return !rt::isOpen(QStringLiteral("w_print")); }));
    EXPECT_EQ(messages.log(),
              QStringList{QStringLiteral("PRINT: Print Failed\n\nThe printer %1 is not available: "
                                         "it was removed, or its print server cannot be reached. "
                                         "Choose a printer in Set Up Printer.")
                              .arg(gone)});
    EXPECT_FALSE(QFile::exists(pdf(QStringLiteral("d_confirmation"))));
    EXPECT_EQ(printJobs(), before);
}

// A long print stopped at its printing box's Cancel (Escape, typed to the box) while its pages
// are drawn: the queue is sent nothing, and the clerk is told so.
TEST_F(PrintQueue, ACancelledPrintSendsTheQueueNothing) {
    const QString queue = QPrinterInfo::defaultPrinterName();
    ASSERT_FALSE(queue.isEmpty()) << "the print server has no default queue";
    const QStringList before = printJobs(queue);
    const GuestPages guests(5000);
    QPrinter printer(QPrinterInfo::printerInfo(queue));
    input::Attended attended;
    input::whenDialog(QStringLiteral("Printing"), [](QWidget*) { input::key(Qt::Key_Escape); });
    EXPECT_EQ(rt::ReportPrinter::print(guests.input, printer, 100, true, QStringLiteral("Stays")),
              -1);
    EXPECT_EQ(
        rt::ReportPrinter::failure(),
        QStringLiteral("The print was cancelled: no page went to the printer %1.").arg(queue));
    EXPECT_EQ(printJobs(queue), before);
}

struct JobCase {
    const char* name;
    int guests;       // a page each
    rlim_t fileLimit; // the largest file this process may write; 0 for no limit
    bool cancel;      // Escape typed to the printing box
    int rc;
    const char* failure; // %1: the queue
    int jobs;            // the jobs the queue takes
};

void PrintTo(const JobCase& c, std::ostream* os) {
    *os << c.name;
}

class PrintQueueJob : public PrintQueue, public testing::WithParamInterface<JobCase> {};

// A job's file has no name while its pages are drawn, so that a program killed meanwhile leaves
// none in the temporary folder, and none is left however the print ends. A job that cannot be
// written whole (past the largest file allowed) is told with the system's reason, not as the
// printer's refusal, and the queue is sent nothing.
TEST_P(PrintQueueJob, LeavesNoFileAndSendsTheQueueOnlyAWholeJob) {
    const JobCase& c = GetParam();
    const QString queue = QPrinterInfo::defaultPrinterName();
    ASSERT_FALSE(queue.isEmpty()) << "the print server has no default queue";
    const QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray tmpWas = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const auto tmpBack = qScopeGuard([&tmpWas] {
        if (tmpWas.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpWas);
    });
    const auto jobFiles = [&tmp] {
        return QDir(tmp.path())
            .entryList({QStringLiteral("lodvane-job-*")},
                       QDir::Files | QDir::Hidden | QDir::System);
    };
    QStringList whileDrawn{QStringLiteral("(never drawn)")};
    rt::ReportPrinter::setSentHook(
        [&whileDrawn, &jobFiles](const QString&, const rt::ReportDocument&, QPaintDevice&, int) {
            whileDrawn = jobFiles();
        });
    const auto unhooked = qScopeGuard([] { rt::ReportPrinter::setSentHook(nullptr); });
    const qsizetype before = printJobs(queue).size();
    const GuestPages guests(c.guests);
    QPrinter printer(QPrinterInfo::printerInfo(queue));
    input::Attended attended;
    if (c.cancel)
        input::whenDialog(QStringLiteral("Printing"), [](QWidget*) { input::key(Qt::Key_Escape); });
    int rc = 0;
    {
        std::optional<FileSizeLimit> limit;
        if (c.fileLimit)
            limit.emplace(c.fileLimit);
        rc = rt::ReportPrinter::print(guests.input, printer, 100, true, QStringLiteral("Stays"));
    }
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(rt::ReportPrinter::failure().toStdString(),
              *c.failure ? QString::fromLatin1(c.failure).arg(queue).toStdString() : "");
    EXPECT_EQ(rt::ReportPrinter::cancelled(), c.cancel);
    EXPECT_EQ(whileDrawn, QStringList());
    EXPECT_EQ(jobFiles(), QStringList());
    EXPECT_EQ(printJobs(queue).size(), before + c.jobs);
}

INSTANTIATE_TEST_SUITE_P(
    PrintQueue, PrintQueueJob,
    testing::Values(
        JobCase{"Printed", 3, 0, false, 1, "", 1},
        JobCase{"Cancelled", 5000, 0, true, -1,
                "The print was cancelled: no page went to the printer %1.", 0},
        JobCase{"PastTheLargestFileAllowed", 400, 16 * 1024, false, -1,
                "The print for the printer %1 could not be made ready: File too large. No page "
                "went to the printer.",
                0}),
    [](const testing::TestParamInfo<JobCase>& i) { return std::string(i.param.name); });

} // namespace
