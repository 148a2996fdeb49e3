#pragma once

#include "ancestor/layout.h"
#include "ancestor/report_kit.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The bookings report viewed one month or one whole year at a time: the month and year
// typed into em_date, Display, a name search, a detail pop-up on double-click, Print,
// Export, Help and Exit. A descendant gives dw_datawindow a year data object with one
// numeric retrieval argument in its layout, since opening retrieves it.
class w_date_report_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_date_report_ancestor();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    virtual void cb_display_clicked();
    virtual void dw_datawindow_clicked(long row);
    virtual void dw_datawindow_rowfocuschanged();
    virtual void dw_datawindow_doubleclicked();
    virtual void pb_search_clicked();
    virtual void pb_print_clicked();
    virtual void pb_export_clicked();
    virtual void pb_help_clicked();
    virtual void pb_close_clicked();

    void wf_find_row();
    void wf_resize();

    rt::DataWindow* dw_datawindow() const;

    long il_reservation_number = 0;
    long il_rownum = 0;
    int ii_month = 0;
    int ii_year = 0;

    // The column of the date a booking is filed under: the departure date, the one the
    // year's retrieval selects by, so that a month's rows belong to the year shown.
    static constexpr const char* kFilingDate = "departure_date";

protected:
    virtual void layout(Layout& rows) { (void)rows; }

private:
    void selectRow(long row);
    ReportKit kit_;
};
