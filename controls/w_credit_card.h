#pragma once

#include "controls/setup_list_window.h"

// The credit cards accepted, by name: a payment method with one of these names needs a
// card number and an expiry date. Card numbers are never kept here.
class w_credit_card : public SetupListWindow {
    Q_OBJECT
public:
    w_credit_card();

    void open() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;

protected:
    void layout(Layout& rows) override;
    std::span<const rt::ControlDef> ownControls() const override;
};
