#pragma once

#include "ancestor/w_main_window_ancestor.h"

// The access level of each guarded window: only the levels are changed and saved; no
// window is added or removed here.
class w_access : public w_main_window_ancestor {
    Q_OBJECT
public:
    w_access();

    void create() override;
    void open() override;
    int close() override;
    void cb_help_clicked() override;

protected:
    void layout(Layout& rows) override;
};
