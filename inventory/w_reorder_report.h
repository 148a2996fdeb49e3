#pragma once

#include "inventory/inventory_report_window.h"

// What to re-order: a summary a row an item, which can be narrowed to the items short of
// their minimum, and a detail by batch. The view switch keeps the chosen item; a
// double-click on a detail row shows the batch's supplier.
class w_reorder_report : public InventoryReportWindow {
    Q_OBJECT
public:
    w_reorder_report();

    void create() override;

    void wf_find_row();
    void cb_display_clicked() override;
    void cb_switch_clicked();
    void pb_list_control_clicked();
    void pb_search_clicked() override;
    void dw_datawindow_doubleclicked();

    long il_item_no = 0;
    long il_last_item_no = 0;
    gstr_searchname istr_searchname;
    QString is_supplier_name;
    bool ib_summary = false;
    bool ib_open = false;
    bool ib_switch = false;
    bool ib_filter = false;

protected:
    void openingSettings() override;
    void firstDisplay() override;
    void wf_resize() override;
    void chooseRow(long row) override;
    void returnFocus() override;
    void rowChanged(long row) override;

private:
    // Puts the view that ib_summary names in place.
    void showView();
    // Records the item (and in the detail its supplier) of a row that exists.
    void recordRow(long row);
    // Reads the view afresh; the message band tells when it is empty.
    void retrieveView();
};
