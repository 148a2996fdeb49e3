#pragma once

#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// One supplier's record over the report that asked for it, read only. The stock report
// is waited for first: when both reports are open only it is disabled.
class w_suppliers2 : public rt::Window {
    Q_OBJECT
public:
    w_suppliers2();

    void create() override;
    void open() override;
    int close() override;

    void wf_resize();
    rt::DataWindow* dw_detail() const;

    long il_supplier_no = 0;
    bool ib_inventory_report = false;
    bool ib_reorder_report = false;
};
