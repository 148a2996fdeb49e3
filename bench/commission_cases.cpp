// The booking agents' commissions: the report of a year and an agent's statement of a
// month.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
#include "globals/globals.h"

namespace {

using namespace bench;

std::vector<Case> commissionCases() {
    const int year = HotelGenerator::today().year() - 1;
    // The agent and month with the most commissions that year: the longest statement.
    QString agent;
    long month = 1;
    sqlca.selectInto(QStringLiteral("SELECT agent_name, month(departure_date) FROM reservations_tb "
                                    "WHERE agent_name IS NOT NULL AND commission_amount > 0 "
                                    "AND year(departure_date) = ? "
                                    "GROUP BY agent_name, month(departure_date) "
                                    "ORDER BY count(*) DESC, agent_name LIMIT 1"),
                     {year}, {&agent, &month});
    sqlca.commit();
    return {
        retrievalCase("commissions year", "d_commissions_year", {}, {year}),
        retrievalCase("agent statement month", "d_agent_commissions", {},
                      {agent, year, static_cast<int>(month)}),
    };
}

} // namespace

LODVANE_BENCH_CASES(commissionCases);
