#pragma once

#include <memory>

namespace rt {
class MailSession;
}

// Logs a mail session off and, when that succeeds, ends it; a failed log-off shows
// "Mail Logoff" and keeps the session. No session: nothing. The menus' mf_logoff_mail.
void f_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses);
