#pragma once

#include "inventory/inventory_report_window.h"

// Supplies used in a month, or in a whole year when the month is 00, with month and year
// totals. Left and Right step the month; after each display the first use of the current
// month is highlighted.
class w_inventory_used_report : public InventoryReportWindow {
    Q_OBJECT
public:
    w_inventory_used_report();

    void create() override;

    void wf_find_row();
    void cb_display_clicked() override;
    void pb_search_clicked() override;

protected:
    void openingSettings() override;
    void firstDisplay() override;
    void wf_resize() override;
    void chooseRow(long row) override;
    void returnFocus() override;
};
