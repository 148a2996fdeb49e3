#pragma once

#include "ancestor/w_main_window_ancestor.h"
#include "utilities/gstr_searchnumber.h"

// The room rate grid: every room's rate for every rate name, occupancy type and season.
// Opened from the set-up hub with "Setup Normal Call" (the hub stays open behind it) or
// "Setup Exit Call" (the hub has closed); the frame stays disabled while it is open.
class w_room_rates : public w_main_window_ancestor {
    Q_OBJECT
public:
    w_room_rates();

    void create() override;
    void open() override;
    int close() override;
    void cb_update_clicked() override;
    void dw_datawindow_rowfocuschanged() override;
    void dw_datawindow_clicked(long row);
    void cb_search_clicked();
    void cb_reset_clicked();
    void cb_quick_clicked();

    int wf_check_parameters();

    QString is_message;
    gstr_searchnumber istr_searchnumber;

protected:
    void layout(Layout& rows) override;
};
