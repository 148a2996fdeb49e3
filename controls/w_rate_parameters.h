#pragma once

#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The three rate parameter lists side by side: rate names, occupancy types and season
// names, each with its own Add, Delete and Save. Every rate row is one room and one
// combination of the three.
class w_rate_parameters : public rt::Window {
    Q_OBJECT
public:
    // The three lists, in the order the window clears their selection.
    enum List { RateType, OccupancyType, SeasonName };

    w_rate_parameters();

    void create() override;
    void open() override;
    int close() override;

    void list_clicked(List list, long row);
    void dw_rate_type_rowfocuschanged();
    void add_clicked(List list);
    void update_clicked(List list);
    void delete_clicked(List list);
    void cb_help_clicked();

    rt::DataWindow* dw(List list) const;

    bool ib_add = false;

private:
    void enableAll();
};
