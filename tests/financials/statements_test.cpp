/*
 * Checks the income statements window, which shows one month in dw_1 and that month's whole year
 * in dw_2. Tests store stays or supplies, open the window, enter a period and compare each
 * statement's single row and its no-income message. Other tests step the month with the arrow
 * keys, print both statements to PDF and make a database write fail. A recurring point is which
 * period the window holds after a refused entry, since the next arrow key steps from there.
 */
#include "financials/w_income_statements.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/ui/userobject.h"
#include "tests/financials/financialstest.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class Statements : public FinancialsTest {
protected:
    // March 2009 and December 2008 with income; May 2009 without.
    static void seed() {
        // The year 2009 adds up to 100 + 300 = 400.00 in rent, the figure most year checks below
        // expect. The stays in 2008 and 2010 must stay out of it.
        addStay(1, {2009, 3, 9}, "100.00", "20.00", "12.50");
        addStay(2, {2009, 7, 1}, "300.00", "0.00");
        addStay(3, {2008, 12, 20}, "80.00", "0.00");
        addStay(4, {2010, 1, 5}, "60.00", "0.00");
    }
    // Opens the statements alone. A test that needs the hub has to open it beforehand.
    w_income_statements* openStatements() {
        auto* w = dynamic_cast<w_income_statements*>(rt::open("w_income_statements"));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static void display(w_income_statements* w, const char* typed) {
        rt::setText(w->em_date(), QString::fromLatin1(typed));
        // Calls the button's handler directly, so the period is taken up before this returns.
        w->cb_display_clicked();
    }
    static QString shownMessage(QWidget* message) {
        // isHidden() looks at the message's own flag, so the answer does not depend on whether the
        // window is on screen.
        return message->isHidden() ? QString() : rt::text(message);
    }
    // What a statement shows: "month/year rent" of its one row, or "" with none.
    static QString shown(rt::DataWindow* dw) {
        // Any count other than one is returned as such, so an empty statement reads "0 rows". The
        // year statement's row has month 0, which is why its text looks like "0/2009 400.00".
        if (dw->rowcount() != 1)
            return QString::number(dw->rowcount()) + QStringLiteral(" rows");
        return dw->getitemnumber(1, "month").toString() + '/' +
               dw->getitemnumber(1, "year").toString() + ' ' +
               dw->getitemdecimal(1, "room_rent").toString(2);
    }
    static QString pdfText(const QString& file) {
        QProcess p;
        // Needs the pdftotext program on the path. The last "-" sends the text to standard output,
        // and -layout keeps the columns in place. If the program or the file is missing the result
        // is empty, so the checks on it fail.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(Statements, OpenOnThisMonthAndYearAndKeepTheHubDisabledUntilClosed) {
    addStay(1, {2026, 12, 2}, "100.00", "10.00");
    addStay(2, {2026, 3, 2}, "50.00", "0.00");
    rt::Window* hub = rt::open("w_financials");
    ASSERT_NE(hub, nullptr);
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_income_statements");
    EXPECT_EQ(w->ii_month, 12);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(rt::MonthYear::month(rt::text(w->em_date())), 12);
    EXPECT_EQ(rt::MonthYear::year(rt::text(w->em_date())), 2026);
    EXPECT_EQ(rt::text(w->control("st_keys")), "Active Keys:\nEnter, Right / Left Arrows");
    // The month counts only the December stay, the year adds the one in March: 100 + 50 = 150.00.
    EXPECT_EQ(shown(w->dw_1()), "12/2026 100.00");
    EXPECT_EQ(shown(w->dw_2()), "0/2026 150.00");
    EXPECT_EQ(w->dw_1()->getitemstring(1, "month_name"), "December");
    // Rent and the stay's second amount together: 100 + 10.
    EXPECT_EQ(w->dw_1()->evaluateField("guest_income_c", 1).toDecimal().toString(2), "110.00");
    // After opening, the shared report variables point at the year statement, not the month's.
    EXPECT_EQ(gd_datawindow.data(), w->dw_2());
    EXPECT_EQ(gs_dataobject, "d_year_statement_income");
    EXPECT_EQ(shownMessage(w->st_month_message()), "");
    EXPECT_EQ(shownMessage(w->st_year_message()), "");
    pressKeys(w, {rt::keyLetter('X')});
    flush();
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

TEST_F(Statements, ASuppliesOnlyMonthShowsZerosItsNameAndTheLossInParentheses) {
    // Five units at 2.50 make 12.50 of cost with no stay to set against it. The month still gets a
    // row, so rent is 0.00, total income is -12.50 and no message appears.
    supplies({2026, 12, 3}, 5, "2.5000");
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shown(w->dw_1()), "12/2026 0.00");
    EXPECT_EQ(w->dw_1()->getitemstring(1, "month_name"), "December");
    EXPECT_EQ(w->dw_1()->evaluateField("total_income_c", 1).toDecimal().toString(2), "-12.50");
    EXPECT_EQ(shownMessage(w->st_month_message()), "");

    w->triggerevent("pb_print", rt::Event::Clicked); // closes at once without a driver
    // The hook has to be in place before the print button's handler runs, since it works the
    // dialog from inside that call: it prints both statements, then closes it. It is removed
    // afterwards so that it handles no later dialog.
    rt::WindowRegistry::setResponseHook([](rt::Window* dialog) {
        dialog->triggerevent("cb_print_month", rt::Event::Clicked);
        dialog->triggerevent("cb_print_year", rt::Event::Clicked);
        rt::close(dialog);
    });
    w->pb_print_clicked();
    rt::WindowRegistry::setResponseHook(nullptr);
    flush();
    const QString month = pdfText(dataPath("d_month_statement_income.pdf"));
    // Print shows the loss of 12.50 in parentheses instead of with a minus sign.
    EXPECT_TRUE(month.contains("(12.50)")) << month.toStdString();
    EXPECT_TRUE(month.contains("Total Income (Loss)")) << month.toStdString();
    // The pattern allows any number of spaces, because the layout option can widen the gaps
    // between words.
    EXPECT_TRUE(month.contains(QRegularExpression("Income Statement for +December +2026")))
        << month.toStdString();
    EXPECT_TRUE(pdfText(dataPath("d_year_statement_income.pdf")).contains("Supplies Used"));
    // The print dialog gives the colour bar back this window's name.
    EXPECT_EQ(gs_current_window, "w_income_statements");
    w->control<rt::UserObject>("uo_1")->control<QPushButton>("pb_2")->click();
    long stored = 0;
    ASSERT_EQ(sqlca.selectInto("SELECT COUNT(*) FROM color_tb WHERE window_name = ?",
                               {QStringLiteral("w_income_statements")}, {&stored}),
              0);
    sqlca.commit();
    EXPECT_EQ(stored, 1);
}

// One typed period with the box, the held period and both statements that must follow. A type of
// the same name exists in the payments report tests; the unnamed namespace keeps the two apart.
struct PeriodCase {
    const char* name;
    const char* typed;
    const char* box; // nullptr: none
    int month, year; // held afterwards
    const char* month_shown;
    const char* year_shown;
    const char* month_message;
    const char* year_message;
};

class StatementPeriods : public Statements, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(StatementPeriods, RebuildBothStatementsOrKeepThePeriodShown) {
    const PeriodCase& c = GetParam();
    seed();
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    // Every case starts from March 2009, so that a refused entry has known statements to leave
    // standing: "3/2009 100.00" and "0/2009 400.00".
    display(w, "03/2009");
    ASSERT_EQ(shown(w->dw_1()), "3/2009 100.00");
    if (c.box)
        messages.expect("DATE ERROR");
    display(w, c.typed);
    EXPECT_EQ(messages.pending(), 0);
    if (c.box) {
        ASSERT_EQ(messages.log().size(), 1);
        EXPECT_EQ(messages.log().front(), QString::fromLatin1(c.box));
    }
    // The two refusals differ. A bad month such as 13/2010 leaves 3/2009 held, but 05/1999 is held
    // as typed although both statements still show 2009.
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(shown(w->dw_1()), c.month_shown);
    EXPECT_EQ(shown(w->dw_2()), c.year_shown);
    EXPECT_EQ(shownMessage(w->st_month_message()), c.month_message);
    EXPECT_EQ(shownMessage(w->st_year_message()), c.year_message);
    // The entry field must agree with the held period, so after 13/2010 it reads March 2009 again.
    EXPECT_EQ(rt::MonthYear::month(rt::text(w->em_date())), c.month);
    EXPECT_EQ(rt::MonthYear::year(rt::text(w->em_date())), c.year);
}

// Month and year are judged separately: May 2009 has no row while its year still shows 400.00, and
// 2011 has neither. January 2000 is the earliest month accepted, and raises no box.
INSTANTIATE_TEST_SUITE_P(
    Periods, StatementPeriods,
    ::testing::Values(
        PeriodCase{"AnotherMonth", "07/2009", nullptr, 7, 2009, "7/2009 300.00", "0/2009 400.00",
                   "", ""},
        PeriodCase{"AMonthWithoutIncome", "05/2009", nullptr, 5, 2009, "0 rows", "0/2009 400.00",
                   "There is no Income for May 2009", ""},
        PeriodCase{"AYearWithoutIncome", "05/2011", nullptr, 5, 2011, "0 rows", "0 rows",
                   "There is no Income for May 2011", "There is no Income for 2011"},
        PeriodCase{"Month13", "13/2010", "DATE ERROR: Please enter a Month between 01 and 12", 3,
                   2009, "3/2009 100.00", "0/2009 400.00", "", ""},
        PeriodCase{"Month0", "00/2010", "DATE ERROR: Please enter a Month between 01 and 12", 3,
                   2009, "3/2009 100.00", "0/2009 400.00", "", ""},
        PeriodCase{"Year1999", "05/1999", "DATE ERROR: Years begin at 2000", 5, 1999,
                   "3/2009 100.00", "0/2009 400.00", "", ""},
        PeriodCase{"Year2000", "01/2000", nullptr, 1, 2000, "0 rows", "0 rows",
                   "There is no Income for January 2000", "There is no Income for 2000"}),
    [](const ::testing::TestParamInfo<PeriodCase>& i) { return std::string(i.param.name); });

// One key press from a given month. All the keys listed are held down, but only the first is
// delivered to the window.
struct StatementStep {
    const char* name;
    const char* from;
    std::vector<int> keys;
    const char* box;
    int month, year;
};

class StatementKeys : public Statements, public ::testing::WithParamInterface<StatementStep> {};

TEST_P(StatementKeys, StepTheMonthFromThePeriodShown) {
    const StatementStep& c = GetParam();
    seed();
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    display(w, c.from);
    if (c.box)
        messages.expect("DATE ERROR");
    // The keys go down in the tracker before key() is called, so the handler can see a second key
    // held along with the one it receives.
    for (int k : c.keys)
        rt::KeyTracker::install()->press(k);
    w->key(c.keys.front(), 0);
    // Lifts the keys again, so that none is still held when the next test runs.
    rt::KeyTracker::install()->releaseAll();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
}

// Stepping crosses the year: 1/2009 goes left to 12/2008 and 12/2009 goes right to 1/2010. From
// 1/2000, Left raises the box yet 12/1999 is held. With Enter down as well, Left does not step and
// 3/2009 stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, StatementKeys,
    ::testing::Values(
        StatementStep{"JanuaryLeft", "01/2009", {rt::KeyLeftArrow}, nullptr, 12, 2008},
        StatementStep{"DecemberRight", "12/2009", {rt::KeyRightArrow}, nullptr, 1, 2010},
        StatementStep{"January2000Left", "01/2000", {rt::KeyLeftArrow}, "DATE ERROR", 12, 1999},
        StatementStep{
            "EnterBeforeLeft", "03/2009", {rt::KeyLeftArrow, rt::KeyEnter}, nullptr, 3, 2009}),
    [](const ::testing::TestParamInfo<StatementStep>& i) { return std::string(i.param.name); });

// Left from 1/2000 is refused but moves the held period to 12/1999, so Right comes back to 1/2000.
// Had the refusal put 1/2000 back, Right would end on 2/2000. Only one box is expected, for the
// first step.
TEST_F(Statements, AfterARefusedYearRightShowsTheFollowingMonth) {
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    display(w, "01/2000");
    messages.expect("DATE ERROR");
    pressKeys(w, {rt::KeyLeftArrow});
    pressKeys(w, {rt::KeyRightArrow});
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(w->ii_month, 1);
    EXPECT_EQ(w->ii_year, 2000);
    EXPECT_EQ(shownMessage(w->st_year_message()), "There is no Income for 2000");
}

TEST_F(Statements, AFailedAssemblyIsShownRolledBackAndTheStatementLeftEmpty) {
    seed();
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    // Set after the window has opened, so only the display under test meets the refused insert. It
    // is committed so that the rollback which follows the failure cannot undo it.
    ASSERT_EQ(refuseWrites("keep_month", "INSERT", "month_income_tb"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    messages.expect("WARNING! - SQL ERROR on Income Statement");
    display(w, "03/2009");
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_EQ(messages.log().size(), 1);
    EXPECT_TRUE(messages.log().front().contains("refused by test"))
        << messages.log().front().toStdString();
    // The failure stays with the month: its statement is empty and reports no income, while the
    // year is still built and shows 400.00.
    EXPECT_EQ(shown(w->dw_1()), "0 rows");
    EXPECT_EQ(shownMessage(w->st_month_message()), "There is no Income for March 2009");
    EXPECT_EQ(shown(w->dw_2()), "0/2009 400.00");
    // The year's row was committed with the display: a rollback now keeps it.
    ASSERT_EQ(sqlca.rollback(), 0);
    long rows = 0;
    ASSERT_EQ(
        sqlca.selectInto("SELECT COUNT(*) FROM year_income_tb WHERE year = 2009", {}, {&rows}), 0);
    EXPECT_EQ(rows, 1);
    // Removes the refusal so that inserts into month_income_tb work again.
    dropRefusal("keep_month", "month_income_tb");
}

// Nothing is stored, so both statements open empty with their messages. Closing must work without
// a hub to enable, and the current window name still becomes the hub's.
TEST_F(Statements, OpenedWithoutTheHubTheyDisableNothing) {
    auto* w = openStatements();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownMessage(w->st_month_message()), "There is no Income for December 2026");
    EXPECT_EQ(shownMessage(w->st_year_message()), "There is no Income for 2026");
    w->pb_close_clicked();
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_income_statements"), nullptr);
    EXPECT_EQ(gs_current_window, "w_financials");
}

} // namespace
