#pragma once

#include "reservations/gstr_email_parms.h"
#include "runtime/ui/window.h"

namespace rt {
class DataWindow;
class MailSession;
} // namespace rt

// Sends the confirmation of one reservation by e-mail to the guest, the booking agent
// or both: opened from the confirmation window, which waits disabled until it closes.
// Each press of Send Email logs on, sends one message to the ticked recipients and logs
// off.
class w_send_email : public rt::Window {
public:
    w_send_email();

    void create() override;
    void open() override;
    int close() override;

    void wf_resize();
    void wf_fit_letter();
    void wf_number_of_days();
    void wf_logoff_mail(rt::MailSession& ams_mses);
    // The confirmation text from the letter's row: the guest, the reservation's details
    // and the company.
    QString wf_confirmation_text() const;

    void cb_send_mail_clicked();
    void cbx_guest_email_clicked();
    void cbx_agent_email_clicked();
    void mle_guest_address_modified();
    void mle_agent_address_modified();

    rt::DataWindow* dw_1() const;

    gstr_email_parms istr_email_parms;
    qint64 il_reservation_number = 0;
    QString is_guest_name;
    QString is_company_name;
    QString is_guest_email;
    QString is_agent_email;

private:
    // A recipient box clicked: unticked again with its message while its address cannot
    // be used; else its notice goes.
    void recipientClicked(const char* box, const char* address, const char* notice,
                          const QString& who);
    // The reservation's data that a confirmation needs; false after its message.
    bool reservationUsable() const;
    // The addresses of the ticked recipients; false after the message, with the focus
    // in the field concerned.
    bool recipientsUsable();
};
