#pragma once

#include "ancestor/w_split_window_ancestor.h"
#include "utilities/gstr_searchnumber.h"

// The hotel's rooms: the list of rooms on the left, the chosen room's details on the
// right. A stored room always has one rate row for each rate name, occupancy type and
// season.
class w_rooms : public w_split_window_ancestor {
    Q_OBJECT
public:
    w_rooms();

    void create() override;
    void open() override;
    int close() override;
    void dw_list_clicked(long row) override;
    void dw_list_rowfocuschanged() override;
    void cb_search_clicked() override;
    void cb_add_clicked() override;
    void cb_update_clicked() override;
    void cb_delete_clicked() override;
    void cb_help_clicked() override;

    bool ib_add = false;
    gstr_searchnumber istr_searchnumber;

protected:
    void layout(Layout& rows) override;

private:
    // The room-number check while the operator types (a warning only).
    void checkNumber(long row, const QString& column, const QString& data);
    // Refuses a save with the message; the cursor goes to the room number.
    void refuse(const QString& title, const QString& text);
};
