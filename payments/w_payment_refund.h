#pragma once

#include "runtime/ui/window.h"

// Asks whether Add records a payment or a refund: closes with "Payment" or "Refund", or
// with nothing when cancelled or closed.
class w_payment_refund : public rt::Window {
    Q_OBJECT
public:
    w_payment_refund();

    void create() override;
    void open() override;
    void key(int key, int keyflags) override;
};
