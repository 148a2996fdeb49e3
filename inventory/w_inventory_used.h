#pragma once

#include "inventory/inventory_entry_window.h"
#include "runtime/decimal.h"

#include <QDate>

namespace rt {
class DataWindow;
}

// Usage: every use in a list, one in a form beside it. Use starts an entry; choosing the
// item proposes its lowest batch with stock; Save draws the units from the item's
// batches upwards from that one, all in one transaction; Delete gives a use's units back
// to its batch and, what does not fit, to the batches below it.
class w_inventory_used : public InventoryEntryWindow {
    Q_OBJECT
public:
    w_inventory_used();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    int wf_check_references();
    int wf_validate_input();
    void wf_get_next_use_no();

    void cb_use_clicked();
    void dw_detail_clicked();
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void dw_list_clicked() override;
    void dw_list_rowfocuschanged() override;
    int dw_detail_itemchanged(const QString& column, const QString& data);

    bool ib_update = false;
    long il_rownum = 0;
    long il_item_number = 0;
    long il_batch_number = 0;
    long il_use_no = 0;
    long il_minimum_units = 0;
    long il_units_used = 0;
    long il_units_on_hand = 0;
    QDate idt_date_used;
    rt::Decimal id_unit_cost;
    rt::Decimal id_total_cost;
    QString is_item_name;
    QString is_location;
    QString is_supplier;

private:
    void browseMode();
    // The item, batch and use numbers of the list's row `row`.
    void readKey(long row) override;
    std::vector<rt::Value> detailKey() const override;
    void showRow(long row);
    // Draws the entry's units from the item's batches with stock, upwards from the
    // entry's batch, inside the open transaction. 0 when every unit was drawn; 1 after a
    // message (nothing is kept then: the caller rolls back).
    int drawUnits();
    // Gives `units` back to `batch` of `item` up to its size, the rest to the batches
    // below it, inside the open transaction. 0 when all found room; 1 after a message.
    int addBack(long item, long batch, long units);
};
