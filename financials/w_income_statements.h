#pragma once

#include "runtime/decimal.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The income statement of a month beside that of its whole year, both rebuilt from the
// reservations and the supplies used at every display. Disables the financial reports
// hub while open, when the hub is open.
class w_income_statements : public rt::Window {
    Q_OBJECT
public:
    w_income_statements();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    void pb_print_clicked();
    void pb_help_clicked();
    void pb_close_clicked();
    void wf_resize();
    // Rebuild the month's and the year's work table; false after a database error, which
    // has been shown and rolled back.
    bool wf_assemble_month_income();
    bool wf_assemble_year_income();

    rt::DataWindow* dw_1() const;
    rt::DataWindow* dw_2() const;
    QWidget* em_date() const;
    QWidget* st_month_message() const;
    QWidget* st_year_message() const;

    int ii_month = 0;
    int ii_year = 0;
    rt::Decimal id_month_results;
    rt::Decimal id_year_results;

private:
    // Assembles and retrieves both statements for ii_month and ii_year, then ends the
    // transaction that holds the work tables' rows.
    void showStatements();
    void writePeriod();
};
