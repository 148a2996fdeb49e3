#pragma once

#include "reports/occupancy/month_report_window.h"

// The bookings of one month or one whole year, by arrival date and room, with their
// rent and balance totals; searched by guest name.
class w_bookings : public MonthReportWindow {
public:
    w_bookings();
    void create() override;
};
