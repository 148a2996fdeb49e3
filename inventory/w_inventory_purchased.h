#pragma once

#include "inventory/inventory_entry_window.h"
#include "runtime/decimal.h"

#include <QDate>

namespace rt {
class DataWindow;
}

// Purchases: every batch in a list, the chosen one read-only in a form beside it. Add
// starts a new batch in the form, Save writes it with all its units on hand, Delete
// removes a batch no use has drawn on.
class w_inventory_purchased : public InventoryEntryWindow {
    Q_OBJECT
public:
    w_inventory_purchased();

    void create() override;
    void open() override;
    void key(int key, int keyflags) override;

    int wf_validate_input();
    int wf_check_references();

    void cb_add_clicked();
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void dw_list_clicked() override;
    void dw_list_rowfocuschanged() override;
    void dw_detail_clicked();
    int dw_detail_itemchanged(const QString& column, const QString& data);

    // The cost of one unit: the batch cost over the units, to 4 places; 0 unless both are
    // above 0, null when either is missing.
    static rt::Decimal unitCost(const rt::Decimal& batchCost, const rt::Decimal& units);

    bool ib_update = false;
    long il_rownum = 0;
    long il_item_number = 0;
    long il_batch_number = 0;
    QString is_item_name;
    QDate idt_date_purchased;
    long il_minimum_units = 0;
    long il_units_in_batch = 0;
    rt::Decimal id_unit_cost;
    rt::Decimal id_batch_cost;

private:
    // The item and batch numbers of the list's row `row`.
    void readKey(long row) override;
    std::vector<rt::Value> detailKey() const override;
    // Ends an entry that will not be saved: browse mode, buttons and fields to match.
    void leaveEntry();
};
