#pragma once

#include "ancestor/w_report_ancestor.h"
#include "financials/gstr_commission.h"

// One booking agent's statement for one month, over the commissions report that asked
// for it (modal): the company's and the agent's letterhead, a line a reservation and the
// totals, to read, print and export. Disables the commissions report while open.
class w_agents_commissions : public w_report_ancestor {
    Q_OBJECT
public:
    w_agents_commissions();

    void create() override;
    void open() override;
    int close() override;
    void timer() override {}

    void pb_print_clicked() override;
    void pb_help_clicked() override;
    void pb_close_clicked() override;
    // A click or a move between rows highlights nothing.
    void dw_datawindow_rowfocuschanged() override {}
    void dw_datawindow_clicked(long) override {}
    void wf_resize();

    QString is_agent_name;
    gstr_commission istr_commission;
    int ii_month = 0;
    int ii_year = 0;

protected:
    void layout(Layout& rows) override;
};
