/*
 * Runs the mail session against an SMTP server inside the test and checks both the return codes
 * and what the server received. The session takes its settings from the Mail section of the ini
 * file, so configure() has to run before mailLogon(), and a test that leaves it out has no server
 * at all. The tests send one sample message, changed where a case needs it, and then read the
 * envelope, the data or the commands the server recorded.
 */
#include "runtime/mail/mailsession.h"
#include "tests/runtime_ui/uitest.h"
#include "tests/support/smtpserver.h"

#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using rt::MailReturnCode;

// The codes keep the original's numbers.
static_assert(int(MailReturnCode::LoginFailure) == 3);
static_assert(int(MailReturnCode::UnknownRecipient) == 13);
static_assert(int(MailReturnCode::NoMessages) == 17);

namespace rt {
// It sits in the enum's own namespace so that GoogleTest finds it by argument-dependent lookup and
// prints the number when an expectation fails.
void PrintTo(MailReturnCode c, std::ostream* os);
void PrintTo(MailReturnCode c, std::ostream* os) {
    *os << "MailReturnCode(" << int(c) << ")";
}
} // namespace rt

namespace {

// A loopback port nobody listens on.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then tells which. The
    // socket never listens and is closed again, so a connection to that port is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

rt::MailMessage confirmation() {
    rt::MailMessage m;
    m.subject = QStringLiteral("Seaview Inn - Reservation Confirmation for Ann Lee");
    // The text holds the awkward cases for a mail body: bare LF line ends, an empty line, a letter
    // outside ASCII, and a line with a single dot, which in SMTP marks the end of the data.
    m.noteText = QStringLiteral("Dear Ann Lee,\n\nRoom 12, Café view.\n.\nA line after a dot.");
    m.receiptRequested = true;
    // One recipient without a name and one with, since the To header writes them differently.
    m.recipients = {{QStringLiteral("ann@guest.example"), {}},
                    {QStringLiteral("agent@travel.example"), QStringLiteral("Travel Agent")}};
    return m;
}

// The decoded text body of a received message.
QString bodyOf(const QByteArray& data) {
    // The first empty line ends the headers, and the body starts four bytes after its CRLF pair.
    // fromBase64 skips characters outside its alphabet, so the line breaks in the encoded text do
    // no harm. This fits only a message with a single base64 part.
    const qsizetype start = data.indexOf("\r\n\r\n");
    return QString::fromUtf8(QByteArray::fromBase64(data.mid(start + 4)));
}
} // namespace

class Mail : public UiTest {
protected:
    void configure(int port) {
        setIni("Mail", "Server", "127.0.0.1");
        setIni("Mail", "Port", QString::number(port));
        setIni("Mail", "TLS", "none");
        // The sender is also the address a requested receipt goes to.
        setIni("Mail", "Sender", "desk@seaview.example");
    }
    SmtpServer server;
};

TEST_F(Mail, NoServerConfiguredFailsAtOnce) {
    // configure() is not called here, so the logon has no server to try. A send without a logon
    // gives the same code, and logging off still succeeds.
    rt::MailSession s;
    EXPECT_EQ(s.mailLogon(), MailReturnCode::LoginFailure);
    EXPECT_FALSE(s.loggedOn());
    EXPECT_EQ(s.mailSend(confirmation()), MailReturnCode::LoginFailure);
    EXPECT_EQ(s.mailLogoff(), MailReturnCode::Success);
}

TEST_F(Mail, AMessageArrivesWholeWithEveryRecipientInTheEnvelope) {
    configure(server.port());
    rt::MailSession s;
    ASSERT_EQ(s.mailLogon(), MailReturnCode::Success) << s.lastError().toStdString();
    ASSERT_EQ(s.mailSend(confirmation()), MailReturnCode::Success) << s.lastError().toStdString();
    EXPECT_EQ(s.mailLogoff(), MailReturnCode::Success);

    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "desk@seaview.example");
    // The envelope holds bare addresses; the name "Travel Agent" appears only in the To header.
    EXPECT_EQ(mails[0].recipients, QStringList({"ann@guest.example", "agent@travel.example"}));
    const QByteArray& data = mails[0].data;
    // The CRLF on both sides makes this match a whole header line, not a piece of a longer one.
    EXPECT_TRUE(
        data.contains("\r\nSubject: Seaview Inn - Reservation Confirmation for Ann Lee\r\n"));
    EXPECT_TRUE(
        data.contains("\r\nTo: ann@guest.example, Travel Agent <agent@travel.example>\r\n"));
    EXPECT_TRUE(data.contains("\r\nDisposition-Notification-To: desk@seaview.example\r\n"));
    // Each LF of the note arrives as CRLF, and the single dot neither ends the message early nor
    // gets lost.
    EXPECT_EQ(
        bodyOf(data),
        QStringLiteral("Dear Ann Lee,\r\n\r\nRoom 12, Café view.\r\n.\r\nA line after a dot."));
}

TEST_F(Mail, WithoutReceiptNoReceiptIsAskedFor) {
    configure(server.port());
    rt::MailSession s;
    ASSERT_EQ(s.mailLogon(), MailReturnCode::Success);
    rt::MailMessage m = confirmation();
    m.receiptRequested = false;
    ASSERT_EQ(s.mailSend(m), MailReturnCode::Success);
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_FALSE(server.mails()[0].data.contains("Disposition-Notification-To"));
}

TEST_F(Mail, ARefusedRecipientIsAnUnknownRecipient) {
    configure(server.port());
    server.refuse(QStringLiteral("agent@travel.example"));
    rt::MailSession s;
    ASSERT_EQ(s.mailLogon(), MailReturnCode::Success);
    EXPECT_EQ(s.mailSend(confirmation()), MailReturnCode::UnknownRecipient);
    // One refused recipient stops the whole message, so the accepted one gets nothing either.
    EXPECT_TRUE(server.mails().empty());
}

TEST_F(Mail, AnUnreachableServerFailsTheLogon) {
    configure(closedPort());
    rt::MailSession s;
    EXPECT_EQ(s.mailLogon(), MailReturnCode::LoginFailure);
    EXPECT_FALSE(s.lastError().isEmpty());
}

TEST_F(Mail, TheServerMustAcceptTheUserAndTheFileIsKeptPrivate) {
    configure(server.port());
    server.requireLogin(QStringLiteral("desk"), QStringLiteral("s3cret"));
    setIni("Mail", "User", "desk");
    setIni("Mail", "Password", "wrong");
    rt::MailSession s;
    EXPECT_EQ(s.mailLogon(), MailReturnCode::LoginFailure);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    // Group and others may neither read nor write the file, which by now holds the password.
    EXPECT_FALSE(QFile::permissions(dataPath("Lodvane.ini")) & others);
    setIni("Mail", "Password", "s3cret");
    // The same session logs on after its failure and picks up the new password, so a logon must
    // not reuse settings read by an earlier one.
    ASSERT_EQ(s.mailLogon(), MailReturnCode::Success) << s.lastError().toStdString();
    EXPECT_EQ(s.mailSend(confirmation()), MailReturnCode::Success);
    EXPECT_EQ(server.mails().size(), 1u);
}

struct BrokenField {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QString address;
    QString subject;
    MailReturnCode expected;
};

class MailRefusal : public Mail, public ::testing::WithParamInterface<BrokenField> {};

TEST_P(MailRefusal, LineBreaksInAddressesAndSubjectAreRefused) {
    configure(server.port());
    rt::MailSession s;
    ASSERT_EQ(s.mailLogon(), MailReturnCode::Success);
    rt::MailMessage m = confirmation();
    // The second recipient stays valid, so a single bad address is enough to refuse the message.
    m.recipients[0].address = GetParam().address;
    m.subject = GetParam().subject;
    EXPECT_EQ(s.mailSend(m), GetParam().expected);
    EXPECT_TRUE(server.mails().empty());
    // The logon has already left commands in this list, so only MAIL, which opens a transaction,
    // is looked for. The refusal has to come before the session sends it.
    for (const QString& c : server.commands())
        EXPECT_FALSE(c.startsWith("MAIL")) << "nothing reached the server";
}

// A line break inside an address or subject would end its SMTP or header line and turn the rest
// into a line of its own, such as a second RCPT or a Bcc. A bad address counts as an unknown
// recipient, a bad subject as an invalid message.
INSTANTIATE_TEST_SUITE_P(
    Fields, MailRefusal,
    ::testing::Values(BrokenField{"LfInAddress", "ann@guest.example\nRCPT TO:<x@y.example>", "Hi",
                                  MailReturnCode::UnknownRecipient},
                      BrokenField{"CrInAddress", "ann@guest.example\r", "Hi",
                                  MailReturnCode::UnknownRecipient},
                      BrokenField{"BlankAddress", "  ", "Hi", MailReturnCode::UnknownRecipient},
                      BrokenField{"LfInSubject", "ann@guest.example", "Hi\nBcc: x@y.example",
                                  MailReturnCode::InvalidMessage}),
    [](const auto& info) { return std::string(info.param.name); });
