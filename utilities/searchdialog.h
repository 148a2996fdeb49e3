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

    // Shows "No Rows available for search" and gives the list the focus when the list is
    // missing or empty; true then.
    static bool refuseEmptyList(rt::DataWindow* list);

protected:
    // Binds cb_search and cb_cancel to the two handlers below.
    void bindButtons();
    // Scales the dialog, the static texts named, r_rectangle, the two buttons and the
    // entry field, then centres it.
    void scaleSearchDialog(std::initializer_list<const char*> statics, const char* field);
    // Refuses an entry with a "SEARCH" message, empties the field when asked and gives it
    // the focus; the dialog stays open.
    void refuseEntry(const char* field, const QString& text, bool clear);
    virtual void cb_search_clicked() = 0;
    virtual void cb_cancel_clicked() = 0;
};
