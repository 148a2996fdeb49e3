#pragma once

#include "utilities/letterheadprintdialog.h"

// Prints a reservation's confirmation letter from the confirmation window's own
// DataWindow, on plain paper or with blank lines at the top for the company's
// letterhead.
class w_print_confirmation : public LetterheadPrintDialog {
public:
    void open() override;
    int close() override;

    // Sets the word beside the letter's number of days: Day or Days.
    void wf_number_of_days();

    int ii_stat_hdr_lines = 0;
    QString is_include_tax;

protected:
    void cb_print_clicked() override;
    void cb_close_clicked() override;
};
