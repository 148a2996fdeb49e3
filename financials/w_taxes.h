#pragma once

#include "ancestor/report_kit.h"
#include "ancestor/w_report_ancestor.h"

// The income and the taxes of the stays departing in one month or a whole year, on the
// report viewer without its zoom group. Disables the financial reports hub while open,
// when the hub is open.
class w_taxes : public w_report_ancestor {
    Q_OBJECT
public:
    // Columns read by position in both taxes data objects.
    static constexpr int kDepartureDate = 3;
    static constexpr int kReservationNumber = 5;

    w_taxes();

    void create() override;
    void open() override;
    int close() override;
    void timer() override {}
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    void pb_print_clicked() override;
    void dw_datawindow_rowfocuschanged() override;
    void dw_datawindow_clicked(long row) override;
    void dw_datawindow_doubleclicked();
    void wf_find_row();
    void wf_resize();

    QWidget* em_date() const;
    QWidget* st_message() const;

    long il_reservation_number = 0;
    long il_rownum = 0;
    int ii_month = 0;
    int ii_year = 0;

    void writePeriod();

protected:
    void layout(Layout& rows) override;

private:
    ReportKit kit_;
};
