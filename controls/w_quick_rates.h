#pragma once

#include "ancestor/w_main_window_ancestor.h"

// Gives one rate to every room's row of one rate name, occupancy type and season, and
// shows it at once in the room rate grid that opened it.
class w_quick_rates : public w_main_window_ancestor {
    Q_OBJECT
public:
    w_quick_rates();

    void create() override;
    void open() override;
    int close() override;
    void cb_update_clicked() override;

    int wf_check_parameters();
    rt::DataWindow* dw_quick_rates() const;

protected:
    void layout(Layout& rows) override;

private:
    // Reads the room rate grid again.
    void refreshGrid();
    void clearRate();
};
