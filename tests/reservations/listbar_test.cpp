/*
 * Drives the button bar of the reservation list by raising click events on controls found by name,
 * with one stored reservation behind the window. A recorder collects launch requests as text for
 * the tests to compare. The agent tests go past the buttons: they put a name into the window's
 * is_agent_name, call uof_get_agent on the bar and read the name and commission rate it ends up
 * with, while a hook on sqlca counts the statements run.
 */
#include "functions/help_program.h"
#include "reservations/uo_bartab_1.h"
#include "runtime/ui/system.h"
#include "tests/reservations/launchrecorder.h"
#include "tests/reservations/reservationstest.h"

#include <QUrl>

namespace {

const QDate kToday(2026, 12, 14);

class ListBar : public ReservationsTest {
protected:
    // The reservation is stored before openWindow() so that the window has a row to find when it
    // opens. A fatal failure here keeps the test body from running with a null w or bar.
    void SetUp() override {
        ReservationsTest::SetUp();
        addReservation(1, "Avery, Jo", kToday, kToday.addDays(1));
        w = openWindow();
        ASSERT_NE(w, nullptr);
        bar = w->control<uo_bartab_1>("uo_buttons_1");
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The counting hook holds a reference to a local of the test body, while sqlca outlives
        // the test, so the hook is dropped here as well.
        sqlca.onStatement = nullptr;
        ReservationsTest::TearDown();
    }
    void click(const char* button) {
        bar->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
    }
    w_reservations* w = nullptr;
    uo_bartab_1* bar = nullptr;
    LaunchRecorder recorder;
    QStringList& launched = recorder.launched;
};

TEST_F(ListBar, HoldsItsFiveButtonsLeftToRight) {
    QStringList captions;
    for (const char* name : {"pb_calendar", "pb_add", "pb_delete", "pb_help", "pb_close"})
        captions << rt::text(bar->control(QString::fromLatin1(name)));
    EXPECT_EQ(captions, QStringList({"Calendar", "Add", "Delete", "Help", "Exit"}));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->is_agent_name.isEmpty());
    EXPECT_EQ(bar->id_commission_rate, rt::Decimal(0));
}

TEST_F(ListBar, HelpAndCalendarAreStartedNotWaitedFor) {
    click("pb_help");
    click("pb_calendar");
    ASSERT_EQ(launched.size(), 2);
    EXPECT_EQ(launched[0],
              QStringLiteral("open: ") + QUrl::fromLocalFile(f_help_file()).toString());
    EXPECT_TRUE(launched[1].endsWith(QStringLiteral("/lodvane-calendar|")))
        << launched[1].toStdString();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_NE(gw_reservations, nullptr);
}

TEST_F(ListBar, ExitClosesTheWindowAndTheFrameReturns) {
    click("pb_close");
    flush();
    EXPECT_EQ(gw_reservations, nullptr);
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_main")));
    EXPECT_TRUE(messages.shown().empty());
}

struct AgentCase {
    const char* name;
    const char* agent; // of the reservation in hand
    const char* expectedName;
    const char* expectedRate;
    // Compared as more than zero statements, which leaves their exact number open.
    bool reads;
};

class GetAgent : public ListBar, public ::testing::WithParamInterface<AgentCase> {};

// The first lookup leaves Sun Travel and 12.5 on the bar, so the cases that expect an empty name
// or a rate of 0 also show that uof_get_agent clears an earlier result. Counting starts after that
// lookup to keep its statements out. NotStored queries and finds nothing; NoAgent has no name to
// look for and must not query.
TEST_P(GetAgent, FromTheAgentsTable) {
    const AgentCase& c = GetParam();
    run("INSERT INTO agents_tb (name, commission_percentage) VALUES ('Sun Travel', 12.5)");
    run("INSERT INTO agents_tb (name) VALUES ('No Rate Travel')");
    // A previous lookup found another agent.
    w->is_agent_name = QStringLiteral("Sun Travel");
    bar->uof_get_agent();
    ASSERT_EQ(bar->is_agent_name, QStringLiteral("Sun Travel"));
    int statements = 0;
    sqlca.onStatement = [&statements](const QString&, const std::vector<rt::Value>&) {
        ++statements;
    };
    w->is_agent_name = QString::fromLatin1(c.agent);
    bar->uof_get_agent();
    sqlca.onStatement = nullptr;
    EXPECT_EQ(bar->is_agent_name, QString::fromLatin1(c.expectedName));
    EXPECT_EQ(bar->id_commission_rate,
              rt::Decimal::fromString(QString::fromLatin1(c.expectedRate)));
    EXPECT_EQ(statements > 0, c.reads);
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Agents, GetAgent,
    ::testing::Values(AgentCase{"Stored", "Sun Travel", "Sun Travel", "12.5", true},
                      AgentCase{"NoPercentage", "No Rate Travel", "No Rate Travel", "0", true},
                      AgentCase{"NotStored", "Gone Travel", "", "0", true},
                      AgentCase{"NoAgent", "", "", "0", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
