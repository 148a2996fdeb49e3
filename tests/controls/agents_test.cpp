/*
 * Tests the window that maintains booking agents, by itself and as a helper called from a
 * reservation. The fixture opens it over the setup hub, fills the agents table and reads the list
 * and the detail form, which follow each other through the list's current row. Saves, deletes and
 * searches are started with the window's own buttons and checked in both the table and the panels.
 * For the calls from a reservation a small window takes the place of the real one: it is reached
 * through gw_reservations, and gb_reservation_call must be set before the agents window opens, as
 * it decides who waits and who receives the agent on closing.
 */
#include "controls/agents_columns.h"
#include "controls/w_agents.h"
#include "functions/reservationwindowaccess.h"
#include "functions/save_delete_export.h"
#include "runtime/dw/dataobjects.h"
#include "tests/controls/controlstest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

using namespace AgentsDetail;

rt::Decimal dec(const char* s) {
    return rt::Decimal::fromString(QString::fromLatin1(s));
}

// Has just the three columns into which an agent is handed back, so the tests need no reservation
// data behind it.
RT_DATAOBJECT(d_test_reservation_agent) {
    rt::DataObjectDef d("d_test_reservation_agent");
    d.column("agent_name", rt::ColumnType::text(35));
    d.column("commission_rate", rt::ColumnType::decimal(2));
    d.column("commission_amount", rt::ColumnType::decimal(2));
    return d;
}

// The reservation window as the agents window reaches it: its detail row and the
// functions the hand-back calls, counted.
class ReservationStandIn : public rt::Window, public ReservationWindowAccess {
public:
    void create() override {
        static constexpr rt::ControlDef controls[] = {
            {.kind = rt::ControlKind::DataWindow,
             .name = "dw_2",
             .width = 2000,
             .height = 400,
             .className = "d_test_reservation_agent"},
        };
        createControls(controls);
        // The hand-back writes into row 1 of the detail, so one row has to exist before the agents
        // window is opened.
        dw_2().insertrow(0);
    }
    // Notes the action asked for and takes the agent's name over from the detail row, which keeps
    // is_agent_name in step with what the row shows.
    int wf_detail_screen(const QString& action) override {
        calls << action;
        is_agent_name = dw_2().getitemstring(1, "agent_name");
        return 0;
    }
    void wf_set_controls() override { calls << "controls"; }
    void wf_resize_tabpage(int page) override { calls << QString::number(page); }
    void wf_deposit_position() override { calls << "deposit"; }
    // There is no separate list here, so both accessors lead to the same panel.
    rt::DataWindow& dw_1() override { return dw_2(); }
    rt::DataWindow& dw_2() override { return *control<rt::DataWindow>("dw_2"); }
    void selectTabPage(int page) override { page_ = page; }
    int selectedTabPage() const override { return page_; }
    void setWindowEnabled(bool enabled) override { setEnabled(enabled); }
    void setWindowVisible(bool) override {}
    void setWindowRedraw(bool) override {}
    void setCheckoutEnabled(bool) override {}
    bool checkoutEnabled() const override { return false; }

    // Holds the calls in the order they arrive; page changes made through selectTabPage are kept
    // in page_ and are not noted here.
    QStringList calls;
    int page_ = 1;
};

class AgentsTest : public ControlsTest {
protected:
    void TearDown() override {
        // The pointer and the flag are global and would outlast the test's windows, so they are
        // cleared before the base class tears down; otherwise the next test would open the agents
        // window as if a reservation had called it.
        gw_reservations = nullptr;
        gb_reservation_call = false;
        ControlsTest::TearDown();
    }
    void agent(const char* name, const char* city, const char* pct, const char* amount) {
        run("INSERT INTO agents_tb (name, city, commission_percentage, commission_amount) "
            "VALUES (?, ?, ?, ?)",
            {QString::fromLatin1(name), QString::fromLatin1(city), dec(pct), dec(amount)});
    }
    // The agents are inserted out of alphabetical order, so a list that reads Atlas, Globe, Sunway
    // must have been sorted. Row numbers in the tests refer to that sorted order.
    void threeAgents() {
        agent("Globe Travel", "Leeds", "10", "0");
        agent("Atlas Tours", "York", "0", "25");
        agent("Sunway", "Bath", "12.5", "0");
    }
    // Within the fixture this hides rt::open, which is why tests that open another window write
    // the namespace. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    w_agents* open() {
        w = openWindow<w_agents>("w_agents");
        EXPECT_NE(w, nullptr);
        return w;
    }
    QStringList listNames() {
        QStringList names;
        for (long r = 1; r <= w->dw_list()->rowcount(); ++r)
            names << w->dw_list()->getitemstring(r, 1);
        return names;
    }
    // An empty form gives a marker instead of a read from row 1, which would not exist.
    QString shownAgent() {
        return w->dw_detail()->rowcount() ? w->dw_detail()->getitemstring(1, name)
                                          : QStringLiteral("<none>");
    }
    w_agents* w = nullptr;
};

TEST_F(AgentsTest, OpensOverTheHubWithTheFirstAgentShown) {
    threeAgents();
    open();
    EXPECT_EQ(w->windowTitle(), "Set Up Booking Agents");
    EXPECT_EQ(w->windowType(), rt::WindowType::Popup);
    EXPECT_FALSE(hub->isEnabled());
    EXPECT_EQ(listNames(), (QStringList{"Atlas Tours", "Globe Travel", "Sunway"}));
    EXPECT_EQ(w->is_name, "Atlas Tours");
    EXPECT_EQ(shownAgent(), "Atlas Tours");
    EXPECT_TRUE(w->dw_list()->isselected(1));
    // Moving the current row is enough to load the agent into the form; no click is needed.
    w->dw_list()->setrow(3);
    EXPECT_EQ(shownAgent(), "Sunway");
    rt::close(w);
    EXPECT_TRUE(hub->isEnabled());
    EXPECT_EQ(gs_current_window, "w_setup");
}

// One new agent and what its save must answer. An empty message means that no message appears at
// all, while stored tells whether the table grows.
struct SaveCase {
    const char* name;
    const char* agentName; // nullptr: none typed
    const char* pct;       // "" left empty
    const char* amount;
    const char* message; // "" none but success
    bool stored;
};

class AgentsSave : public AgentsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(AgentsSave, ANewAgentIsCheckedThenStored) {
    const SaveCase& c = GetParam();
    threeAgents();
    open();
    press(w, "cb_add");
    EXPECT_TRUE(w->ib_add);
    rt::DataWindow* dw = w->dw_detail();
    // The values are set directly instead of being typed, so the checks made on leaving a field do
    // not come first and the save's own checks are the ones tested.
    if (c.agentName)
        dw->setitem(1, name, QString::fromLatin1(c.agentName));
    // An empty string in the case becomes a null in the column, which keeps an empty field apart
    // from one holding zero.
    dw->setitem(1, commission_percentage, *c.pct ? rt::Value(dec(c.pct)) : rt::Value());
    dw->setitem(1, agents_tb_commission_amount, *c.amount ? rt::Value(dec(c.amount)) : rt::Value());
    if (*c.message)
        messages.expect(QString::fromLatin1(c.message));
    press(w, "cb_update");
    EXPECT_EQ(messages.pending(), 0);
    // Three agents were there before, so a stored one makes four.
    EXPECT_EQ(count("agents_tb"), c.stored ? 4 : 3);
    // A refused save stays in add mode, so the operator can correct the new agent and save again.
    EXPECT_EQ(w->ib_add, !c.stored);
    if (c.stored) {
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(shownAgent(), QString::fromLatin1(c.agentName));
        // The new agent must also have become the current and highlighted row of the list,
        // wherever the sort order placed it.
        const long row = w->dw_list()->getrow();
        EXPECT_EQ(w->dw_list()->getitemstring(row, 1), QString::fromLatin1(c.agentName));
        EXPECT_TRUE(w->dw_list()->isselected(row));
    }
}

// Exactly one of the two commissions has to be given: 10 with 0 passes, while 10 with 25, two
// empty fields or two zeros do not. A negative percentage counts as given. The duplicate differs
// from the stored Sunway in case alone and is still refused, under another title than the input
// checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentsSave,
    ::testing::Values(SaveCase{"Percentage", "Blue Sky", "10", "0", "", true},
                      SaveCase{"Amount", "Blue Sky", "", "25", "", true},
                      SaveCase{"Both", "Blue Sky", "10", "25", "INPUT ERROR", false},
                      SaveCase{"BothEmpty", "Blue Sky", "", "", "INPUT ERROR", false},
                      SaveCase{"NewWithZeros", "Blue Sky", "0", "0", "INPUT ERROR", false},
                      SaveCase{"NegativePercentage", "Blue Sky", "-5", "0", "", true},
                      SaveCase{"NoName", nullptr, "10", "0", "INPUT ERROR", false},
                      SaveCase{"Duplicate", "sunway", "10", "0", "UPDATE", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentsTest, BothCommissionsClearTheAmountForTheNextSave) {
    open();
    press(w, "cb_add");
    rt::DataWindow* dw = w->dw_detail();
    dw->setitem(1, name, QStringLiteral("Blue Sky"));
    dw->setitem(1, commission_percentage, dec("10"));
    dw->setitem(1, agents_tb_commission_amount, dec("25"));
    messages.expect("INPUT ERROR");
    press(w, "cb_update");
    EXPECT_EQ(messages.log(), QStringList{"INPUT ERROR: Enter EITHER a Commission Percentage \nOR "
                                          "a Commission Amount, but NOT BOTH."});
    // After the refusal the amount is set to 0 and the percentage kept, with the cursor on the
    // percentage. The second press then saves without any further typing.
    EXPECT_EQ(dw->getitemdecimal(1, agents_tb_commission_amount), dec("0"));
    EXPECT_EQ(dw->getcolumn(), int(commission_percentage));
    press(w, "cb_update");
    EXPECT_EQ(
        value("SELECT commission_percentage FROM agents_tb WHERE name = 'Blue Sky'").toDecimal(),
        dec("10"));
    EXPECT_EQ(value("SELECT commission_amount FROM agents_tb WHERE name = 'Blue Sky'").toDecimal(),
              dec("0"));
}

// The state before Delete and the agent that must be shown after it. With adding set, the button
// discards the new entry instead of deleting a stored agent.
struct DeleteCase {
    const char* name;
    int agents;  // the first n of Atlas, Globe, Sunway
    long row;    // current before Delete
    bool adding; // an Add pending
    const char* shownAfter;
    int left;
};

class AgentsDelete : public AgentsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(AgentsDelete, ShowsTheAgentAboveTheDeletedOne) {
    const DeleteCase& c = GetParam();
    // Already in alphabetical order, so row n of the list is the nth name and the cases can give
    // plain row numbers.
    const char* names[] = {"Atlas Tours", "Globe Travel", "Sunway"};
    for (int i = 0; i < c.agents; ++i)
        agent(names[i], "Leeds", "10", "0");
    open();
    w->dw_list()->setrow(c.row);
    // Discarding a new entry asks nothing, so the question is expected, and answered with button
    // 1, only where a stored agent is to go.
    if (c.adding)
        press(w, "cb_add");
    else
        messages.expect("DELETE", 1);
    press(w, "cb_delete");
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(count("agents_tb"), c.left);
    EXPECT_EQ(shownAgent(), QString::fromLatin1(c.shownAfter));
    EXPECT_FALSE(w->ib_add);
    // With no agents left there is no row to check, and after a discarded entry the test looks at
    // the form alone.
    if (c.left > 0 && !c.adding) {
        const long row = w->dw_list()->getrow();
        EXPECT_TRUE(w->dw_list()->isselected(row));
        EXPECT_EQ(w->dw_list()->getitemstring(row, 1), QString::fromLatin1(c.shownAfter));
    }
}

// Deleting row 3 moves up to Globe Travel in row 2. Row 1 has nothing above it, so the agent that
// moves up into its place is shown, again Globe Travel. Deleting the only agent leaves the form
// empty, and a discarded entry returns to the agent of row 2 with all three still stored.
INSTANTIATE_TEST_SUITE_P(
    Rows, AgentsDelete,
    ::testing::Values(DeleteCase{"FirstOfThree", 3, 1, false, "Globe Travel", 2},
                      DeleteCase{"ThirdOfThree", 3, 3, false, "Globe Travel", 2},
                      DeleteCase{"TheOnlyOne", 1, 1, false, "<none>", 0},
                      DeleteCase{"DuringAddOnlyDiscards", 3, 2, true, "Globe Travel", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentsTest, AnAgentWithCommissionsInReservationsStays) {
    threeAgents();
    // Two reservations name an agent, one with a commission of 0 and one with 12.50, so the amount
    // is what tells them apart.
    reservation(1, "agent_name", QStringLiteral("Atlas Tours"));
    run("UPDATE reservations_tb SET commission_amount = 0 WHERE reservation_number = 1");
    reservation(2, "agent_name", QStringLiteral("Globe Travel"));
    run("UPDATE reservations_tb SET commission_amount = 12.50 WHERE reservation_number = 2");
    open();
    w->dw_list()->setrow(2);
    messages.expect("AGENT DELETE");
    press(w, "cb_delete");
    EXPECT_TRUE(messages.shown()[0].text.contains("references to Globe Travel in the"));
    EXPECT_EQ(count("agents_tb"), 3);
    // A reservation naming the agent without a commission does not hold it.
    w->dw_list()->setrow(1);
    messages.expect("DELETE", 1);
    press(w, "cb_delete");
    EXPECT_EQ(count("agents_tb", "name = 'Atlas Tours'"), 0);
    // The reservation keeps the agent's name as text after the agent is gone.
    EXPECT_EQ(count("reservations_tb", "agent_name = 'Atlas Tours'"), 1);
}

TEST_F(AgentsTest, SearchFindsTheAgentByTheStartOfItsName) {
    threeAgents();
    open();
    // The search dialog holds up the button press until it closes, so what the operator does in it
    // has to be arranged beforehand. The hook is called with the dialog, types the start of the
    // name in lower case and presses its search button.
    rt::WindowRegistry::setResponseHook([](rt::Window* dialog) {
        rt::setText(dialog->control("sle_name"), QStringLiteral("glo"));
        dialog->triggerevent("cb_search", rt::Event::Clicked);
    });
    press(w, "cb_search");
    // The hook is global, so it is taken out again before another dialog can meet it.
    rt::WindowRegistry::setResponseHook(nullptr);
    EXPECT_EQ(w->dw_list()->getrow(), 2);
    EXPECT_EQ(shownAgent(), "Globe Travel");
    EXPECT_EQ(w->is_name, "Globe Travel");
}

enum class Leave { Exit, AddPending, DeletedLast };

// How the window is left and what the reservation must hold afterwards. The rate and the amount
// are compared only when an agent is expected.
struct HandBackCase {
    const char* name;
    Leave how;
    const char* agent; // handed back; "" none
    const char* rate;
    const char* amount;
};

class AgentsHandBack : public AgentsTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(AgentsHandBack, TheReservationGetsTheAgentAsStoredOrNothing) {
    const HandBackCase& c = GetParam();
    agent("Globe Travel", "Leeds", "10", "0");
    // The window is made here and the registered factory returns this same object, so the test
    // keeps a typed pointer to the window that rt::open shows.
    auto* reservation = new ReservationStandIn();
    rt::WindowRegistry::add("w_test_reservation", [reservation] { return reservation; });
    rt::open("w_test_reservation");
    gw_reservations = reservation;
    // The reservation already has the only agent on file, so leaving with that agent raises no
    // question.
    reservation->dw_2().setitem(1, "agent_name", QStringLiteral("Globe Travel"));
    reservation->is_agent_name = "Globe Travel";
    gb_reservation_call = true;
    open();
    // The calling reservation window waits, and the hub, which is disabled in an ordinary opening,
    // stays usable.
    EXPECT_FALSE(reservation->isEnabled());
    EXPECT_TRUE(hub->isEnabled());
    if (c.how == Leave::AddPending) {
        press(w, "cb_add");
        // This 33 is entered but not saved. The 10 expected further down shows that the hand-back
        // takes the stored agent and drops the pending entry.
        w->dw_detail()->setitem(1, commission_percentage, dec("33"));
    }
    if (c.how == Leave::DeletedLast) {
        messages.expect("DELETE", 1);
        press(w, "cb_delete");
    }
    press(w, "cb_close");
    EXPECT_FALSE(rt::isOpen("w_agents"));
    EXPECT_FALSE(gb_reservation_call);
    EXPECT_TRUE(reservation->isEnabled());
    EXPECT_EQ(reservation->selectedTabPage(), 2);
    EXPECT_EQ(reservation->ii_last_tabpage, 2);
    EXPECT_EQ(gs_current_window, "w_reservations");
    // The reservation is read first, then page 2 is laid out, the controls are set and the deposit
    // is placed. The list is compared as a whole, so an extra call or another order fails.
    EXPECT_EQ(reservation->calls, (QStringList{"Read", "2", "controls", "deposit"}));
    rt::DataWindow& dw2 = reservation->dw_2();
    if (*c.agent) {
        EXPECT_EQ(dw2.getitemstring(1, "agent_name"), QString::fromLatin1(c.agent));
        EXPECT_EQ(dw2.getitemdecimal(1, "commission_rate"), dec(c.rate));
        EXPECT_EQ(dw2.getitemdecimal(1, "commission_amount"), dec(c.amount));
    } else {
        // The rate was never filled in the fresh row, so a null shows that the closing did not
        // write to it.
        EXPECT_TRUE(dw2.getitemdecimal(1, "commission_rate").isNull()) << "nothing handed back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AgentsHandBack,
    ::testing::Values(HandBackCase{"Exit", Leave::Exit, "Globe Travel", "10", "0"},
                      HandBackCase{"AddPending", Leave::AddPending, "Globe Travel", "10", "0"},
                      HandBackCase{"DeletedLast", Leave::DeletedLast, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What the form checks as the operator leaves an item of a new agent.
struct ItemCase {
    const char* name;
    int column; // clicked and typed into, then left with Tab
    const char* columnName;
    const char* text; // typed
    const char* message;
};

// Checks single fields as they are left, before any save; for this the text has to arrive through
// real mouse and key events.
class AgentsItem : public AgentsTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(AgentsItem, ANewAgentsItemIsCheckedAsItIsLeft) {
    const ItemCase& c = GetParam();
    threeAgents();
    open();
    // Key events go to the widget that has the focus, so the window has to be shown and active
    // before the first click.
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    press(w, "cb_add");
    rt::DataWindow* detail = w->dw_detail();
    QTest::mouseClick(detail->viewport(), Qt::LeftButton, {},
                      detail->pointOf(QString::fromLatin1(c.columnName), 1));
    // Makes sure that the click reached the intended field; otherwise the text would be typed into
    // another one and the messages would mislead.
    ASSERT_EQ(detail->getcolumn(), c.column);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.text));
    messages.expect("INPUT ERROR");
    // Leaving the field with Tab is what starts the check, so the message is queued just before
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.message)});
    // The cursor goes back to the name; what was typed stays.
    EXPECT_EQ(detail->getcolumn(), name);
    EXPECT_EQ(detail->getitemstring(1, c.column), QString::fromLatin1(c.text));
    EXPECT_EQ(count("agents_tb"), 3);
}

// Typing a street first is refused because the name is still missing. A name already in the table
// is refused as soon as it is left, without waiting for the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentsItem,
    ::testing::Values(ItemCase{"StreetBeforeAnyName", street, "street", "1 Quay",
                               "INPUT ERROR: Agent Name is Required."},
                      ItemCase{"NameOnFile", name, "name", "Sunway",
                               "INPUT ERROR: Agent Sunway already exists in Table."}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit back to the reservation window with another agent than the reservation's asks
// first; No keeps the window open on the list's agent.
struct ExitCase {
    const char* name;
    const char* reservationAgent;
    long chosenRow; // clicked in the list (Atlas Tours, Globe Travel, Sunway)
    bool asked;
    int answer; // 1 Yes, 2 No
    const char* handedBack;
};

// Chooses an agent with the mouse and leaves through the button, the way an operator would.
class AgentsExit : public AgentsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AgentsExit, AnotherAgentThanTheReservationsIsConfirmed) {
    const ExitCase& c = GetParam();
    threeAgents();
    auto* reservation = new ReservationStandIn();
    rt::WindowRegistry::add("w_test_reservation", [reservation] { return reservation; });
    rt::open("w_test_reservation");
    gw_reservations = reservation;
    // The question compares this name with the agent chosen in the list, so setting the field is
    // enough and the detail row can stay empty.
    reservation->is_agent_name = QString::fromLatin1(c.reservationAgent);
    gb_reservation_call = true;
    open();
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    rt::DataWindow* list = w->dw_list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->pointOf(QStringLiteral("name"), c.chosenRow));
    // The click must have made the row current and loaded its agent, since both the question and
    // the hand-back use the window's is_name.
    ASSERT_EQ(w->is_name, list->getitemstring(c.chosenRow, 1));
    if (c.asked)
        messages.expect("WARNING", c.answer);
    QTest::mouseClick(w->control<QAbstractButton>("cb_close"), Qt::LeftButton);
    EXPECT_EQ(messages.pending(), 0);
    if (c.asked) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].icon, rt::Question);
        EXPECT_EQ(messages.shown()[0].buttons, rt::YesNo);
        // Both names appear in the question, the chosen agent first and the reservation's own
        // after it.
        EXPECT_EQ(messages.shown()[0].text,
                  QStringLiteral("You have selected ") + w->is_name +
                      QStringLiteral("\ninstead of ") + QString::fromLatin1(c.reservationAgent) +
                      QStringLiteral("\nand are returning to the Reservations\nWindow with its "
                                     "details\n\nDo you wish to proceed?"));
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
    const bool stays = c.asked && c.answer == 2;
    EXPECT_EQ(rt::isOpen("w_agents"), stays);
    if (stays) {
        EXPECT_EQ(shownAgent(), list->getitemstring(c.chosenRow, 1));
        // Answering No leaves the window open, so the test closes it itself and returns before the
        // check of the handed-back name, which does not apply here.
        rt::close(w);
        return;
    }
    EXPECT_EQ(reservation->dw_2().getitemstring(1, "agent_name"),
              QString::fromLatin1(c.handedBack));
}

// The comparison respects case: GLOBE TRAVEL against the stored Globe Travel is asked about like a
// different agent, and Yes hands back the stored spelling. Choosing the same agent goes straight
// back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentsExit,
    ::testing::Values(ExitCase{"SameAgent", "Globe Travel", 2, false, 0, "Globe Travel"},
                      ExitCase{"AnotherNo", "Globe Travel", 3, true, 2, ""},
                      ExitCase{"AnotherYes", "Globe Travel", 3, true, 1, "Sunway"},
                      ExitCase{"OnlyTheCaseDiffers", "GLOBE TRAVEL", 2, true, 1, "Globe Travel"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Another desk deleted the agent shown first: this desk's delete says so, not that it
// failed, and the list shows what is stored.
TEST_F(AgentsTest, AnAgentDeletedAtAnotherDeskMeanwhileIsSaidToBe) {
    threeAgents();
    open();
    // The agent removed at the other desk must be the one on this form, or the delete below would
    // meet a row that still exists.
    ASSERT_EQ(shownAgent(), "Atlas Tours");
    elsewhere(QStringLiteral("DELETE FROM agents_tb WHERE name = 'Atlas Tours'"));
    // Two messages with the same title follow each other: the question, answered with Yes, and
    // then the notice that the agent had already gone.
    messages.expect("DELETE", 1);
    messages.expect("DELETE");
    press(w, "cb_delete");
    ASSERT_EQ(messages.shown().size(), 2u) << messages.log().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[1].text, f_deleted_meanwhile_text(*w->dw_detail()));
    // Three agents less the one deleted elsewhere leave two, so this desk's delete took no other
    // agent in its place.
    EXPECT_EQ(count("agents_tb"), 2);
}

} // namespace
