/*
 * Opens the print dialogs for confirmations, statements and income statements over retrieved
 * DataWindows, presses their buttons, and checks the dialog's text, the PDF and the state left
 * behind. The steps given to openDriven run while a dialog is open; the checks after it see what
 * closing has put back. The number of letterhead lines is stored before the dialog opens, and it
 * decides the notice, the blank space at the top and, for confirmations, the layout. PDFs are
 * named after the data object, so a test has to know which layout was printed to find its file.
 */
#include "globals/globals.h"
#include "runtime/ui/controlfactory.h"
#include "tests/utilities/printtest.h"
#include "utilities/gstr_print_parms.h"

#include <QDir>

namespace {

// Base for the confirmation tests, some of which hang a reservation window of their own on the
// global gw_reservations.
class PrintConfirmation : public PrintTest {
protected:
    // The global may point at an object local to the test body, which is gone by now. It is
    // cleared before the base tears down, and also when a failed ASSERT has left the test early.
    void TearDown() override {
        gw_reservations = nullptr;
        PrintTest::TearDown();
    }
};

// The dataobject is the layout expected once the dialog has opened. It also names the PDF in which
// the printed text is looked for.
struct LetterheadCase {
    const char* name;
    rt::Value lines; // null: no company row at all when noRow
    bool noRow;
    const char* notice;
    const char* dataobject;
    const char* printed;
};

class ConfirmationLetterhead : public PrintConfirmation,
                               public ::testing::WithParamInterface<LetterheadCase> {};

TEST_P(ConfirmationLetterhead, NoticeLayoutAndPrint) {
    const LetterheadCase& c = GetParam();
    // A deleted company row and a null line count are different states in the database, and the
    // dialog has to treat both like a count of zero.
    if (c.noRow) {
        ASSERT_EQ(sqlca.execute("DELETE FROM company_tb"), 0);
        ASSERT_EQ(sqlca.commit(), 0);
    } else {
        setLetterheadLines(c.lines);
    }
    // The factor comes back as the zoom expected after closing: 1.28 times 100 gives the 128
    // checked below.
    gd_resize_factor = rt::Decimal::fromString("1.28");
    rt::Window* confirmation = rt::open("w_confirmation");
    // Redraw is switched off on purpose, so that finding updates enabled afterwards proves that
    // the dialog switched them on.
    confirmation->setredraw(false);
    auto dw = shown("d_confirmation");
    // The DataWindow starts on d_confirmation in each case. A count of three lines has to swap it
    // to the letterhead layout during opening, before the steps below run. They can capture locals
    // by reference because openDriven returns after they are done.
    openDriven("w_print_confirmation", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
               [&](rt::Window* w) {
                   EXPECT_EQ(rt::text(w->control("st_letterhead")), c.notice);
                   EXPECT_EQ(dw->dataobject(), c.dataobject);
                   // The row has to be there after a change of layout as well, or an empty page
                   // would be printed.
                   EXPECT_EQ(dw->rowcount(), 1);
                   w->triggerevent("cb_print", rt::Event::Clicked);
               });
    // The blank space for the letterhead is made for the print alone, so the header is back to no
    // height.
    EXPECT_EQ(headerHeight(*dw), 0);
    EXPECT_EQ(dw->zoom(), 128);
    EXPECT_TRUE(confirmation->updatesEnabled());
    EXPECT_EQ(gs_current_window, "w_confirmation");
    EXPECT_TRUE(pdfText(pdf(c.dataobject)).contains(c.printed));
}

// Three lines choose the letterhead layout and its own notice. Zero, null and no company row share
// the plain layout and one notice, so a change to one of them should keep the other two in step.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConfirmationLetterhead,
    ::testing::Values(
        LetterheadCase{"three", 3, false,
                       "3  Blank lines will be inserted at\nthe top of the confirmation to "
                       "print\non Company Letterhead paper",
                       "d_confirmation_letterhead", "Dear Guest (letterhead)"},
        LetterheadCase{"zero", 0, false,
                       "NO Blank lines will be inserted at\nthe top of the confirmation to print "
                       "\non Company Letterhead paper",
                       "d_confirmation", "Dear Guest"},
        LetterheadCase{"null", rt::Value(), false,
                       "NO Blank lines will be inserted at\nthe top of the confirmation to print "
                       "\non Company Letterhead paper",
                       "d_confirmation", "Dear Guest"},
        LetterheadCase{"no_company_row", rt::Value(), true,
                       "NO Blank lines will be inserted at\nthe top of the confirmation to print "
                       "\non Company Letterhead paper",
                       "d_confirmation", "Dear Guest"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintConfirmation, DayOrDaysFromTheReservationWindow) {
    setLetterheadLines(0);
    // Lives in the test body and is reached through the global, so it must outlast each dialog
    // opened below.
    StandinReservations reservations;
    gw_reservations = &reservations;
    auto dw = shown("d_confirmation");
    // The label is read in a newly opened dialog for each pair of dates, so the dates are stored
    // first. The text is copied out while the dialog is still open.
    auto daysText = [&](QDate arrival, QDate departure) {
        reservations.idt_arrival_date = arrival;
        reservations.idt_departure_date = departure;
        QString text;
        openDriven("w_print_confirmation", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
                   [&](rt::Window*) { text = dw->describe("days_t.text").trimmed(); });
        return text;
    };
    const QDate june1(2026, 6, 1);
    // The four stays are 1 day, 3 days, one with no departure date and one of minus 2 days. Of
    // these just the 3 days take the plural; a missing or backward departure falls back to the
    // singular.
    EXPECT_EQ(daysText(june1, QDate(2026, 6, 2)), "Day");
    EXPECT_EQ(daysText(june1, QDate(2026, 6, 4)), "Days");
    EXPECT_EQ(daysText(june1, QDate()), "Day");
    EXPECT_EQ(daysText(june1, QDate(2026, 5, 30)), "Day");
}

TEST_F(PrintConfirmation, LetterheadLinesOpenBlankSpaceOnlyWhilePrinting) {
    // Prints once with the given number of lines and returns how far down the page the guest's
    // name stands. The file name is taken from the DataWindow after the print, since zero lines
    // print d_confirmation and three print the letterhead layout.
    auto printedY = [&](int lines) {
        setLetterheadLines(lines);
        auto dw = shown("d_confirmation");
        openDriven("w_print_confirmation", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
                   [&](rt::Window* w) { w->triggerevent("cb_print", rt::Event::Clicked); });
        EXPECT_EQ(headerHeight(*dw), 0);
        return wordY(pdf(dw->dataobject()), "Smith,");
    };
    const double plain = printedY(0);
    const double letterhead = printedY(3);
    // The difference below means something only if the name has a real place on the plain page.
    ASSERT_GT(plain, 0);
    // The name must move down by the height of three lines, give or take 3.
    EXPECT_NEAR(letterhead - plain, letterheadPoints(3), 3);
}

// Pairs a dialog with the data object it is opened on; the test works out the owner window and the
// PDF name from these.
struct FailedPrintCase {
    const char* name;
    const char* dialog;
    const char* dataobject;
};

class FailedLetterPrint : public PrintTest,
                          public ::testing::WithParamInterface<FailedPrintCase> {};

TEST_P(FailedLetterPrint, IsReportedAndTheWindowIsRestored) {
    setLetterheadLines(2);
    const FailedPrintCase& c = GetParam();
    // Each dialog is tested over its own kind of window, whose redraw has to be on again after the
    // failure.
    rt::Window* owner =
        rt::open(QString(c.dialog) == "w_print_statement" ? "w_statement" : "w_confirmation");
    auto dw = shown(c.dataobject);
    // With two letterhead lines the confirmation is printed from its letterhead layout, so the
    // file to block carries that name. The statement keeps one layout whatever the number of
    // lines.
    const QString file =
        pdf(QString(c.dataobject) == "d_confirmation" ? "d_confirmation_letterhead" : c.dataobject);
    // A folder in the PDF's place makes the write fail for every account, whereas read-only
    // permissions would not stop a superuser.
    ASSERT_TRUE(QDir().mkpath(file));
    messages.expect("PRINT");
    openDriven(c.dialog, rt::Parm::of(gstr_print_parms{dw.get(), 7}), [&](rt::Window* w) {
        w->triggerevent("cb_print", rt::Event::Clicked);
        // The dialog closes after the failure too, so the clean-up checked below has to happen on
        // this path as well.
        EXPECT_FALSE(w->isOpen());
    });
    EXPECT_EQ(messages.log(), QStringList{"PRINT: Print Failed\n\nThe file " + file +
                                          " could not be written: Is a directory."});
    EXPECT_EQ(headerHeight(*dw), 0);
    EXPECT_TRUE(owner->updatesEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FailedLetterPrint,
    ::testing::Values(FailedPrintCase{"confirmation", "w_print_confirmation", "d_confirmation"},
                      FailedPrintCase{"statement", "w_print_statement", "r_statement"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintConfirmation, CancelKeepsTheLayoutChosenAtOpening) {
    setLetterheadLines(2);
    auto dw = shown("d_confirmation");
    // A zoom unlike the 100 expected later, so the test can tell that the dialog has set one.
    dw->setZoom(60);
    openDriven("w_print_confirmation", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
               [&](rt::Window* w) { w->triggerevent("cb_close", rt::Event::Clicked); });
    // Cancel does not undo the swap to the letterhead layout made at opening; the zoom is changed
    // and no file is written.
    EXPECT_EQ(dw->dataobject(), "d_confirmation_letterhead");
    EXPECT_EQ(dw->zoom(), 100);
    EXPECT_FALSE(QFile::exists(pdf("d_confirmation_letterhead")));
}

class PrintStatement : public PrintTest {
protected:
    // Reads the left edge of each part as the DataWindow describes it. The answer is text, and
    // toInt gives 0 for text that is not a number, so a part the layout lacks shows up as 0 in the
    // comparison.
    std::map<QString, int> positions(rt::DataWindow& dw) {
        std::map<QString, int> x;
        for (const char* part : kParts)
            x[part] = dw.describe(QString(part) + ".x").trimmed().toInt();
        return x;
    }
    // Builds the map that positions should return: each part at the margin, with charges and
    // payments further in by the indent. A margin of 100 and an indent of 25 put those two at 125
    // and the rest at 100. Both names need to be in kParts, since indexing a map with a new key
    // would add it at 0.
    static std::map<QString, int> arrangement(int margin, int indent) {
        std::map<QString, int> x;
        for (const char* part : kParts)
            x[part] = margin;
        x["statement_charges"] += indent;
        x["statement_payments"] += indent;
        return x;
    }
};

TEST_F(PrintStatement, PrintArrangementWhileOpenDisplayArrangementAfterPrint) {
    setLetterheadLines(2);
    rt::Window* statement = rt::open("w_statement");
    auto dw = shown("r_statement");
    // Starts from a zoom that is neither the 110 used while the dialog is open nor the 115 set
    // afterwards, so both changes can be seen.
    dw->setZoom(100);
    openDriven("w_print_statement", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
               [&](rt::Window* w) {
                   EXPECT_EQ(rt::text(w->control("st_letterhead")),
                             "2  Blank lines will be inserted at the \ntop of the statement to "
                             "allow printing \non Company Letterhead paper");
                   // Redraw of the statement window is held back while its parts are moved about,
                   // which makes switching it on again part of closing.
                   EXPECT_FALSE(statement->updatesEnabled());
                   EXPECT_EQ(dw->zoom(), 110);
                   EXPECT_EQ(positions(*dw), arrangement(100, 25));
                   w->triggerevent("cb_print", rt::Event::Clicked);
               });
    // Closing brings the parts back to a margin of 50 with no indent, even though the print itself
    // used 100 and 25.
    EXPECT_EQ(positions(*dw), arrangement(50, 0));
    EXPECT_EQ(dw->zoom(), 115);
    EXPECT_EQ(headerHeight(*dw), 0);
    EXPECT_TRUE(statement->updatesEnabled());
    EXPECT_EQ(gs_current_window, "w_statement");
    EXPECT_TRUE(pdfText(pdf("r_statement")).contains("Smith, Ann"));
}

TEST_F(PrintStatement, LetterheadLinesOpenBlankSpaceOnlyWhilePrinting) {
    rt::open("w_statement");
    // Both runs write the same r_statement file, so the position is read before the next run
    // replaces it.
    auto printedY = [&](int lines) {
        setLetterheadLines(lines);
        auto dw = shown("r_statement");
        openDriven("w_print_statement", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
                   [&](rt::Window* w) { w->triggerevent("cb_print", rt::Event::Clicked); });
        EXPECT_EQ(headerHeight(*dw), 0);
        return wordY(pdf("r_statement"), "Smith,");
    };
    const double plain = printedY(0);
    const double letterhead = printedY(2);
    ASSERT_GT(plain, 0);
    // Both printed at zoom 110.
    EXPECT_NEAR(letterhead - plain, letterheadPoints(2) * 1.10, 3);
}

TEST_F(PrintStatement, EveryWayOfClosingRestoresTheStatementWindow) {
    setLetterheadLines(0);
    rt::Window* statement = rt::open("w_statement");
    auto dw = shown("r_statement");
    for (const char* how : {"cancel", "title_bar"}) {
        SCOPED_TRACE(how);
        // Set again in each round; otherwise the 115 left by the first round could pass for the
        // result of the second.
        dw->setZoom(100);
        openDriven("w_print_statement", rt::Parm::of(gstr_print_parms{dw.get(), 7}),
                   [&](rt::Window* w) {
                       EXPECT_EQ(rt::text(w->control("st_letterhead")),
                                 "Blank lines for printing on Letterhead\npaper will NOT be "
                                 "inserted at the top\nof the Guest Statement");
                       // The qualified call goes to Qt's own close, the route of the title bar,
                       // past a close that rt::Window may declare. Neither the Cancel button nor
                       // its event takes part, so the clean-up must not depend on them.
                       if (QString(how) == "cancel")
                           w->triggerevent("cb_close", rt::Event::Clicked);
                       else
                           w->QMainWindow::close();
                   });
        EXPECT_EQ(positions(*dw), arrangement(50, 0));
        EXPECT_EQ(dw->zoom(), 115);
        EXPECT_TRUE(statement->updatesEnabled());
        EXPECT_EQ(gs_current_window, "w_statement");
    }
    EXPECT_FALSE(QFile::exists(pdf("r_statement")));
}

// The income statements window as the dialog reaches it: its two statements.
class w_standin_income_statements : public rt::Window {
public:
    // The two controls use different data objects so that their PDFs get different names and the
    // tests can tell which one was printed.
    static constexpr rt::ControlDef kControls[] = {
        {.kind = rt::ControlKind::DataWindow,
         .name = "dw_1",
         .width = 1000,
         .height = 500,
         .className = "d_confirmation"},
        {.kind = rt::ControlKind::DataWindow,
         .name = "dw_2",
         .y = 600,
         .width = 1000,
         .height = 500,
         .className = "d_confirmation_letterhead"},
    };
    void create() override { createControls(kControls); }
};

TEST_F(PrintStatement, IncomeStatementsPrintEachAndStayOpen) {
    // Registered under the name of the real window, so opening w_income_statements gives this one.
    rt::WindowRegistry::add("w_income_statements", [] { return new w_standin_income_statements; });
    rt::Window* statements = rt::open("w_income_statements");
    for (const char* dw : {"dw_1", "dw_2"}) {
        // The transaction has to be set before retrieve, which reads through it. The window's
        // create does neither, so the rows are fetched here.
        statements->control<rt::DataWindow>(dw)->settransobject(sqlca);
        statements->control<rt::DataWindow>(dw)->retrieve(7);
    }
    openDriven("w_print_income_statements", {}, [&](rt::Window* w) {
        EXPECT_EQ(gs_current_window, "w_print_income_statements");
        w->triggerevent("cb_print_month", rt::Event::Clicked);
        EXPECT_TRUE(QFile::exists(pdf("d_confirmation")));
        // The month button must print the first statement alone; the second file appears after the
        // year button.
        EXPECT_FALSE(QFile::exists(pdf("d_confirmation_letterhead")));
        w->triggerevent("cb_print_year", rt::Event::Clicked);
        EXPECT_TRUE(QFile::exists(pdf("d_confirmation_letterhead")));
        EXPECT_TRUE(w->isOpen());
        // A failed print is reported and the dialog stays for another try.
        ASSERT_TRUE(QFile::remove(pdf("d_confirmation")));
        ASSERT_TRUE(QDir().mkpath(pdf("d_confirmation")));
        messages.expect("PRINT");
        w->triggerevent("cb_print_month", rt::Event::Clicked);
        EXPECT_EQ(messages.log(),
                  QStringList{"PRINT: Print Failed\n\nThe file " + pdf("d_confirmation") +
                              " could not be written: Is a directory."});
        EXPECT_TRUE(w->isOpen());
        w->triggerevent("cb_close", rt::Event::Clicked);
        EXPECT_FALSE(w->isOpen());
    });
    // Unlike the confirmation and statement dialogs, this one leaves its own name as the current
    // window after closing.
    EXPECT_EQ(gs_current_window, "w_print_income_statements");
}

} // namespace
