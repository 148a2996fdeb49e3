#include "runtime/dwui/reportprinter.h"
#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/dwuifixture.h"
#include "tests/runtime_dwui/pdftext.h"
#include "tests/support/userinput.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

struct PrintCase {
    const char* name;
    const char* typedName; // typed over the proposed file name; nullptr keeps it
    const char* copies;    // typed over the copies
    bool fileThere;        // a file of that name exists before
    int replace;           // answer to the replace question (0: not asked)
    int rc;                // what print() returns
    const char* file;      // the file printed to, in the data folder
    int pages;             // pages it holds afterwards (0: not written)
};

class DwUiPrintDialog : public DwUiTest, public testing::WithParamInterface<PrintCase> {
protected:
    void TearDown() override {
        input::settle();
        DwUiTest::TearDown();
    }
};

// Without a printer the print dialog proposes a PDF file named after the document, takes
// the copies, and asks before it replaces a file.
TEST_P(DwUiPrintDialog, NamesTheFileAndTheCopies) {
    const PrintCase& c = GetParam();
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    input::Attended attended;
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    ASSERT_EQ(dw->modify("DataWindow.Print.DocumentName='Stays - Leeds'"), "");
    EXPECT_EQ(dw->documentName(), "Stays - Leeds");
    if (c.fileThere) {
        QFile old(dataPath(c.file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    if (c.replace)
        messages.expect("Print", c.replace);
    QString proposed;
    input::whenDialog("Print", [&](QWidget* dialog) {
        proposed = dialog->findChild<QLineEdit*>("file")->text();
        EXPECT_EQ(input::focused(), dialog->findChild<QLineEdit*>("file"));
        if (c.typedName)
            input::type(c.typedName);
        input::tab();
        input::type(c.copies);
        input::key(Qt::Key_Return);
        if (dialog->isVisible()) // kept open by the answer to the replace question
            input::key(Qt::Key_Escape);
    });
    EXPECT_EQ(dw->print(false), c.rc);
    EXPECT_EQ(proposed, dataPath("Stays - Leeds.pdf"));
    EXPECT_EQ(messages.pending(), 0);
    if (c.pages == 0) {
        QFile f(dataPath(c.file));
        if (c.fileThere) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "kept");
        } else {
            EXPECT_FALSE(f.exists());
        }
        return;
    }
    const QString text = pdfText(dataPath(c.file));
    EXPECT_EQ(text.count(QChar('\f')), c.pages);
    EXPECT_EQ(text.count("Young, Di"), c.pages) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, DwUiPrintDialog,
    testing::Values(PrintCase{"Proposed", nullptr, "1", false, 0, 1, "Stays - Leeds.pdf", 1},
                    PrintCase{"TypedNameTwoCopies", "Leeds list", "2", false, 0, 1,
                              "Leeds list.pdf", 2},
                    PrintCase{"ReplaceAnswered", nullptr, "1", true, 1, 1, "Stays - Leeds.pdf", 1},
                    PrintCase{"ReplaceRefused", nullptr, "1", true, 2, 0, "Stays - Leeds.pdf", 0}),
    [](const testing::TestParamInfo<PrintCase>& i) { return std::string(i.param.name); });

// A document named after a guest whose name is 300 characters long: the proposed file's
// name is cut to a length every file system takes, the dialog stays within the screen, and
// the print is written.
TEST_F(DwUiTest, AVeryLongDocumentNameProposesAFileThatCanBeWritten) {
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    input::Attended attended;
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    const QString name = QStringLiteral("Stays - ") + QString(300, QLatin1Char('W'));
    ASSERT_EQ(dw->modify("DataWindow.Print.DocumentName='" + name + "'"), "");
    QString proposed;
    input::whenDialog("Print", [&proposed](QWidget* dialog) {
        proposed = dialog->findChild<QLineEdit*>("file")->text();
        EXPECT_LE(dialog->frameGeometry().width(), dialog->screen()->availableGeometry().width());
        input::key(Qt::Key_Return);
    });
    EXPECT_EQ(dw->print(false), 1);
    const QFileInfo file(proposed);
    EXPECT_EQ(file.path(), QFileInfo(dataPath("x")).path());
    EXPECT_TRUE(file.fileName().startsWith("Stays - WWW")) << proposed.toStdString();
    EXPECT_LE(file.fileName().size(), 104) << proposed.toStdString();
    EXPECT_EQ(pdfText(proposed).count("Young, Di"), 1);
}

// A print that cannot be written says why: the file system's words for the file.
TEST_F(DwUiTest, APrintThatCannotBeWrittenSaysWhy) {
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    const QString file = dataPath("no such folder/stays.pdf");
    EXPECT_EQ(dw->print(nullptr, false, file), -1);
    EXPECT_EQ(rt::ReportPrinter::failure(),
              "The file " + file + " could not be written: No such file or directory.");
    EXPECT_EQ(dw->print(nullptr, false, dataPath("stays.pdf")), 1);
    EXPECT_EQ(rt::ReportPrinter::failure(), "");
}

// Set Up Printer without a printer opens the page set-up of the PDF files instead of
// doing nothing; Cancel and OK answer as the dialog's buttons say.
TEST_F(DwUiTest, SetUpPrinterWithoutAPrinterOpensThePageSetUp) {
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    input::Attended attended;
    for (auto [key, answer] : {std::pair{Qt::Key_Escape, -1}, {Qt::Key_Return, 1}}) {
        bool shown = false;
        input::whenDialog("Print Setup", [&shown, key = key](QWidget* dialog) {
            shown = dialog->findChild<QRadioButton*>("landscape") != nullptr;
            input::key(key);
        });
        EXPECT_EQ(rt::PrinterSettings::setup(nullptr), answer);
        EXPECT_TRUE(shown) << "the page set-up, with its orientation";
    }
    EXPECT_EQ(rt::PrinterSettings::pdfPage().orientation(), QPageLayout::Portrait);
}

} // namespace
