/*
 * Exercises w_print, which is handed a pointer to a DataWindow, prints it at full size, and then
 * gives back the zoom and the name of the current window. The test owns the DataWindow, so it must
 * live until the dialog is done with it. Without a chosen printer the output goes to the file that
 * pdf names; otherwise it goes where the printer in PrinterSettings points. That printer is shared
 * state, so a test that sets it must clear it again. Failed and cancelled prints are told in a box
 * and close the dialog too.
 */
#include "tests/utilities/printtest.h"

#include "runtime/ui/printersettings.h"
#include "tests/support/userinput.h"

#include <QDir>
#include <QPrinter>
#include <QScopeGuard>

namespace {

class PrintWindow : public PrintTest {
protected:
    // A report window with its list at 85 per cent.
    rt::Window* report(std::unique_ptr<rt::DataWindow>& dw) {
        // The caller keeps the list through the reference and gets the opener as the result. The
        // 85 differs from full size, so a zoom that was not given back would be noticed.
        rt::Window* w = rt::open("w_confirmation");
        dw = shown("d_confirmation");
        dw->setZoom(85);
        return w;
    }
};

TEST_F(PrintWindow, PrintsAtFullSizeToPdfAndGivesTheZoomBack) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    // Deliberately not the opener's own name, so the check after the print can tell that the saved
    // global came back and not the name of the opener's class.
    gs_current_window = "w_bookings";
    rt::Window* w = rt::open("w_print", rt::Parm::of(dw.get()), opener);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Print Utility");
    EXPECT_EQ(gs_current_window, "w_print");
    w->triggerevent("cb_print", rt::Event::Clicked);
    flush();
    EXPECT_FALSE(rt::isOpen("w_print"));
    EXPECT_EQ(dw->zoom(), 85);
    EXPECT_EQ(gs_current_window, "w_bookings"); // the opener's name is given back
    const QString text = pdfText(pdf("d_confirmation"));
    EXPECT_TRUE(text.contains("Dear Guest")) << text.toStdString();
    EXPECT_TRUE(text.contains("Smith, Ann")) << text.toStdString();
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintWindow, SetUpKeepsTheDialogCancelPrintsNothing) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    gs_current_window = "w_confirmation";
    rt::Window* w = rt::open("w_print", rt::Parm::of(dw.get()), opener);
    w->triggerevent("cb_setup", rt::Event::Clicked);
    // Set Up leaves the dialog open with its own name current, so the name and the zoom are given
    // back at the close and not earlier.
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(gs_current_window, "w_print");
    w->triggerevent("cb_close", rt::Event::Clicked);
    EXPECT_FALSE(rt::isOpen("w_print"));
    EXPECT_EQ(gs_current_window, "w_confirmation");
    EXPECT_EQ(dw->zoom(), 85);
    EXPECT_FALSE(QFile::exists(pdf("d_confirmation")));
}

TEST_F(PrintWindow, AFailedPrintIsReportedAndTheZoomStillComesBack) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    // A folder where the PDF should go: the print cannot be written.
    ASSERT_TRUE(QDir().mkpath(pdf("d_confirmation")));
    rt::Window* w = rt::open("w_print", rt::Parm::of(dw.get()), opener);
    messages.expect("PRINT");
    w->triggerevent("cb_print", rt::Event::Clicked);
    // The box says why: the file system's words.
    EXPECT_EQ(messages.log(),
              QStringList{"PRINT: Print Failed\n\nThe file " + pdf("d_confirmation") +
                          " could not be written: Is a directory."});
    // This dialog closes after a failed print, where the income statements dialog stays open for
    // another try.
    EXPECT_FALSE(rt::isOpen("w_print"));
    EXPECT_EQ(dw->zoom(), 85);
}

// A print stopped at its printing box's Cancel is told as cancelled, not as failed, and the file
// chosen in Print Setup is not written.
TEST_F(PrintWindow, ACancelledPrintIsToldAsCancelled) {
    const QString file = rt::dataFile("rooms.pdf");
    rt::PrinterSettings::setPrinter(std::make_unique<QPrinter>());
    // The guard clears the shared printer however the test ends, including at an ASSERT that
    // returns early.
    const auto unset = qScopeGuard([] { rt::PrinterSettings::setPrinter(nullptr); });
    rt::PrinterSettings::printer()->setOutputFileName(file);
    std::vector<rt::Value> rooms;
    // A long list keeps the print running while the Printing box is up, so that Escape arrives
    // before the last page.
    for (int i = 0; i < 20000; ++i)
        rooms.emplace_back(QStringLiteral("Room %1").arg(i));
    const auto dw = list("room", rt::ColumnType::text(10), rooms);
    rt::Window* opener = rt::open("w_confirmation");
    input::Attended attended;
    rt::Window* w = rt::open("w_print", rt::Parm::of(dw.get()), opener);
    ASSERT_NE(w, nullptr);
    messages.expect("PRINT");
    // Set up before the click, because the click starts the print and with it the box that this
    // has to catch.
    input::whenDialog("Printing", [](QWidget*) { input::key(Qt::Key_Escape); });
    ASSERT_TRUE(input::click(w->control("cb_print")));
    // The dialog is waited for rather than checked at once, as its closing may come after the
    // click has returned.
    EXPECT_TRUE(input::waitFor([] { return !rt::isOpen("w_print"); }));
    EXPECT_EQ(messages.log(),
              QStringList{"PRINT: Print Cancelled\n\nThe print was cancelled: nothing was written "
                          "to " +
                          file + "."});
    EXPECT_FALSE(QFile::exists(file));
}

// Each case brings a function instead of data, because the failures are prepared in different ways
// and the expected reason can contain a path known only at run time.
struct StraightCase {
    const char* name;
    // Sets the printer chosen in Print Setup up to fail; gives the reason the box adds.
    QString (*setUp)(QPrinter& printer, const QString& folder);
};

// The folder named gone is never made, so the file cannot be created inside it.
QString fileInAFolderThatIsNot(QPrinter& printer, const QString& folder) {
    const QString file = folder + "/gone/stays.pdf";
    printer.setOutputFileName(file);
    return "The file " + file + " could not be written: No such file or directory.";
}
// Makes a folder with the name of the file, so the path exists but cannot be opened for writing.
QString aFolderAsTheFile(QPrinter& printer, const QString& folder) {
    EXPECT_TRUE(QDir(folder).mkdir("stays.pdf"));
    printer.setOutputFileName(folder + "/stays.pdf");
    return "The file " + folder + "/stays.pdf could not be written: Is a directory.";
}
QString noFileNamed(QPrinter& printer, const QString&) {
    printer.setOutputFileName(QString());
    // Clearing the file name puts a QPrinter back to its native format, so PDF is chosen after it.
    // In the other order the printer would not be left as a file printer without a file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    return "No printer or file was chosen to print to. Choose one in Print Setup.";
}

class StraightToThePrinter : public PrintWindow,
                             public ::testing::WithParamInterface<StraightCase> {
protected:
    // The printer is shared by the whole program, so it is cleared here and does not carry over
    // into a later test.
    void TearDown() override {
        rt::PrinterSettings::setPrinter(nullptr);
        PrintWindow::TearDown();
    }
};

// A print that goes straight to the printer chosen in Print Setup and fails says why.
TEST_P(StraightToThePrinter, AFailedPrintSaysWhy) {
    // The printer has to be in place first, since the case changes it by reference before the
    // dialog opens.
    rt::PrinterSettings::setPrinter(std::make_unique<QPrinter>());
    const QString why = GetParam().setUp(*rt::PrinterSettings::printer(), rt::dataFolder());
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    rt::Window* w = rt::open("w_print", rt::Parm::of(dw.get()), opener);
    messages.expect("PRINT");
    w->triggerevent("cb_print", rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{"PRINT: Print Failed\n\n" + why});
}

// Covers a missing folder, a folder in the file's place and no file at all. The first two give the
// file system's reason, the last a hint to use Print Setup.
INSTANTIATE_TEST_SUITE_P(Utilities, StraightToThePrinter,
                         ::testing::Values(StraightCase{"fileInAFolderThatIsNot",
                                                        fileInAFolderThatIsNot},
                                           StraightCase{"aFolderAsTheFile", aFolderAsTheFile},
                                           StraightCase{"noFileNamed", noFileNamed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintWindow, ClosingTheOpenerClosesTheDialog) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    // The opener is passed as the parent, which is what ties the dialog to it. The list is not
    // part of either window and outlives both closes.
    ASSERT_NE(rt::open("w_print", rt::Parm::of(dw.get()), opener), nullptr);
    rt::close(opener);
    EXPECT_FALSE(rt::isOpen("w_print"));
}

} // namespace
