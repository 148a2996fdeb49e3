#pragma once

#include "ancestor/layout.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// The set-up window that edits one table in one DataWindow: the rows are retrieved as
// the window is created; Add, Delete, Save (through f_update and f_delete), Help, Exit.
// A descendant names the data object in its layout (its retrieval takes no arguments).
class w_main_window_ancestor : public rt::Window {
    Q_OBJECT
public:
    w_main_window_ancestor();

    void create() override;
    void open() override;
    int close() override;

    virtual void dw_datawindow_constructor();
    virtual void dw_datawindow_itemchanged();
    virtual void dw_datawindow_rowfocuschanged();
    virtual void cb_update_clicked();
    virtual void cb_delete_clicked();
    virtual void cb_add_clicked();
    virtual void cb_close_clicked();
    virtual void cb_help_clicked();

    rt::DataWindow* dw_datawindow() const;

protected:
    virtual void layout(Layout& rows) { (void)rows; }
};
