#pragma once

#include "utilities/gstr_search_monthyear.h"
#include "utilities/searchdialog.h"

// Finds the first row of the booking-source report whose reservation date lies in a
// typed month of a typed year.
class w_search_monthyear : public SearchDialog {
public:
    void create() override;
    void open() override;
    int close() override;

    gstr_search_monthyear istr_search_monthyear;
    rt::DataWindow* id_datawindow = nullptr;

protected:
    void cb_search_clicked() override;
    void cb_cancel_clicked() override;

private:
    void enableOpener(bool on);
};
