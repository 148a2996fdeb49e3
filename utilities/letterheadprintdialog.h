#pragma once

#include "utilities/gstr_print_parms.h"
#include "utilities/printdialog.h"

// The confirmation and statement print dialogs: a response window with the letterhead
// notice in its frame above the Set Up Printer, Print and Cancel buttons, opened with
// a gstr_print_parms.
class LetterheadPrintDialog : public PrintDialog {
public:
    LetterheadPrintDialog();
    void create() override;

    rt::DataWindow* idw_datawindow = nullptr;
    long il_reservation_number = 0;
    gstr_print_parms istr_print_parms;

protected:
    // Scales the dialog and centres it.
    void scale();
    // Takes the parameter of the opening.
    void readParameter();
    virtual void cb_print_clicked() = 0;
    virtual void cb_close_clicked() = 0;
};

// The company's letterhead line count; a failed read, no row or null is 0. The company's
// include_tax setting goes to *includeTax when given.
int f_letterhead_lines(QString* includeTax = nullptr);
// Redrawing on or off of an open window, by class name; nothing when it is not open.
void f_setredraw(const QString& windowName, bool on);
