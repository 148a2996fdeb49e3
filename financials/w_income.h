#pragma once

#include "ancestor/report_kit.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The income of the reservations departing in one month or a whole year, counted on the
// departure date. Disables the financial reports hub while open, when the hub is open.
class w_income : public rt::Window {
    Q_OBJECT
public:
    // Columns read by position in both income data objects.
    static constexpr int kDepartureDate = 4;
    static constexpr int kReservationNumber = 5;

    w_income();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    void cb_graph_clicked();
    void pb_search_clicked();
    void dw_datawindow_clicked();
    void dw_datawindow_doubleclicked();
    void dw_datawindow_rowfocuschanged();
    void wf_find_row();
    void wf_resize();

    rt::DataWindow* dw_datawindow() const;
    QWidget* em_date() const;
    QWidget* st_message() const;

    long il_reservation_number = 0;
    long il_rownum = 0;
    int ii_month = 0;
    int ii_year = 0;

    // The period written into em_date as the month's digits and then the year's.
    void writePeriod();
    // Retrieves the period held in ii_month and ii_year; the first row is highlighted,
    // else that of this month.
    void showPeriod(bool firstRow);

private:
    ReportKit kit_;
};
