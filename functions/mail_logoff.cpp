/*
 * Logs off the caller's mail session and destroys it only on success, so a failed log-off can be
 * tried again.
 */
#include "functions/mail_logoff.h"

#include "runtime/mail/mailsession.h"
#include "runtime/messagebox.h"

void f_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses) {
    if (!ams_mses)
        return;
    if (ams_mses->mailLogoff() == rt::MailReturnCode::Success) {
        // The reference empties the caller's own pointer, so a second call returns at the null
        // check.
        ams_mses.reset();
        return;
    }
    rt::MessageBox(QStringLiteral("Mail Logoff"),
                   QStringLiteral("Return Code <> mailReturnSuccess!"));
}
