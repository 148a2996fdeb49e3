#include "runtime/filedialog.h"

#include "tests/support/harness.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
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

namespace {

struct TypedCase {
    const char* name;
    const char* typed;    // in the save dialog, in the test's folder
    const char* existing; // a file already there, or ""
    int answer;           // to the replace question: 1 Yes, 2 No; 0 when none comes
    const char* chosen;   // the file name given back, or "" for a cancel
};

class SaveDialog : public OpenDialog, public ::testing::WithParamInterface<TypedCase> {};

// The operator types the name into the real dialog and clicks Save.
TEST_P(SaveDialog, AsksAboutTheFileThatWillBeWrittenOnce) {
    const TypedCase& c = GetParam();
    if (*c.existing) {
        QFile f(dataPath(c.existing));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Typed with its folder: the dialog may open in another one.
    const QString typed = dataPath(c.typed);
    bool typedIn = false, dialogsOwnQuestion = false, pressing = false;
    QElapsedTimer started, sinceTyped;
    started.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A question of the dialog's own, about the name as typed: answered No, then the
        // dialog is left.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            dialogsOwnQuestion = true;
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog && (dialogsOwnQuestion || started.elapsed() > 20000)) {
            dialog->reject();
            return;
        }
        auto* edit =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit || pressing)
            return;
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (!save)
            return;
        // Save stays greyed while the dialog still reads the typed folder: the name is then
        // typed again, as an operator would.
        if (!typedIn || (!save->isEnabled() && sinceTyped.elapsed() > 500)) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            sinceTyped.start();
        }
        typedIn = true;
        if (!save->isEnabled())
            return;
        // Clicked once this check has returned, so that it can see any box the click opens.
        pressing = true;
        QTimer::singleShot(0, save, [save, &pressing] {
            QTest::mouseClick(save, Qt::LeftButton);
            pressing = false;
        });
    });
    poll.start(20);
    if (c.answer)
        messages.expect("Save Guests", c.answer);
    QString pathname, filename;
    const int result = rt::GetFileSaveName("Save Guests", pathname, filename, "xlsx",
                                           "Excel Files (*.xlsx),*.xlsx");
    poll.stop();
    ASSERT_TRUE(typedIn);
    EXPECT_FALSE(dialogsOwnQuestion);
    EXPECT_EQ(result, *c.chosen ? 1 : 0) << pathname.toStdString();
    EXPECT_EQ(filename, QString::fromLatin1(c.chosen));
    if (c.answer) {
        EXPECT_EQ(messages.log(),
                  QStringList{QStringLiteral("Save Guests: %1 already exists.\nDo you want to "
                                             "replace it?")
                                  .arg(QString::fromLatin1(c.existing))});
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveDialog,
    ::testing::Values(
        TypedCase{"BareNameOfAnExistingFileReplaced", "victim", "victim.xlsx", 1, "victim.xlsx"},
        TypedCase{"BareNameOfAnExistingFileKept", "victim", "victim.xlsx", 2, ""},
        TypedCase{"WholeNameOfAnExistingFileKept", "victim.xlsx", "victim.xlsx", 2, ""},
        TypedCase{"ANewName", "fresh", "", 0, "fresh.xlsx"},
        TypedCase{"TheBareNameItselfIsNotTheFile", "victim", "victim", 0, "victim.xlsx"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
