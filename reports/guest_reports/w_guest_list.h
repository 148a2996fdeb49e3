#pragma once

#include "reports/guest_reports/period_report_window.h"
#include "utilities/gstr_searchname.h"

// The guests' contact details by month of arrival, year of departure or all, with a
// search by guest name.
class w_guest_list : public PeriodReportWindow {
    Q_OBJECT
public:
    w_guest_list();
    void create() override;

    void pb_search_clicked();

    gstr_searchname istr_searchname;
};
