// The financial reports' waits: the income and taxes reports of a year or a month, the
// income statements' display and the income graph.
#include "bench/bench_case.h"
#include "bench/hotel_generator.h"
#include "financials/income_assembly.h"
#include "globals/globals.h"
#include "runtime/dw/datastore.h"
#include "runtime/dwui/datawindow.h"

#include <memory>

namespace {

using namespace bench;

// The taxes of one month: the year retrieved, then filtered to the month, as the report
// does it.
Case taxesMonthCase(int month, int year) {
    auto store = std::make_shared<CaseStore>(QStringLiteral("d_taxes_month"));
    return {"taxes month [d_taxes_month]",
            [store, month, year] {
                const long rows = (*store)->retrieve(year);
                sqlca.commit();
                if (rows < 0)
                    return -1LL;
                (*store)->setfilter(QStringLiteral("month(departure_date) = ") +
                                    QString::number(month));
                (*store)->filter();
                return static_cast<long long>((*store)->rowcount());
            },
            [store] {
                store->release();
            }};
}

// The statements' Display: both work tables rebuilt and both statements retrieved, then
// the one commit.
Case statementsCase(int month, int year) {
    auto monthly = std::make_shared<CaseStore>(QStringLiteral("d_month_statement_income"));
    auto yearly = std::make_shared<CaseStore>(QStringLiteral("d_year_statement_income"));
    return {"income statements month and year",
            [monthly, yearly, month, year] {
                rt::Decimal results;
                if (!f_assemble_month_income(month, year, results))
                    return -1LL;
                const long months = (*monthly)->retrieve(month, year);
                if (!f_assemble_year_income(year, results))
                    return -1LL;
                const long years = (*yearly)->retrieve(year);
                if (months < 0 || years < 0 || sqlca.commit() != 0)
                    return -1LL;
                return static_cast<long long>(months + years);
            },
            [monthly, yearly] {
                monthly->release();
                yearly->release();
            }};
}

// The graph's retrieval, its months summed into the line as the window shows it.
Case graphCase(int year) {
    auto dw = std::make_shared<rt::DataWindow>();
    dw->resize(1000, 600);
    dw->setDataObject(QStringLiteral("d_income_graph"));
    dw->settransobject(sqlca);
    return {"income graph year [d_income_graph]",
            [dw, year] {
                const long rows = dw->retrieve(year);
                sqlca.commit();
                return static_cast<long long>(rows);
            },
            [dw] {
                dw->reset();
            }};
}

std::vector<Case> financialsCases() {
    const int year = HotelGenerator::today().year() - 1;
    return {
        retrievalCase("income report year", "d_income_year", {}, {year}),
        retrievalCase("taxes year", "d_taxes_year", {}, {year}),
        taxesMonthCase(6, year),
        statementsCase(6, year),
        graphCase(year),
    };
}

} // namespace

LODVANE_BENCH_CASES(financialsCases);
