/*
 * Checks what the file dialogs of rt give back and where they start. Most tests install an
 * answerer that takes the place of the user: it receives the request, writes a path and returns 1
 * for a choice or 0 for cancel. One test leaves the real dialog in place and closes it from a
 * timer. The last group picks the open database as the target of a save and expects a refusal.
 */
#include "runtime/filedialog.h"

#include "runtime/databasefiles.h"
#include "runtime/datafolder.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

class OpenDialog : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void TearDown() override {
        // The answerers refer to local variables of the tests, so none may outlive its test.
        rt::SetFileDialogAnswerer(nullptr);
        LodvaneTest::TearDown();
    }
};

TEST_F(OpenDialog, GivesAnExistingFileAndTellsTheDialogWhereToStart) {
    const QString path = dataPath("events.clx");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    rt::FileDialogRequest seen;
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest& r, QString* p) {
        // Keeps a copy of the request, to be checked after the call has returned.
        seen = r;
        *p = path;
        return 1;
    });
    QString pathname, filename;
    ASSERT_EQ(rt::GetFileOpenName("Import", pathname, filename, "Events (*.clx),*.clx", "/tmp"), 1);
    EXPECT_TRUE(seen.open);
    EXPECT_EQ(seen.folder, "/tmp");
    EXPECT_EQ(pathname, path);
    EXPECT_EQ(filename, "events.clx");
}

TEST_F(OpenDialog, AMissingFileOrCancelGivesNothing) {
    // The answerer returns 1 for a file that was never made, so the 0 below comes from the check
    // that the file exists.
    QString chosen = dataPath("nowhere.clx");
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest&, QString* p) {
        *p = chosen;
        return 1;
    });
    QString pathname = "kept", filename;
    EXPECT_EQ(rt::GetFileOpenName("Import", pathname, filename, "", ""), 0);
    rt::SetFileDialogAnswerer([](const rt::FileDialogRequest&, QString*) { return 0; });
    EXPECT_EQ(rt::GetFileOpenName("Import", pathname, filename, "", ""), 0);
    // Neither failure may touch the caller's variable.
    EXPECT_EQ(pathname, "kept");
}

// The save dialog of an export opens in the data folder, not the program's working folder.
TEST_F(OpenDialog, TheSaveDialogStartsInTheDataFolder) {
    QString shown;
    // The call below blocks until the dialog closes, so the timer is set first and fires inside
    // the dialog's own event loop. If it finds no visible dialog, shown stays empty and the last
    // check fails.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                shown = d->directory().absolutePath();
                d->reject();
            }
    });
    QString pathname, filename;
    EXPECT_EQ(
        rt::GetFileSaveName("Select File", pathname, filename, "xls", "Excel Files (*.xls),*.xls"),
        0);
    // If the two folders were the same, the next check would prove nothing.
    EXPECT_NE(QDir::currentPath(), rt::dataFolder());
    EXPECT_EQ(shown, QDir(rt::dataFolder()).absolutePath());
}

// An export or a print named after the open database would write over it under its
// connection.
class DatabaseAsTarget : public LodvaneTest {
protected:
    void TearDown() override {
        rt::SetFileDialogAnswerer(nullptr);
        LodvaneTest::TearDown();
    }
};

TEST_F(DatabaseAsTarget, TheOpenDatabaseAndItsJournalsAreRefusedAndLeftAlone) {
    if (testdb::onPostgres())
        GTEST_SKIP() << "a PostgreSQL database is no file of this machine";
    for (const char* name : {"Lodvane.db", "Lodvane.db-wal", "Lodvane.db-shm"}) {
        const QString path = dataPath(name);
        rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest&, QString* p) {
            *p = path;
            return 1;
        });
        const QFileInfo before(dataPath("Lodvane.db"));
        const qint64 size = before.size();
        // A new script for each name, so that the count of one box below does not include those of
        // earlier rounds.
        MessageScript boxes;
        boxes.expect("Select File");
        QString pathname, filename;
        EXPECT_EQ(rt::GetFileSaveName("Select File", pathname, filename, "", "All Files (*),*"), 0)
            << name;
        ASSERT_EQ(boxes.shown().size(), 1u) << name;
        EXPECT_TRUE(boxes.shown().front().text.contains("cannot be written over")) << name;
        EXPECT_EQ(QFileInfo(dataPath("Lodvane.db")).size(), size) << name;
    }
    // Another file in the same folder is no database.
    EXPECT_FALSE(rt::IsOpenDatabaseFile(dataPath("Lodvane.db.xls")));
    EXPECT_FALSE(rt::IsOpenDatabaseFile(dataPath("Notes.txt")));
}
