#pragma once

#include "utilities/gstr_searchname.h"
#include "utilities/searchdialog.h"

// Finds a row of the caller's list by the beginning of a name.
class w_searchname : public SearchDialog {
public:
    void create() override;
    void open() override;

    gstr_searchname istr_searchname;

protected:
    void cb_search_clicked() override;
    void cb_cancel_clicked() override;
};
