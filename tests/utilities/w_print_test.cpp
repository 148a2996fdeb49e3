#include "tests/utilities/printtest.h"

#include <QDir>

namespace {

class PrintWindow : public PrintTest {
protected:
    // A report window with its list at 85 per cent.
    rt::Window* report(std::unique_ptr<rt::DataWindow>& dw) {
        rt::Window* w = rt::open("w_confirmation");
        dw = shown("d_confirmation");
        dw->setZoom(85);
        return w;
    }
};

TEST_F(PrintWindow, PrintsAtFullSizeToPdfAndGivesTheZoomBack) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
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
    EXPECT_FALSE(rt::isOpen("w_print"));
    EXPECT_EQ(dw->zoom(), 85);
}

TEST_F(PrintWindow, ClosingTheOpenerClosesTheDialog) {
    std::unique_ptr<rt::DataWindow> dw;
    rt::Window* opener = report(dw);
    ASSERT_NE(rt::open("w_print", rt::Parm::of(dw.get()), opener), nullptr);
    rt::close(opener);
    EXPECT_FALSE(rt::isOpen("w_print"));
}

} // namespace
