#pragma once

#include "runtime/decimal.h"
#include "runtime/ui/window.h"
#include "runtime/value.h"

#include <QTime>

namespace rt {
class DataWindow;
}

// The company record: the hotel's letterhead, currency, room tax, default check-in and
// check-out times and statement settings, one row edited over the disabled set-up hub.
// Save checks the row, writes it, and only then refreshes the company globals.
class w_company : public rt::Window {
    Q_OBJECT
public:
    w_company();

    void create() override;
    void open() override;
    int close() override;

    void wf_read_screen();
    void cb_update_clicked();

    rt::DataWindow* dw_datawindow() const;

    QString is_company_name;
    QString is_taxnumber;
    QString is_taxname;
    QString is_include_taxes;
    rt::Decimal id_tax_percentage;
    QTime it_checkin_time;
    QTime it_checkout_time;
    rt::Value ii_stat_hdr_lines;

private:
    void setIncludeTaxesText();
    void refuse(int column);
    // The database's text of the last failed write of the form.
    QString dbError_;
};
