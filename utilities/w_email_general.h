#pragma once

#include "runtime/ui/window.h"

// The free e-mail window: one address, a subject, a message and a receipt choice, sent
// through a mail session of its own for each Send.
class w_email_general : public rt::Window {
public:
    w_email_general();
    void create() override;
    void open() override;

    void wf_resize();

private:
    void cb_send_mail_clicked();
};
