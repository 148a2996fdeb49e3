#pragma once

#include "reports/occupancy/month_report_window.h"

// The departures of one month or one whole year, by departure date and check-out time,
// read after every reservation's totals are brought up to date; searched by day or by
// guest name.
class w_checkout : public MonthReportWindow {
public:
    w_checkout();
    void create() override;

    void pb_day_search_clicked();
    void pb_name_search_clicked();

protected:
    bool prepare() override;
};
