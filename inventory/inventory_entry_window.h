#pragma once

#include "runtime/ui/controldef.h"
#include "runtime/ui/window.h"

#include <span>

namespace rt {
class DataWindow;
}

// What the inventory's entry windows share: a fixed response window over the hub with
// a list (and a form beside it, where there is one), Save, Delete, the two searches,
// Help and Exit, and the database's text of the last failed write.
class InventoryEntryWindow : public rt::Window {
    Q_OBJECT
public:
    explicit InventoryEntryWindow(const QString& title);

    rt::DataWindow* dw_list() const;
    // Null where the window edits in its list.
    rt::DataWindow* dw_detail() const;

    virtual void dw_list_clicked() = 0;
    virtual void dw_list_rowfocuschanged() = 0;
    virtual void cb_update_clicked() = 0;
    virtual void cb_delete_clicked() = 0;
    virtual void cb_name_search_clicked() = 0;
    virtual void cb_number_search_clicked() = 0;

protected:
    // Creates the controls, lays the frames behind the list and wires the shared
    // buttons and events to the handlers above.
    void createEntryControls(std::span<const rt::ControlDef> controls);

    QString dberror_;
};
