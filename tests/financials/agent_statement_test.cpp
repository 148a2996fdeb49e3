/*
 * Checks the statement that the commissions report opens for the agent of its current row. A test
 * displays a month or a whole year, may pick a row or type another date, and presses the button
 * through request(), which inspects the statement while it is open and closes it. What the report
 * holds afterwards, its month, date text and current window name, is checked once the press has
 * returned. Refused requests, totals and the printed page are covered too.
 */
#include "financials/w_agents_commissions.h"
#include "functions/row_helpers.h"
#include "runtime/ui/userobject.h"
#include "tests/financials/commissionstest.h"

#include <QPushButton>
#include <functional>

namespace {

// Stores a company and the shared reservations, then opens the report, which the tests reach
// through w.
class AgentStatement : public CommissionsTest {
protected:
    void SetUp() override {
        CommissionsTest::SetUp();
        // The statement's letterhead comes from this row; the totals and print tests look for its
        // name, street and phone.
        exec(QStringLiteral("INSERT INTO company_tb (company_name, street_address, city, country, "
                            "postal_code, phone, fax, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {QStringLiteral("Lakeside Inn"), QStringLiteral("4 Shore Road"),
              QStringLiteral("Keswick"), QStringLiteral("England"), QStringLiteral("CA12 5AB"),
              QStringLiteral("555-0101"), QStringLiteral("555-0102"),
              QStringLiteral("desk@lakeside.test")});
        seed();
        w = openReport();
    }
    // Presses Commission Statement; `seen` runs while the statement is open. Returns
    // whether it opened.
    bool request(const std::function<void(w_agents_commissions*)>& seen = {}) {
        bool opened = false;
        // The hook runs inside the button press below, while this function's locals are alive, so
        // it can set opened by reference. If the request is refused the hook never runs and opened
        // stays false.
        rt::WindowRegistry::setResponseHook([&](rt::Window* popup) {
            auto* statement = dynamic_cast<w_agents_commissions*>(popup);
            ASSERT_NE(statement, nullptr);
            opened = true;
            if (seen)
                seen(statement);
            rt::close(popup);
        });
        w->triggerevent("pb_statement", rt::Event::Clicked);
        // The hook refers to locals of this call, so it has to be removed before they go out of
        // scope.
        rt::WindowRegistry::setResponseHook(nullptr);
        return opened;
    }
    // Gives one entry per row, such as "Guest 2|2" for guest and reservation number. Rows are
    // counted from 1 up to and including rowcount().
    static QStringList lines(rt::DataWindow* dw) {
        QStringList out;
        for (long r = 1; r <= dw->rowcount(); ++r)
            out << dw->getitemstring(r, "guest_name") + QLatin1Char('|') +
                       QString::number(dw->getitemnumber(r, "reservation_number").toLongLong());
        return out;
    }
    // Makes `row` of the report its current row, as a click does.
    void choose(long row) { f_highlight(*w->dw_datawindow(), row, 0); }
    w_commissions* w = nullptr;
};

TEST_F(AgentStatement, AWholeYearRowAsksForItsMonthAndTheYearComesBack) {
    display(w, "00/2009");
    pressKeys(w, {rt::KeyDownArrow}); // Atlas Tours, departing in July
    ASSERT_EQ(w->il_reservation_number, 2);
    // The date field says month 00, so the 7 that the statement receives can only come from the
    // current row. The report is disabled while the statement is open.
    const bool opened = request([this](w_agents_commissions* s) {
        EXPECT_EQ(s->is_agent_name, "Atlas Tours");
        EXPECT_EQ(s->ii_month, 7);
        EXPECT_EQ(s->ii_year, 2009);
        EXPECT_FALSE(w->isEnabled());
        for (const char* button : {"pb_print", "pb_export", "pb_help", "pb_close"})
            EXPECT_TRUE(s->control(button)->isEnabled()) << button;
        EXPECT_EQ(gs_current_window, "w_agents_commissions");
        EXPECT_EQ(lines(s->dw_datawindow()), QStringList{"Guest 2|2"});
        EXPECT_TRUE(s->control("st_message")->isHidden());
        // The zoom group never shows and nothing is highlighted.
        for (const char* zoom : {"pb_less", "pb_more", "em_zoom", "st_1", "st_2", "r_1"})
            EXPECT_TRUE(s->control(zoom)->isHidden()) << zoom;
        EXPECT_EQ(s->timerInterval(), 0);
        // A click on a statement row must leave it unselected, unlike a choice made on the report.
        s->dw_datawindow()->clicked(1, QString());
        EXPECT_FALSE(s->dw_datawindow()->isselected(1));
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(w->isEnabled());
    // The row's month was lent to the statement only; month 0 and the text 00/2009 are back once
    // it closes.
    EXPECT_EQ(w->ii_month, 0);
    EXPECT_EQ(rt::text(w->em_date()), "00/2009");
    // A colour chosen on the report now is the report's own.
    EXPECT_EQ(gs_current_window, "w_commissions");
    // Colours are counted by window name, so one for the report and none for the statement shows
    // that gs_current_window was set back before this press.
    w->control<rt::UserObject>("uo_1")->control<QPushButton>("pb_3")->click();
    EXPECT_EQ(colours("w_commissions"), 1);
    EXPECT_EQ(colours("w_agents_commissions"), 0);
}

TEST_F(AgentStatement, AWholeYearTypedOverAMonthTakesTheRowsMonthAndKeepsIt) {
    display(w, "03/2009");
    // The date is typed but not displayed, so the rows are still those of March. The zero month is
    // filled with the row's 3, and unlike after a whole-year display it stays 3 afterwards.
    rt::setText(w->em_date(), "00/2009");
    int month = 0;
    EXPECT_TRUE(request([&month](w_agents_commissions* s) { month = s->ii_month; }));
    EXPECT_EQ(month, 3);
    EXPECT_EQ(w->ii_month, 3);
    EXPECT_EQ(rt::text(w->em_date()), "03/2009");
}

// One request that must open nothing: the date displayed, the date then typed over it, the message
// expected, and the month and year the window holds after the refusal.
struct RefusedRequest {
    const char* name;
    const char* shown; // displayed first
    const char* typed;
    const char* box; // empty: none
    int month, year; // left in the window
};

class AgentStatementRefused : public AgentStatement,
                              public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(AgentStatementRefused, OpensNothing) {
    const RefusedRequest& c = GetParam();
    display(w, QString::fromLatin1(c.shown));
    rt::setText(w->em_date(), QString::fromLatin1(c.typed));
    // Read back from the field rather than taken from c.typed, so the later comparison holds
    // whatever form the field gives the text.
    const QString typed = rt::text(w->em_date());
    if (*c.box)
        messages.expect("DATE ERROR");
    EXPECT_FALSE(request());
    EXPECT_EQ(messages.pending(), 0);
    // With an empty box text the log must be empty too, so a refusal without a message is checked
    // as strictly as one with a message.
    EXPECT_EQ(messages.log(),
              *c.box ? QStringList{QStringLiteral("DATE ERROR: ") + c.box} : QStringList{});
    EXPECT_EQ(w->ii_month, c.month);
    EXPECT_EQ(w->ii_year, c.year);
    EXPECT_EQ(rt::text(w->em_date()), typed);
}

// On the empty May report the typed 03/2009 is not taken over: the window keeps 5 and 2009. With
// 13/2009 the month is stored first and refused afterwards, so 13 remains.
INSTANTIATE_TEST_SUITE_P(
    Requests, AgentStatementRefused,
    ::testing::Values(
        RefusedRequest{"EmptyReport", "05/2009", "03/2009", "", 5, 2009},
        RefusedRequest{"Month13", "03/2009", "13/2009", "Month is incorrect", 13, 2009},
        // The row's month is taken before the year is refused.
        RefusedRequest{"WholeYear1999", "00/2009", "00/1999", "Years begin at 2000", 3, 1999}),
    [](const ::testing::TestParamInfo<RefusedRequest>& i) { return std::string(i.param.name); });

// The row picks the agent. The lines are the expected entries joined by commas, so a missing,
// extra or misplaced one fails.
struct AgentCase {
    const char* name;
    int row; // of the March report
    const char* lines;
    const char* rent;
};

class AgentStatementTotals : public AgentStatement,
                             public ::testing::WithParamInterface<AgentCase> {};

// The statement lists the agent's rows of the month's report, whatever case the
// reservations spell the agent in, and its commission total is theirs.
TEST_P(AgentStatementTotals, MatchTheReportsRowsOfTheAgent) {
    const AgentCase& c = GetParam();
    display(w, "03/2009");
    rt::DataWindow* report = w->dw_datawindow();
    choose(c.row);
    const QString agentName = w->is_agent_name;
    // Adds up the commission of the report's rows for this agent, comparing names in upper case so
    // that all spellings count. The statement's own total must equal this sum.
    rt::Decimal reported;
    for (long r = 1; r <= report->rowcount(); ++r)
        if (report->getitemstring(r, w_commissions::kAgentName).toUpper() == agentName.toUpper())
            reported = reported + report->getitemdecimal(r, "reservations_tb_commission_amount");
    QStringList shown;
    rt::Decimal total, rent;
    EXPECT_TRUE(request([&](w_agents_commissions* s) {
        rt::DataWindow* dw = s->dw_datawindow();
        // The values are copied out here because the statement is closed as soon as this callback
        // returns.
        shown = lines(dw);
        // The totals are read at row 1 but cover the whole statement: for the second case 450.00
        // is the rent of both lines.
        total = dw->evaluateField("total_commission", 1).toDecimal();
        rent = dw->evaluateField("total_room_rent", 1).toDecimal();
        EXPECT_EQ(dw->getitemstring(1, "company_tb_company_name"), "Lakeside Inn");
    }));
    EXPECT_EQ(shown.join(','), c.lines);
    EXPECT_EQ(total.toString(), reported.toString());
    EXPECT_EQ(rent.toString(), c.rent);
}

INSTANTIATE_TEST_SUITE_P(
    Agents, AgentStatementTotals,
    ::testing::Values(AgentCase{"NothingOwedLeftOut", 1, "Baker, Di|3", "200.00"},
                      AgentCase{"SortedByGuestAcrossSpellings", 3, "Able, Cy|5,Young, Al|7",
                                "450.00"}),
    [](const ::testing::TestParamInfo<AgentCase>& i) { return std::string(i.param.name); });

TEST_F(AgentStatement, AMonthWithoutCommissionsSaysSo) {
    // The statement is opened directly here and not by the report's button, so request() cannot be
    // used and the hook closes the popup itself.
    rt::WindowRegistry::setResponseHook([](rt::Window* popup) {
        auto* s = dynamic_cast<w_agents_commissions*>(popup);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->dw_datawindow()->rowcount(), 0);
        EXPECT_EQ(rt::text(s->control("st_message")), "There are no Commissions for March 2009");
        EXPECT_FALSE(s->control("st_message")->isHidden());
        rt::close(popup);
    });
    // The parameter carries agent, month and year, which lets the test ask for an agent that no
    // report row offers.
    rt::openWithParm("w_agents_commissions",
                     rt::Parm::of(gstr_commission{QStringLiteral("Nobody Tours"), 3, 2009}), w);
}

TEST_F(AgentStatement, PrintsTheLetterheadLinesAndTotals) {
    display(w, "03/2009");
    choose(3);
    QString text;
    EXPECT_TRUE(request([&text](w_agents_commissions* s) {
        text = printFrom(s, s->dw_datawindow());
        // Printing must leave the statement as the current window.
        EXPECT_EQ(gs_current_window, "w_agents_commissions");
    }));
    // Case is ignored, so the agent's name matches in whatever spelling is printed. 45.00 is not
    // contained in 450.00, so the two amounts must both appear.
    for (const char* part : {"Booking Agent Statement", "Month of", "March 2009", "Lakeside Inn",
                             "4 Shore Road", "555-0101", "Agent Name:", "Sunway Travel", "Leeds",
                             "Able, Cy", "Young, Al", "Totals", "450.00", "45.00", "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QLatin1String(part), Qt::CaseInsensitive)) << part << "\n"
                                                                             << text.toStdString();
    // The totals come once, after the last line.
    EXPECT_EQ(text.count("Totals"), 1);
    // Together with the single count, this places the totals below the last guest line.
    EXPECT_GT(text.indexOf("Totals"), text.indexOf("Young, Al"));
}

} // namespace
