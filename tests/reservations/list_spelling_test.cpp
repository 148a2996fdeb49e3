// A booking agency typed in other capitals than the list of agents spells it is stored as
// the list spells it: the reservation names the agent on file, and no second agent is made.
#include "reservations/uo_bartab_1.h"
#include "tests/reservations/savetest.h"
#include "tests/support/userinput.h"

#include <QAbstractButton>

namespace {

using D = ReservationsDetail;

struct AgentCase {
    const char* name;
    const char* typed;
    const char* stored;
};

class AgentSpelling : public SaveTest, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(AgentSpelling, ATypedAgentIsStoredAsTheListSpellsIt) {
    const AgentCase& c = GetParam();
    for (const char* agent : {"Tours Ltd", "Éole Voyages"})
        run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, "
                           "commission_amount) VALUES (?, 10, 0)"),
            {QString::fromUtf8(agent)});
    storedReservation(7, QDate(2026, 12, 17), QDate(2026, 12, 19));
    showDetail(7);
    w->show();
    activate(w);
    ASSERT_TRUE(
        input::click(detail().viewport(), detail().pointOf(QStringLiteral("agent_name"), 1)));
    ASSERT_TRUE(input::type(QString::fromUtf8(c.typed)));
    // On to the source of booking, as the clerk goes on.
    input::tab();
    ASSERT_EQ(detail().getcolumn(), D::booking_source);
    answer = [](w_save_reservation& d) {
        d.cb_ok_clicked();
    };
    ASSERT_TRUE(input::click(bar().control(QStringLiteral("pb_update"))));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QStringLiteral("agent_name")).toString(), QString::fromUtf8(c.stored));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM agents_tb")).toLong(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    , AgentSpelling,
    ::testing::Values(AgentCase{"SmallLetters", "tours ltd", "Tours Ltd"},
                      AgentCase{"AccentedSmall", "éole voyages", "Éole Voyages"},
                      AgentCase{"AccentedCapitals", "ÉOLE VOYAGES", "Éole Voyages"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct TypedAgentCase {
    const char* name;
    const char* typed;
    const char* agent;
    const char* rate;
    const char* amount;
};

class TypedAgent : public SaveTest, public ::testing::WithParamInterface<TypedAgentCase> {};

// The beginning of an agent's name typed into a new reservation's Booking Agency completes
// to the agent on file, whatever its capitals: Select A Room then gives the stay that agent's
// commission, and the reservation is saved under the agent's name as the list spells it.
TEST_P(TypedAgent, ABeginningTypedCompletesToTheAgentOnFile) {
    const TypedAgentCase& c = GetParam();
    const struct {
        const char* name;
        int percent;
    } agents[] = {{"Avalon Agency", 5}, {"İzmir Tur", 10}, {"Sébastien Voyages", 12}};
    for (const auto& a : agents)
        run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, "
                           "commission_amount) VALUES (?, ?, 0)"),
            {QString::fromUtf8(a.name), a.percent});
    w->show();
    activate(w);
    ASSERT_TRUE(input::click(w->control<uo_bartab_1>(QStringLiteral("uo_buttons_1"))
                                 ->control(QStringLiteral("pb_add"))));
    ASSERT_EQ(detail().rowcount(), 1);
    const auto typeInto = [this](const char* column, const QString& text) {
        ASSERT_TRUE(
            input::click(detail().viewport(), detail().pointOf(QString::fromLatin1(column), 1)));
        ASSERT_TRUE(input::type(text));
    };
    typeInto("guest_name", QStringLiteral("Avery, Jo"));
    typeInto("arrival_date", QStringLiteral("12/20/2026"));
    typeInto("departure_date", QStringLiteral("12/24/2026"));
    typeInto("agent_name", QString::fromUtf8(c.typed));
    input::tab();
    ASSERT_EQ(detail().getcolumn(), D::booking_source);
    EXPECT_EQ(detail().getitemstring(1, D::agent_name), QString::fromUtf8(c.agent));

    roomSelection().chosen.room_number = 101;
    roomSelection().chosen.rate_type = QStringLiteral("Standard");
    roomSelection().chosen.occupancy = QStringLiteral("Double");
    roomSelection().chosen.season = QStringLiteral("Winter");
    roomSelection().chosen.room_rate = money("100.00");
    ASSERT_TRUE(input::click(bar().control(QStringLiteral("pb_select"))));
    ASSERT_EQ(roomSelection().opened, 1);
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    answer = [](w_save_reservation& d) {
        d.cb_ok_clicked();
    };
    ASSERT_TRUE(input::click(bar().control(QStringLiteral("pb_update"))));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    const rt::Value number = value(QStringLiteral(
        "SELECT reservation_number FROM reservations_tb WHERE guest_name = 'Avery, Jo'"));
    ASSERT_FALSE(number.isNull());
    EXPECT_EQ(column(number.toLong(), QStringLiteral("agent_name")).toString(),
              QString::fromUtf8(c.agent));
    EXPECT_EQ(column(number.toLong(), QStringLiteral("commission_rate")).toDecimal(),
              money(c.rate));
    EXPECT_EQ(column(number.toLong(), QStringLiteral("commission_amount")).toDecimal(),
              money(c.amount));
    EXPECT_EQ(count(QStringLiteral("agents_tb")), 3);
}

// Four nights at 100.00: a rent of 400.00.
INSTANTIATE_TEST_SUITE_P(
    , TypedAgent,
    ::testing::Values(TypedAgentCase{"SmallLetters", "izmir", "İzmir Tur", "10", "40.00"},
                      TypedAgentCase{"FirstCapital", "Izmir", "İzmir Tur", "10", "40.00"},
                      TypedAgentCase{"Capitals", "IZMIR", "İzmir Tur", "10", "40.00"},
                      TypedAgentCase{"Accented", "sé", "Sébastien Voyages", "12", "48.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct KeptCase {
    const char* name;
    const char* column; // the Booking Agency or the Discount Code
    const char* typed;
    const char* stored;
    const char* discount; // taken off the rent of 200.00
};

class TypedAsKept : public SaveTest, public ::testing::WithParamInterface<KeptCase> {};

// What the clerk types into a stored reservation's Booking Agency or Discount Code is stored
// as typed, unless it is an entry of the list: a new agent is made under the name as typed,
// and a code typed in full is that code, not a longer one listed before it.
TEST_P(TypedAsKept, ANameOnNoListKeepsItsLettersAndAnEntryTypedInFullIsThatEntry) {
    const KeptCase& c = GetParam();
    for (const char* agent : {"Işık Tur", "Tur Plus", "Tur"})
        run(QStringLiteral("INSERT INTO agents_tb (name, commission_percentage, "
                           "commission_amount) VALUES (?, 10, 0)"),
            {QString::fromUtf8(agent)});
    // The longer code first, as the list of codes shows them.
    run(QStringLiteral("INSERT INTO discount_tb VALUES ('SENIOR', 'Seniors', 15.00, 0.00)"));
    run(QStringLiteral("INSERT INTO discount_tb VALUES ('Sen', 'Senate staff', 5.00, 0.00)"));
    storedReservation(7, QDate(2026, 12, 17), QDate(2026, 12, 19));
    showDetail(7);
    w->show();
    activate(w);
    const auto typeInto = [this](const char* column, const QString& text) {
        ASSERT_TRUE(
            input::click(detail().viewport(), detail().pointOf(QString::fromLatin1(column), 1)));
        ASSERT_TRUE(input::type(text));
    };
    ASSERT_NO_FATAL_FAILURE(typeInto(c.column, QString::fromUtf8(c.typed)));
    // On to the next column, as the clerk goes on.
    input::tab();
    ASSERT_NE(detail().getcolumnname(), QLatin1String(c.column));
    const bool agent = QLatin1String(c.column) == QLatin1String("agent_name");
    // A new agent's commission.
    if (agent) {
        ASSERT_NO_FATAL_FAILURE(typeInto("commission_rate", QStringLiteral("10")));
    }
    answer = [](w_save_reservation& d) {
        for (const char* box : {"cbx_newagent", "cbx_roomrental"})
            if (!d.control(QString::fromLatin1(box))->isHidden())
                qobject_cast<QAbstractButton*>(d.control(QString::fromLatin1(box)))->click();
        d.cb_ok_clicked();
    };
    ASSERT_TRUE(input::click(bar().control(QStringLiteral("pb_update"))));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(column(7, QString::fromLatin1(c.column)).toString().trimmed(),
              QString::fromUtf8(c.stored));
    EXPECT_EQ(column(7, QStringLiteral("discount")).toDecimal(), money(c.discount));
    if (agent) {
        EXPECT_EQ(value(QStringLiteral("SELECT name FROM agents_tb WHERE name = ?"),
                        {QString::fromUtf8(c.stored)})
                      .toString(),
                  QString::fromUtf8(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(
    , TypedAsKept,
    ::testing::Values(
        KeptCase{"AgentOnNoList", "agent_name", "TURKUAZ", "TURKUAZ", "0.00"},
        KeptCase{"AgentOnNoListDottedCapital", "agent_name", "IŞIK", "IŞIK", "0.00"},
        KeptCase{"AgentPastAnAgent", "agent_name", "TUR PLUS TRAVEL", "TUR PLUS TRAVEL", "0.00"},
        KeptCase{"AgentTypedInFull", "agent_name", "Tur", "Tur", "0.00"},
        KeptCase{"CodeOnNoList", "discount_code", "Senate", "Senate", "0.00"},
        KeptCase{"CodeTypedInFull", "discount_code", "Sen", "Sen", "10.00"},
        KeptCase{"CodeTypedInFullInCapitals", "discount_code", "SEN", "Sen", "10.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
