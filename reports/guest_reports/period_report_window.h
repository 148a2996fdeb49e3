#pragma once

#include "ancestor/report_kit.h"
#include "functions/list_sort.h"
#include "runtime/ui/window.h"

#include <initializer_list>

namespace rt {
class DataWindow;
}

// The report window that shows one month, one year or all years of a report list: the
// period typed as month and year in em_date and shown by Display (which opening and the
// Left and Right keys press too), a heading-click sort, the row the operator is on kept
// in il_rownum, Up and Down stepping it, and Print, Export, Help and Exit. Opened from
// the guest reports hub, which it disables until it closes. The guest list and the
// booking source report differ only as their Differences say.
class PeriodReportWindow : public rt::Window {
    Q_OBJECT
public:
    struct Differences {
        const char* name;        // the class name, put into gs_current_window
        const char* title;       // the window title
        const char* listText;    // st_list
        const char* monthObject; // its arguments (month, year), or (year, month)
        bool yearFirst;
        const char* yearObject;
        const char* allObject;
        const char* noRowsFor; // followed by the month's name and the year, or the year
        const char* noRowsAll;
        std::initializer_list<const char*> texts, frames, buttons; // resized, in order
        bool search;                                               // pb_search and the S key
    };

    explicit PeriodReportWindow(const Differences& differences);

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    int wf_list_sort();
    void dw_datawindow_clicked();
    void dw_datawindow_rowfocuschanged();
    void wf_resize();

    rt::DataWindow* dw_datawindow() const;

    long il_rownum = 0;
    int ii_month = 0;
    int ii_year = 0;
    // is_cur_text, is_order and is_sort of the heading-click sort.
    ListSortState sort;

    // The period written into em_date as the month's digits and then the year's.
    void writePeriod();
    void focusPeriod();

protected:
    // Keeps what the window reads of the row it is now on (row 1 to the row count).
    virtual void trackRow(long row) { (void)row; }
    const Differences& differences_;
    ReportKit kit_;
};
