/*
 * Switches the statement's DataWindow to a print arrangement in open() and back again in
 * restoreDisplay(). Redrawing of w_statement is off in between, so the user does not see the wider
 * margins. Both buttons restore before they close, and close() does it for the remaining way out;
 * restored_ keeps it from happening twice.
 */
#include "utilities/w_print_statement.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "utilities/printnotices.h"

namespace {
const QString kStatement = QStringLiteral("w_statement");
}

void w_print_statement::open() {
    scale();
    ii_header_lines = f_letterhead_lines();
    rt::setText(control("st_letterhead"), f_statement_letterhead_notice(ii_header_lines));
    readParameter();
    f_setredraw(kStatement, false);
    if (idw_datawindow)
        idw_datawindow->setZoom(110);
    wf_set_left_margin(QStringLiteral("Print"));
}

void w_print_statement::wf_set_left_margin(const QString& action) {
    if (!idw_datawindow)
        return;
    // Print puts statement_charges at 100 + 25 = 125 and statement_header at 100; any other action
    // puts both at 50.
    const bool print = action == u"Print";
    const int margin = print ? 100 : 50;
    const int indent = print ? 25 : 0;
    const struct {
        const char* part;
        int x;
    } parts[] = {{"statement_header", margin},   {"statement_charges", margin + indent},
                 {"statement_subtotal", margin}, {"statement_payments", margin + indent},
                 {"statement_discount", margin}, {"statement_deposit", margin},
                 {"statement_total", margin}};
    for (const auto& p : parts)
        idw_datawindow->modify(QString::fromLatin1(p.part) + QStringLiteral(".x = ") +
                               QString::number(p.x));
}

void w_print_statement::restoreDisplay() {
    // Set before the window closes, so that close() sees the work as done.
    restored_ = true;
    wf_set_left_margin(QStringLiteral("Display"));
    if (idw_datawindow) {
        if (ii_header_lines > 0)
            idw_datawindow->modify(QStringLiteral("DataWindow.Header.Height=0"));
        idw_datawindow->setZoom(115);
    }
    // Last, so the statement is drawn again only once margins, header and zoom are back.
    f_setredraw(kStatement, true);
}

void w_print_statement::cb_print_clicked() {
    if (idw_datawindow && ii_header_lines > 0)
        idw_datawindow->modify(QStringLiteral("DataWindow.Header.Height=") +
                               QString::number(f_letterhead_header_height(ii_header_lines)));
    f_print_datawindow(idw_datawindow, true);
    restoreDisplay();
    rt::close(this);
}

void w_print_statement::cb_close_clicked() {
    restoreDisplay();
    rt::close(this);
}

int w_print_statement::close() {
    // Closed from the title bar: the statement window must not stay without redrawing.
    if (!restored_)
        restoreDisplay();
    gs_current_window = kStatement;
    return 0;
}

RT_REGISTER_WINDOW(w_print_statement);
