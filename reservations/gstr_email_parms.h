#pragma once

#include <QString>

// The reservation and its addressees handed to the confirmation and its e-mail window.
struct gstr_email_parms {
    QString company;
    QString guest_name;
    QString guest_email;
    QString agent_email;
    qint64 reservation_number = 0;
};
