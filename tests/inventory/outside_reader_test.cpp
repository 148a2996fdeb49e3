// Another program reading the SQLite database while Lodvane runs, after one of Lodvane's
// file dialogs has listed the data folder: every save is in the file at once, the
// write-ahead log stays where the connection writes it, and a kill loses nothing saved.
// Lodvane's side is this test program run again as the case's child, killed at the end.
#include "inventory/inventory_columns.h"
#include "runtime/datafolder.h"
#include "runtime/filedialog.h"
#include "tests/inventory/itemstest.h"
#include "tests/support/databasefile.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <iostream>
#include <string>

namespace {

const char* const kChild = "LODVANE_OUTSIDE_READER_CHILD";
const QString kSaid = QStringLiteral("reader: ");
const QString kDatabase = QStringLiteral("Lodvane.db");

// What the sqlite3 shell, a program of its own, prints for `sql` on the file.
QString outside(const QString& database, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {database, sql});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "sqlite3: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int databaseLocks() {
    return dbfile::connectionLocks(rt::dataFile(kDatabase));
}

// A file that every dialog's filter shows. A folder of a few files is listed in one
// batch: once the marker's type is told, so are the database files', which a filter may
// hide from the list.
const QString kMarker = QStringLiteral("listed.xlsx");

// Whether a file list of `dialog` has listed the data folder and told the files' types.
bool listsTheDataFolder(QWidget* dialog) {
    if (!dialog || !dialog->isVisible())
        return false;
    for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>()) {
        const QModelIndex folder = model->index(rt::dataFolder());
        for (int r = 0; r < model->rowCount(folder); ++r) {
            const QModelIndex file = model->index(r, 0, folder);
            if (model->fileName(file) == kMarker && !model->type(file).isEmpty())
                return true;
        }
    }
    return false;
}

// The dialog up on the screen, a file dialog of this title or Qt's print dialog.
QWidget* shownDialog(const QString& title) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == title)
            return top;
    return nullptr;
}

// A click on the Cancel button of the dialog.
void cancel(QWidget* dialog) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(input::click(buttons->button(QDialogButtonBox::Cancel)));
}

// Once the dialog titled `title` has listed the data folder, Cancel (a first click may
// only close a completer's list).
void cancelOnceListed(const QString& title) {
    input::when([title] { return listsTheDataFolder(shownDialog(title)); },
                [title] {
                    input::settle();
                    for (int i = 0; i < 3 && shownDialog(title); ++i)
                        cancel(shownDialog(title));
                });
}

// Each file dialog of the program, opened on the data folder by input and cancelled.
struct DialogCase {
    const char* name;
    void (*open)(rt::Window* window);
};

void exportDialog(rt::Window* window) {
    cancelOnceListed(QStringLiteral("Select File"));
    EXPECT_TRUE(input::click(window->control(QStringLiteral("pb_export"))));
}

void openDialog(rt::Window*) {
    cancelOnceListed(QStringLiteral("Open File"));
    QString path, name;
    EXPECT_EQ(rt::GetFileOpenName(QStringLiteral("Open File"), path, name,
                                  QStringLiteral("All Files (*.*),*.*"), rt::dataFolder()),
              0);
}

// Qt's print dialog as the printer set-up and the print dialog show it with a printer,
// printing to a file; `act` runs once it shows.
void printDialog(void (*act)(QWidget* dialog)) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(rt::dataFile(QStringLiteral("print.pdf")));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Print"));
    rt::ListFilesByName(&dialog);
    input::when([&dialog] { return dialog.isVisible() && dialog.isActiveWindow(); },
                [&dialog, act] { act(&dialog); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

void printFileTyped(rt::Window*) {
    printDialog([](QWidget* dialog) {
        cancelOnceListed(QStringLiteral("Print"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(input::click(file));
        input::key(Qt::Key_A, Qt::ControlModifier);
        // Pasted: the completer's list, once up, takes the keys.
        QApplication::clipboard()->setText(rt::dataFolder() + QStringLiteral("/Lodvane"));
        input::key(Qt::Key_V, Qt::ControlModifier);
    });
}

void printBrowse(rt::Window*) {
    printDialog([](QWidget* dialog) {
        cancelOnceListed(QStringLiteral("Print To File ..."));
        // Back from the file dialog, the print dialog is cancelled too.
        EXPECT_TRUE(
            input::click(dialog->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))));
        cancel(dialog);
    });
}

void say(const QString& line) {
    std::cout << kSaid.toStdString() << line.toStdString() << std::endl;
}

class OutsideReader : public ListTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // The operator's change of item 1's minimum, typed into its cell and saved.
    static void saveMinimum(rt::Window* w, int minimum) {
        auto* dw = qobject_cast<rt::DataWindow*>(w->control(QStringLiteral("dw_list")));
        ASSERT_NE(dw, nullptr);
        // Back from a dialog: the offscreen platform gives the window no keyboard on a click.
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(input::click(dw->viewport(), dw->pointOf(QStringLiteral("minimum_units"), 1)));
        input::key(Qt::Key_A, Qt::ControlModifier);
        input::type(QString::number(minimum));
        ASSERT_TRUE(input::click(w->control(QStringLiteral("cb_update"))));
    }
    static QString minimum(const QString& database) {
        return outside(database,
                       QStringLiteral("SELECT minimum_units FROM inventory_items_tb WHERE "
                                      "item_no = 1"));
    }

    // Lodvane's side: a save, the dialog, another program's read, a second save; then it
    // waits to be killed.
    void work() {
        const QString database = rt::dataFile(kDatabase);
        addItem(1, QStringLiteral("Soap"), 2);
        QFile marker(rt::dataFile(kMarker));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        input::Attended attended;
        input::whenOpen(QStringLiteral("w_inventory_setup"), [this, database](rt::Window* w) {
            saveMinimum(w, 7);
            EXPECT_EQ(minimum(database), "7");
            const int held = databaseLocks();
            EXPECT_GT(held, 0) << "the connection holds the database";
            GetParam().open(w);
            EXPECT_EQ(databaseLocks(), held) << "the dialog dropped the connection's locks";
            EXPECT_EQ(outside(database, QStringLiteral("SELECT count(*) FROM inventory_items_tb")),
                      "1");
            EXPECT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal")))
                << "the other program took the log away";
            saveMinimum(w, 9);
            EXPECT_EQ(minimum(database), "9") << "the save is not in the file";
            EXPECT_TRUE(messages.shown().empty()) << messages.log().join("|").toStdString();
            say(QStringLiteral("saved %1 %2").arg(HasFailure() ? 1 : 0).arg(database));
            std::string line;
            std::getline(std::cin, line); // killed meanwhile
        });
        rt::open(QStringLiteral("w_inventory_setup"));
    }
};

TEST_P(OutsideReader, SavesStayInTheFileAfterTheDialog) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL server keeps its files to itself";
    if (qEnvironmentVariableIsSet(kChild)) {
        work();
        return;
    }
    QTemporaryDir tmp; // the killed child's data folder goes with it
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    ASSERT_TRUE(child.waitForStarted(10000));
    QString said, log;
    QElapsedTimer t;
    t.start();
    while (said.isEmpty() && child.state() != QProcess::NotRunning && t.elapsed() < 120000) {
        child.waitForReadyRead(100);
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine());
            log += line;
            if (line.startsWith(kSaid))
                said = line.mid(kSaid.size()).trimmed();
        }
    }
    child.kill(); // SIGKILL: no connection closed, no log written back
    child.waitForFinished(10000);
    log += QString::fromUtf8(child.readAll());
    // "saved <failures> <database>"
    ASSERT_EQ(said.section(QLatin1Char(' '), 0, 0), "saved") << log.toStdString();
    EXPECT_EQ(said.section(QLatin1Char(' '), 1, 1), "0") << log.toStdString();
    const QString database = said.section(QLatin1Char(' '), 2);
    EXPECT_EQ(minimum(database), "9") << "a save was lost with the program";
    EXPECT_EQ(outside(database, QStringLiteral("PRAGMA integrity_check")), "ok");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OutsideReader,
                         ::testing::Values(DialogCase{"exportSelectFile", exportDialog},
                                           DialogCase{"openFile", openDialog},
                                           DialogCase{"printFileTyped", printFileTyped},
                                           DialogCase{"printBrowse", printBrowse}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
