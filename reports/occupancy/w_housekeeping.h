#pragma once

#include "functions/list_sort.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"
#include "utilities/gstr_searchnumber.h"

namespace rt {
class DataWindow;
}

// The rooms whose guests have checked out and their cleaning status, which the staff
// change in the list and save. Opened from the frame or the guest-reports hub, which
// stays disabled while it is open.
class w_housekeeping : public rt::Window {
public:
    w_housekeeping();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    void wf_list_sort();

    void dw_datawindow_clicked();
    void dw_datawindow_rowfocuschanged();
    void cb_save_clicked();

    rt::DataWindow* dw_datawindow() const;

    long il_rownum = 0;
    qint64 il_room_number = 0;
    ListSortState istr_sort;
    gstr_searchname istr_searchname;
    gstr_searchnumber istr_searchnumber;

private:
    // After a Save that failed: names the room that changed meanwhile, reads the list
    // again and puts the operator's other changes back; or shows the database's text.
    void saveFailed(long row, const QString& errText);
};
