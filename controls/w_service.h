#pragma once

#include "controls/setup_list_window.h"
#include "runtime/decimal.h"

// The services that can be charged to a guest, with their fees and tax rates; a new
// service starts with the company's tax rate.
class w_service : public SetupListWindow {
    Q_OBJECT
public:
    w_service();

    void create() override;
    void open() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_add_clicked() override;
    void dw_datawindow_rowfocuschanged() override;
    void dw_datawindow_clicked(long row);

    rt::Decimal id_tax_rate{0};

protected:
    void layout(Layout& rows) override;
    std::span<const rt::ControlDef> ownControls() const override;

private:
    void itemChanged(long row, const QString& column, const QString& data);
};
