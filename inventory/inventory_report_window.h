#pragma once

#include "runtime/ui/window.h"

#include <initializer_list>

namespace rt {
class DataWindow;
}

// What the three inventory reports share: the hub waits disabled while one is open, the
// window is coloured, named, scaled and centred before its first display, and Print,
// Export, Help and Exit act alike. Enter presses the find or display button; Up and
// Down step the report's rows, wrapping at both ends.
class InventoryReportWindow : public rt::Window {
    Q_OBJECT
public:
    explicit InventoryReportWindow(const QString& title);

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    rt::DataWindow* dw_datawindow() const;

    virtual void cb_display_clicked() = 0;
    virtual void pb_search_clicked() = 0;
    void pb_print_clicked();
    void pb_export_clicked();
    void pb_help_clicked();

    // The report row last chosen, counted from 1.
    long il_rownum = 0;

protected:
    struct ResizeNames {
        std::initializer_list<const char*> st, rt, cb, pb, em;
    };
    // The class name the window goes by in gs_current_window.
    virtual QString windowName() const = 0;
    virtual void openingSettings() = 0;
    virtual void firstDisplay() = 0;
    virtual void wf_resize() = 0;
    // Records row `row` as chosen and highlights it.
    virtual void chooseRow(long row) = 0;
    // Where the focus goes back after a button.
    virtual void returnFocus() = 0;
    // The keys asked, in order, after Enter; Up and Down unless extended.
    virtual bool sideKey() { return false; }

    void resizeControls(const ResizeNames& names);
    // A kept row number brought within the rows shown: no row that does not exist is read.
    long keptRow() const;
};
