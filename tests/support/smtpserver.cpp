/*
 * Runs a small SMTP server on the loopback interface that keeps the mails and commands it
 * receives. The constructor opens the port and starts one thread, which accepts clients one after
 * another and talks to each until it quits or hangs up. The test's thread sets refusals and the
 * login and reads the results back while the server runs, so both sides take mutex_ for them.
 * Waits are split into short polls that look at stop_, which lets the destructor join the thread
 * even when a client stays silent.
 */
#include "tests/support/smtpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Looks at `stop` every 50 ms. A client that hung up also counts as readable; the recv() that
// follows then reports the end.
bool waitReadable(int fd, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 50);
        if (r > 0)
            return true;
        if (r < 0)
            return false;
    }
    return false;
}

// Reads one CRLF-terminated line (without the CRLF); false at the end of the stream.
bool readLine(int fd, QByteArray& buffer, QByteArray& line, const std::atomic<bool>& stop) {
    // Bytes after the line stay in `buffer` for the next call: if "NOOP" and "QUIT" arrive in one
    // chunk, the second is returned without reading the socket. An unfinished line at the end of
    // the stream is dropped.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end >= 0) {
            line = buffer.left(end);
            buffer.remove(0, end + 2);
            return true;
        }
        if (!waitReadable(fd, stop))
            return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

void reply(int fd, const QByteArray& text) {
    // MSG_NOSIGNAL below matters when the client has already gone: the write would otherwise raise
    // SIGPIPE, which by default ends the whole test program.
    const QByteArray out = text + "\r\n";
    ::send(fd, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
}

// "MAIL FROM:<desk> SIZE=10" gives "desk"; a line without the brackets gives an empty string.
QString between(const QByteArray& line, char open, char close) {
    const qsizetype a = line.indexOf(open);
    const qsizetype b = line.lastIndexOf(close);
    return a >= 0 && b > a ? QString::fromUtf8(line.mid(a + 1, b - a - 1)) : QString();
}

} // namespace

SmtpServer::SmtpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free one, so servers running side by side do not collide;
    // getsockname() then tells which it was.
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

SmtpServer::~SmtpServer() {
    // The order counts: the thread polls listen_ until it sees the flag, so the socket is closed
    // only after the join.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

void SmtpServer::refuse(const QString& address) {
    std::lock_guard lock(mutex_);
    refused_ << address;
}

void SmtpServer::requireLogin(const QString& user, const QString& password) {
    std::lock_guard lock(mutex_);
    user_ = user;
    password_ = password;
}

std::vector<SmtpServer::Mail> SmtpServer::mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
}

QStringList SmtpServer::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

void SmtpServer::run() {
    while (waitReadable(listen_, stop_)) {
        const int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0)
            continue;
        serve(fd);
        ::close(fd);
    }
}

// Holds one client's conversation; the login and the mail being built are local and start afresh
// with each connection.
void SmtpServer::serve(int fd) {
    QByteArray buffer, line;
    Mail mail;
    bool authenticated = false;
    reply(fd, "220 localhost ESMTP test");
    while (readLine(fd, buffer, line, stop_)) {
        const QByteArray verb = line.left(4).toUpper();
        {
            // Only lines read as commands are logged, not message text or a login sent on a line
            // of its own.
            std::lock_guard lock(mutex_);
            commands_ << QString::fromUtf8(line);
        }
        // The settings are copied anew for each command, so a refusal added in mid-conversation
        // counts from the next one, and no reply is sent with the mutex held.
        std::unique_lock lock(mutex_);
        const bool needLogin = !user_.isEmpty();
        // The form AUTH PLAIN sends: user "u" with password "p" makes the four bytes NUL, u, NUL,
        // p. The explicit length is needed because "\0" as a plain C string would be empty.
        const QByteArray expected =
            QByteArray("\0", 1) + user_.toUtf8() + QByteArray("\0", 1) + password_.toUtf8();
        const QStringList refused = refused_;
        lock.unlock();
        if (verb == "EHLO" || verb == "HELO") {
            // A hyphen after the code announces a further line and a space marks the last, so the
            // AUTH line must come second.
            if (needLogin)
                reply(fd, "250-localhost");
            reply(fd, needLogin ? "250 AUTH PLAIN" : "250 localhost");
        } else if (verb == "AUTH") {
            QByteArray response = line.mid(11).trimmed(); // "AUTH PLAIN <initial>"
            if (response.isEmpty()) {
                reply(fd, "334 ");
                if (!readLine(fd, buffer, response, stop_))
                    return;
            }
            authenticated = QByteArray::fromBase64(response) == expected;
            reply(fd, authenticated ? "235 accepted" : "535 authentication failed");
        } else if (verb == "MAIL") {
            if (needLogin && !authenticated) {
                reply(fd, "530 authentication required");
                continue;
            }
            // Starts over, so recipients of an earlier mail on this connection are not carried
            // along.
            mail = Mail{};
            mail.from = between(line, '<', '>');
            reply(fd, "250 OK");
        } else if (verb == "RCPT") {
            const QString to = between(line, '<', '>');
            if (refused.contains(to)) {
                reply(fd, "550 no such user");
            } else {
                mail.recipients << to;
                reply(fd, "250 OK");
            }
        } else if (verb == "DATA") {
            reply(fd, "354 go ahead");
            QByteArray data;
            // A sender doubles a leading dot so that a lone dot can end the message; "..x" is
            // stored as ".x".
            while (readLine(fd, buffer, line, stop_) && line != ".")
                data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
            mail.data = data;
            {
                // Stored before the reply goes out, so a client that has seen "250 queued" finds
                // the mail in mails().
                std::lock_guard l(mutex_);
                mails_.push_back(mail);
            }
            reply(fd, "250 queued");
        } else if (verb == "QUIT") {
            reply(fd, "221 bye");
            return;
        } else if (verb == "RSET" || verb == "NOOP") {
            reply(fd, "250 OK");
        } else {
            reply(fd, "502 not implemented");
        }
    }
}
