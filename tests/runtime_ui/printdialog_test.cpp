#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/printers.h"
#include "tests/support/userinput.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>

struct PrintDialogCase {
    const char* name;
    bool print;
    int copiesAsked;
    int rc;
    int copiesGiven;
};

class PrintDialogAnswers : public UiTest, public ::testing::WithParamInterface<PrintDialogCase> {
protected:
    void TearDown() override {
        rt::PrinterSettings::setPrintDialogAnswerer(nullptr);
        UiTest::TearDown();
    }
};

TEST_P(PrintDialogAnswers, PrintOrCancelWithTheCopiesAskedForEvenWithoutAPrinter) {
    const PrintDialogCase& c = GetParam();
    rt::PrintDialogRequest seen;
    rt::PrinterSettings::setPrintDialogAnswerer([&](rt::PrintDialogRequest& r) {
        seen = r;
        r.printerName.clear(); // never paper from a test
        r.copies = c.copiesAsked;
        return c.print;
    });
    rt::PrintChoice choice;
    ASSERT_EQ(rt::PrinterSettings::printDialog(nullptr, "Month - 2004", choice), c.rc);
    EXPECT_EQ(seen.documentName, "Month - 2004");
    EXPECT_EQ(seen.pdfFile, dataPath("Month - 2004.pdf"));
    EXPECT_EQ(seen.copies, 1) << "the dialog opens on one copy";
    if (c.rc != 1) {
        EXPECT_EQ(choice.printer, nullptr);
        return;
    }
    ASSERT_NE(choice.printer, nullptr);
    EXPECT_EQ(choice.copies, c.copiesGiven);
    EXPECT_EQ(choice.pdfFile, dataPath("Month - 2004.pdf"));
    EXPECT_EQ(choice.printer->width(), 5100) << "a Letter page at 600 pixels per inch";
    EXPECT_EQ(choice.printer->height(), 6600);

    QPainter p(choice.printer);
    ASSERT_TRUE(p.isActive());
    for (int copy = 1; copy <= choice.copies; ++copy) {
        if (copy > 1) {
            ASSERT_TRUE(choice.printer->newPage());
        }
        p.setFont(QFont(p.font().family(), 24));
        p.drawText(QRect(300, 300, 4000, 600), Qt::AlignLeft, QStringLiteral("Copy %1").arg(copy));
    }
    ASSERT_TRUE(p.end());
    const QString text = pdfText(choice.pdfFile);
    for (int copy = 1; copy <= c.copiesGiven; ++copy)
        EXPECT_TRUE(text.contains(QStringLiteral("Copy %1").arg(copy))) << text.toStdString();
    EXPECT_EQ(text.count(QChar('\f')), c.copiesGiven) << "one page a copy";
}

INSTANTIATE_TEST_SUITE_P(Runtime, PrintDialogAnswers,
                         ::testing::Values(PrintDialogCase{"oneCopy", true, 1, 1, 1},
                                           PrintDialogCase{"threeCopies", true, 3, 1, 3},
                                           PrintDialogCase{"noCopiesMeansOne", true, 0, 1, 1},
                                           PrintDialogCase{"cancel", false, 3, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrintDialogUnanswered : public UiTest {};

TEST_F(PrintDialogUnanswered, OffscreenPrintsNothing) {
    rt::PrintChoice choice;
    EXPECT_EQ(rt::PrinterSettings::printDialog(nullptr, "Month - 2004", choice), -1);
    EXPECT_EQ(choice.printer, nullptr);
    EXPECT_FALSE(QFile::exists(dataPath("Month - 2004.pdf")));
}

namespace {

constexpr QLatin1String kFile("file:");

// What Qt's print dialog shows chosen: a queue's name, or "file:" and the PDF file's name.
QString shownIn(QWidget* dialog) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file)
        return QStringLiteral("no printer list");
    return printers->currentIndex() == printers->count() - 1 ? kFile + file->text()
                                                             : printers->currentText();
}

// Chooses in Qt's print dialog, by input, a queue by its name or ("file:" and its name) the
// PDF file, unless `choice` is empty; then says Print.
void chooseAndPrint(QWidget* dialog, const QString& choice) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* print = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                      ->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(printers && file);
    if (choice.startsWith(kFile)) {
        // "Print to File (PDF)" is the last of the list.
        EXPECT_TRUE(input::click(printers));
        input::key(Qt::Key_End);
        input::key(Qt::Key_Return);
        EXPECT_TRUE(input::click(file));
        input::key(Qt::Key_A, Qt::ControlModifier);
        input::type(choice.mid(kFile.size()));
    } else if (!choice.isEmpty()) {
        // The list opened, the queue's name typed finds it, Enter takes it.
        EXPECT_TRUE(input::click(printers));
        input::type(choice);
        input::key(Qt::Key_Return);
    }
    if (!choice.isEmpty()) {
        EXPECT_EQ(shownIn(dialog).toStdString(), choice.toStdString());
    }
    // A first click may only close the file name's completions.
    for (int i = 0; i < 3 && dialog->isVisible(); ++i)
        input::click(print);
}

} // namespace

// With queues that Qt sees (the server LODVANE_TEST_PRINT_SERVER names).
class PrintSetupReopens : public UiTest {
protected:
    void SetUp() override {
        if (printServer().isEmpty())
            GTEST_SKIP() << "no print server named: LODVANE_TEST_PRINT_SERVER=<CUPS socket or "
                            "host:port> whose queues this test may choose";
        UiTest::SetUp();
    }
    void TearDown() override {
        input::settle();
        rt::PrinterSettings::setPrinter(nullptr);
        UiTest::TearDown();
    }
};

// Print Setup and the print dialog open on what was chosen last, a PDF file with its name
// or a queue, and Print there keeps it: the print goes to the file and no queue takes a job.
TEST_F(PrintSetupReopens, OnWhatWasChosenAndPrintThereKeepsIt) {
    const QString queue = QPrinterInfo::defaultPrinterName();
    ASSERT_FALSE(queue.isEmpty()) << "the print server has no default queue";
    // A second queue of this test's own, never printed to.
    const QString other =
        QStringLiteral("lodvane-other-%1").arg(QCoreApplication::applicationPid());
    ASSERT_EQ(lpadmin({QStringLiteral("-p"), other, QStringLiteral("-v"),
                       QStringLiteral("file:/dev/null"), QStringLiteral("-E")}),
              "");
    const auto removed = qScopeGuard([&other] { lpadmin({QStringLiteral("-x"), other}); });
    ASSERT_FALSE(QPrinterInfo::printerInfo(other).isNull());
    const QStringList before = printJobs();
    const QString file = kFile + dataPath("kept.pdf");

    struct Step {
        QString title; // Print Setup, or the print dialog
        QString shows;
        QString chooses; // empty: Print as it shows
    };
    const Step steps[] = {
        {"Print Setup", queue, file}, {"Print Setup", file, {}}, {"Print Setup", file, other},
        {"Print Setup", other, file}, {"Print", file, {}},
    };
    input::Attended attended;
    rt::PrintChoice choice;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title.toStdString() + " showing " + step.shows.toStdString());
        QString shown;
        input::whenDialog(step.title, [&step, &shown](QWidget* dialog) {
            shown = shownIn(dialog);
            chooseAndPrint(dialog, step.chooses);
        });
        if (step.title == QLatin1String("Print Setup"))
            ASSERT_EQ(rt::PrinterSettings::setup(nullptr), 1);
        else
            ASSERT_EQ(rt::PrinterSettings::printDialog(nullptr, "Kept", choice), 1);
        EXPECT_EQ(shown.toStdString(), step.shows.toStdString());
    }

    ASSERT_NE(choice.printer, nullptr);
    EXPECT_EQ(choice.pdfFile.toStdString(), dataPath("kept.pdf").toStdString());
    QPainter p(choice.printer);
    ASSERT_TRUE(p.isActive());
    p.drawText(QRect(0, 0, 2000, 400), Qt::AlignLeft, QStringLiteral("Kept"));
    ASSERT_TRUE(p.end());
    EXPECT_TRUE(pdfText(dataPath("kept.pdf")).contains("Kept"));
    EXPECT_EQ(printJobs().join("\n").toStdString(), before.join("\n").toStdString());
}
