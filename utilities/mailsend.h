#pragma once

#include "runtime/mail/mailmessage.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
namespace rt {
class MailSession;
}

// Writes a mail step's result into a window's status line: " Logon: " and the result's
// text, and so on. Returns that text.
QString f_mail_status(QWidget* status, const QString& step, rt::MailReturnCode code);

// How one Send of an e-mail window goes through the mail system; the windows differ in
// how they report a failed logon and how they log off.
struct MailSteps {
    QWidget* status = nullptr;
    // The hourglass while the logon and the send block.
    bool hourglass = false;
    // Runs after a failed logon's status, before the log-off.
    std::function<void()> logonFailed;
    // Ends the session, after a failed logon and after the send.
    std::function<void(rt::MailSession&)> logoff;
};

// Sends one message in a mail session of its own: logs on, sends, logs off, each step's
// result in the status line. The send's result; none when the logon failed and nothing
// was sent.
std::optional<rt::MailReturnCode> f_mail_one_message(const rt::MailMessage& message,
                                                     const MailSteps& steps);
