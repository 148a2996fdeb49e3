#pragma once

#include "ancestor/list_detail_window.h"

// The money-entry window of a reservation: a list above a detail that shows the rows of
// the list row in focus, found by the key in the list's first three columns. Search,
// Save, Delete, Add and Help do nothing here: they are the places a descendant fills.
class w_two_table_ancestor : public ListDetailWindow {
    Q_OBJECT
public:
    w_two_table_ancestor();

    void open() override;

    void cb_search_clicked() override {}
    void cb_update_clicked() override {}
    void cb_delete_clicked() override {}
    void cb_add_clicked() override {}
    void cb_help_clicked() override {}

protected:
    std::span<const rt::ControlDef> controlTable() const override;

    // Before a Delete: the focus must be in the detail, the detail must hold rows and the
    // database must still be readable (rt::mayRead). False after the message, with list row
    // `listRow` highlighted again where the focus or the rows refused it; true with the
    // text being typed taken into the detail.
    bool detailRowToDelete(long listRow);
};
