#pragma once

#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
}

// What the search dialogs share: a modal window whose Enter key runs Search and whose
// Esc key runs Cancel (Enter first when both are down), and the way a found row is shown
// in the caller's list.
class SearchDialog : public rt::Window {
public:
    SearchDialog();

    void key(int key, int keyflags) override;

    // Deselects every row of the list, scrolls to the row (it becomes current), selects
    // it and gives the list the focus.
    static void showFoundRow(rt::DataWindow* list, long row);
    // Gives the list the focus, when there is one.
    static void focusList(rt::DataWindow* list);

protected:
    // Binds cb_search and cb_cancel to the two handlers below.
    void bindButtons();
    virtual void cb_search_clicked() = 0;
    virtual void cb_cancel_clicked() = 0;
};
