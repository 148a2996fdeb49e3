#include "financials/w_commissions.h"

#include "functions/row_helpers.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/dwui/monthyear.h"
#include "runtime/messagebox.h"
#include "runtime/ui/parm.h"

// The report's Search, Print, Export and Commission Statement buttons.

namespace {
// Disabled while an export runs, in this order.
constexpr const char* kExportLocked[] = {"pb_search", "cb_display", "pb_statement",
                                         "pb_print",  "pb_export",  "em_date"};
} // namespace

void w_commissions::restorePeriod() {
    kit_.restorePeriod();
}

void w_commissions::pb_search_clicked() {
    kit_.nameSearch(istr_searchname, QStringLiteral("reservations_tb_agent_name"));
}

void w_commissions::pb_print_clicked() {
    kit_.print();
    f_highlight(*dw_datawindow(), 1, 0);
    restorePeriod();
}

void w_commissions::pb_export_clicked() {
    // The period field is disabled and written back: it gets its selection back at the end.
    const ReportKit::PeriodSelectionKept kept(kit_);
    for (const char* name : kExportLocked)
        control(QString::fromLatin1(name))->setEnabled(false);
    kit_.exportRows();
    for (const char* name : kExportLocked)
        control(QString::fromLatin1(name))->setEnabled(true);
    f_highlight(*dw_datawindow(), 1, 0);
    restorePeriod();
}

void w_commissions::pb_statement_clicked() {
    rt::DataWindow* dw = dw_datawindow();
    if (dw->rowcount() < 1)
        return;
    const QString typed = rt::text(em_date());
    ii_month = rt::MonthYear::month(typed);
    if (ii_month > 12) {
        rt::MessageBox(QStringLiteral("DATE ERROR"), QStringLiteral("Month is incorrect"));
        em_date()->setFocus();
        return;
    }
    // A whole year asks for the month in which the current row's guest departs.
    if (ii_month == 0 && dw->getrow() >= 1)
        ii_month = dw->getitemdate(dw->getrow(), kDepartureDate).month();
    ii_year = rt::MonthYear::year(typed);
    if (ii_year < 2000) {
        rt::MessageBox(QStringLiteral("DATE ERROR"), QStringLiteral("Years begin at 2000"));
        em_date()->setFocus();
        return;
    }
    il_rownum = dw->getrow();
    if (il_rownum < 1)
        return;
    is_agent_name = dw->getitemstring(il_rownum, kAgentName);
    istr_commission.agent_name = is_agent_name;
    istr_commission.month = ii_month;
    istr_commission.year = ii_year;
    rt::openWithParm(QStringLiteral("w_agents_commissions"), rt::Parm::of(istr_commission), this);
    if (dw->dataobject() == u"d_commissions_year")
        ii_month = 0;
    restorePeriod();
}
