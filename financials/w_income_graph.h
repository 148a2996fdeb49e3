#pragma once

#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// A year's income by month of departure as a line, opened from the income report with
// the report's period ("042026", "002026"). Disables the report while open; its closing
// shows the report's month (or whole year) of the year last shown here.
class w_income_graph : public rt::Window {
    Q_OBJECT
public:
    w_income_graph();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void em_year_modified();
    void cb_display_clicked();
    void cb_print_clicked();
    void cb_help_clicked();
    void cb_close_clicked();
    void wf_resize();

    rt::DataWindow* dw_datawindow() const;
    QWidget* em_year() const;

    int ii_month = 0;
    int ii_year = 0;

private:
    // The year typed: refused years are shown and false returned.
    bool checkYear();
};
