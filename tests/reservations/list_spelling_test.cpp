// A booking agency typed in other capitals than the list of agents spells it is stored as
// the list spells it: the reservation names the agent on file, and no second agent is made.
#include "tests/reservations/savetest.h"
#include "tests/support/userinput.h"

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
