/*
 * Checks how the reservation window settles an agent's commission while it calculates a stay, and
 * how it adds an unknown agent and shows it in the agents window. A small agents window is
 * registered in place of the real one for each test, so that its list and detail can be inspected.
 * The tests store a bare reservation, retrieve it into the detail form, type values and save
 * options over it and then call the window's functions directly. Results are read back from three
 * places: the form, agents_tb and the window registry, which tells whether the agents window was
 * opened.
 */
#include "reservations/d_reservations_detail.h"
#include "runtime/dw/dataobjects.h"
#include "tests/reservations/reservationstest.h"

namespace {

using D = ReservationsDetail;

// Amounts are given as text and parsed straight to a decimal, so no binary fraction comes between
// the table of cases and the comparison.
rt::Decimal dec(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// A detail form for one agent, fetched by name. The order of the columns matters: name is column 1
// and street column 2, and the tests rely on the cursor landing on 2 once the name is locked.
RT_DATAOBJECT(d_test_agent_detail) {
    rt::DataObjectDef d("d_test_agent_detail");
    d.select("SELECT name, street FROM agents_tb WHERE name = ?");
    d.argument("name", rt::ColumnType::text(35));
    d.presentation(rt::Presentation::Freeform);
    d.column("name", rt::ColumnType::text(35)).key().at(10, 10, 600).tab(10);
    d.column("street", rt::ColumnType::text(35)).at(10, 100, 600).tab(20);
    d.update("agents_tb");
    return d;
}

// The agents window as the reservation window reaches it: its list and detail.
class w_agents : public rt::Window {
public:
    // The control names dw_list and dw_detail are the ones by which the tests look the controls
    // up, so they must not change. The detail starts at 900, below the 800 high list.
    void create() override {
        static constexpr rt::ControlDef controls[] = {
            {.kind = rt::ControlKind::DataWindow,
             .name = "dw_list",
             .width = 2000,
             .height = 800,
             .className = "d_agents_list"},
            {.kind = rt::ControlKind::DataWindow,
             .name = "dw_detail",
             .y = 900,
             .width = 2000,
             .height = 400,
             .className = "d_test_agent_detail"},
        };
        createControls(controls);
    }
    // Needs a parent, which it disables as soon as it opens, so it has to be opened with the
    // reservation window as owner. The list is connected to the database before it is retrieved;
    // without that it would have no rows to search.
    void open() override {
        parentWindow()->setEnabled(false);
        auto* list = control<rt::DataWindow>("dw_list");
        list->settransobject(sqlca);
        list->retrieve();
    }
};

// Stands in for the set-up library's agents window for the length of one test.
class AgentsStandIn : public ReservationsTest {
protected:
    // The factory in force is kept before it is overwritten, because afterwards it could no longer
    // be looked up.
    void SetUp() override {
        ReservationsTest::SetUp();
        real_ = rt::WindowRegistry::factory(QStringLiteral("w_agents"));
        rt::WindowRegistry::add(QStringLiteral("w_agents"), [] { return new w_agents(); });
    }
    // The base fixture is torn down while the replacement is still registered; the kept factory
    // goes back after that.
    void TearDown() override {
        ReservationsTest::TearDown();
        if (real_)
            rt::WindowRegistry::add(QStringLiteral("w_agents"), real_);
    }

private:
    // Empty when no w_agents was registered before the test, in which case nothing is put back.
    rt::WindowFactory real_;
};

// What the operator typed, which save options were chosen, and what the calculation must leave
// behind. The rate and amount are text for dec(), in percent and in money.
struct AgentCase {
    const char* name;
    const char* agent; // "" for none
    // Decides whether the row is inserted before the calculation. Its 5.00 amount appears in no
    // expected result, so a case that picked it up would fail.
    bool known;        // in agents_tb at 10 % and 5.00
    const char* typedRate;
    const char* typedAmount;
    // Takes the stored percentage over the typed one: with 10 % on file and 0 typed, the form ends
    // at 10.00 and 40.00. When false, the typed values are the starting point.
    bool agentrate;
    // Allows an unknown agent to be added. It needs a commission: with 0 and 0 typed the
    // calculation stops with a message instead.
    bool newagent;
    // Expected.
    int result;
    // A percentage above zero decides the amount: 12 % of 400.00 is 48.00 and replaces a typed
    // 30.00. At zero or below, the typed amount stands, as 12.00 does beside -3.00. Both are blank
    // for the stopped case, where they are not compared.
    const char* rate;
    const char* amount;
    bool agentError;
    bool inserted;
};

// A stay of four nights at 100.00: the room rent is 400.00.
const AgentCase kAgentCases[] = {
    {"NoAgent", "", false, "7.00", "9.00", true, true, 0, "0", "0", false, false},
    {"KnownAgentFromTable", "Coast Travel", true, "0", "0", true, false, 0, "10.00", "40.00", false,
     false},
    {"KnownAgentTypedPercentWins", "Coast Travel", true, "10.00", "25.00", false, false, 0, "10.00",
     "40.00", false, false},
    {"KnownAgentTypedAmountStands", "Coast Travel", true, "0", "25.00", false, false, 0, "0",
     "25.00", false, false},
    {"KnownAgentAtZeroIsNoError", "Coast Travel", true, "0", "0", false, false, 0, "0", "0", false,
     false},
    {"NegativePercentKeepsTheAmount", "Coast Travel", true, "-3.00", "12.00", false, false, 0,
     "-3.00", "12.00", false, false},
    {"NewAgentAdded", "O'Brien Travel", false, "12.00", "30.00", false, true, 0, "12.00", "48.00",
     false, true},
    {"NewAgentNotAdded", "Bay Tours", false, "0", "30.00", false, false, 0, "0", "30.00", false,
     false},
    {"NewAgentWithoutCommission", "Bay Tours", false, "0", "0", false, true, 1, "", "", true,
     false},
};

class AgentCommission : public AgentsStandIn, public ::testing::WithParamInterface<AgentCase> {};

} // namespace

TEST_P(AgentCommission, SettlesRateAndAmount) {
    const AgentCase& c = GetParam();
    setCompany(rt::Decimal(0));
    // A second agent that no case names. If its 5 % were used by mistake, the commission would be
    // 20.00 instead of 40.00.
    run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, commission_amount) "
                       "VALUES ('Avalon Agency', 5.00, 0)"));
    if (c.known)
        run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, "
                           "commission_amount) VALUES (?, 10.00, 5.00)"),
            {QString::fromLatin1(c.agent)});
    // Only number and name are stored, so the room rent is null until a calculation fills it. The
    // stopped case depends on that.
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name) "
                       "VALUES (3, 'Hart, Ed')"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& dw = w->dw_2();
    ASSERT_EQ(dw.retrieve(qint64(3)), 1);
    dw.setitem(1, D::arrival_date, QDate(2026, 12, 20));
    dw.setitem(1, D::departure_date, QDate(2026, 12, 24));
    dw.setitem(1, D::room_rate, dec("100.00"));
    dw.setitem(1, D::agent_name, QString::fromLatin1(c.agent));
    dw.setitem(1, D::commission_rate, dec(c.typedRate));
    dw.setitem(1, D::commission_amount, dec(c.typedAmount));
    w->istr_save_specs.agentrate = c.agentrate;
    w->istr_save_specs.newagent = c.newagent;
    if (c.agentError)
        messages.expect(QStringLiteral("AGENT ERROR"));
    // Counted after the set-up rows, since the table holds one or two agents depending on the
    // case.
    const qint64 agentsBefore = count(QStringLiteral("agents_tb"));

    EXPECT_EQ(w->wf_calculate_detail(), c.result);
    EXPECT_EQ(messages.pending(), 0);
    if (c.result == 0) {
        EXPECT_EQ(dw.getitemdecimal(1, D::commission_rate), dec(c.rate));
        EXPECT_EQ(dw.getitemdecimal(1, D::commission_amount), dec(c.amount));
        EXPECT_EQ(dw.getitemdecimal(1, D::room_rent), dec("400.00"));
    } else {
        // Stopped: nothing of this run reached the form.
        EXPECT_TRUE(dw.getitem(1, D::room_rent).isNull());
        // The cursor is left on the commission rate, the field the operator has to fill in.
        EXPECT_EQ(dw.getcolumn(), D::commission_rate);
    }
    EXPECT_EQ(count(QStringLiteral("agents_tb")), agentsBefore + (c.inserted ? 1 : 0));
    // The registry gives null for a window that is not open, so this one comparison covers both
    // outcomes: opened after an insert, and not opened otherwise.
    rt::Window* agents = rt::WindowRegistry::instance(QStringLiteral("w_agents"));
    EXPECT_EQ(agents != nullptr, c.inserted);
    if (c.inserted) {
        // Stored with the percentage alone, and shown in the agents window, name locked.
        EXPECT_EQ(value(QStringLiteral("SELECT commission_amount FROM agents_tb WHERE name = ?"),
                        {QString::fromLatin1(c.agent)})
                      .toString()
                      .toDouble(),
                  0.0);
        auto* list = agents->control<rt::DataWindow>("dw_list");
        // Searches from the top for a highlighted row and gives 0 when there is none, hence the
        // check before the row is read.
        const long row = list->getselectedrow(0);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list->getitemstring(row, 1), QString::fromLatin1(c.agent));
        EXPECT_EQ(list->getrow(), row);
        auto* detail = agents->control<rt::DataWindow>("dw_detail");
        EXPECT_EQ(detail->getcolumn(), 2);
        EXPECT_EQ(detail->describe("name.protect").trimmed(), QStringLiteral("Yes"));
        EXPECT_TRUE(gb_reservation_call);
    }
}

INSTANTIATE_TEST_SUITE_P(Reservations, AgentCommission, ::testing::ValuesIn(kAgentCases),
                         [](const ::testing::TestParamInfo<AgentCase>& info) {
                             return std::string(info.param.name);
                         });

class NewAgentRefused : public AgentsStandIn {};

// The database refuses the new agent: its message, a rollback, and no agents window.
TEST_F(NewAgentRefused, TheSaveStopsWithTheDatabasesText) {
    setCompany(rt::Decimal(0));
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name) "
                       "VALUES (3, 'Hart, Ed')"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    rt::DataWindow& dw = w->dw_2();
    ASSERT_EQ(dw.retrieve(qint64(3)), 1);
    dw.setitem(1, D::arrival_date, QDate(2026, 12, 20));
    dw.setitem(1, D::departure_date, QDate(2026, 12, 24));
    dw.setitem(1, D::room_rate, dec("100.00"));
    dw.setitem(1, D::agent_name, QStringLiteral("Bay Tours"));
    dw.setitem(1, D::commission_rate, dec("12.00"));
    w->istr_save_specs.newagent = true;
    // Makes the database reject inserts into agents_tb. The 12.00 percent typed above matters too,
    // as without a commission the calculation would stop before it reached the insert.
    ASSERT_EQ(refuseWrites(QStringLiteral("no_agent"), QStringLiteral("INSERT"),
                           QStringLiteral("agents_tb")),
              0);
    // Ends the set-up's transaction, so that the rollback after the refused insert undoes only
    // that insert and not the reservation or the refusal itself.
    sqlca.commit();
    messages.expect(QStringLiteral("WARNING! - SQL ERROR on Agents Table Update"));
    EXPECT_EQ(w->wf_calculate_detail(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("refused by test"))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(count(QStringLiteral("agents_tb")), 0);
    // The agent was not stored, so there is nothing to show: no window opens, the call flag stays
    // false and the form keeps its null rent.
    EXPECT_EQ(rt::WindowRegistry::instance(QStringLiteral("w_agents")), nullptr);
    EXPECT_FALSE(gb_reservation_call);
    EXPECT_TRUE(dw.getitem(1, D::room_rent).isNull());
}

class FindAgent : public AgentsStandIn {};

// The name is compared as a value: capitals, blanks round it and quotes do not matter.
TEST_F(FindAgent, PositionsTheAgentsWindowByName) {
    for (const char* name : {"Avalon Agency", "O'Brien Travel", "Zephyr Tours"})
        run(QStringLiteral("INSERT INTO agents_tb (name) VALUES (?)"), {QString::fromLatin1(name)});
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    // Opened directly, with the reservation window as parent, because wf_find_agent is tested here
    // without the insert that normally comes before it.
    rt::Window* agents = rt::open(QStringLiteral("w_agents"), {}, w);
    ASSERT_NE(agents, nullptr);
    auto* list = agents->control<rt::DataWindow>("dw_list");
    struct Case {
        const char* typed;
        long row;
    };
    // The agents are listed by name, so O'Brien is row 2 and Zephyr row 3. A name that is not
    // found goes to row 1: Nobody is tried while row 3 is current, which shows that the list
    // really moves back.
    for (const Case& c : {Case{"  o'brien travel ", 2}, Case{"ZEPHYR TOURS", 3}, Case{"Nobody", 1},
                          Case{"Avalon", 1}}) {
        w->wf_find_agent(QString::fromLatin1(c.typed));
        EXPECT_EQ(list->getselectedrow(0), c.row) << c.typed;
        // Searches below the expected row. A result of 0 means that no highlight was left there by
        // an earlier search, such as row 3 after Zephyr.
        EXPECT_EQ(list->getselectedrow(c.row), 0) << c.typed;
        EXPECT_EQ(list->getrow(), c.row) << c.typed;
    }
}

class KnownAgentAfterSave : public AgentsStandIn {};

// Called again once the reservation is stored: a known agent at 0 and 0 stands as it is.
TEST_F(KnownAgentAfterSave, AsksNothingOfAnAgentAlreadyStored) {
    run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, commission_amount) "
                       "VALUES ('Coast Travel', 0, 0)"));
    run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, guest_name, agent_name, "
                       "commission_rate, commission_amount) VALUES (3, 'Hart, Ed', "
                       "'Coast Travel', 0, 0)"));
    w_reservations* w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_2().retrieve(qint64(3)), 1);
    w->istr_save_specs.newagent = true;
    // For an unknown agent 0 and 0 would be an error, but this one is on file. The call must
    // succeed without a message and without a second row, even though adding is allowed.
    EXPECT_EQ(w->wf_enter_new_agent(), 0);
    EXPECT_EQ(messages.shown().size(), 0u);
    EXPECT_EQ(count(QStringLiteral("agents_tb")), 1);
}
