#include "financials/w_income.h"
#include "financials/w_taxes.h"
#include "reports/guest_reports/w_reservations_detail2.h"
#include "runtime/dwui/monthyear.h"
#include "tests/financials/financialstest.h"
#include "tests/support/userinput.h"

#include <QApplication>
#include <QTest>

namespace {

// The income and taxes reports: which reservation a double-click on the report shows.
class PeriodRows : public FinancialsTest {
protected:
    void TearDown() override {
        rt::WindowRegistry::setResponseHook({});
        FinancialsTest::TearDown();
    }
    static void seed() {
        addStay(1, {2009, 3, 9}, "80.00", "20.00");
        addStay(2, {2026, 3, 5}, "200.00", "0.00");
        addStay(3, {2026, 12, 2}, "100.00", "10.00");
        addStay(4, {2026, 12, 20}, "300.00", "40.00");
    }
    static rt::DataWindow* report(rt::Window* w) {
        return w->control<rt::DataWindow>(QStringLiteral("dw_datawindow"));
    }
    // Double-clicks the report at `at` with the mouse and returns the reservation the
    // detail pop-up showed (-1: no pop-up).
    long doubleClick(rt::Window* w, QPoint at) {
        long shown = -1;
        rt::WindowRegistry::setResponseHook([&shown](rt::Window* popup) {
            auto* detail = dynamic_cast<w_reservations_detail2*>(popup);
            ASSERT_NE(detail, nullptr);
            shown = detail->il_reservation_number;
            EXPECT_EQ(gs_current_window, "w_reservations_detail2");
            rt::close(popup);
        });
        QWidget* view = report(w)->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        rt::WindowRegistry::setResponseHook({});
        return shown;
    }
};

class PeriodDoubleClick : public PeriodRows, public ::testing::WithParamInterface<const char*> {};

TEST_P(PeriodDoubleClick, ShowsTheReservationOfTheRowAndNamesTheReportAgain) {
    seed();
    rt::Window* w = rt::open(QString::fromLatin1(GetParam()));
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    rt::DataWindow* dw = report(w);
    ASSERT_EQ(dw->rowcount(), 3); // 2026: March, 2 and 20 December
    for (long row : {1L, 3L}) {
        const long number = long(dw->getitemnumber(row, "reservation_number").toLongLong());
        EXPECT_EQ(doubleClick(w, dw->pointOf("reservation_number", row)), number) << row;
        EXPECT_EQ(gs_current_window, GetParam());
        const QString period = rt::text(w->control("em_date"));
        EXPECT_EQ(rt::MonthYear::month(period), 0) << period.toStdString();
        EXPECT_EQ(rt::MonthYear::year(period), 2026) << period.toStdString();
        // The report's own focus, which it gets back as the pop-up goes.
        EXPECT_EQ(w->focusWidget(), w->control("em_date"));
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, PeriodDoubleClick, ::testing::Values("w_income", "w_taxes"),
                         [](const auto& i) { return std::string(i.param); });

// Every report whose key hint names Esc: Esc pressed where the keyboard is as the report
// opens closes it and gives the hub back, as Exit does.
class EscCloses : public PeriodRows, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscCloses, TheReportAndGivesTheHubBack) {
    seed();
    rt::Window* hub = rt::open("w_financials");
    rt::Window* w = rt::open(QString::fromLatin1(GetParam()));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(rt::text(w->control("st_keys")).contains("Esc"));
    ASSERT_NE(input::focused(), nullptr);
    ASSERT_EQ(input::focused()->window(), w);
    ASSERT_FALSE(hub->isEnabled());
    EXPECT_TRUE(input::key(Qt::Key_Escape));
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance(GetParam()), nullptr);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_financials");
}

INSTANTIATE_TEST_SUITE_P(Reports, EscCloses,
                         ::testing::Values("w_income", "w_taxes", "w_commissions",
                                           "w_payments_report"),
                         [](const auto& i) { return std::string(i.param); });

// I on the hub, then a period typed at once and Enter: the period field has the keyboard
// as the report opens, its text selected, so the typing replaces it.
TEST_F(PeriodRows, APeriodTypedAsTheIncomeReportOpensReplacesTheYearShown) {
    seed();
    rt::Window* hub = rt::open("w_financials");
    QApplication::setActiveWindow(hub);
    ASSERT_TRUE(input::key(Qt::Key_I));
    auto* w = dynamic_cast<w_income*>(rt::WindowRegistry::instance("w_income"));
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    ASSERT_EQ(input::focused(), w->em_date());
    EXPECT_TRUE(input::type("3/2027"));
    EXPECT_TRUE(input::key(Qt::Key_Return));
    EXPECT_EQ(rt::text(w->em_date()), "03/2027");
    EXPECT_EQ(w->ii_month, 3);
    EXPECT_EQ(w->ii_year, 2027);
    EXPECT_TRUE(messages.shown().empty());
}

// The taxes report follows every change of its current row, also the one Display makes
// when it highlights this month's first row: a double-click below the rows then shows
// the highlighted reservation, not one chosen before.
TEST_F(PeriodRows, TaxesKeepTheReservationDisplayHighlights) {
    seed();
    auto* w = dynamic_cast<w_taxes*>(rt::open("w_taxes"));
    ASSERT_NE(w, nullptr);
    w->show();
    rt::DataWindow* dw = report(w);
    rt::setText(w->em_date(), "00/2009");
    w->em_date()->setFocus();
    QTest::keyClick(w->em_date(), Qt::Key_Return);
    ASSERT_EQ(dw->rowcount(), 1);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, dw->pointOf("reservation_number", 1));
    ASSERT_EQ(w->il_reservation_number, 1);

    rt::setText(w->em_date(), "00/2026");
    w->em_date()->setFocus();
    QTest::keyClick(w->em_date(), Qt::Key_Return);
    ASSERT_EQ(dw->rowcount(), 3);
    ASSERT_TRUE(dw->isselected(2)); // the first row departing this month
    EXPECT_EQ(w->il_rownum, 2);
    EXPECT_EQ(w->il_reservation_number, 3);
    const QPoint below(dw->pointOf("reservation_number", 3).x(), dw->viewport()->height() - 4);
    EXPECT_EQ(doubleClick(w, below), 3);
    EXPECT_TRUE(dw->isselected(2));
}

} // namespace
