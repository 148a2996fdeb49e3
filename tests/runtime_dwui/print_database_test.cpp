// A print never lands on the open database: not through a PDF file linked to it, not as the
// output file of the printer set-up, not when a print goes straight to that printer.
#include "runtime/ui/printersettings.h"
#include "tests/runtime_dwui/dwuifixture.h"
#include "tests/support/databasefile.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

namespace {

// Qt's own question before it replaces a file is answered Yes, as the operator did.
class ReplaceAnsweredYes {
public:
    ReplaceAnsweredYes() {
        poll_.setInterval(20);
        QObject::connect(&poll_, &QTimer::timeout, [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                    input::click(box->button(QMessageBox::Yes));
        });
        poll_.start();
    }

private:
    QTimer poll_;
};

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
        DwUiTest::TearDown();
    }
    QString database;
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
    ReplaceAnsweredYes yes;
    messages.expect("Print Setup");
    bool stayed = false;
    input::whenDialog("Print Setup", [this, &stayed](QWidget* dialog) {
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->isEnabled()) << "the printer prints to a file";
        EXPECT_TRUE(input::click(file));
        input::key(Qt::Key_A, Qt::ControlModifier);
        // Pasted: the completer's list, once up, takes the keys.
        QApplication::clipboard()->setText(database);
        input::key(Qt::Key_V, Qt::ControlModifier);
        QPushButton* print =
            dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                ->button(QDialogButtonBox::Ok);
        // A first click may only close the completer's list.
        for (int i = 0; i < 3 && messages.shown().empty() && dialog->isVisible(); ++i)
            input::click(print);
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
