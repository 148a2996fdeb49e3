#pragma once

#include "ancestor/report_kit.h"
#include "runtime/ui/controldef.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"

#include <initializer_list>
#include <span>

namespace rt {
class DataWindow;
}

// A report of one month or one whole year of reservations, read a year at a time and
// narrowed to the month in the window: the period typed as month and year in em_date and
// shown by Display (which opening and the Left and Right keys press too), the first row
// of this month highlighted, the row the operator is on kept with its reservation, Up and
// Down stepping it, a double-click showing the reservation's detail, and Print, Export,
// Help and Exit. Opened from the frame or the reservation window's menu, which stays
// disabled until it closes. The bookings and check-out reports differ only as their
// Differences say.
class MonthReportWindow : public rt::Window {
public:
    using Key = ReportKit::Key;
    struct Differences {
        const char* name;     // the class name, put into gs_current_window
        const char* title;    // the window title
        const char* arranged; // st_4
        const char* monthObject;
        const char* yearObject;
        const char* dateColumn; // what the month filter reads
        const char* noRowsFor;  // followed by the month's name and the year, or the year
        std::span<const rt::ControlDef> controls;
        std::span<const Key> keys;                                 // in the order they are tested
        std::initializer_list<const char*> texts, frames, buttons; // resized, in order
    };

    explicit MonthReportWindow(const Differences& differences);

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    void wf_find_row();
    void wf_resize();
    void dw_datawindow_clicked();
    void dw_datawindow_doubleclicked();
    void dw_datawindow_rowfocuschanged();
    // The name search on guest_name, which both reports carry without showing it.
    void nameSearch();

    rt::DataWindow* dw_datawindow() const;

    long il_reservation_number = 0;
    long il_rownum = 0;
    int ii_month = 0;
    int ii_year = 0;
    gstr_searchname istr_searchname;

    // The period written into em_date as the month's digits and then the year's.
    void writePeriod();
    void focusPeriod();

protected:
    // Runs at open before the period is set; false ends the open handler there.
    virtual bool prepare() { return true; }
    const Differences& differences_;
    ReportKit kit_;

private:
    bool displaying_ = false;
    void takeRow(long row);
};
