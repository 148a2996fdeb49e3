#pragma once

#include "inventory/inventory_report_window.h"

// Stock on hand: every batch by item with item totals and the total cost. Find Item No
// reads the report afresh and highlights the item's first batch; a double-click shows
// the chosen batch's supplier.
class w_inventory_report : public InventoryReportWindow {
    Q_OBJECT
public:
    w_inventory_report();

    void create() override;

    void wf_display();
    void wf_find_row();
    void cb_display_clicked() override;
    void pb_search_clicked() override;
    void dw_datawindow_doubleclicked();

    QString is_supplier_name;
    gstr_searchname istr_searchname;

protected:
    void openingSettings() override;
    void firstDisplay() override;
    void wf_resize() override;
    void chooseRow(long row) override;
    void returnFocus() override;

private:
    // Shows the report afresh, without moving the focus.
    void redisplay();
};
