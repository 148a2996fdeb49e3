#pragma once

#include "runtime/ui/window.h"

// The financial reports hub over the disabled frame: payments, income, income statements,
// commissions and taxes payable. Each report disables the hub while it is open.
class w_financials : public rt::Window {
    Q_OBJECT
public:
    w_financials();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize_controls();

    void cb_help_clicked();
    void cb_close_clicked();

    static const char* const kBanner;
};
