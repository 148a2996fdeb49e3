#pragma once

#include "ancestor/report_kit.h"
#include "functions/list_sort.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The payments and refunds received in one year, one month or one day, with their total.
// The period is typed as year, month and day (a blank month lists the year, a blank day
// the month) and shown by Display, which opening (on today) and the Left and Right day
// steps press too. Headings sort the list, Up and Down step the highlighted row. Opened
// from the financial reports hub, which it disables until it closes.
class w_payments_report : public rt::Window {
    Q_OBJECT
public:
    w_payments_report();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    int wf_list_sort();
    void wf_display_date();

    void cb_display_clicked();
    void dw_datawindow_clicked();
    void dw_datawindow_rowfocuschanged();

    rt::DataWindow* dw_datawindow() const;

    long il_rownum = 0;
    int ii_year = 0;
    int ii_month = 0;
    int ii_day = 0;
    QString is_year;
    QString is_month;
    QString is_day;
    // is_cur_text, is_order and is_sort of the heading-click sort.
    ListSortState sort;
    bool ib_skip_date_input = false;

private:
    void dateError(const QString& text, const char* field);
    void showPeriod();
    ReportKit kit_;
};
