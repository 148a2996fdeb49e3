/*
 * Tests the report of inventory uses for a month or a whole year, from the rows it shows to the
 * text in its period field. The fixture writes uses straight into the tables and opens the report
 * through the hub window; the tests then type periods, press arrows or trigger buttons and read
 * the window's state back. Rows go in before the report opens, because it shows its first period
 * at once. A period is written month/year, with month 00 for the whole year. The expected values
 * rest on a current date in December 2026.
 */
#include "inventory/inventory_columns.h"
#include "inventory/w_inventory_used_report.h"
#include "tests/inventory/reporttest.h"
#include "tests/support/userinput.h"

#include <QApplication>

namespace {

// The class shares its name with the column namespace, so the tests write ::UsageReport::date_used
// with the leading colons. Without them the lookup would find this class first.
class UsageReport : public ReportTest {
protected:
    w_inventory_used_report* openReport() {
        return openFromHub<w_inventory_used_report>("pb_used_report", "w_inventory_used_report");
    }
    // Adds the batch row too when the batch has none yet, so several uses of one batch can be
    // added in a row without inserting it twice.
    static void use(long item, long batch, long use, const QDate& on, const char* unitCost,
                    long units = 1) {
        // The cost is parsed from text, so 3.3333 never passes through a floating-point value. The
        // total is worked out below from the same decimal: 3 units give 9.9999.
        const rt::Decimal cost = rt::Decimal::fromString(QString::fromLatin1(unitCost));
        // A use names a batch that exists.
        if (count(QStringLiteral("SELECT count(*) FROM inventory_purchased_tb WHERE item_no = %1 "
                                 "AND batch_no = %2")
                      .arg(item)
                      .arg(batch)) == 0)
            addBatch(item, batch);
        exec("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, units_used, "
             "unit_cost, total_cost) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {item, batch, use, on, units, cost, cost * rt::Decimal(qint64(units))});
    }
    // Types a period and presses Display.
    static void display(w_inventory_used_report* w, const QString& period) {
        // The text must be in the field before the handler runs, since the handler takes the
        // period from there.
        rt::setText(w->control("em_date"), period);
        w->cb_display_clicked();
    }
    static QString message(w_inventory_used_report* w) {
        // isVisibleTo() asks whether the band would show if the window did, so the answer does not
        // depend on the window being on screen. A hidden band counts as no message, whatever text
        // it still holds.
        QWidget* band = w->control("st_message");
        return band->isVisibleTo(w) ? rt::text(band) : QString();
    }
};

TEST_F(UsageReport, OpensOnTheWholeCurrentYearWithTheCurrentMonthsFirstUseHighlighted) {
    addItem(12, "Towels", 10);
    // The use of December 2025 must stay out, which leaves three rows. March takes row 1, so the
    // first December use is row 2, and that row is expected to be highlighted.
    use(12, 1, 1, QDate(2026, 3, 2), "1.50");
    use(12, 1, 2, QDate(2026, 12, 9), "2.00");
    use(12, 1, 3, QDate(2026, 12, 11), "2.00");
    use(12, 1, 4, QDate(2025, 12, 11), "9.00");
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    // The hub is disabled while the report is open and must be enabled again after it closes, with
    // gs_current_window back on the hub's name.
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory_used_report");
    EXPECT_EQ(w->controlNames().size(), 19);
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(w->ii_year, 2026);
    EXPECT_EQ(rt::text(w->control("em_date")), "00/2026");
    EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_inventory_used_report_year");
    EXPECT_EQ(w->dw_datawindow()->rowcount(), 3);
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(selected(w->dw_datawindow()), std::vector<long>{2});
    EXPECT_EQ(w->dw_datawindow()->getitemdate(2, ::UsageReport::date_used), QDate(2026, 12, 9));
    w->triggerevent("pb_close", rt::Event::Clicked);
    flush();
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_inventory");
}

// The key hint names Esc: pressed in the period field or in the list, it closes the report
// as Exit does.
TEST_F(UsageReport, EscClosesItAsItsKeyHintSays) {
    addItem(12, "Towels", 10);
    use(12, 1, 1, QDate(2026, 12, 9), "2.00");
    for (const char* where : {"em_date", "dw_datawindow"}) {
        auto* w = openReport();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(rt::text(w->control("st_keys")).contains("Esc"));
        // The key press below names no widget and goes to the one with the focus, so the window is
        // made active before the focus is set.
        QApplication::setActiveWindow(w);
        w->control(where)->setFocus();
        EXPECT_TRUE(input::key(Qt::Key_Escape));
        flush();
        EXPECT_EQ(rt::WindowRegistry::instance("w_inventory_used_report"), nullptr) << where;
        EXPECT_TRUE(hub->isEnabled());
        EXPECT_EQ(gs_current_window, "w_inventory");
        // If Esc failed to close the report, this keeps the leftover window from spoiling the next
        // round of the loop.
        rt::WindowRegistry::closeAll();
        flush();
    }
}

TEST_F(UsageReport, UnitCostsKeepTheirFourPlacesAndTheTotalsAddUp) {
    addItem(12, "Towels", 10);
    use(12, 1, 1, QDate(2026, 11, 2), "3.3333", 3);
    use(12, 1, 2, QDate(2026, 12, 9), "2.00");
    auto* w = openReport();
    rt::DataWindow* dw = w->dw_datawindow();
    EXPECT_EQ(dw->getitemdecimal(1, ::UsageReport::unit_cost).toString(4), "3.3333");
    // 3 × 3.3333 is 9.9999, and with 2.00 the year comes to 11.9999, shown as 12.00. The unit cost
    // above must still show its four places.
    EXPECT_EQ(dw->evaluateField("year_total_c", 1).toString(), "12.00");
    const QString text = printed(w, "d_inventory_used_report_year");
    for (const char* expected :
         {"Inventory Used", "3.3333", "Month", "Year", "12.00", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}

// One period typed into a freshly opened report. The refusal is the box text without its title;
// the data object is the one on display afterwards, which after a refusal is still the year report
// from opening.
struct PeriodCase {
    const char* name;
    const char* typed;
    const char* refusal; // empty: accepted
    const char* fieldAfter;
    const char* dataobject;
};

class UsagePeriods : public UsageReport, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(UsagePeriods, ThePeriodIsCheckedAndReadBackUnchanged) {
    const PeriodCase& c = GetParam();
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    // The box is announced first because display() raises it.
    if (*c.refusal)
        messages.expect("DATE ERROR");
    display(w, c.typed);
    if (*c.refusal) {
        ASSERT_FALSE(messages.log().isEmpty());
        EXPECT_EQ(messages.log().last(), QString("DATE ERROR: ") + c.refusal);
        // With no uses stored, the band reads "There is no Data for 2026" at opening, so a refusal
        // has to take that text away.
        EXPECT_TRUE(message(w).isEmpty());
    }
    EXPECT_EQ(rt::text(w->control("em_date")), c.fieldAfter);
    EXPECT_EQ(w->dw_datawindow()->dataobject(), c.dataobject);
}

// A wrong month keeps the typed month but puts the year on display back: 13/2009 becomes 13/2026.
// A year before 2000 stays as typed, and an empty field reads back as 00/0000 and is refused for
// its year. 2000 itself is the first year accepted, and 02031 comes back as 00/2031, a whole year.
INSTANTIATE_TEST_SUITE_P(
    Periods, UsagePeriods,
    ::testing::Values(
        PeriodCase{"Month13", "13/2009", "Month is incorrect", "13/2026",
                   "d_inventory_used_report_year"},
        PeriodCase{"Month99", "99/2030", "Month is incorrect", "99/2026",
                   "d_inventory_used_report_year"},
        PeriodCase{"Year1999", "03/1999", "Years begin at 2000", "03/1999",
                   "d_inventory_used_report_year"},
        PeriodCase{"Empty", "", "Years begin at 2000", "00/0000", "d_inventory_used_report_year"},
        PeriodCase{"Year2000", "03/2000", "", "03/2000", "d_inventory_used_report_month"},
        PeriodCase{"December", "12/2009", "", "12/2009", "d_inventory_used_report_month"},
        PeriodCase{"WholeYearWrittenBare", "02031", "", "00/2031", "d_inventory_used_report_year"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageReport, AnEmptyPeriodSaysSoInTheBand) {
    auto* w = openReport();
    EXPECT_EQ(message(w), "There is no Data for 2026");
    // Month 3 is spelled out as March, while month 00 leaves just the year in the message.
    display(w, "03/2009");
    EXPECT_EQ(message(w), "There is no Data for March 2009");
    display(w, "00/2009");
    EXPECT_EQ(message(w), "There is no Data for 2009");
}

// One arrow press from a period already on display. A refused step still leaves the new period in
// the field.
struct StepCase {
    const char* name;
    const char* from;
    int key;
    const char* to;
    bool refused;
};

class UsageMonthSteps : public UsageReport, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UsageMonthSteps, LeftAndRightStepTheMonthAcrossTheYear) {
    const StepCase& c = GetParam();
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    display(w, c.from);
    if (c.refused)
        messages.expect("DATE ERROR");
    press(w, c.key);
    EXPECT_EQ(rt::text(w->control("em_date")), c.to);
    if (c.refused) {
        EXPECT_EQ(messages.log().last(), "DATE ERROR: Years begin at 2000");
        // The report of January 2000 stays on display, and Right brings it back.
        EXPECT_EQ(w->dw_datawindow()->dataobject(), "d_inventory_used_report_month");
        // The step counts from the refused 12/1999 in the field and not from the report still
        // shown; otherwise Right would give 02/2000.
        press(w, rt::KeyRightArrow);
        EXPECT_EQ(rt::text(w->control("em_date")), "01/2000");
    }
}

// A whole year steps as if it stood just before its January: 00/2026 goes left to 12/2025 and
// right to 01/2026. Stepping left from 01/2026 passes over 00/2026 and lands on 12/2025.
INSTANTIATE_TEST_SUITE_P(
    Steps, UsageMonthSteps,
    ::testing::Values(
        StepCase{"LeftFromJanuary", "01/2026", rt::KeyLeftArrow, "12/2025", false},
        StepCase{"RightFromDecember", "12/2026", rt::KeyRightArrow, "01/2027", false},
        StepCase{"LeftFromAWholeYear", "00/2026", rt::KeyLeftArrow, "12/2025", false},
        StepCase{"RightFromAWholeYear", "00/2026", rt::KeyRightArrow, "01/2026", false},
        StepCase{"LeftFromJanuary2000", "01/2000", rt::KeyLeftArrow, "12/1999", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsageReport, ButtonsPutThePeriodOnDisplayBackIntoTheField) {
    auto* w = openReport();
    // Display is not pressed, so 05/2011 is never taken up and the button puts 00/2026 back.
    rt::setText(w->control("em_date"), "05/2011");
    w->triggerevent("pb_help", rt::Event::Clicked);
    EXPECT_EQ(rt::text(w->control("em_date")), "00/2026");
}

TEST_F(UsageReport, UpAndDownWrapAndAnEmptyReportIgnoresThem) {
    addItem(12, "Towels", 10);
    use(12, 1, 1, QDate(2026, 1, 2), "1.00");
    use(12, 1, 2, QDate(2026, 2, 9), "1.00");
    auto* w = openReport();
    // No use falls in December 2026, so the highlight starts on row 1. Up from there wraps to row
    // 2, and Down wraps back.
    EXPECT_EQ(w->il_rownum, 1);
    press(w, rt::KeyUpArrow);
    EXPECT_EQ(w->il_rownum, 2);
    press(w, rt::KeyDownArrow);
    EXPECT_EQ(w->il_rownum, 1);
    display(w, "03/2026");
    press(w, rt::KeyDownArrow);
    // The row number stays 1 even with no rows, so it does not prove that a row exists; the empty
    // selection does.
    EXPECT_EQ(w->il_rownum, 1);
    EXPECT_TRUE(selected(w->dw_datawindow()).empty());
}

} // namespace

namespace {

// The keys reach the report from the period field and from the list, as typed.
TEST_F(UsageReport, ArrowsTypedInTheFieldOrTheListReachTheReport) {
    addItem(12, "Towels", 10);
    use(12, 1, 1, QDate(2026, 1, 2), "1.00");
    use(12, 1, 2, QDate(2026, 1, 9), "1.00");
    auto* w = openReport();
    ASSERT_NE(w, nullptr);
    QWidget* field = w->control("em_date");
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(rt::text(field), "01/2026");
    EXPECT_EQ(w->ii_month, 1);
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(rt::text(field), "12/2025");
    // Back to 01/2026, where both uses are listed, so that the Up keys below have two rows to wrap
    // through.
    QTest::keyClick(field, Qt::Key_Right);
    rt::DataWindow* dw = w->dw_datawindow();
    QTest::keyClick(dw, Qt::Key_Up);
    EXPECT_EQ(w->il_rownum, 2);
    QTest::keyClick(dw, Qt::Key_Up);
    EXPECT_EQ(w->il_rownum, 1);
}

} // namespace
