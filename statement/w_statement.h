#pragma once

#include "ancestor/w_report_ancestor.h"
#include "utilities/gstr_print_parms.h"

#include <QString>

// The guest statement of one reservation, opened from the reservation window with the
// reservation number. The company's settings choose one of four statements; the
// reservation window's deposit and discount hide their sections. The print dialog
// reaches this window by its name and its report's sections by theirs.
class w_statement : public w_report_ancestor {
    Q_OBJECT
public:
    w_statement();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void em_zoom_constructor() override;
    void pb_print_clicked() override;
    void pb_help_clicked() override;
    // Nothing is highlighted in a statement.
    void dw_datawindow_rowfocuschanged() override {}
    void dw_datawindow_clicked(long) override {}

    // The statement for the company's letterhead lines and include-tax setting.
    static QString f_statement_dataobject(int headerLines, const QString& includeTax);

    long il_reservation_number = 0;
    gstr_print_parms istr_print_parms;
    int ii_header_lines = 0;
    QString is_include_tax;

protected:
    void layout(Layout& rows) override;

private:
    void scale();
    // The deposit and discount sections the reservation in hand has no use for.
    void hideUnusedSections();
    // A section without rows prints nothing and takes no room.
    void hideEmptySections();
};
