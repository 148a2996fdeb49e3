#pragma once

#include "utilities/gstr_search_date.h"
#include "utilities/searchdialog.h"

// Finds the first row of a report whose date falls on a typed day of a month, whatever
// the year. The report window, its list and the date column come in the parameter.
class w_search_date : public SearchDialog {
public:
    void create() override;
    void open() override;
    int close() override;

    gstr_search_date istr_search_date;

protected:
    void cb_search_clicked() override;
    void cb_cancel_clicked() override;
};

// The text of a date box as the search dialogs read it: empty when no digit was typed
// (the mask's separators alone).
QString f_search_date_text(const QWidget* em_date);
