#pragma once

#include "reports/guest_reports/period_report_window.h"

// The reservations by the month or year in which they were made, or of all years, with
// their booking source and agent; a double-click shows the reservation last chosen.
class w_booking_source : public PeriodReportWindow {
    Q_OBJECT
public:
    w_booking_source();
    void create() override;

    void dw_datawindow_doubleclicked();

    long il_reservation_number = 0;

protected:
    void trackRow(long row) override;
};
