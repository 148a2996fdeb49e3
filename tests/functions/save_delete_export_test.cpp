/*
 * Runs saving, deleting and exporting of a DataWindow's rows, then checks the list, the table or
 * file written, and the messages shown. Messages are scripted: expect() names the title of a
 * coming box and the button to answer with, so it must stand before the call that opens the box.
 * f_update returns 1 for a save and 0 otherwise, while f_delete returns 0 for a deletion and 1
 * otherwise. A second desk is played by elsewhere(), and refuse() makes the database turn a
 * statement down. Exports use a scripted file dialog, or in ExportTyped the real one.
 */
#include "functions/save_delete_export.h"

#include "datawindow_test.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/filedialog.h"
#include "tests/support/databasefile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <unistd.h>

class SaveDelete : public DataWindowTest {
protected:
    // Reads column 2 of the rows on display, in list order from row 1. Tests compare it with
    // count(), which asks the table, to tell what is shown from what is stored.
    std::vector<long> paymentNumbers() const {
        std::vector<long> n;
        for (long r = 1; r <= dw.rowcount(); ++r)
            n.push_back(long(dw.getitemnumber(r, 2).toLongLong()));
        return n;
    }
};

TEST_F(SaveDelete, UpdateWritesAndCommits) {
    addPayments(7, 2);
    showPayments(7);
    dw.setitem(2, 3, rt::Decimal(99));
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 1);
    EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Update Successful"});
    sqlca.rollback(); // committed already: nothing to undo
    EXPECT_EQ(money("SELECT payment_amount FROM payments_tb WHERE payment_no = 2"),
              rt::Decimal(99));
    EXPECT_EQ(dw.modifiedcount(), 0);
    EXPECT_TRUE(focused());
}

TEST_F(SaveDelete, NothingToUpdateWhenOnlyARowWasDeleted) {
    addPayments(7, 2);
    showPayments(7);
    // deleterow takes the row out of the list without touching the table. A waiting removal alone
    // does not count as something to save, so f_update returns 0 and both rows stay stored.
    dw.deleterow(1);
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 0);
    EXPECT_EQ(messages.log(), QStringList{"TABLE UPDATE: Nothing to update"});
    EXPECT_EQ(count("payments_tb"), 2);
    EXPECT_TRUE(focused());
}

TEST_F(SaveDelete, AFailedUpdateIsRolledBack) {
    addPayments(7, 2);
    showPayments(7);
    // The rows are changed after this, so the refusal meets the UPDATE that f_update sends and not
    // the preparation of the list.
    refuse("no_update", "UPDATE", "payments_tb");
    dw.setitem(1, 3, rt::Decimal(55));
    dw.setitem(2, 3, rt::Decimal(66));
    messages.allow("DataWindow Error");
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 0);
    EXPECT_TRUE(messages.log().contains("TABLE UPDATE: Update Failed"));
    // Neither amount may be stored: a save of several rows is undone as a whole.
    EXPECT_EQ(count("payments_tb", "payment_amount IN (55, 66)"), 0);
}

TEST_F(SaveDelete, DeleteAsksNothingWithoutACurrentRow) {
    showPayments(7);
    EXPECT_EQ(f_delete(dw), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SaveDelete, DeleteAnsweredNoKeepsTheRow) {
    addPayments(7, 3);
    showPayments(7);
    dw.setrow(2);
    // Button 2 of a Yes/No box is No, button 1 is Yes.
    messages.expect("DELETE", 2);
    EXPECT_EQ(f_delete(dw), 1);
    EXPECT_EQ(messages.log(), QStringList{"DELETE: Confirm: Delete this row?"});
    EXPECT_EQ(messages.shown()[0].buttons, rt::YesNo);
    EXPECT_EQ(dw.rowcount(), 3);
    EXPECT_EQ(dw.getrow(), 2);
    // Answering No still highlights the current row and puts the cursor in column 1, although the
    // test selected nothing itself.
    EXPECT_EQ(selected(), std::vector<long>{2});
    EXPECT_EQ(dw.getcolumn(), 1);
    EXPECT_EQ(count("payments_tb"), 3);
}

TEST_F(SaveDelete, DeletingAMiddleRowShowsTheRowAbove) {
    addPayments(7, 9);
    showPayments(7);
    // Row 5 of 9 goes, so row 4 becomes current. Column 3 is set first to show that the cursor
    // returns to column 1.
    dw.setrow(5);
    dw.setcolumn(3);
    messages.expect("DELETE", 1);
    EXPECT_EQ(f_delete(dw), 0);
    EXPECT_EQ(count("payments_tb"), 8);
    EXPECT_EQ(count("payments_tb", "payment_no = 5"), 0);
    EXPECT_EQ(dw.getrow(), 4);
    EXPECT_EQ(selected(), std::vector<long>{4});
    EXPECT_EQ(dw.getcolumn(), 1);
    // The removal has been written, so none is left waiting for the next save.
    EXPECT_EQ(dw.deletedcount(), 0);
    EXPECT_TRUE(focused());
}

TEST_F(SaveDelete, DeletingTheFirstOrOnlyRow) {
    addPayments(7, 2);
    showPayments(7);
    dw.setrow(1);
    messages.expect("DELETE", 1);
    EXPECT_EQ(f_delete(dw), 0);
    EXPECT_EQ(paymentNumbers(), std::vector<long>{2});
    // There is no row above the first, so row 1 stays current and now holds payment 2. Deleting
    // that one as well leaves the list empty.
    EXPECT_EQ(dw.getrow(), 1);
    EXPECT_EQ(selected(), std::vector<long>{1});
    messages.expect("DELETE", 1);
    EXPECT_EQ(f_delete(dw), 0);
    EXPECT_EQ(dw.rowcount(), 0);
    EXPECT_EQ(count("payments_tb"), 0);
}

TEST_F(SaveDelete, DeleteWritesTheRemovalAloneAndLeavesTheRestForSave) {
    addPayments(7, 3);
    showPayments(7);
    dw.setitem(1, 3, rt::Decimal(55));
    // insertrow(0) appends and returns the new row's number, here 4. With the edit of row 1 this
    // makes two unsaved changes beside the row to be deleted.
    const long added = dw.insertrow(0);
    dw.setitem(added, 1, 7);
    dw.setitem(added, 2, 4);
    dw.setitem(added, 3, rt::Decimal(900));
    dw.setrow(2);
    messages.expect("DELETE", 1);
    EXPECT_EQ(f_delete(dw), 0);
    sqlca.rollback(); // committed already: only the uncommitted would go
    EXPECT_EQ(count("payments_tb"), 2);
    EXPECT_EQ(count("payments_tb", "payment_no = 2"), 0);
    // Deleting must not carry the edit (55) or the new row (900) into the table; both stay counted
    // as modified until f_update writes them.
    EXPECT_EQ(count("payments_tb", "payment_amount IN (55, 900)"), 0);
    EXPECT_EQ(dw.modifiedcount(), 2);
    EXPECT_EQ(dw.deletedcount(), 0);
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 1);
    EXPECT_EQ(count("payments_tb", "payment_amount IN (55, 900)"), 2);
}

TEST_F(SaveDelete, AFailedDeleteReadsTheSameRowsAgain) {
    addPayments(2, 4); // what the row number as argument would have listed
    addPayments(7, 3);
    showPayments(7);
    refuse("no_delete", "DELETE", "payments_tb");
    dw.setrow(2);
    messages.expect("DELETE", 1);
    messages.allow("DataWindow Error");
    messages.expect("DELETE");
    EXPECT_EQ(f_delete(dw), 1);
    EXPECT_TRUE(messages.log().contains("DELETE: Delete Failed"));
    EXPECT_EQ(dw.rowcount(), 3);
    EXPECT_EQ(dw.getitemnumber(1, 1), rt::Decimal(7));
    EXPECT_EQ(paymentNumbers(), (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(dw.getrow(), 2);
    EXPECT_EQ(selected(), std::vector<long>{2});
    // Four payments of reservation 2 and three of reservation 7: the failed delete removed
    // nothing.
    EXPECT_EQ(count("payments_tb"), 7);
}

// Another terminal saved the row first, and reading the rows again then fails: the
// message says so, with the database's reason, instead of promising the changes kept;
// and the list's later failures show again.
TEST_F(SaveDelete, ARefusedSaveWhoseReadingAgainFailsSaysWhy) {
    addPayments(7, 2);
    showPayments(7);
    // The amount stored for payment 2 no longer matches what this list read, which makes the save
    // below a refused one.
    elsewhere("UPDATE payments_tb SET payment_amount = 5 WHERE payment_no = 2");
    dw.setitem(2, 3, rt::Decimal(99));
    const QString select = QStringLiteral("SELECT reservation_number, payment_no");
    // Remembers that the save's UPDATE has been sent, so the table is dropped at the SELECT that
    // follows it and not at an earlier statement.
    bool refused = false;
    // The other terminal drops the table as the rows are read again after the refusal.
    sqlca.onStatement = [&](const QString& sql, const std::vector<rt::Value>&) {
        if (sql.startsWith(QLatin1String("UPDATE payments_tb")))
            refused = true;
        else if (refused && sql.startsWith(select)) {
            // Cleared before the drop so that a later SELECT does not try to drop the table a
            // second time.
            refused = false;
            elsewhere("DROP TABLE payments_tb");
        }
    };
    messages.expect("UPDATE");
    EXPECT_EQ(f_update(dw), 0);
    // The hook holds references to locals of this test and must not run for the retrieve further
    // down.
    sqlca.onStatement = nullptr;
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    const QString text = messages.shown()[0].text;
    EXPECT_TRUE(text.startsWith("Row changed between retrieve and update.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Reading the record again failed")) << text.toStdString();
    EXPECT_TRUE(text.contains("payments_tb")) << text.toStdString();
    EXPECT_FALSE(text.contains("changes kept")) << text.toStdString();
    EXPECT_FALSE(dw.changedmeanwhile());
    messages.expect("DataWindow Error");
    // The table is gone, so this retrieve fails too, and its error box has to appear: silence
    // during the reading after a refusal must not last beyond it.
    EXPECT_EQ(dw.retrieve(7), -1);
    EXPECT_EQ(messages.pending(), 0);
}

class Export : public DataWindowTest {
protected:
    void SetUp() override {
        DataWindowTest::SetUp();
        addPayments(7, 2);
        showPayments(7);
    }
    void TearDown() override {
        // The answerer captures this fixture, so it has to be removed before the fixture is
        // destroyed; otherwise a later export would call into a dead object.
        rt::SetFileDialogAnswerer(nullptr);
        DataWindowTest::TearDown();
    }
    // The operator types `name` (in the data folder), or cancels for an empty one.
    void answer(const QString& name) {
        const QString path = name.isEmpty() ? QString() : dataPath(name);
        // Replaces the previous answerer, so a test can call answer() before each export. The
        // request is kept for checking, and the return value is 0 for a cancelled dialog and 1 for
        // a chosen file.
        rt::SetFileDialogAnswerer([this, path](const rt::FileDialogRequest& r, QString* out) {
            requests.push_back(r);
            *out = path;
            return path.isEmpty() ? 0 : 1;
        });
    }
    QByteArray written(const QString& name) {
        // A file that cannot be opened reads as empty, just like an empty one. Tests that need to
        // know a file is absent ask QFileInfo::exists instead.
        QFile f(dataPath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<rt::FileDialogRequest> requests;
};

TEST_F(Export, TheDialogOffersTheFiveFormats) {
    answer("");
    f_export(dw);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Select File");
    EXPECT_EQ(requests[0].extension, "xlsx");
    // Descriptions and patterns alternate, separated by commas. Their order is what
    // TypedCase::type counts: 0 is Excel, 2 is dBASE and 3 is HTML.
    EXPECT_EQ(requests[0].filter,
              "Excel  Files (*.xlsx),*.xlsx,Lotus  Files (*.wk1),*.wk1,dBASE3 Files (*.dbf),*.dbf,"
              "HTML   Files (*.htm),*.htm,Text   Files (*.txt),*.txt");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Export, TheEndingChoosesTheFormatWhateverItsCase) {
    // The Lotus bytes are given with their length because they begin with a zero byte: taken as a
    // plain string they would be empty, and any file starts with an empty prefix. The bare name c
    // shows that xlsx is the ending added when none is typed.
    const struct {
        const char* typed;
        const char* file;
        QByteArray starts;
    } cases[] = {
        {"a.xlsx", "a.xlsx", "PK"}, // an Excel workbook is a zip archive
        {"b.XLSX", "b.XLSX", "PK"},
        {"c", "c.xlsx", "PK"},
        {"d.wk1", "d.wk1", QByteArray("\x00\x00\x02\x00", 4)}, // Lotus file start
        {"e.Wk1", "e.Wk1", QByteArray("\x00\x00\x02\x00", 4)},
        {"f.dbf", "f.dbf", "\x03"}, // dBASE III
        {"g.HTM", "g.HTM", "<"},
    };
    for (const auto& c : cases) {
        answer(c.typed);
        f_export(dw);
        const QByteArray bytes = written(c.file);
        EXPECT_TRUE(bytes.startsWith(c.starts))
            << c.typed << ": " << bytes.left(8).toHex().toStdString();
    }
    EXPECT_TRUE(messages.shown().empty());
}

namespace {

// One run of the real dialog: a type picked, a name typed, and the file expected from the two.
struct TypedCase {
    const char* name;
    const char* typed; // into the dialog's file name
    int type;          // the dialog's type, counted from Excel as 0
    const char* file;  // the file written
    QByteArray starts; // its first bytes
};

// Unlike the other Export tests, these never call answer(), so f_export opens the real QFileDialog
// and the test has to operate it.
class ExportTyped : public Export, public ::testing::WithParamInterface<TypedCase> {};

} // namespace

// The save dialog itself, a type picked in it and the name typed: the file written is the
// type its ending names, else the chosen type's with its ending added; never nothing.
TEST_P(ExportTyped, WritesTheFileAskedFor) {
    const TypedCase& c = GetParam();
    // One case types exactly this name. Its ending is not an export format, so the export must go
    // to notes.db.xlsx and leave this file as it was.
    QFile other(dataPath("notes.db"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("the hotel's notes");
    other.close();
    bool typed = false;
    // Runs from a timer while f_export waits in the dialog. It is a std::function so that it can
    // schedule itself again every 20 ms until the dialog is visible; the locals it refers to live
    // as long as that wait.
    std::function<void()> operate = [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        if (!dialog) {
            QTimer::singleShot(20, operate);
            return;
        }
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (types && name) {
            // Down is pressed once per step from the first entry, so 2 reaches dBASE. Keys are
            // used instead of setting the index so that the dialog reacts as it does to an
            // operator.
            types->setFocus();
            for (int i = 0; i < c.type; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
            // Set only once both fields were found, so a run in which the dialog could not be
            // operated fails at the check after f_export.
            typed = true;
            QTest::keyClick(name, Qt::Key_Return);
        }
        // If Return did not close the dialog, or its fields were not found, it is rejected so that
        // f_export returns instead of waiting forever.
        if (dialog->isVisible())
            dialog->reject();
    };
    // Has to be queued before f_export, which does not return until the dialog is closed.
    QTimer::singleShot(0, operate);
    f_export(dw);
    EXPECT_TRUE(typed);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    const QByteArray bytes = written(QString::fromLatin1(c.file));
    EXPECT_TRUE(bytes.startsWith(c.starts))
        << c.file << ": " << bytes.left(8).toHex().toStdString() << " in "
        << QDir(dataPath(QString())).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_EQ(written("notes.db"), "the hotel's notes");
}

// The csv ending is honoured although the dialog does not list it, and it brings no question about
// separators. An ending that is listed beats the chosen type, so d.XLSX with dBASE picked is a
// workbook. An ending that is not recognised is kept as part of the name: a.html with HTML picked
// becomes a.html.htm. The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportTyped,
    ::testing::Values(
        TypedCase{"CsvEnding", "b.csv", 0, "b.csv", "\xEF\xBB\xBFreservation_number,"},
        TypedCase{"TypedEndingOverTheChosenType", "d.XLSX", 2, "d.XLSX", "PK"},
        TypedCase{"BareNameTakesTheChosenType", "c", 2, "c.dbf", "\x03"},
        TypedCase{"OtherEndingTakesTheChosenType", "notes.db", 0, "notes.db.xlsx", "PK"},
        TypedCase{"HtmlTakesTheChosenType", "a.html", 3, "a.html.htm", "<"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Export, TextAsksForTabsOrCommas) {
    answer("tabs.txt");
    // The buttons count from 1: Yes writes tabs, No writes commas and Cancel writes no file.
    messages.expect("TEXT EXPORT", 1);
    f_export(dw);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "YES = Tab-Separated Columns \t\t\nNO   = Comma-Separated Columns");
    EXPECT_EQ(messages.shown()[0].buttons, rt::YesNoCancel);
    // The literal is split after the byte-order mark because a hexadecimal escape takes as many
    // digits as follow; joined, the 7 would become part of the last escape. The tabbed form has no
    // heading line, whereas the comma form starts with the column names.
    EXPECT_EQ(written("tabs.txt"), "\xEF\xBB\xBF"
                                   "7\t1\t10.00\r\n7\t2\t20.00\r\n");

    answer("commas.TXT");
    messages.expect("TEXT EXPORT", 2);
    f_export(dw);
    const QByteArray csv = written("commas.TXT");
    EXPECT_TRUE(csv.contains("7,1,10.00")) << csv.toStdString();
    // The byte-order mark tells a spreadsheet the text is UTF-8.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFreservation_number")) << csv.toStdString();

    answer("none.txt");
    messages.expect("TEXT EXPORT", 3);
    f_export(dw);
    EXPECT_FALSE(QFileInfo::exists(dataPath("none.txt")));
}

// The file at stake is victim.xlsx in each case, whether its ending was typed or added by the
// export.
struct OverwriteCase {
    const char* name;
    const char* typed;
    bool exists;  // victim.xlsx is there before the export
    int answer;   // to the replace question: 1 Yes, 2 No
    bool written; // the export reached the file
};

class ExportOverwrite : public Export, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(ExportOverwrite, AnExistingFileIsReplacedOnlyWhenTheOperatorSaysSo) {
    const OverwriteCase& c = GetParam();
    // This text does not begin with PK, so the first two bytes tell afterwards whether the export
    // wrote over it.
    const QByteArray before = "the hotel's own workbook";
    if (c.exists) {
        QFile f(dataPath("victim.xlsx"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    answer(QString::fromLatin1(c.typed));
    // The question belongs to the completed name: typing victim must ask about victim.xlsx. With
    // no such file, a question would be unexpected and is checked for below.
    if (c.exists)
        messages.expect("Select File", c.answer);
    f_export(dw);
    if (c.exists) {
        EXPECT_EQ(messages.log(), QStringList{"Select File: victim.xlsx already exists.\nDo you "
                                              "want to replace it?"});
        EXPECT_EQ(messages.shown()[0].buttons, rt::YesNo);
        // Button 2 is No, so pressing Enter without reading keeps the existing file.
        EXPECT_EQ(messages.shown()[0].defaultButton, 2);
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
    const QByteArray now = written("victim.xlsx");
    EXPECT_EQ(now.startsWith("PK"), c.written);
    // A missing PK alone would also fit a file that was emptied or cut, so the kept file is
    // compared byte for byte.
    if (c.exists && !c.written) {
        EXPECT_EQ(now, before);
    }
}

// In the last case no question is asked, so its answer of 0 is not used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportOverwrite,
    ::testing::Values(OverwriteCase{"TypedBareAndReplaced", "victim", true, 1, true},
                      OverwriteCase{"TypedBareAndKept", "victim", true, 2, false},
                      OverwriteCase{"TypedWholeAndKept", "victim.xlsx", true, 2, false},
                      OverwriteCase{"NewFileNotAsked", "victim", false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Housekeeping's export onto a hard link to the open database: refused by what the file
// is, whatever its name; the database is not written over and goes on taking saves.
TEST_F(Export, AHardLinkToTheDatabaseIsRefused) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    // Ends the open transaction before the digest is taken, so that the rows stored by the fixture
    // are not pending during the comparison.
    ASSERT_EQ(sqlca.commit(), 0);
    const QString database = dataPath("Lodvane.db");
    // A hard link is a second name for the same file, with a different path and ending, so
    // comparing names would not reveal the database.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(),
                     QFile::encodeName(dataPath("hard.xlsx")).constData()),
              0);
    const QByteArray before = dbfile::digest(database);
    answer("hard.xlsx");
    messages.expect("Select File");
    f_export(dw);
    EXPECT_EQ(messages.log(),
              QStringList{"Select File: hard.xlsx holds the database Lodvane is working on and "
                          "cannot be written over. Nothing was written.\nChoose another file "
                          "name."});
    // Compared before the next check, whose saving changes the database file.
    dbfile::expectUntouched(database, before);
    dbfile::expectSqlcaSaves(database);
}

// A file that cannot be written is told with the system's reason.
TEST_F(Export, AFailedWriteIsReportedWithTheSystemsReason) {
    // The folder does not exist, so opening the file fails, and the system's text for that ends
    // the message.
    answer("no_such_folder/a.xlsx");
    messages.expect("EXPORT");
    f_export(dw);
    ASSERT_EQ(messages.shown().size(), 1u);
    const QString file = dataPath("no_such_folder/a.xlsx");
    EXPECT_EQ(messages.shown()[0].text, "Export Failed: the file could not be written.\n" + file +
                                            "\n\nThe file " + file +
                                            " could not be written: No such file or directory.");
}

TEST_F(Export, ANumberTooWideForDbaseFailsWithTheMessageInsteadOfBeingCut) {
    // Written out with sign and decimal point this amount takes 22 characters. The export has to
    // give up and leave no file, since a shortened number would be a wrong amount.
    ASSERT_EQ(dw.setitem(1, "payment_amount", rt::Decimal::fromString("-123456789012345678.90")),
              1);
    answer("wide.dbf");
    messages.expect("EXPORT");
    f_export(dw);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("Export Failed"));
    EXPECT_FALSE(QFileInfo::exists(dataPath("wide.dbf")));
}

TEST_F(Export, FormulaLookingTextIsWrittenInert) {
    rt::DataObjectDef d("d_test_export_text");
    d.select("SELECT location FROM rooms_tb");
    d.column("location", rt::ColumnType::text(35));
    ASSERT_EQ(dw.setDataObject(d), 1);
    // The three rows below are inserted by hand; none is read from rooms_tb.
    dw.reset();
    for (const char* text : {"=HYPERLINK(\"http://x\")", "+44 20 7946 0000", "-5"})
        dw.setitem(dw.insertrow(0), "location", text);
    answer("guests.txt");
    messages.expect("TEXT EXPORT", 2);
    // The text starting with an equals sign gets an apostrophe in front, and because it holds
    // quotes the field is quoted and each inner quote doubled. The phone number and -5 start with
    // signs as well but are written unchanged.
    f_export(dw);
    EXPECT_EQ(
        written("guests.txt"),
        "\xEF\xBB\xBFlocation\r\n\"'=HYPERLINK(\"\"http://x\"\")\"\r\n+44 20 7946 0000\r\n-5\r\n");
}

// The other desk deleted a row that this desk then saves or deletes.
TEST_F(SaveDelete, ASaveOfARowDeletedAtAnotherDeskSaysSoAndShowsWhatIsStored) {
    addPayments(7, 3);
    showPayments(7);
    elsewhere("DELETE FROM payments_tb WHERE payment_no = 2");
    dw.setitem(2, 3, rt::Decimal(99));
    // Payment 3 still exists, but its edit is sent in the same save as the lost row. The refusal
    // therefore stores neither 99 nor 77, while 77 stays in the list, now in row 2.
    dw.setitem(3, 3, rt::Decimal(77));
    messages.expect("UPDATE");
    EXPECT_EQ(f_update(dw), 0);
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              f_deleted_meanwhile_text(dw) +
                  "\n\nYour other changes are kept; check them and Save again.");
    EXPECT_EQ(paymentNumbers(), (std::vector<long>{1, 3}));
    EXPECT_EQ(count("payments_tb", "payment_amount IN (77, 99)"), 0);
    // What is kept is saved by the next Save.
    messages.clear();
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 1);
    EXPECT_EQ(count("payments_tb", "payment_amount = 77"), 1);
}

TEST_F(SaveDelete, ADeleteOfARowDeletedAtAnotherDeskSaysSo) {
    addPayments(7, 3);
    showPayments(7);
    elsewhere("DELETE FROM payments_tb WHERE payment_no = 2");
    dw.setrow(2);
    // Both boxes carry the title DELETE: first the question, answered Yes, then the refusal. With
    // no other edits in the list, the refusal does not mention kept changes.
    messages.expect("DELETE", 1);
    messages.expect("DELETE");
    EXPECT_EQ(f_delete(dw), 1);
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[1].text, f_deleted_meanwhile_text(dw));
    EXPECT_EQ(paymentNumbers(), (std::vector<long>{1, 3}));
}

// A delete that fails keeps the list's other unsaved changes, as a refused Save does: the
// row deleted at another terminal is told so and gone; a row the database would not let go
// is shown again as stored. Either way the next Save writes the kept change alone.
struct KeptCase {
    const char* name;
    bool goneMeanwhile; // else the database refuses the removal
    const char* told;   // the refusal, after the question
    // The payment numbers listed after the failed delete. Their count is also the number of rows
    // the table must hold at the end.
    std::vector<long> shown;
};

class SaveDeleteKept : public SaveDelete, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(SaveDeleteKept, AFailedDeleteKeepsTheOtherChanges) {
    const KeptCase& c = GetParam();
    addPayments(7, 3);
    showPayments(7);
    if (c.goneMeanwhile)
        elsewhere("DELETE FROM payments_tb WHERE payment_no = 2");
    else
        refuse("no_delete", "DELETE", "payments_tb");
    dw.setitem(1, 3, rt::Decimal(55));
    dw.setrow(2);
    // Allowed, not expected, because the two cases differ: a row deleted elsewhere brings just the
    // question and the refusal, as the test above shows.
    messages.allow("DataWindow Error");
    messages.expect("DELETE", 1);
    messages.expect("DELETE");
    EXPECT_EQ(f_delete(dw), 1);
    EXPECT_EQ(messages.log().last(), QStringLiteral("DELETE: ") + c.told);
    EXPECT_EQ(paymentNumbers(), c.shown);
    EXPECT_EQ(dw.getitemnumber(1, 3), rt::Decimal(55));
    EXPECT_EQ(dw.modifiedcount(), 1);
    // The failed removal must not stay waiting, or the next save would send it again along with
    // the kept edit.
    EXPECT_EQ(dw.deletedcount(), 0);
    messages.clear();
    messages.expect("TABLE UPDATE");
    EXPECT_EQ(f_update(dw), 1);
    EXPECT_EQ(count("payments_tb", "payment_amount = 55"), 1);
    EXPECT_EQ(count("payments_tb"), long(c.shown.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDeleteKept,
    ::testing::Values(KeptCase{"GoneMeanwhile",
                               true,
                               "This record has been deleted at another terminal since it was "
                               "read here.\nNothing has been saved; what is stored now is "
                               "shown.\n\nYour other changes are kept; check them and Save again.",
                               {1, 3}},
                      KeptCase{"RefusedByTheDatabase", false, "Delete Failed", {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A removal still waiting for Save is kept by the reading after a refused Save, and is
// not a row deleted at another terminal.
TEST_F(SaveDelete, ARefusedSaveDoesNotCallARemovalStillToSaveDeleted) {
    addPayments(7, 3);
    showPayments(7);
    dw.setitem(1, 3, rt::Decimal(99));
    dw.deleterow(3);
    elsewhere("UPDATE payments_tb SET payment_amount = 5 WHERE payment_no = 1");
    // The update below is called directly, without f_update, so the list has to be tied to the
    // connection here.
    dw.settransobject(sqlca);
    // Stops at the refused write, before messages or a new reading, so that f_reread_changed can
    // be tested on its own.
    EXPECT_EQ(dw.rt::DataStore::update(true, false), -1);
    ASSERT_TRUE(dw.changedmeanwhile());
    messages.expect("UPDATE");
    EXPECT_TRUE(f_reread_changed(dw));
    ASSERT_EQ(messages.shown().size(), 1u) << messages.log().join('\n').toStdString();
    const QString told = messages.shown()[0].text;
    EXPECT_TRUE(told.startsWith(rt::DataStore::rowChangedText())) << told.toStdString();
    EXPECT_FALSE(told.contains("deleted")) << told.toStdString();
    EXPECT_EQ(paymentNumbers(), (std::vector<long>{1, 2}));
    // The removal of payment 3 is still waiting even though the rows were read again, and the list
    // goes on leaving it out.
    EXPECT_EQ(dw.deletedcount(), 1);
}

// A refused write that also changed a row is no proof that the row removed was gone: the
// other terminal changed the row written here, and deleted nothing.
TEST_F(SaveDelete, ARemovalBesideAChangedRowThatWasChangedMeanwhileIsNotToldAsDeleted) {
    addPayments(7, 3);
    showPayments(7);
    elsewhere("UPDATE payments_tb SET payment_amount = 5 WHERE payment_no = 1");
    dw.setitem(1, 3, rt::Decimal(99));
    dw.deleterow(2);
    dw.settransobject(sqlca);
    // One save holds both the edit of payment 1, which clashes, and the removal of payment 2,
    // which does not. The refusal alone cannot tell which of them failed.
    EXPECT_EQ(dw.update(), -1);
    ASSERT_TRUE(dw.changedmeanwhile());
    EXPECT_FALSE(f_deleted_meanwhile(dw));
    // Built before the rollback, while sqlca still holds the error of the refused write.
    const QString text =
        f_delete_failed_text(dw, QStringLiteral("Delete Failed"), sqlca.SQLErrText);
    sqlca.rollback();
    EXPECT_EQ(text, QStringLiteral("Delete Failed\n\n") + rt::DataStore::rowChangedText());
    EXPECT_EQ(count("payments_tb"), 3);
}

// What goes with a removal fails after the removal was written: nothing of it is kept.
TEST_F(SaveDelete, ARemovalIsKeptOnlyWithWhatGoesWithIt) {
    addPayments(7, 3);
    showPayments(7);
    dw.setrow(2);
    messages.expect("DELETE", 1);
    messages.expect("DELETE");
    // The second argument runs in the same transaction as the removal, and its result decides
    // whether the removal stands. Here its first statement succeeds and its second names a table
    // that does not exist, so it returns false.
    EXPECT_EQ(f_delete(dw,
                       [] {
                           return sqlca.execute("UPDATE payments_tb SET payment_amount = 1 "
                                                "WHERE payment_no = 3") == 0 &&
                                  sqlca.execute("UPDATE no_such_tb SET x = 1") == 0;
                       }),
              1);
    EXPECT_TRUE(messages.log().last().startsWith("DELETE: Delete Failed"));
    EXPECT_EQ(count("payments_tb"), 3);
    // The statement that succeeded has to be undone together with the removal.
    EXPECT_EQ(count("payments_tb", "payment_amount = 1"), 0);
    EXPECT_EQ(paymentNumbers(), (std::vector<long>{1, 2, 3}));
}

// A refusal names the entries it is about as the window shows them: by the field's own
// label or heading, or, where fields share one or have none, by the part that is theirs.
TEST(EntryNames, EveryEntryOfEveryWindowHasANameOfItsOwn) {
    for (const QString& object : rt::DataObjects::names()) {
        rt::DataStore ds;
        ASSERT_EQ(ds.setDataObject(object), 1) << object.toStdString();
        // Objects without an update table save nothing, so no refusal can name their entries.
        if (ds.definition().updateTable.isEmpty())
            continue;
        QStringList names;
        for (const rt::ColumnDef& c : ds.definition().columns) {
            // Skips what an operator cannot enter: columns that are not updatable, are outside the
            // tab order or are not visible.
            if (!c.isUpdatable || c.tabOrder == 0 || !c.visible())
                continue;
            const QString name = f_entry_name(ds, c.name);
            const std::string where = (object + QLatin1Char('.') + c.name).toStdString();
            // A column name with its underscores turned into spaces, such as payment amount, means
            // that no label was found, so it does not count as a name.
            EXPECT_NE(name.toStdString(),
                      QString(c.name).replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString())
                << where;
            // The list of names starts afresh for each object; two windows may share a name, but
            // two entries of one window may not.
            EXPECT_FALSE(names.contains(name)) << where << ": " << name.toStdString();
            names << name;
        }
    }
}
