#pragma once

#include "functions/list_sort.h"
#include "inventory/inventory_entry_window.h"

namespace rt {
class DataWindow;
}

// The suppliers: a list by number and name beside a read-only form of the supplier in
// focus. Add fills the form with a new supplier to type in; Delete removes a supplier
// that no purchase names, or drops the new one.
class w_suppliers : public InventoryEntryWindow {
    Q_OBJECT
public:
    w_suppliers();

    void create() override;
    void open() override;

    void wf_list_sort();

    void cb_add_clicked();
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void dw_detail_clicked();
    void dw_list_clicked() override;
    void dw_list_rowfocuschanged() override;

    long il_supplier_no = 0;
    ListSortState sort;

private:
    // The form follows the list's current row, and add mode ends.
    void followCurrentRow();
    std::vector<rt::Value> detailKey() const override;
};
