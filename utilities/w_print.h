#pragma once

#include "utilities/printdialog.h"

// Prints the DataWindow handed over at opening at 100 per cent, then gives it back its
// zoom. A popup of the window that opens it.
class w_print : public PrintDialog {
public:
    w_print();
    void create() override;
    void open() override;

    rt::DataWindow* idw_datawindow = nullptr;

private:
    void cb_print_clicked();
};
