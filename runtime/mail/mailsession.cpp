/*
 * Sends plain-text mail over SMTP with libcurl. mailLogon reads and checks the settings, then
 * makes a trial connection; only its success sets loggedOn_, which mailSend requires. The trial
 * connection is not kept: mailSend opens a new one from the stored settings_, so each message
 * connects and authenticates again. newHandle gives both calls the same server, timeouts, TLS rule
 * and credentials. A message is composed whole in memory, and curl pulls it through readPayload.
 */
#include "runtime/mail/mailsession.h"

#include "runtime/datafolder.h"
#include "runtime/profile.h"

#include <QDateTime>
#include <QUuid>
#include <curl/curl.h>
#include <memory>

namespace rt {

namespace {

const QString kSection = QStringLiteral("Mail");

bool hasLineBreak(const QString& s) {
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// The static's initializer runs once however many sessions are built, and C++ makes that
// thread-safe. The constructor calls this, so it precedes every easy handle.
void initCurl() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

struct HandleDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
using Handle = std::unique_ptr<CURL, HandleDeleter>;

struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using List = std::unique_ptr<curl_slist, ListDeleter>;

struct Payload {
    QByteArray data;
    qsizetype pos = 0;
};

// curl calls this repeatedly until it returns 0, which ends the message. With 20000 bytes to send
// and room for 16384, the calls return 16384, 3616 and 0; pos carries the place between them.
size_t readPayload(char* buffer, size_t size, size_t count, void* user) {
    auto* p = static_cast<Payload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype n = std::min(room, p->data.size() - p->pos);
    if (n <= 0)
        return 0;
    memcpy(buffer, p->data.constData() + p->pos, size_t(n));
    p->pos += n;
    return size_t(n);
}

// A header text: plain when it is ASCII, else an encoded word.
QByteArray headerText(const QString& s) {
    bool ascii = true;
    for (QChar c : s)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        return s.toLatin1();
    // The header stays pure ASCII this way: "é" becomes =?UTF-8?B?w6k=?=.
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

QByteArray mailbox(const MailRecipient& r) {
    if (r.name.isEmpty())
        return r.address.toUtf8();
    return headerText(r.name) + " <" + r.address.toUtf8() + ">";
}

QByteArray composeMessage(const MailMessage& m, const QString& sender) {
    QByteArray out;
    const QByteArray crlf = "\r\n";
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + crlf;
    out += "From: " + sender.toUtf8() + crlf;
    QByteArrayList to;
    for (const MailRecipient& r : m.recipients)
        to << mailbox(r);
    out += "To: " + to.join(", ") + crlf;
    out += "Subject: " + headerText(m.subject) + crlf;
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@lodvane>" +
           crlf;
    if (m.receiptRequested) {
        out += "Disposition-Notification-To: " + sender.toUtf8() + crlf;
        out += "Return-Receipt-To: " + sender.toUtf8() + crlf;
    }
    out += "MIME-Version: 1.0" + crlf;
    out += "Content-Type: text/plain; charset=UTF-8" + crlf;
    out += "Content-Transfer-Encoding: base64" + crlf;
    out += crlf;
    QString text = m.noteText;
    // Down to bare \n first, then up to \r\n: replacing \n directly would turn an existing \r\n
    // into \r\r\n.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray body = text.toUtf8().toBase64();
    // Base64 lines may hold at most 76 characters in MIME. A text of 60 bytes encodes to 80
    // characters and goes out as lines of 76 and 4.
    for (qsizetype i = 0; i < body.size(); i += 76)
        out += body.mid(i, 76) + crlf;
    return out;
}

} // namespace

MailSession::MailSession(const QString& settingsFile)
    : file_(settingsFile.isEmpty() ? dataFile(QStringLiteral("Lodvane.ini")) : settingsFile) {
    initCurl();
}

MailSession::~MailSession() = default;

QString MailSession::url() const {
    // smtps starts TLS before the first SMTP line; smtp starts in the clear, and newHandle decides
    // whether it must be upgraded.
    const bool ssl = settings_.tls.compare(QLatin1String("ssl"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("%1://%2:%3")
        .arg(ssl ? QStringLiteral("smtps") : QStringLiteral("smtp"), settings_.server)
        .arg(settings_.port);
}

// The caller owns the handle; both callers wrap it in Handle at once. curl copies string options,
// so the temporary byte arrays may go after each call.
void* MailSession::newHandle() const {
    CURL* h = curl_easy_init();
    if (!h)
        return nullptr;
    curl_easy_setopt(h, CURLOPT_URL, url().toUtf8().constData());
    // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectTimeout);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, ExchangeTimeout);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, ConnectTimeout);
    // Any value but "none" demands TLS: the exchange fails, rather than going on in the clear,
    // when the server offers no upgrade. A misspelt value therefore acts like "starttls".
    if (settings_.tls.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // Without a user no login is attempted, even if a password is set.
    if (!settings_.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, settings_.user.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
    }
    return h;
}

MailReturnCode MailSession::mailLogon() {
    // Cleared before anything can fail, so a failed second logon also ends the earlier session.
    loggedOn_ = false;
    lastError_.clear();
    unreachable_.clear();
    Settings s;
    s.server = ProfileString(file_, kSection, QStringLiteral("Server"), {}).trimmed();
    s.tls = ProfileString(file_, kSection, QStringLiteral("TLS"), QStringLiteral("starttls"))
                .trimmed()
                .toLower();
    const bool ssl = s.tls == QLatin1String("ssl");
    // The default port follows the TLS value: 465 for ssl, 25 for none, 587 for anything else. A
    // Port in the file overrides it.
    s.port = ProfileInt(file_, kSection, QStringLiteral("Port"),
                        ssl ? 465 : (s.tls == QLatin1String("none") ? 25 : 587));
    s.sender = ProfileString(file_, kSection, QStringLiteral("Sender"), {}).trimmed();
    s.user = ProfileString(file_, kSection, QStringLiteral("User"), {});
    s.password = ProfileString(file_, kSection, QStringLiteral("Password"), {});
    if (!s.password.isEmpty())
        RestrictToOwner(file_);
    // The sender goes into the envelope and headers, so a line break there is refused; a slash in
    // the server would change how the URL splits. All these cases share one error text.
    if (s.server.isEmpty() || s.sender.isEmpty() || hasLineBreak(s.sender) ||
        s.server.contains(QLatin1Char('/')) || s.port <= 0 || s.port > 65535) {
        lastError_ = QStringLiteral("no mail server or sender in the settings");
        return MailReturnCode::LoginFailure;
    }
    // Stored only once the checks pass. mailSend works from this copy, so later edits to the
    // settings file count from the next logon.
    settings_ = s;

    // Connect, greet and log in without sending anything: the server must answer now.
    Handle h(static_cast<CURL*>(newHandle()));
    if (!h)
        return MailReturnCode::InsufficientMemory;
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode rc = curl_easy_perform(h.get());
    if (rc != CURLE_OK) {
        // The buffer starts zeroed, so an empty one means curl wrote no detail and the generic
        // text for the code is used.
        lastError_ = QString::fromUtf8(*error ? error : curl_easy_strerror(rc));
        // Only these three codes count as not reaching a server; after a refused login or a TLS
        // failure unreachable_ stays empty.
        if (rc == CURLE_COULDNT_RESOLVE_HOST || rc == CURLE_COULDNT_CONNECT ||
            rc == CURLE_OPERATION_TIMEDOUT)
            unreachable_ = QString::fromUtf8(curl_easy_strerror(rc));
        return rc == CURLE_OUT_OF_MEMORY ? MailReturnCode::InsufficientMemory
                                         : MailReturnCode::LoginFailure;
    }
    loggedOn_ = true;
    return MailReturnCode::Success;
}

MailReturnCode MailSession::mailSend(const MailMessage& m) {
    lastError_.clear();
    if (!loggedOn_)
        return MailReturnCode::LoginFailure;
    if (m.recipients.empty())
        return MailReturnCode::Failure;
    // A line break would let a field add commands or headers of its own.
    if (hasLineBreak(m.subject))
        return MailReturnCode::InvalidMessage;
    // One bad recipient refuses the whole message before any connection is made.
    for (const MailRecipient& r : m.recipients)
        if (r.address.trimmed().isEmpty() || hasLineBreak(r.address) || hasLineBreak(r.name))
            return MailReturnCode::UnknownRecipient;

    Handle h(static_cast<CURL*>(newHandle()));
    if (!h)
        return MailReturnCode::InsufficientMemory;
    // Each recipient is an envelope entry of its own.
    curl_slist* list = nullptr;
    for (const MailRecipient& r : m.recipients) {
        const QByteArray a = "<" + r.address.trimmed().toUtf8() + ">";
        // On failure the append returns null and leaves the old list intact, so the result is held
        // apart to let that list be freed.
        curl_slist* l = curl_slist_append(list, a.constData());
        if (!l) {
            curl_slist_free_all(list);
            return MailReturnCode::InsufficientMemory;
        }
        list = l;
    }
    // curl does not copy this list or the payload; both must live until the perform below returns.
    List rcpt(list);
    Payload payload{composeMessage(m, settings_.sender)};
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray from = "<" + settings_.sender.toUtf8() + ">";
    curl_easy_setopt(h.get(), CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(h.get(), CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h.get(), CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(h.get(), CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(h.get(), CURLOPT_READDATA, &payload);
    curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
    const CURLcode rc = curl_easy_perform(h.get());
    if (rc == CURLE_OK)
        return MailReturnCode::Success;
    lastError_ = QString::fromUtf8(*error ? error : curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_OUT_OF_MEMORY:
        return MailReturnCode::InsufficientMemory;
    case CURLE_LOGIN_DENIED:
        return MailReturnCode::LoginFailure;
    default:
        break;
    }
    // The code alone does not single out a refused recipient, so curl's text is searched for the
    // SMTP command that failed. By default curl gives up when any one recipient is refused.
    if (lastError_.contains(QLatin1String("RCPT"), Qt::CaseInsensitive))
        return MailReturnCode::UnknownRecipient;
    return MailReturnCode::Failure;
}

// Later sends return LoginFailure until mailLogon succeeds again.
MailReturnCode MailSession::mailLogoff() {
    // Every exchange closes its own connection; nothing is left to end.
    loggedOn_ = false;
    return MailReturnCode::Success;
}

} // namespace rt
