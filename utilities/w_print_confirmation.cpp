/*
 * Prepares and prints a confirmation letter in the DataWindow that readParameter() supplies. The
 * number of letterhead lines, found in open(), picks the layout there and the header height in the
 * print handler. Leaving by either button turns redrawing of w_confirmation on again, and close()
 * restores its name and zoom.
 */
#include "utilities/w_print_confirmation.h"

#include "display/f_resize_controls.h"
#include "functions/reservationwindowaccess.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "utilities/printnotices.h"

void w_print_confirmation::open() {
    scale();
    ii_stat_hdr_lines = f_letterhead_lines(&is_include_tax);
    rt::setText(control("st_letterhead"), f_confirmation_letterhead_notice(ii_stat_hdr_lines));
    readParameter();
    if (!idw_datawindow)
        return;
    // The order matters: the layout is chosen first, since the days text belongs to a control in
    // it, then the transaction is set, and retrieve reads through it last.
    idw_datawindow->setDataObject(ii_stat_hdr_lines > 0
                                      ? QStringLiteral("d_confirmation_letterhead")
                                      : QStringLiteral("d_confirmation"));
    wf_number_of_days();
    idw_datawindow->settransobject(sqlca);
    idw_datawindow->retrieve(il_reservation_number);
}

void w_print_confirmation::wf_number_of_days() {
    // Without a reservation window both dates stay null QDates and are passed on like that.
    QDate arrival, departure;
    if (gw_reservations) {
        arrival = gw_reservations->idt_arrival_date;
        departure = gw_reservations->idt_departure_date;
    }
    if (idw_datawindow)
        idw_datawindow->modify(QStringLiteral("days_t.text = ") +
                               f_confirmation_days_text(arrival, departure));
}

void w_print_confirmation::cb_print_clicked() {
    setredraw(false);
    if (idw_datawindow) {
        // Blank letterhead space for the time of the print only.
        if (ii_stat_hdr_lines > 0)
            idw_datawindow->modify(QStringLiteral("DataWindow.Header.Height=") +
                                   QString::number(f_letterhead_header_height(ii_stat_hdr_lines)));
        f_print_datawindow(idw_datawindow, true);
        idw_datawindow->modify(QStringLiteral("DataWindow.Header.Height=0"));
    }
    f_setredraw(QStringLiteral("w_confirmation"), true);
    rt::close(this);
}

void w_print_confirmation::cb_close_clicked() {
    f_setredraw(QStringLiteral("w_confirmation"), true);
    rt::close(this);
}

int w_print_confirmation::close() {
    gs_current_window = QStringLiteral("w_confirmation");
    // The zoom goes back to f_scaled(100) rather than a plain 100, so it follows the screen
    // scaling.
    if (idw_datawindow)
        idw_datawindow->setZoom(f_scaled(100));
    return 0;
}

RT_REGISTER_WINDOW(w_print_confirmation);
