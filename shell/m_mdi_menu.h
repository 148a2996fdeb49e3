#pragma once

#include <QMenuBar>

#include "runtime/ui/menu.h"

#include <QString>
#include <memory>

namespace rt {
class MailSession;
}

// The frame's menu bar: the guarded windows, notes, printer set-up, five web sites,
// support mail, the manual, window colours and the greeting switch.
class m_mdi_menu : public rt::Menu {
public:
    m_mdi_menu();

    // Reads the five web addresses, one a line; a missing line keeps its address.
    void m_webutilities_clicked();
    void m_lodvanesupport_clicked();
    void m_usermanual_ms_word_clicked();
    void m_resetwindowcolors_clicked();
    void m_undisplayuserwelcome_clicked();

    // Logs a mail session off and, when that succeeds, ends it; offered to the holders of
    // a mail session.
    void mf_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses);

    QString is_currency, is_translate, is_time, is_search, is_news;
};
