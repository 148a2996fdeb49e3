/*
 * Covers the dialog for printing a month and the month window's Print command that opens it. The
 * dialog edits a working copy of the layout, picture path and place, and the settings take these
 * over when the command's dialog is accepted. The fixture stands in for the outside world: it
 * records the printer dialogs asked for, the files handed to the desktop and the programs started,
 * and decides whether these succeed. Messages and file dialogs are answered by scripts set up
 * before the call that raises them.
 */
#include "calendar/commands.h"
#include "calendar/monthwindow.h"
#include "calendar/printmonthdialog.h"
#include "printtest.h"
#include "runtime/filedialog.h"
#include "tests/runtime_dwui/pdftext.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Layout 0 is the plain page and 1 the page with a picture. fieldOn covers the path field and
// button 6; viewOn covers buttons 13 and 11, which need a path as well as the picture layout.
struct ChoiceCase {
    const char* name;
    int layout;
    QString path;
    bool fieldOn, viewOn;
};

class PrintDialogChoices : public CalendarPrintTest,
                           public ::testing::WithParamInterface<ChoiceCase> {};

// The states must be right as soon as the dialog is built, before any click. The stored path is
// shown even for the plain layout, where its field is disabled.
TEST_P(PrintDialogChoices, PathAndItsButtonsOnlyForThePictureLayout) {
    const ChoiceCase& c = GetParam();
    settings->Print = c.layout;
    settings->Image = c.path;
    PrintMonthDialog dialog(nullptr, *settings);
    EXPECT_EQ(dialog.windowTitle(), " Print A Monthly Calendar");
    EXPECT_EQ(dialog.plainChoice()->isChecked(), c.layout == 0);
    EXPECT_EQ(dialog.pictureChoice()->isChecked(), c.layout == 1);
    EXPECT_EQ(dialog.pathField()->text(), c.path);
    EXPECT_EQ(dialog.pathField()->isEnabled(), c.fieldOn);
    EXPECT_EQ(dialog.button(6)->isEnabled(), c.fieldOn);
    EXPECT_EQ(dialog.button(13)->isEnabled(), c.viewOn);
    EXPECT_EQ(dialog.button(11)->isEnabled(), c.viewOn);
}

// The plain case has a path on purpose: the layout alone must be enough to switch the buttons off.
INSTANTIATE_TEST_SUITE_P(Calendar, PrintDialogChoices,
                         ::testing::Values(ChoiceCase{"plain", 0, "/tmp/a.bmp", false, false},
                                           ChoiceCase{"pictureNoPath", 1, "", true, false},
                                           ChoiceCase{"pictureWithPath", 1, "/tmp/a.bmp", true,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each click changes the working copy and the enabled states at once, while the caller's settings
// keep the old layout.
TEST_F(CalendarPrintTest, ClickingTheLayoutsSwitchesTheFieldAndKeepsOnlyAfterPrint) {
    settings->Image = "/tmp/a.bmp";
    PrintMonthDialog dialog(nullptr, *settings);
    dialog.pictureChoice()->click();
    EXPECT_EQ(dialog.work().Print, 1);
    EXPECT_TRUE(dialog.pathField()->isEnabled());
    EXPECT_TRUE(dialog.button(13)->isEnabled());
    dialog.plainChoice()->click();
    EXPECT_EQ(dialog.work().Print, 0);
    EXPECT_FALSE(dialog.button(6)->isEnabled());
    EXPECT_EQ(settings->Print, 0);
}

// Accepting must stop at the missing path: a message, the focus back in the field, and no printer
// dialog. The 77 is a marker that storing the dialog's place would overwrite.
TEST_F(CalendarPrintTest, PictureLayoutWithoutAPathKeepsTheDialogOpenOnTheField) {
    settings->Print = 1;
    settings->Places[PlacePrint].Left = 77;
    PrintMonthDialog dialog(nullptr, *settings);
    dialog.pathField()->setText("");
    messages.expect("Kalvenor");
    dialog.accept();
    // A dialog that has not finished also reports Rejected, so this means that accept() was
    // refused.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "stays open";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "\nImage File Missing\n\nPlease specify a picture for this calendar.");
    EXPECT_EQ(dialog.focusWidget(), dialog.pathField());
    EXPECT_EQ(dialog.work().Places[PlacePrint].Left, 77) << "no place kept";
    EXPECT_TRUE(dialogs.isEmpty()) << "no printer dialog";
}

struct PictureButtonCase {
    const char* name;
    int button;       // 13 view, 11 edit
    const char* file; // written into the data folder; "" for an empty path
    QByteArray bytes; // empty: the file does not exist
    QString editor;
    const char* message; // "" for none
    bool opens;          // the desktop's handler gets the file
    bool starts;         // the editor program is started with the path
    bool editorRuns;     // false: the editor program cannot be started
};

class PictureButtons : public CalendarPrintTest,
                       public ::testing::WithParamInterface<PictureButtonCase> {};

// View checks that the file is a readable picture and hands it to the desktop. Edit starts the
// configured editor with the path, and falls back on the desktop when there is no editor or it
// cannot be started. An empty path does nothing and shows no message.
TEST_P(PictureButtons, ViewOnlyAReadablePictureEditWithTheEditorAsAProgram) {
    const PictureButtonCase& c = GetParam();
    // An empty name must stay an empty path; dataPath would turn it into the folder.
    const QString path = *c.file ? dataPath(c.file) : QString();
    if (!c.bytes.isEmpty())
        writeFile(path, c.bytes);
    settings->Print = 1;
    settings->Image = path;
    settings->Editor = c.editor;
    // Decides whether the fixture lets a program start; the attempt is recorded either way.
    programsStart = c.editorRuns;
    PrintMonthDialog dialog(nullptr, *settings);
    if (*c.message)
        messages.expect("Kalvenor");
    c.button == 13 ? dialog.ViewPicture() : dialog.EditPicture();
    if (*c.message) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.contains(c.message))
            << messages.shown()[0].text.toStdString();
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
    EXPECT_EQ(opened, c.opens ? QStringList{path} : QStringList{});
    // The program and the path are compared as two separate strings, so neither may be split at
    // blanks or changed by quoting.
    const QList<QStringList> expected =
        c.starts ? QList<QStringList>{{c.editor, path}} : QList<QStringList>{};
    EXPECT_EQ(started, expected);
    // Falling back on the desktop must not clear or replace the editor that was chosen.
    EXPECT_EQ(dialog.work().Editor, c.editor) << "the setting is kept";
}

namespace {
// A small readable picture of 4 x 4 pixels in blue and red, for the cases that need a file that
// passes the check.
const QByteArray kPicture = BmpFile(4, 4, qRgb(0, 0, 255), qRgb(255, 0, 0), false);
}

// Names with blanks, quotes and a percent sign must arrive unchanged, and an editor setting with
// blanks and a semicolon is one program name, not a command line. The script saved as a.bmp must
// be refused by its content, whatever its ending. For editorThatCannotStart both lists are filled:
// the start is tried first, then the desktop gets the file.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PictureButtons,
    ::testing::Values(
        PictureButtonCase{"viewPicture", 13, "a b.bmp", kPicture, "", "", true, false, true},
        PictureButtonCase{"viewNotAPicture", 13, "a.bmp", "#!/bin/sh\nrm -rf ~\n", "",
                          "Error detected reading data from this disk file", false, false, true},
        PictureButtonCase{"viewMissing",
                          13,
                          "none.bmp",
                          {},
                          "",
                          "Error detected opening this disk file",
                          false,
                          false,
                          true},
        PictureButtonCase{"viewEmptyPath", 13, "", {}, "", "", false, false, true},
        PictureButtonCase{"editWithEditor", 11, "it's \"50%\" done.bmp", kPicture, "kolourpaint",
                          "", false, true, true},
        PictureButtonCase{"editorWithBlanks", 11, "a.bmp", kPicture, "/opt/My Paint/paint; rm", "",
                          false, true, true},
        PictureButtonCase{"editWithoutEditor", 11, "a.bmp", kPicture, "", "", true, false, true},
        PictureButtonCase{"editorThatCannotStart", 11, "a.bmp", kPicture, "MSPaint.exe", "", true,
                          true, false},
        PictureButtonCase{"editEmptyPath", 11, "", {}, "kolourpaint", "", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first request is answered with a path and the second is cancelled; the cancelled one must
// leave the field and the working copy with the path chosen before.
TEST_F(CalendarPrintTest, BrowsingPutsTheChosenPictureInTheField) {
    settings->Print = 1;
    settings->Image = dataPath("old.bmp");
    QStringList asked;
    QString answer = dataPath("new.bmp");
    writeFile(answer, kPicture);
    // The answerer keeps references to local variables, so it has to be removed before the test
    // ends. Returning 0 stands for Cancel, and the path is then left unset.
    rt::SetFileDialogAnswerer([&](const rt::FileDialogRequest& r, QString* path) {
        asked << r.title << r.filter << r.folder;
        if (answer.isEmpty())
            return 0;
        *path = answer;
        return 1;
    });
    PrintMonthDialog dialog(nullptr, *settings);
    dialog.BrowsePicture();
    answer.clear();
    dialog.BrowsePicture(); // cancelled
    rt::SetFileDialogAnswerer(nullptr);
    // Three strings are noted for each request, so two requests make six.
    ASSERT_EQ(asked.size(), 6);
    EXPECT_EQ(asked[0], "Select a Picture for the Calendar");
    EXPECT_TRUE(asked[1].contains("*.bmp")) << asked[1].toStdString();
    EXPECT_EQ(asked[2], dataPath("")) << "starts in the picture's folder";
    EXPECT_EQ(dialog.pathField()->text(), dataPath("new.bmp"));
    EXPECT_EQ(dialog.work().Image, dataPath("new.bmp"));
}

// Two dialogs follow each other, and the settings are taken over between them: cancelling the
// printer dialog prints nothing but still keeps the layout, path and place.
struct CommandCase {
    const char* name;
    bool print;        // Print in the calendar's dialog, else Cancel
    bool printerPrint; // Print in the printer dialog, else Cancel
    bool kept;         // the settings take the layout and path
    bool printed;
};

class PrintCommand : public CalendarPrintTest, public ::testing::WithParamInterface<CommandCase> {};

// Runs the whole command from the month window: its dialog is filled in from a timer, then the
// printer dialog gets the fixture's answer. The settings and the PDF file show how far it went.
TEST_P(PrintCommand, TheMonthWindowsPrintCommand) {
    const CommandCase& c = GetParam();
    printAnswer = c.printerPrint;
    const QString bmp = dataPath("picture.bmp");
    writeFile(bmp, kPicture);
    const WindowPlace before = settings->Places[PlacePrint];
    MonthWindow window(*settings);
    // Set after the window is built, because the window opens on today's month and would replace
    // an earlier value.
    settings->ShownYear = 2004;
    settings->ShownMonth = 4;
    QPoint placed; // the dialog's own area, its frame round it, once moved
    // DispatchCommand does not return while the dialog is open, so the user's part is queued first
    // and runs in the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintMonthDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->move(300, 200);
        // Taken after the move and without the frame, which is the form in which the place is
        // stored. It can differ from the 300, 200 given to move().
        placed = dialog->geometry().topLeft();
        dialog->pictureChoice()->click();
        dialog->pathField()->setText(bmp);
        c.print ? dialog->accept() : dialog->reject();
    });
    window.DispatchCommand(CmdPrint);
    EXPECT_EQ(dialogs.size(), c.print ? 1 : 0);
    EXPECT_EQ(settings->Print, c.kept ? 1 : 0);
    EXPECT_EQ(settings->Image, c.kept ? bmp : QString());
    EXPECT_EQ(settings->Places[PlacePrint].Left, c.kept ? placed.x() : before.Left);
    EXPECT_EQ(settings->Places[PlacePrint].Top, c.kept ? placed.y() : before.Top);
    EXPECT_EQ(QFile::exists(pdfOf("May - 2004")), c.printed);
    if (c.printed) {
        EXPECT_TRUE(pdfText(pdfOf("May - 2004")).contains("May - 2004"));
    }
}

// In dialogCancelled the printer's answer would be Print, yet no printer dialog may appear.
INSTANTIATE_TEST_SUITE_P(
    Calendar, PrintCommand,
    ::testing::Values(CommandCase{"printed", true, true, true, true},
                      CommandCase{"printerCancelled", true, false, true, false},
                      CommandCase{"dialogCancelled", false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });
