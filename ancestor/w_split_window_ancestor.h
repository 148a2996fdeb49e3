#pragma once

#include "ancestor/split_window_base.h"

// The split list-and-detail window keyed by one number, the list's first column; the
// rooms and agents windows inherit it. A descendant names both data objects: the
// detail's takes that number as its one retrieval argument.
class w_split_window_ancestor : public SplitWindowBase {
    Q_OBJECT
public:
    w_split_window_ancestor();

    void open() override;
    void cb_update_clicked() override;
    void cb_search_clicked() override;

    // Checks the company record in the detail; 1 when it passes, 0 after the failed
    // check's message (its column is then current in the detail).
    int wf_check_company_detail();

protected:
    std::span<const rt::ControlDef> controlTable() const override;
};
