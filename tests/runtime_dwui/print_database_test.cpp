// A print never lands on the open database: not through a PDF file linked to it, not as the
// output file of the printer set-up, not when a print goes straight to that printer, not by a
// name relative to the working folder; and a refused file leaves the printer as it was.
#include "runtime/datafolder.h"
#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/dwuifixture.h"
#include "tests/support/databasefile.h"
#include "tests/support/printers.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

namespace {

// Qt's own question before it replaces a file is answered as the operator did.
class QtQuestionAnswered {
public:
    explicit QtQuestionAnswered(QMessageBox::StandardButton answer) {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [answer] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                    input::click(box->button(answer));
        });
        poll_.start();
    }

private:
    QTimer poll_;
};

QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
        ->button(which);
}

// Turns Qt's print dialog to its last printer, "Print to File (PDF)", unless it is there.
void chooseTheFile(QWidget* dialog) {
    auto* printers = dialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    if (printers->currentIndex() == printers->count() - 1)
        return;
    EXPECT_TRUE(input::click(printers));
    input::key(Qt::Key_End);
    input::key(Qt::Key_Return);
    EXPECT_EQ(printers->currentIndex(), printers->count() - 1);
}

// Types `name` as the output file of Qt's print dialog and says Print; true when the
// dialog is still up after.
bool typeFileAndPrint(QWidget* dialog, const QString& name, const MessageScript& messages) {
    chooseTheFile(dialog);
    auto* file = dialog->findChild<QLineEdit*>("filename");
    EXPECT_NE(file, nullptr);
    if (!file)
        return false;
    EXPECT_TRUE(file->isEnabled()) << "the printer prints to a file";
    EXPECT_TRUE(input::click(file));
    input::key(Qt::Key_A, Qt::ControlModifier);
    input::type(name);
    // A first click may only close the completer's list.
    for (int i = 0; i < 3 && messages.shown().empty() && dialog->isVisible(); ++i)
        input::click(button(dialog, QDialogButtonBox::Ok));
    return dialog->isVisible();
}

} // namespace

class PrintOntoTheDatabase : public DwUiTest {
protected:
    void SetUp() override {
        DwUiTest::SetUp();
        if (testdb::onPostgres())
            GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
        ASSERT_EQ(sqlca.commit(), 0);
        database = dataPath("Lodvane.db");
    }
    void TearDown() override {
        input::settle();
        rt::PrinterSettings::setPrinter(nullptr);
        QDir::setCurrent(workingFolder);
        DwUiTest::TearDown();
    }
    // A printer as the test seam gives it, printing to setup.pdf.
    QPrinter* pdfPrinter() {
        rt::PrinterSettings::setPrinter(std::make_unique<QPrinter>());
        QPrinter* printer = rt::PrinterSettings::printer();
        printer->setOutputFileName(dataPath("setup.pdf"));
        return printer;
    }
    // Print Setup, or the print dialog with a printer, answered as the test says.
    static int ask(const QString& title) {
        if (title == QLatin1String("Print Setup"))
            return rt::PrinterSettings::setup(nullptr);
        rt::PrintChoice choice;
        return rt::PrinterSettings::printDialog(nullptr, QStringLiteral("Stays"), choice);
    }
    QString database;
    const QString workingFolder = QDir::currentPath();
};

// Without a printer: a PDF file that is a symbolic link to the database, typed in the
// print dialog, is refused there; the dialog stays for another name.
TEST_F(PrintOntoTheDatabase, APdfFileLinkedToTheDatabaseIsRefusedInThePrintDialog) {
    if (rt::PrinterSettings::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    ASSERT_TRUE(QFile::link(database, dataPath("link.pdf")));
    input::Attended attended;
    auto dw = makeList();
    dw->show();
    ASSERT_EQ(dw->retrieve(), 4);
    const QByteArray before = dbfile::digest(database);
    messages.expect("Print");
    bool stayed = false;
    input::whenDialog("Print", [&stayed](QWidget* dialog) {
        input::type("link.pdf");
        input::key(Qt::Key_Return);
        stayed = dialog->isVisible();
        if (stayed)
            input::key(Qt::Key_Escape);
    });
    EXPECT_EQ(dw->print(false), 0);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              "link.pdf holds the database Lodvane is working on and cannot be written over. "
              "Nothing was written.\nChoose another file name.");
    dbfile::expectUntouched(database, before);
    dbfile::expectSqlcaSaves(database);
}

// With a printer: the database named as Print Setup's output file is refused when it is
// chosen, and the printer keeps the file it had; a print that goes straight to the printer
// checks its file again, here a hard link made to the database since.
TEST_F(PrintOntoTheDatabase, PrintSetupAndAPrintStraightToThePrinterRefuseTheDatabase) {
    rt::PrinterSettings::setPrinter(std::make_unique<QPrinter>());
    QPrinter* printer = rt::PrinterSettings::printer();
    ASSERT_NE(printer, nullptr);
    printer->setOutputFileName(dataPath("setup.pdf"));
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    const QByteArray before = dbfile::digest(database);

    input::Attended attended;
    QtQuestionAnswered yes(QMessageBox::Yes);
    messages.expect("Print Setup");
    bool stayed = false;
    input::whenDialog("Print Setup", [this, &stayed](QWidget* dialog) {
        chooseTheFile(dialog); // Qt's dialog opens on the system's printer where there is one
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->isEnabled()) << "the printer prints to a file";
        EXPECT_TRUE(input::click(file));
        input::key(Qt::Key_A, Qt::ControlModifier);
        // Pasted: the completer's list, once up, takes the keys.
        QApplication::clipboard()->setText(database);
        input::key(Qt::Key_V, Qt::ControlModifier);
        // A first click may only close the completer's list.
        for (int i = 0; i < 3 && messages.shown().empty() && dialog->isVisible(); ++i)
            input::click(button(dialog, QDialogButtonBox::Ok));
        stayed = dialog->isVisible();
        if (stayed)
            input::key(Qt::Key_Escape);
    });
    EXPECT_EQ(rt::PrinterSettings::setup(nullptr), -1);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Lodvane.db holds the database"));
    EXPECT_EQ(printer->outputFileName(), dataPath("setup.pdf"));
    dbfile::expectUntouched(database, before);

    ASSERT_EQ(::link(QFile::encodeName(database).constData(),
                     QFile::encodeName(dataPath("hard.pdf")).constData()),
              0);
    printer->setOutputFileName(dataPath("hard.pdf"));
    messages.expect("Print");
    EXPECT_EQ(dw->print(false), 0);
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join("|").toStdString();
    EXPECT_TRUE(messages.shown()[1].text.startsWith("hard.pdf holds the database"));
    dbfile::expectUntouched(database, before);
    dbfile::expectSqlcaSaves(database);
}

struct RelativeCase {
    const char* name;
    const char* title; // Print Setup, or the print dialog with a printer
    const char* typed; // %1: the data folder's own name
};

class RelativeName : public PrintOntoTheDatabase,
                     public ::testing::WithParamInterface<RelativeCase> {};

// Started in its data folder, Lodvane reads a relative name in Qt's print dialog as Qt
// does, in the working folder: the database and its log are refused before Qt's own check
// opens them, and the connection keeps its locks, so that another program's read leaves
// its log in place.
TEST_P(RelativeName, OfTheDatabaseIsRefusedBeforeQtOpensItAndTheLocksStay) {
    const RelativeCase& c = GetParam();
    const QString typed =
        QString::fromLatin1(c.typed).replace("%1", QFileInfo(rt::dataFolder()).fileName());
    ASSERT_TRUE(QDir::setCurrent(rt::dataFolder()));
    QPrinter* printer = pdfPrinter();
    const QByteArray before = dbfile::digest(database);
    const int locks = dbfile::connectionLocks(database);
    ASSERT_GT(locks, 0) << "the connection holds the database";

    input::Attended attended;
    QtQuestionAnswered no(QMessageBox::No);
    messages.expect(c.title);
    bool stayed = false;
    input::whenDialog(c.title, [this, &stayed, typed](QWidget* dialog) {
        stayed = typeFileAndPrint(dialog, typed, messages);
        if (stayed) {
            EXPECT_TRUE(input::click(button(dialog, QDialogButtonBox::Cancel)));
        }
    });
    EXPECT_EQ(ask(c.title), -1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dbfile::connectionLocks(database), locks) << "a descriptor of it was closed";
    EXPECT_EQ(printer->outputFileName(), dataPath("setup.pdf"));
    EXPECT_EQ(dbfile::shell(database, "SELECT count(*) FROM stay_tb"), "4");
    EXPECT_TRUE(QFileInfo::exists(database + "-wal")) << "the other program took the log away";
    dbfile::expectUntouched(database, before);
    dbfile::expectSqlcaSaves(database);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              QFileInfo(typed).fileName() +
                  " holds the database Lodvane is working on and cannot be written over. "
                  "Nothing was written.\nChoose another file name.");
}

INSTANTIATE_TEST_SUITE_P(
    Printing, RelativeName,
    ::testing::Values(RelativeCase{"setupTheDatabase", "Print Setup", "Lodvane.db"},
                      RelativeCase{"setupItsLog", "Print Setup", "./Lodvane.db-wal"},
                      RelativeCase{"setupThroughTheParent", "Print Setup", "../%1/Lodvane.db"},
                      RelativeCase{"printTheDatabase", "Print", "Lodvane.db"},
                      RelativeCase{"printItsLog", "Print", "./Lodvane.db-wal"},
                      RelativeCase{"printThroughTheParent", "Print", "../%1/Lodvane.db"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any other relative name is the file in the working folder, the one Qt checked: the
// printer writes there, and the check leaves no file behind.
TEST_F(PrintOntoTheDatabase, ARelativeOutputFileIsTheOneInTheWorkingFolder) {
    ASSERT_TRUE(QDir::setCurrent(rt::dataFolder()));
    QPrinter* printer = pdfPrinter();
    input::Attended attended;
    input::whenDialog("Print Setup", [this](QWidget* dialog) {
        EXPECT_FALSE(typeFileAndPrint(dialog, "stays.pdf", messages));
    });
    EXPECT_EQ(rt::PrinterSettings::setup(nullptr), 1);
    const QFileInfo chosen(printer->outputFileName());
    EXPECT_EQ(chosen.fileName(), "stays.pdf");
    EXPECT_EQ(QFileInfo(chosen.path()).canonicalFilePath(),
              QFileInfo(rt::dataFolder()).canonicalFilePath())
        << printer->outputFileName().toStdString();
    EXPECT_FALSE(chosen.exists());
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join("|").toStdString();
}

// With a print queue Qt sees (the default of the server LODVANE_TEST_PRINT_SERVER names):
// Print Setup turned to "Print to File (PDF)" with the database as the file is refused and
// cancelled; the printer is still the queue, and a print straight to it goes out.
TEST_F(PrintOntoTheDatabase, ARefusedFileLeavesThePrinterAsItWasAndPrintingGoesOn) {
    if (printServer().isEmpty())
        GTEST_SKIP() << "no print server named: LODVANE_TEST_PRINT_SERVER=<CUPS socket or "
                        "host:port> whose default queue this test may print to";
    const QString queue = QPrinterInfo::defaultPrinterName();
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    ASSERT_FALSE(info.isNull()) << "Qt sees no queue " << queue.toStdString();
    rt::PrinterSettings::setPrinter(std::make_unique<QPrinter>(info));
    QPrinter* printer = rt::PrinterSettings::printer();
    ASSERT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    auto dw = makeList();
    ASSERT_EQ(dw->retrieve(), 4);
    const QByteArray before = dbfile::digest(database);

    input::Attended attended;
    messages.expect("Print Setup");
    bool stayed = false;
    input::whenDialog("Print Setup", [this, &stayed](QWidget* dialog) {
        stayed = typeFileAndPrint(dialog, database, messages);
        if (stayed) {
            EXPECT_TRUE(input::click(button(dialog, QDialogButtonBox::Cancel)));
        }
    });
    EXPECT_EQ(rt::PrinterSettings::setup(nullptr), -1);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
    EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer->printerName(), queue);
    EXPECT_EQ(printer->outputFileName(), "");
    dbfile::expectUntouched(database, before);

    EXPECT_EQ(dw->print(false), 1);
    EXPECT_EQ(messages.shown().size(), 1u) << messages.log().join("|").toStdString();
}
