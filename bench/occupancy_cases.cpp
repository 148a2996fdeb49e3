// The occupancy reports: opening the check-out report.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
#include "functions/recalculation.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"

namespace {

using namespace bench;

// What the check-out report does as it opens: every reservation's totals brought up to
// date, then this year's departures read.
Case openCheckoutCase(int year) {
    return {"opening the check-out report [f_recalculate_table, d_checkout_year]", [year] {
                if (f_recalculate_table() != 0)
                    return -1LL;
                rt::DataWindow dw;
                dw.setDataObject(QStringLiteral("d_checkout_year"));
                dw.settransobject(sqlca);
                const long rows = dw.retrieve(year);
                sqlca.commit();
                return static_cast<long long>(rows);
            }};
}

std::vector<Case> occupancyCases() {
    return {openCheckoutCase(HotelGenerator::today().year())};
}

} // namespace

LODVANE_BENCH_CASES(occupancyCases);
