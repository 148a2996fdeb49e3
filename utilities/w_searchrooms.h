#pragma once

#include "utilities/roomfacilities.h"
#include "utilities/searchdialog.h"

// Finds the first room of the caller's room list that has every ticked facility. The
// list comes as the opening parameter; its column 1 holds the room number.
class w_searchrooms : public SearchDialog {
public:
    void create() override;
    void open() override;

    // The facilities the ticks ask for.
    RoomFacilities wf_ticked() const;

protected:
    void cb_search_clicked() override;
    void cb_cancel_clicked() override;

private:
    // A facility box clicked: the ticks of its group act as option buttons.
    void cbx_clicked(int box);
};
