#pragma once

#include "utilities/gstr_searchnumber.h"
#include "utilities/searchdialog.h"

// Finds the first row of the caller's list whose numeric column equals a typed number.
class w_searchnumber : public SearchDialog {
public:
    void create() override;
    void open() override;

    gstr_searchnumber istr_searchnumber;

protected:
    void cb_search_clicked() override;
    void cb_cancel_clicked() override;
};
