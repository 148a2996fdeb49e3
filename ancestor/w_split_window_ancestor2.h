#pragma once

#include "ancestor/list_detail_window.h"

// The split list-and-detail window keyed by two numbers, the list's first two columns (a
// company number and a number), with a banner; Save checks the number and the name
// first and keeps the list as it was. No Search of its own.
class w_split_window_ancestor2 : public ListDetailWindow {
    Q_OBJECT
public:
    w_split_window_ancestor2();

    void open() override;
    void cb_update_clicked() override;
    void cb_search_clicked() override;

protected:
    std::span<const rt::ControlDef> controlTable() const override;
};
