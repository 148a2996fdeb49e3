#pragma once

#include "ancestor/report_kit.h"
#include "financials/gstr_commission.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"

namespace rt {
class DataWindow;
}

// The commissions owed to booking agents on the stays departing in one month or a whole
// year, by agent, with their total. From a row the agent's statement for a month opens.
// Disables the financial reports hub while open.
class w_commissions : public rt::Window {
    Q_OBJECT
public:
    // Columns read by position in both commissions data objects.
    static constexpr int kAgentName = 1;
    static constexpr int kReservationNumber = 4;
    static constexpr int kDepartureDate = 8;

    w_commissions();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void cb_display_clicked();
    void wf_find_row();
    void wf_resize();
    void dw_datawindow_clicked();
    void dw_datawindow_rowfocuschanged();
    void dw_datawindow_doubleclicked();
    void pb_search_clicked();
    void pb_print_clicked();
    void pb_export_clicked();
    void pb_statement_clicked();

    rt::DataWindow* dw_datawindow() const;
    QWidget* em_date() const;
    QWidget* st_message() const;

    long il_reservation_number = 0;
    long il_rownum = 0;
    QString is_agent_name;
    int ii_month = 0;
    int ii_year = 0;
    gstr_commission istr_commission;
    gstr_searchname istr_searchname;

    // The month's digits and then the year's, into em_date.
    void writePeriod();

private:
    void takeRow();
    void restorePeriod();
    ReportKit kit_;
};
