#pragma once

#include "utilities/letterheadprintdialog.h"

// Prints the guest statement from the statement window's own DataWindow. While the
// dialog is open the statement is in its print arrangement; every way of closing puts
// it back into its display arrangement.
class w_print_statement : public LetterheadPrintDialog {
public:
    void open() override;
    int close() override;

    // "Print": margin 100, the charges and payments indented 25 more; anything else:
    // margin 50, no indent.
    void wf_set_left_margin(const QString& action);

    int ii_header_lines = 0;

protected:
    void cb_print_clicked() override;
    void cb_close_clicked() override;

private:
    // Display margins, header band closed, zoom 115, the statement window redrawing.
    void restoreDisplay();
    bool restored_ = false;
};
