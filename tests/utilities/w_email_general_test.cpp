/*
 * Fills in w_email_general, presses Send, and compares the status line and message boxes with what
 * the fixture's SMTP server received. Input that cannot be sent is refused with a box before a
 * session starts, while a session that fails is told on the status line without a box. The Mail
 * settings reach the window through the ini file, so configure must run before a send that is
 * meant to reach the server. The tests queue their answer to a box before the click that raises
 * it.
 */
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "tests/support/smtpserver.h"
#include "tests/support/userinput.h"
#include "tests/utilities/utilitiestest.h"

#include <QApplication>
#include <QTcpServer>

namespace {

// The server belongs to the fixture, so each test gets its own, with no mail or commands left over
// from the test before.
class EmailWindow : public UtilitiesTest {
protected:
    // Points the Mail settings at the fixture's server. The port is asked of the running server,
    // so it cannot be a constant here, and TLS is switched off for a plain session.
    void configure() {
        setIni("Mail", "Server", "127.0.0.1");
        setIni("Mail", "Port", QString::number(server.port()));
        setIni("Mail", "TLS", "none");
        setIni("Mail", "Sender", "desk@lodvane.example");
    }
    // Returns the window filled in but not sent, so that the caller can still queue boxes or
    // change a control before clicking cb_send_mail.
    rt::Window* openFilled(const QString& address, const QString& subject,
                           const QString& body = "Is room 12 free in June?") {
        rt::Window* w = rt::open("w_email_general");
        rt::setText(w->control("mle_email_address"), address);
        rt::setText(w->control("mle_subject"), subject);
        rt::setText(w->control("mle_msg"), body);
        return w;
    }
    QString status(rt::Window* w) { return rt::text(w->control("st_status_bar")); }

    SmtpServer server;
};

TEST_F(EmailWindow, OpensReadyForANewMessageInItsStoredColour) {
    // The colour row is stored and committed before the window opens, because the background is
    // checked straight after opening with no reload in between.
    ASSERT_EQ(sqlca.execute("INSERT INTO color_tb VALUES ('w_email_general', '11658238')"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    rt::Window* w = rt::open("w_email_general");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Send Email");
    EXPECT_EQ(gs_current_window, "w_email_general");
    EXPECT_EQ(rt::backColor(w), 11658238);
    EXPECT_EQ(rt::text(w->control("st_banner")), "Send Email Message");
    EXPECT_EQ(rt::text(w->control("mle_email_address")), "");
    EXPECT_EQ(rt::text(w->control("mle_subject")), "");
    EXPECT_EQ(status(w), "Ready");
    EXPECT_TRUE(rt::isChecked(w->control("cbx_receipt_requested")));
    // isVisibleTo asks whether the notice would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(w->control("st_guest_email_notice")->isVisibleTo(w));
}

// The name becomes the suffix of the generated test, and box is the whole log entry, written as
// title, colon and text.
struct AddressCase {
    const char* name;
    const char* address;
    const char* subject;
    const char* box;
};

class EmailChecks : public EmailWindow, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(EmailChecks, RefusedBeforeAnySession) {
    configure();
    rt::Window* w =
        openFilled(QString::fromUtf8(GetParam().address), QString::fromUtf8(GetParam().subject));
    messages.expect("");
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{GetParam().box});
    EXPECT_EQ(messages.shown()[0].icon, rt::StopSign);
    EXPECT_EQ(status(w), "Ready");
    // configure has run, so an address let through by mistake would show up here as commands on
    // the server.
    EXPECT_TRUE(server.commands().isEmpty());
}

// An empty address counts as missing, but three blanks count as not valid, so the two texts must
// stay apart. The line break cases keep one field from turning into several header lines: copied
// as it stands, the text after the break in the subject would become a Bcc line of its own.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailChecks,
    ::testing::Values(
        AddressCase{"missing", "", "Hi", "EMAIL ADDRESS: Email Address is Missing"},
        AddressCase{"blanks", "   ", "Hi", "EMAIL ADDRESS: Email Address is Not Valid"},
        AddressCase{"no_at", "guest.example.com", "Hi",
                    "EMAIL ADDRESS: Email Address is Not Valid"},
        AddressCase{"two_addresses", "a@guest.example;b@guest.example", "Hi",
                    "EMAIL ADDRESS: Email Address is Not Valid"},
        AddressCase{"line_break", "a@guest.example\nb@guest.example", "Hi",
                    "EMAIL ADDRESS: Email Address is Not Valid"},
        AddressCase{"subject_line_break", "a@guest.example", "Hi\nBcc: x@else.example",
                    "SUBJECT LINE: The Subject Line must be one line"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmailWindow, EmptySubjectAnsweredNoSendsNothing) {
    configure();
    rt::Window* w = openFilled("ann@guest.example", "");
    // The 2 answers the question with No, which has to stop the send before a mail reaches the
    // server; the test with Yes passes 1.
    messages.expect("SUBJECT LINE", 2);
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    EXPECT_EQ(messages.log(), QStringList{"SUBJECT LINE: Leave the Subject Line Empty?"});
    EXPECT_TRUE(server.mails().empty());
    EXPECT_EQ(status(w), "Ready");
}

TEST_F(EmailWindow, ASendArrivesOverSmtp) {
    configure();
    // The blanks around the address are deliberate. They must be gone by the time the server is
    // given the recipient, which is compared without them below.
    rt::Window* w = openFilled(" ann@guest.example ", "Stay in June");
    messages.expect("EMAIL");
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    EXPECT_EQ(status(w), " Send Mail: Success");
    // An ASSERT rather than an EXPECT, since the next check reads the first entry and must not run
    // on an empty list. The mail count below is guarded in the same way.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Email Transmission Has Ended. \n\nLodvane does not automatically disconnect your "
              "Internet Connection. You may still be connected.");
    ASSERT_EQ(server.mails().size(), 1u);
    const SmtpServer::Mail mail = server.mails()[0];
    EXPECT_EQ(mail.recipients, QStringList{"ann@guest.example"});
    EXPECT_TRUE(mail.data.contains("Subject: Stay in June"));
    // The receipt box is ticked when the window opens, so the header is expected although the test
    // never touches the box.
    EXPECT_TRUE(mail.data.contains("Disposition-Notification-To"));
    // QUIT shows that the session was ended in the protocol's own way and not just dropped.
    EXPECT_TRUE(server.commands().contains("QUIT"));
    // The fields stay for another send.
    EXPECT_EQ(rt::text(w->control("mle_subject")), "Stay in June");
}

TEST_F(EmailWindow, EmptySubjectAnsweredYesAndNoReceipt) {
    configure();
    rt::Window* w = openFilled("ann@guest.example", "");
    rt::setChecked(w->control("cbx_receipt_requested"), false);
    // Two boxes come up in this order: the question about the empty subject, then the one that
    // tells of the end of the transmission.
    messages.expect("SUBJECT LINE", 1);
    messages.expect("EMAIL");
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_FALSE(server.mails()[0].data.contains("Disposition-Notification-To"));
}

// The window is opened before configure runs, so the first send fails at logon. The second send,
// from the same window, gets as far as the recipient, which shows that the settings are read at
// the send and not kept from the opening.
TEST_F(EmailWindow, FailuresShowOnTheStatusLineOnly) {
    rt::Window* w = openFilled("ann@guest.example", "Stay");
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    EXPECT_EQ(status(w), " Logon: Login Failure");

    configure();
    server.refuse("nobody@guest.example");
    rt::setText(w->control("mle_email_address"), "nobody@guest.example");
    w->triggerevent("cb_send_mail", rt::Event::Clicked);
    EXPECT_EQ(status(w), " Send Mail: Unknown Recipient");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(server.mails().empty());
}

// No server answers at the configured address: the status says so, in the mail library's
// words, rather than a login failure that points at the password.
TEST_F(EmailWindow, AServerThatCannotBeReachedIsNamedAsTheCause) {
    configure();
    // Listening without naming a port lets the system pick a free one. Closing the listener again
    // leaves a port number at which nothing answers, so the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // Must follow configure, which has just written the port of the working server.
    setIni("Mail", "Port", QString::number(port));
    rt::Window* w = openFilled("ann@guest.example", "Stay");
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(input::click(w->control("cb_send_mail")));
    EXPECT_EQ(status(w),
              " Logon: The mail server could not be reached: Couldn't connect to server");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(EmailWindow, ChangedAddressAndSubjectMoveTheFocusOn) {
    rt::Window* w = rt::open("w_email_general");
    EXPECT_EQ(w->focusWidget(), w->control("mle_email_address"));
    // Modified is triggered directly, with no text typed, so the focus has to move on the event
    // alone: from address to subject, then from subject to message.
    w->triggerevent("mle_email_address", rt::Event::Modified);
    EXPECT_EQ(w->focusWidget(), w->control("mle_subject"));
    w->triggerevent("mle_subject", rt::Event::Modified);
    EXPECT_EQ(w->focusWidget(), w->control("mle_msg"));
}

} // namespace
