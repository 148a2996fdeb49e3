#pragma once

#include "ancestor/layout.h"
#include "runtime/ui/window.h"
#include "runtime/value.h"

#include <vector>

namespace rt {
class DataWindow;
}

// The money-entry window of a reservation: a list above a detail that shows the rows of
// the list row in focus, found by the key in the list's first three columns. Search,
// Save, Delete, Add and Help do nothing here: they are the places a descendant fills.
class w_two_table_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_two_table_ancestor();

    void create() override;
    void open() override;
    int close() override;

    virtual void dw_list_rowfocuschanged();
    virtual void dw_list_clicked(long row);
    virtual void dw_detail_itemchanged();
    virtual void cb_search_clicked() {}
    virtual void cb_update_clicked() {}
    virtual void cb_delete_clicked() {}
    virtual void cb_add_clicked() {}
    virtual void cb_help_clicked() {}
    virtual void cb_close_clicked();

    rt::DataWindow* dw_list() const;
    rt::DataWindow* dw_detail() const;

protected:
    virtual void layout(Layout& rows) { (void)rows; }
    // List columns 1 to 3 of the row as numbers cut to whole numbers; null stays null.
    std::vector<rt::Value> keyOf(long row) const;

private:
    void showRow(long row);
};
