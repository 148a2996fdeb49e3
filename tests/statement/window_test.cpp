/*
 * Opens the guest statement window over prepared hotel data and checks which report it picks,
 * which sections it prints, how its zoom moves and what printing and closing leave behind. Data
 * and settings come first and openStatement() after them, because the layout and the hidden
 * sections are settled from what the window finds as it opens. State reaches it through the
 * database and through globals such as gw_reservations, gs_current_window and gd_resize_factor.
 * The parameterised suites run one body over a table of named cases, so a new rule usually means a
 * new row.
 */
#include "tests/statement/statementtest.h"

#include "runtime/ui/message.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

// ---- Which statement the company's settings choose ----

struct LayoutCase {
    const char* name;
    rt::Value lines;
    const char* taxed;   // the statement when include_tax is exactly "Yes"
    const char* untaxed; // for "yes", "YES", "No", null and empty
};

// Two settings decide the report independently: a line count above zero picks the letterhead form,
// and include_tax equal to "Yes", case included, picks the _taxin form. One line with "Yes" gives
// r_statement_letterhead_taxin; -2 lines with "yes" gives r_statement.
class StatementLayout : public StatementTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StatementLayout, ChosenFromLetterheadLinesAndIncludeTax) {
    const LayoutCase& c = GetParam();
    reservation();
    const struct {
        rt::Value includeTax;
        bool taxed;
    } settings[] = {{QStringLiteral("Yes"), true},  {QStringLiteral("yes"), false},
                    {QStringLiteral("YES"), false}, {QStringLiteral("No"), false},
                    {rt::Value(), false},           {QString(), false}};
    for (const auto& s : settings) {
        SCOPED_TRACE(s.includeTax.toString().toStdString());
        // The company row has to be in place before the window opens, as the report is chosen
        // then.
        company(c.lines, s.includeTax);
        w_statement* w = openStatement();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->dw_datawindow()->dataobject(), s.taxed ? c.taxed : c.untaxed);
        // Closed on each pass, so that the next setting is read by a newly opened window and not
        // by one that has already chosen its report.
        rt::close(w);
        flush();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StatementLayout,
    ::testing::Values(LayoutCase{"zero", 0, "r_statement_taxin", "r_statement"},
                      LayoutCase{"negative", -2, "r_statement_taxin", "r_statement"},
                      LayoutCase{"null", rt::Value(), "r_statement_taxin", "r_statement"},
                      LayoutCase{"one", 1, "r_statement_letterhead_taxin",
                                 "r_statement_letterhead"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementTest, NoCompanyRowGivesThePlainStatementWithItsListsOnly) {
    reservation();
    charge(1, "Breakfast", "2026-12-11", "18.75", "1.50");
    payment(1, "2026-12-10", "150.00", "Cash");
    // Removed before opening, so the window finds no settings at all. It must then fall back to
    // the plain report, while the charge and the payment, which belong to the reservation, still
    // print.
    exec("DELETE FROM company_tb");
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->dataobject(), "r_statement");
    const QString text = printed(*dw);
    EXPECT_TRUE(text.contains("Breakfast")) << text.toStdString();
    EXPECT_TRUE(text.contains("Cash"));
    for (const char* absent : {"Guest Statement", "Total Due", "Less Discount", "Less Deposit"})
        EXPECT_FALSE(text.contains(absent)) << absent;
    // The sections without rows take no room: the charges start at the top.
    EXPECT_LT(text.indexOf("Service #"), text.indexOf("Payment #"));
    EXPECT_TRUE(text.trimmed().startsWith("Reservation")) << text.toStdString();
}

// ---- Deposit and discount sections hidden by the reservation in hand ----

struct HideCase {
    const char* name;
    rt::Value subtractDeposit; // null: a null flag
    rt::Decimal deposit;
    rt::Decimal discount;
    bool depositShown;
    bool discountShown;
};

// The deposit section goes when the flag is "No" or the deposit is exactly 0; the discount section
// goes only when the discount is exactly 0. Null never hides anything: with a null flag and a
// deposit of 50 the deposit still shows.
class SectionHiding : public StatementTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(SectionHiding, FollowsTheReservationWindow) {
    const HideCase& c = GetParam();
    hotel();
    // A null flag is passed as a null QString, since the reservation window's field is not an
    // rt::Value.
    reservations.is_subtract_deposit =
        c.subtractDeposit.isNull() ? QString() : c.subtractDeposit.toString();
    // Set on the reservation window itself after hotel() has run: the statement follows the values
    // in hand there.
    reservations.id_deposit_received = c.deposit;
    reservations.id_discount_amount = c.discount;
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    const QString text = printed(*w->dw_datawindow());
    EXPECT_EQ(text.contains("Less Deposit"), c.depositShown) << text.toStdString();
    EXPECT_EQ(text.contains("Less Discount"), c.discountShown);
    EXPECT_TRUE(text.contains("Total Due"));
}

// Kept apart from Decimal(0), because the two have opposite results: zero hides a section and null
// leaves it shown.
const rt::Decimal kNull = rt::Decimal::null();

INSTANTIATE_TEST_SUITE_P(Reservation, SectionHiding,
                         ::testing::Values(HideCase{"flag_No_with_deposit", QStringLiteral("No"),
                                                    rt::Decimal(50), rt::Decimal(25), false, true},
                                           HideCase{"deposit_zero_flag_Yes", QStringLiteral("Yes"),
                                                    rt::Decimal(0), rt::Decimal(25), false, true},
                                           HideCase{"flag_Yes_with_deposit", QStringLiteral("Yes"),
                                                    rt::Decimal(50), rt::Decimal(25), true, true},
                                           HideCase{"flag_null_with_deposit", rt::Value(),
                                                    rt::Decimal(50), rt::Decimal(25), true, true},
                                           HideCase{"flag_Yes_null_deposit", QStringLiteral("Yes"),
                                                    kNull, rt::Decimal(25), true, true},
                                           HideCase{"discount_zero", QStringLiteral("Yes"),
                                                    rt::Decimal(50), rt::Decimal(0), true, false},
                                           HideCase{"discount_null", QStringLiteral("Yes"),
                                                    rt::Decimal(50), kNull, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementTest, WithoutTheReservationWindowNothingIsHiddenAndNothingBreaks) {
    hotel();
    // With no reservation window there are no values to hide by, so both sections must stay.
    gw_reservations = nullptr;
    gs_current_window = QStringLiteral("w_frame");
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    const QString text = printed(*w->dw_datawindow());
    EXPECT_TRUE(text.contains("Less Deposit"));
    EXPECT_TRUE(text.contains("Less Discount"));
    rt::close(w);
    EXPECT_FALSE(rt::isOpen(QStringLiteral("w_statement")));
    // Closing does not restore the "w_frame" set before opening: the name changes back only when
    // there is a reservation window to return to.
    EXPECT_EQ(gs_current_window, "w_statement") << "no reservation window to return to";
}

// The two windows hand over in pairs: opening disables the reservation window and takes
// gs_current_window, closing enables it and gives the name back. Breaking one half would leave the
// user with a reservation window that takes no input.
TEST_F(StatementTest, OpeningDisablesTheReservationWindowAndClosingGivesItBack) {
    hotel();
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(reservations.enabled);
    EXPECT_EQ(gs_current_window, "w_statement");
    EXPECT_EQ(w->windowTitle(), "Print Guest Statement");
    EXPECT_EQ(w->il_reservation_number, 7);
    EXPECT_FALSE(w->control("pb_export")->isVisibleTo(w));
    EXPECT_DOUBLE_EQ(w->timerInterval(), 0.1);
    EXPECT_EQ(rt::text(w->control("st_company")), "Lakeside Inn");
    rt::DataWindow* dw = w->dw_datawindow();
    // A click on a row of the report must not select it; getselectedrow(0) searches from the top
    // and gives 0 when no row is selected.
    w->dw_datawindow_clicked(1);
    EXPECT_EQ(dw->getselectedrow(0), 0) << "nothing is highlighted";
    rt::close(w);
    EXPECT_TRUE(reservations.enabled);
    EXPECT_EQ(gs_current_window, "w_reservations");
}

TEST_F(StatementTest, ControlsAndReportScaleWithTheScreenButTheZoomStays) {
    hotel();
    // Set before opening, since the controls are placed by this factor as the window opens. The
    // report's frame grows with it, but its zoom must remain the usual 115, or the content would
    // be scaled as well.
    gd_resize_factor = rt::Decimal::fromString("1.28");
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rt::unitGeometry(w->dw_datawindow()), (rt::UnitRect{416, 246, 3827, 2181}));
    EXPECT_EQ(rt::unitGeometry(w->control("pb_print")), (rt::UnitRect{3201, 2524, 357, 148}));
    EXPECT_EQ(w->dw_datawindow()->zoom(), 115);
}

// ---- Zoom ----

struct ZoomCase {
    const char* name;
    const char* typed; // nullptr: nothing typed
    const char* action;
    int times;
    int box;  // the zoom box afterwards
    int zoom; // the report's zoom afterwards
};

// Each step of the zoom is 5, within 75 to 235. The buttons and Enter treat a typed value
// differently: Enter brings it into the range, while a button steps from whatever the box holds.
class StatementZoom : public StatementTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(StatementZoom, ButtonsAndEnter) {
    const ZoomCase& c = GetParam();
    hotel();
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    QWidget* em = w->control("em_zoom");
    rt::DataWindow* dw = w->dw_datawindow();
    // A null pointer leaves the box at its opening value, whereas "" empties it; the two lead to
    // different results.
    if (c.typed)
        rt::setText(em, QString::fromLatin1(c.typed));
    const QString action = QString::fromLatin1(c.action);
    for (int i = 0; i < c.times; ++i) {
        if (action == "enter") {
            // The key is marked as held before the window gets the event, and released after it,
            // so that no key stays down for the next repeat.
            rt::KeyTracker::install()->press(rt::KeyEnter);
            w->key(rt::KeyEnter, 0);
            rt::KeyTracker::install()->releaseAll();
        } else if (action == "other key") {
            rt::KeyTracker::install()->press(rt::KeyTab);
            w->key(rt::KeyTab, 0);
            rt::KeyTracker::install()->releaseAll();
        } else if (action == "print") {
            // The dialog is closed without printing. The 200 typed in the box was never applied,
            // so the report must still be at 115 afterwards.
            printDialog(w, [](rt::Window* d) { d->triggerevent("cb_close", rt::Event::Clicked); });
        } else if (!action.isEmpty()) {
            // Any other action is the name of a control, which gets a click.
            w->triggerevent(action, rt::Event::Clicked);
        }
    }
    EXPECT_EQ(rt::text(em), QString::number(c.box));
    EXPECT_EQ(dw->zoom(), c.zoom);
}

// Twelve clicks on less from 115 would reach 55, but stop at 75 after the eighth. With 300 typed,
// Enter gives 235, yet pb_less gives 295, as only the lower bound matters on the way down. An
// empty box counts as 0: pb_more makes it 5, Enter 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementZoom,
    ::testing::Values(ZoomCase{"at_open", nullptr, "", 0, 115, 115},
                      ZoomCase{"less_at_75_stays", "75", "pb_less", 1, 75, 75},
                      ZoomCase{"more_at_235_stays", "235", "pb_more", 1, 235, 235},
                      ZoomCase{"held_down_to_the_bound", nullptr, "pb_less", 12, 75, 75},
                      ZoomCase{"typed_300_enter", "300", "enter", 1, 235, 235},
                      ZoomCase{"typed_10_enter", "10", "enter", 1, 75, 75},
                      ZoomCase{"typed_150_other_key", "150", "other key", 1, 150, 115},
                      ZoomCase{"typed_300_less", "300", "pb_less", 1, 295, 295},
                      ZoomCase{"empty_more", "", "pb_more", 1, 5, 5},
                      ZoomCase{"empty_enter", "", "enter", 1, 75, 75},
                      ZoomCase{"after_the_print_dialog", "200", "print", 1, 200, 115}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends real key events to the edit box, unlike the cases above that call the window's key handler
// directly, so it also proves that the box passes Enter on.
TEST_F(StatementTest, EnterTypedInTheZoomBoxReachesTheWindow) {
    hotel();
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    w->show();
    auto* em = w->control<QLineEdit>("em_zoom");
    em->setFocus();
    // With the text selected the first digit replaces the opening 115; otherwise the new digits
    // would be added to it.
    em->selectAll();
    QTest::keyClicks(em, "1a80");
    EXPECT_EQ(em->text(), "180") << "digits only";
    EXPECT_EQ(w->dw_datawindow()->zoom(), 115) << "not applied before Enter";
    QTest::keyClick(em, Qt::Key_Return);
    EXPECT_EQ(w->dw_datawindow()->zoom(), 180);
    EXPECT_EQ(em->text(), "180");
}

// The timer event is triggered by hand, so the result does not depend on real time: three ticks
// with Right held go from 115 to 130, and one with Left goes back to 125.
TEST_F(StatementTest, HeldArrowsStepTheZoomOnTheTimer) {
    hotel();
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    rt::KeyTracker::install()->press(rt::KeyRightArrow);
    for (int i = 0; i < 3; ++i)
        w->triggerevent(QStringLiteral("timer"));
    EXPECT_EQ(w->dw_datawindow()->zoom(), 130);
    // Right has to be released before Left is pressed, or both arrows would count as held at the
    // next tick.
    rt::KeyTracker::install()->releaseAll();
    rt::KeyTracker::install()->press(rt::KeyLeftArrow);
    w->triggerevent(QStringLiteral("timer"));
    EXPECT_EQ(rt::text(w->control("em_zoom")), "125");
}

// ---- Print ----

struct PrintEndCase {
    const char* name;
    const char* button;
    bool fails;
};

// However the dialog ends, by printing, cancelling or failing, the statement must come back open,
// repainting and with its screen layout.
class PrintEnd : public StatementTest, public ::testing::WithParamInterface<PrintEndCase> {};

TEST_P(PrintEnd, LeavesTheStatementAsItWas) {
    const PrintEndCase& c = GetParam();
    hotel(2, QStringLiteral("No"));
    w_statement* w = openStatement();
    ASSERT_NE(w, nullptr);
    // hotel() is given two letterhead lines and "No" for tax, which selects
    // r_statement_letterhead; the output file takes its name from that report.
    const QString pdf = rt::dataFile(QStringLiteral("r_statement_letterhead.pdf"));
    if (c.fails) {
        // A folder where the file should go: the printer cannot write it.
        ASSERT_TRUE(QDir().mkpath(pdf));
        messages.expect(QStringLiteral("PRINT"));
    }
    // Stays 0 unless the dialog's message object really is a gstr_print_parms, so the 7 checked
    // below proves both the type and the number handed over.
    long parmReservation = 0;
    printDialog(w, [&](rt::Window* d) {
        if (auto* p = rt::message.object<gstr_print_parms>())
            parmReservation = p->reservation_number;
        d->triggerevent(QString::fromLatin1(c.button), rt::Event::Clicked);
    });
    EXPECT_EQ(parmReservation, 7);
    EXPECT_EQ(messages.log(), c.fails ? QStringList{"PRINT: Print Failed\n\nThe file " + pdf +
                                                    " could not be written: Is a directory."}
                                      : QStringList{});
    EXPECT_TRUE(w->isOpen());
    // If painting were left switched off after printing, the window would be open but frozen.
    EXPECT_TRUE(w->updatesEnabled());
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->zoom(), 115);
    // Header height and column position are read back from the report, so a change made for the
    // paper and not undone shows up here.
    EXPECT_EQ(dw->describe("DataWindow.Header.Height").trimmed(), "0");
    EXPECT_EQ(dw->describe("statement_charges.x").trimmed(), "50");
    EXPECT_EQ(gs_current_window, "w_statement");
    // isFile() is false for a folder, so the failed case holds although something exists at that
    // path.
    EXPECT_EQ(QFileInfo(pdf).isFile(), !c.fails && QString(c.button) == "cb_print");
}

INSTANTIATE_TEST_SUITE_P(Ends, PrintEnd,
                         ::testing::Values(PrintEndCase{"printed", "cb_print", false},
                                           PrintEndCase{"cancelled", "cb_close", false},
                                           PrintEndCase{"failed", "cb_print", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
