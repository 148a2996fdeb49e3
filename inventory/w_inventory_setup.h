#pragma once

#include "functions/list_sort.h"
#include "inventory/inventory_entry_window.h"

namespace rt {
class DataWindow;
}

// The supply items, edited in their list: Add appends a row with the next number, Save
// tests every new and changed row and writes them in one transaction, Delete removes
// an item no purchase names.
class w_inventory_setup : public InventoryEntryWindow {
    Q_OBJECT
public:
    w_inventory_setup();

    void create() override;
    void open() override;

    void wf_list_sort();

    void cb_add_clicked();
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void dw_list_clicked() override;
    void dw_list_rowfocuschanged() override;

    long il_item_number = 0;
    long il_rownum = 0;
    ListSortState sort;

    static const char* const kBanner;

private:
    // Tests the list's new and changed rows but `except`; the first failing one becomes
    // current after its message. In add mode the added row's number is also tested
    // against the table, and renumbered when taken. 1 when every row passes.
    int wf_check_rows(long except);
    int refuse(long row, int column, const QString& title, const QString& text);
    // The row Add appended, wherever a sort put it; 0 when none.
    long addedRow() const;
    long nextItemNumber(bool* ok);
    // Reads the list again and highlights the item numbered `itemNo`, else row `row`.
    void reread(long itemNo, long row);
};
