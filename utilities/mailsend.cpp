/*
 * Carries one message through a mail session from logon to log-off and mirrors the logon's and the
 * send's results in the window's status line. The caller's MailSteps supplies the hourglass choice
 * and the callbacks, and a failed logon ends in its logoff just as a send does.
 */
#include "utilities/mailsend.h"

#include "functions/date_helpers.h"
#include "runtime/mail/mailsession.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"

QString f_mail_status(QWidget* status, const QString& step, rt::MailReturnCode code) {
    const QString text = f_mail_error_to_string(code, step + u':', false);
    rt::setText(status, u' ' + step + QStringLiteral(": ") + text);
    return text;
}

std::optional<rt::MailReturnCode> f_mail_one_message(const rt::MailMessage& message,
                                                     const MailSteps& steps) {
    // Each mail call waits for the server: the hourglass, where the window shows one.
    const auto blocking = [&steps](auto call) {
        // Declared outside the test so that the hourglass lives until the call has returned, not
        // just to the end of the if.
        std::optional<rt::HourGlass> wait;
        if (steps.hourglass)
            wait.emplace();
        return call();
    };
    rt::MailSession session;
    const rt::MailReturnCode logon = blocking([&session] { return session.mailLogon(); });
    f_mail_status(steps.status, QStringLiteral("Logon"), logon);
    // "Login Failure" would point at the password when no server answered at all.
    if (!session.unreachable().isEmpty())
        rt::setText(steps.status, QStringLiteral(" Logon: The mail server could not be reached: ") +
                                      session.unreachable());
    if (logon != rt::MailReturnCode::Success) {
        if (steps.logonFailed)
            steps.logonFailed();
        // Called without a test, unlike logonFailed, so the caller must set logoff: an empty
        // std::function throws when called.
        steps.logoff(session);
        return std::nullopt;
    }
    const rt::MailReturnCode sent = blocking([&] { return session.mailSend(message); });
    f_mail_status(steps.status, QStringLiteral("Send Mail"), sent);
    steps.logoff(session);
    return sent;
}
