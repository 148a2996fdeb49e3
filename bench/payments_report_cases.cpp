// The payments report: a year's payments, and one day's, the retrieval of each day step.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
#include "bench/sql_recorder.h"
#include "runtime/dw/dataobjects.h"

namespace {

using namespace bench;

// The data object's retrieval, sorted as it sorts, beside its SELECT with that order.
Case paymentsCase(const std::string& name, const char* dataobject,
                  const std::vector<rt::Value>& args) {
    Retrieval r = retrieval(dataobject, {}, args);
    const auto def = rt::DataObjects::find(QLatin1String(dataobject));
    QString floor = def ? def->sql : QString();
    for (const char* argument : {":year", ":month", ":day"})
        floor.replace(QLatin1String(argument), QStringLiteral("?"));
    floor += QStringLiteral(" ORDER BY payment_date, reservation_number, payment_no");
    return {name + r.label, r.work, r.release, {SqlRecorder::expanded(floor, args)}};
}

std::vector<Case> paymentsReportCases() {
    const QDate today = HotelGenerator::today();
    const QDate day = today.addDays(-200);
    return {
        paymentsCase("payments year", "d_payments_report_year", {today.year() - 1}),
        paymentsCase("payments day", "d_payments_report_day", {day.year(), day.month(), day.day()}),
    };
}

} // namespace

LODVANE_BENCH_CASES(paymentsReportCases);
