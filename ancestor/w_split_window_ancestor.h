#pragma once

#include "ancestor/list_detail_window.h"

// The split list-and-detail window keyed by one number, the list's first column; the
// rooms and agents windows inherit it. A descendant names both data objects: the
// detail's takes that number as its one retrieval argument.
class w_split_window_ancestor : public ListDetailWindow {
    Q_OBJECT
public:
    w_split_window_ancestor();

    void open() override;
    void cb_update_clicked() override;
    void cb_search_clicked() override;

    // Checks the company record in the detail; 1 when it passes, 0 after the failed
    // check's message (its column is then current in the detail).
    int wf_check_company_detail();

    // The layout, which the two-number class takes over with its own changes.
    static const rt::ControlDef kControls[11];

protected:
    std::span<const rt::ControlDef> controlTable() const override;
};
