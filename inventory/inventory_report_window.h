#pragma once

#include "ancestor/report_kit.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_searchname.h"

#include <initializer_list>
#include <span>

namespace rt {
struct ControlDef;
class DataWindow;
} // namespace rt

// What the three inventory reports share: the hub waits disabled while one is open, the
// window is coloured, named, scaled and centred before its first display, and Print,
// Export, Help and Exit act alike. Enter presses the find or display button; Up and
// Down step the report's rows, wrapping at both ends.
class InventoryReportWindow : public rt::Window {
    Q_OBJECT
public:
    // `keys` is the key handler's table; `setup` says how the report's period reads.
    InventoryReportWindow(const QString& title, std::span<const ReportKit::Key> keys,
                          const ReportKit::Setup& setup);

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    rt::DataWindow* dw_datawindow() const;

    virtual void cb_display_clicked() = 0;
    virtual void pb_search_clicked() = 0;
    void pb_print_clicked();
    // A click on a row chooses it; a click on no row changes nothing.
    void dw_datawindow_clicked(long row);
    // A row change the operator made (none while gb_skipevent is set).
    void dw_datawindow_rowfocuschanged();
    void pb_export_clicked();
    void pb_help_clicked();

    // The report row last chosen, counted from 1.
    long il_rownum = 0;
    // The period of a report read by month and year.
    int ii_month = 0;
    int ii_year = 0;

protected:
    using ResizeNames = ReportKit::ResizeNames;
    virtual void openingSettings() = 0;
    virtual void firstDisplay() = 0;
    virtual void wf_resize() = 0;
    // Records row `row` as chosen and highlights it.
    virtual void chooseRow(long row) = 0;
    // Where the focus goes back after a button.
    virtual void returnFocus() = 0;
    // What a row change of the operator's does: chooses the row unless told otherwise.
    virtual void rowChanged(long row) { chooseRow(row); }

    void resizeControls(const ResizeNames& names);
    // Creates the window's controls in their order, the framing panels behind them and
    // the `front` ones before the rest.
    void placeControls(std::span<const rt::ControlDef> table,
                       std::initializer_list<const char*> front);
    // The name search over the report's item names.
    void searchItemNames(gstr_searchname& search);
    // The supplier of that name in the supplier pop-up, which disables this report while
    // it shows; the report is named the current window again afterwards.
    void showSupplier(const QString& supplierName);
    // A kept row number brought within the rows shown: no row that does not exist is read.
    long keptRow() const;

    ReportKit kit_;

private:
    std::span<const ReportKit::Key> keys_;
};

// The lowest supplier number of a supplier name, 0 when none has it.
long f_supplier_number(const QString& name);
