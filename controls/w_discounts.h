#pragma once

#include "controls/setup_list_window.h"

// The discount codes a reservation can carry: a code, a name, and a percentage or an
// amount (the amount wins when both are given).
class w_discounts : public SetupListWindow {
    Q_OBJECT
public:
    w_discounts();

    void open() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;

protected:
    void layout(Layout& rows) override;
    std::span<const rt::ControlDef> ownControls() const override;

private:
    // The first failed check of the row, with its message; 0 when it passes.
    int checkRow(long row, QString* title, QString* text);
};
