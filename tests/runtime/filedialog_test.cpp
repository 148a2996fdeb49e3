#include "runtime/filedialog.h"

#include "runtime/datafolder.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

class OpenDialog : public LodvaneTest {
protected:
    bool connectOnSetUp() const override { return false; }
    void TearDown() override {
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
    QString chosen = dataPath("nowhere.clx");
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest&, QString* p) {
        *p = chosen;
        return 1;
    });
    QString pathname = "kept", filename;
    EXPECT_EQ(rt::GetFileOpenName("Import", pathname, filename, "", ""), 0);
    rt::SetFileDialogAnswerer([](const rt::FileDialogRequest&, QString*) { return 0; });
    EXPECT_EQ(rt::GetFileOpenName("Import", pathname, filename, "", ""), 0);
    EXPECT_EQ(pathname, "kept");
}

// The save dialog of an export opens in the data folder, not the program's working folder.
TEST_F(OpenDialog, TheSaveDialogStartsInTheDataFolder) {
    QString shown;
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
    EXPECT_NE(QDir::currentPath(), rt::dataFolder());
    EXPECT_EQ(shown, QDir(rt::dataFolder()).absolutePath());
}
