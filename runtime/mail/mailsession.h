#pragma once

#include "runtime/mail/mailmessage.h"

#include <QString>

namespace rt {

// The mail session over SMTP. Its settings come from the section "Mail" of the
// settings file: Server, Port, TLS ("none", "starttls" (the default) or "ssl"),
// Sender, User, Password. A settings file that holds a password is made readable by
// its owner only.
//
// mailLogon reads the settings and checks that the server answers and accepts the
// user; mailSend sends one message (each recipient a separate envelope entry);
// mailLogoff ends the session. No server configured fails at once with LoginFailure.
class MailSession {
public:
    // `settingsFile` empty: Lodvane.ini in the data folder.
    explicit MailSession(const QString& settingsFile = {});
    virtual ~MailSession();

    MailReturnCode mailLogon();
    MailReturnCode mailSend(const MailMessage& message);
    // Virtual so that a session whose log-off fails can be stood in.
    virtual MailReturnCode mailLogoff();

    bool loggedOn() const { return loggedOn_; }
    // The server's or library's text of the last failure, for diagnosis.
    QString lastError() const { return lastError_; }
    // Why the last logon reached no server at all, in the mail library's words (none when
    // a server answered).
    QString unreachable() const { return unreachable_; }

    // Seconds allowed to connect and for a whole exchange.
    static constexpr long ConnectTimeout = 10;
    static constexpr long ExchangeTimeout = 30;

private:
    struct Settings {
        QString server;
        int port = 0;
        QString tls;
        QString sender;
        QString user;
        QString password;
    };
    QString url() const;
    void* newHandle() const;

    QString file_;
    Settings settings_;
    bool loggedOn_ = false;
    QString lastError_;
    QString unreachable_;
};

} // namespace rt
