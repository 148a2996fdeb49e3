#pragma once

#include "display/hub_window.h"

// The financial reports hub over the disabled frame: payments, income, income statements,
// commissions and taxes payable. Each report disables the hub while it is open.
class w_financials : public HubWindow {
    Q_OBJECT
public:
    w_financials();

    static const char* const kBanner;
};
