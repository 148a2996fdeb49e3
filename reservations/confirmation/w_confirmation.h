#pragma once

#include "reservations/gstr_email_parms.h"
#include "runtime/ui/window.h"
#include "utilities/gstr_print_parms.h"

namespace rt {
class DataWindow;
}

// The confirmation letter of one reservation, opened from the reservation window with
// a gstr_email_parms: e-mailed through w_send_email, printed through the confirmation
// print dialog. The reservation window waits disabled until this window closes.
class w_confirmation : public rt::Window {
public:
    w_confirmation();

    void create() override;
    void open() override;
    int close() override;
    void key(int key, int keyflags) override;

    void wf_resize();
    // The layout for the company's letterhead lines, and Day or Days for the stay.
    void wf_number_of_days();

    void pb_email_clicked();
    void pb_print_clicked();
    void pb_help_clicked();
    void pb_close_clicked();

    rt::DataWindow* dw_datawindow() const;

    gstr_email_parms istr_email_parms;
    gstr_print_parms istr_print_parms;
    qint64 il_reservation_number = 0;
};
