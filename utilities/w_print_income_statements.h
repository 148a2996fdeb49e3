#pragma once

#include "utilities/printdialog.h"

// Prints the monthly or the yearly income statement as the income statements window
// shows it; stays open until Cancel.
class w_print_income_statements : public PrintDialog {
public:
    w_print_income_statements();
    void create() override;
    void open() override;

private:
    void print(const char* datawindow);
};
