// The confirmation e-mail. The text of a fixed reservation's message is compared with
// tests/reservations/data/confirmation_mail.txt; after a deliberate change, write it anew
// with
//     LODVANE_UPDATE_GOLDEN=1 build/tests/test_reservations --gtest_filter='*Golden*'
// and review the difference before committing it.

#include "globals/globals.h"
#include "reservations/confirmation/w_confirmation.h"
#include "reservations/confirmation/w_send_email.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/windowregistry.h"
#include "tests/functions/standin_reservation_window.h"
#include "tests/support/harness.h"
#include "tests/support/smtpserver.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Reservation 7 of Ann Smith (agent: Lakes Travel) and the company row; the e-mail window
// opened as the confirmation window opens it.
class SendEmail : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gd_resize_factor = rt::Decimal(1);
        reservations.idt_arrival_date = QDate(2026, 5, 10);
        reservations.idt_departure_date = QDate(2026, 5, 12);
        // The global points at a member of the fixture, so TearDown has to clear it before the
        // fixture goes away.
        gw_reservations = &reservations;
        run("INSERT INTO company_tb (company_name, street_address, city, country, postal_code, "
            "phone, fax, email, currency_sign, stat_hdr_lines, include_tax) VALUES "
            "('Lakeside Inn', '12 Shore Road', 'Keswick', 'England', 'CA12 5DJ', '01768772020', "
            "'01768772021', 'stay@lakeside.test', '$', 0, 'Yes')");
        // The amounts fit together: two nights at 100 make a rent of 200, and 10 % of that is the
        // tax of 20. The party of 3 with rate type Single matters to the daily total that the
        // golden test checks.
        run("INSERT INTO reservations_tb (reservation_number, reservation_date, guest_name, "
            "inverted_guest_name, street_address, city, state_province, postal_code, country, "
            "email_address, confirmed, arrival_date, departure_date, room_rate, room_rent, "
            "tax_rate, tax_amount, discount, deposit_received, number_in_party, rate_type, "
            "season, occupancy) VALUES (7, '2026-04-02', 'Smith, Ann', 'Ann Smith', "
            "'4 Elm Street', 'Leeds', 'West Yorkshire', 'LS1 4AB', 'England', 'ann@example.test', "
            "'Yes', '2026-05-10', '2026-05-12', 100, 200, 10, 20, 0, 50, 3, 'Single', 'Summer', "
            "'Double')");
    }
    void TearDown() override {
        // The windows go first, while gw_reservations still points at a live object.
        rt::WindowRegistry::closeAll();
        // processEvents() alone does not reliably carry out deleteLater() here, so deferred
        // deletions are sent explicitly. The rounds repeat because destroying one object can post
        // events for another.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        gw_reservations = nullptr;
        LodvaneTest::TearDown();
    }
    static void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        // A failed ASSERT leaves this helper only. The test is marked as failed, but its caller
        // carries on with the next statement.
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // Points the mail settings at this fixture's own server. It is left out of SetUp so that a
    // test can also run with no mail server set, and it must be called before the message is sent.
    void configure() {
        setIni("Mail", "Server", "127.0.0.1");
        setIni("Mail", "Port", QString::number(server.port()));
        setIni("Mail", "TLS", "none");
        setIni("Mail", "Sender", "desk@lakeside.test");
    }
    w_send_email* openMail(const QString& guest = QStringLiteral("ann@example.test"),
                           const QString& agent = QStringLiteral("desk@lakes-travel.test"),
                           qint64 reservation = 7) {
        // The defaults give two usable addresses and the stored reservation. The result is null if
        // no w_send_email comes back, so callers check it before use.
        gstr_email_parms parms{"Lakeside Inn", "Smith, Ann", guest, agent, reservation};
        return dynamic_cast<w_send_email*>(
            rt::open(QStringLiteral("w_send_email"), rt::Parm::of(parms)));
    }
    static bool ticked(rt::Window* w, const char* box) { return rt::isChecked(w->control(box)); }
    static bool shown(rt::Window* w, const char* notice) {
        // isVisibleTo() tells whether the notice would show once the window does, so the check
        // also works on a window that is not on screen.
        return w->control(notice)->isVisibleTo(w);
    }
    static QString status(rt::Window* w) { return rt::text(w->control("st_status_bar")); }
    // The decoded text of a received message, line ends as sent.
    static QString bodyOf(const QByteArray& data) {
        // The first empty line ends the headers, and the 4 skips its two line ends. What follows
        // is one base64 text; fromBase64 passes over the line breaks inside it.
        const qsizetype start = data.indexOf("\r\n\r\n");
        return QString::fromUtf8(QByteArray::fromBase64(data.mid(start + 4)));
    }

    StandinReservationWindow reservations;
    SmtpServer server;
};

// ---- Opening ----

struct OpeningCase {
    // Used as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from the other rows.
    const char* name;
    const char* guest;
    const char* agent;
    // The expected notices need no fields of their own: a notice is shown exactly when its box is
    // not ticked.
    bool guestTicked, agentTicked;
};

class SendEmailOpening : public SendEmail, public ::testing::WithParamInterface<OpeningCase> {};

// Opens the window with a pair of addresses and checks what it makes of them before anybody
// touches a control. Guest and agent are judged separately, so one unusable address leaves the
// other's box ticked.
TEST_P(SendEmailOpening, BoxesAndNoticesFollowTheAddresses) {
    const OpeningCase& c = GetParam();
    w_send_email* w = openMail(QString::fromLatin1(c.guest), QString::fromLatin1(c.agent));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ticked(w, "cbx_guest_email"), c.guestTicked);
    EXPECT_EQ(shown(w, "st_guest_email_notice"), !c.guestTicked);
    EXPECT_EQ(ticked(w, "cbx_agent_email"), c.agentTicked);
    EXPECT_EQ(shown(w, "st_agent_email_notice"), !c.agentTicked);
    // The subject has the name as "Ann Smith", although the window is sent "Smith, Ann".
    EXPECT_EQ(rt::text(w->control("mle_subject")),
              "Lakeside Inn - Reservation Confirmation for Ann Smith");
    EXPECT_EQ(rt::text(w->control("mle_msg")), "Thank You for your Patronage.");
    EXPECT_EQ(status(w), "Ready");
    // The receipt box starts ticked whatever the addresses are.
    EXPECT_TRUE(ticked(w, "cbx_receipt_requested"));
    EXPECT_EQ(w->windowTitle(), "Send Confirmation Email");
    EXPECT_EQ(gs_current_window, "w_send_email");
    EXPECT_EQ(w->dw_1()->describe("days_t.text").trimmed(), "Days");
}

// On opening, an address counts as usable when it holds an @ sign: "@" alone ticks the box, while
// blanks and "ann.example.test" do not. The stricter test of the address comes later, on a click
// or on sending.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SendEmailOpening,
    ::testing::Values(OpeningCase{"both_usable", "ann@example.test", "a@b.test", true, true},
                      OpeningCase{"agent_empty", "ann@example.test", "", true, false},
                      OpeningCase{"both_empty", "", "", false, false},
                      OpeningCase{"blanks", "   ", "a@b.test", false, true},
                      OpeningCase{"without_at", "ann.example.test", "a@b.test", false, true},
                      OpeningCase{"at_alone", "@", "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The boxes' and addresses' handlers ----

struct HandlerCase {
    const char* name;
    const char* address;
    bool clickBox; // else the address is edited and left
    // Empty when no message is due. It must not be null, because the test looks at its first
    // character.
    const char* message;
    bool tickedAfter;
    bool noticeAfter;
};

class SendEmailHandlers : public SendEmail, public ::testing::WithParamInterface<HandlerCase> {};

// Runs one handler on the guest's address and checks the message, the box and the notice together.
// Opening with no guest address gives each case the same start: box empty, notice shown.
TEST_P(SendEmailHandlers, KeepBoxAndNoticeInStep) {
    const HandlerCase& c = GetParam();
    w_send_email* w = openMail(QString(), QStringLiteral("a@b.test"));
    ASSERT_NE(w, nullptr);
    // Makes sure the notice was there to begin with, so that its absence afterwards is the
    // handler's work.
    ASSERT_TRUE(shown(w, "st_guest_email_notice"));
    rt::setText(w->control("mle_guest_address"), QString::fromLatin1(c.address));
    if (*c.message)
        messages.expect(QString());
    if (c.clickBox) {
        // triggerevent runs the handler but does not move the tick as a mouse click would. Without
        // this line the two refused cases would pass even if the handler never took the tick away.
        rt::setChecked(w->control("cbx_guest_email"), true); // the click's own toggle
        w->triggerevent(QStringLiteral("cbx_guest_email"), rt::Event::Clicked);
    } else {
        w->triggerevent(QStringLiteral("mle_guest_address"), rt::Event::Modified);
    }
    // The whole log is compared, so a second message, or one where none is due, fails the test.
    EXPECT_EQ(messages.log(), *c.message ? QStringList{c.message} : QStringList{});
    EXPECT_EQ(ticked(w, "cbx_guest_email"), c.tickedAfter);
    EXPECT_EQ(shown(w, "st_guest_email_notice"), c.noticeAfter);
}

// The same text "ann.example" is treated in two ways. Clicking the box brings an error and takes
// the tick away, while editing the address and leaving it ticks the box without a message and
// keeps the notice on show.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendEmailHandlers,
    ::testing::Values(HandlerCase{"click_missing", "", true, "WARNING: Guest Email Address Missing",
                                  false, true},
                      HandlerCase{"click_not_valid", "ann.example", true,
                                  "ERROR: Guest Email Address is not valid", false, true},
                      HandlerCase{"click_usable", "ann@example.test", true, "", true, false},
                      HandlerCase{"edited_to_text", "ann.example", false, "", true, true},
                      HandlerCase{"edited_to_empty", "", false, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Send Email refused ----

struct RefusedCase {
    const char* name;
    const char* sql; // run before the window opens; nullptr: nothing
    const char* guest;
    const char* agent;
    // Leaving a filled address ticks its box, so having addresses but no recipient takes this
    // extra step.
    bool untickAll;
    const char* subject; // nullptr: the default
    const char* message;
    // The control that must have the focus after the message; nullptr leaves the focus unchecked.
    const char* focus;
};

class SendEmailRefused : public SendEmail, public ::testing::WithParamInterface<RefusedCase> {};

// Each case must end in a single message with nothing sent to the server. Some rows break two
// rules at once to fix the order of the checks: the unconfirmed reservation also has no room rate,
// and the one without a rate also has no guests.
TEST_P(SendEmailRefused, InOrderAndBeforeAnySession) {
    const RefusedCase& c = GetParam();
    // With a working server set up, the absence of commands shows that the check stopped the mail,
    // not a missing setting.
    configure();
    if (c.sql)
        run(QString::fromLatin1(c.sql));
    // The window opens with usable default addresses, which the case then replaces as an operator
    // would.
    w_send_email* w = openMail();
    ASSERT_NE(w, nullptr);
    // The operator's addresses, typed in and left: a filled one ticks its box.
    rt::setText(w->control("mle_guest_address"), QString::fromLatin1(c.guest));
    w->triggerevent(QStringLiteral("mle_guest_address"), rt::Event::Modified);
    rt::setText(w->control("mle_agent_address"), QString::fromLatin1(c.agent));
    w->triggerevent(QStringLiteral("mle_agent_address"), rt::Event::Modified);
    // This has to follow the Modified events, which would tick the boxes again.
    if (c.untickAll) {
        rt::setChecked(w->control("cbx_guest_email"), false);
        rt::setChecked(w->control("cbx_agent_email"), false);
    }
    if (c.subject)
        rt::setText(w->control("mle_subject"), QString::fromLatin1(c.subject));
    // The window is put on screen before the click because the focus is checked afterwards.
    w->show();
    messages.expect(QString());
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    // A list of exactly one entry proves that the first failed check ends the attempt and later
    // ones stay silent.
    EXPECT_EQ(messages.log(), QStringList{c.message});
    if (c.focus) {
        EXPECT_EQ(w->focusWidget(), w->control(c.focus));
    }
    // Not even a greeting has reached the server, so the checks come before the session and not in
    // the middle of it.
    EXPECT_TRUE(server.commands().isEmpty());
    EXPECT_EQ(status(w), "Ready");
}

// "guest_without_at" gets as far as the address check because leaving the field ticked the box.
// "two_agent_addresses" shows that a field takes a single address, although both parts are valid
// alone. In "subject_two_lines" the text after the line break would otherwise start a new mail
// header.
INSTANTIATE_TEST_SUITE_P(
    Checks, SendEmailRefused,
    ::testing::Values(
        RefusedCase{"not_confirmed", "UPDATE reservations_tb SET confirmed = '', room_rate = 0",
                    "ann@example.test", "", false, nullptr, "ERROR: Reservation NOT Confirmed",
                    nullptr},
        RefusedCase{"no_room_rate", "UPDATE reservations_tb SET room_rate = 0, number_in_party = 0",
                    "ann@example.test", "", false, nullptr, "ERROR: Room Rate is missing", nullptr},
        RefusedCase{"no_guests", "UPDATE reservations_tb SET number_in_party = NULL",
                    "ann@example.test", "", false, nullptr, "ERROR: Number of Guests is missing",
                    nullptr},
        RefusedCase{"no_rate_type", "UPDATE reservations_tb SET rate_type = ''", "ann@example.test",
                    "", false, nullptr, "ERROR: Rate Type is missing", nullptr},
        RefusedCase{"no_addresses", nullptr, "", "", false, nullptr,
                    "ERROR: No Email Addresses Found", "mle_guest_address"},
        RefusedCase{"guest_without_at", nullptr, "ann.example", "a@b.test", false, nullptr,
                    "ERROR: Guest Email Address is not valid", "mle_guest_address"},
        RefusedCase{"two_agent_addresses", nullptr, "", "a@b.test; c@d.test", false, nullptr,
                    "ERROR: Agent Email Address is not valid", "mle_agent_address"},
        RefusedCase{"nobody_ticked", nullptr, "ann@example.test", "a@b.test", true, nullptr,
                    "ERROR: No Recipient has been selected.", "mle_guest_address"},
        RefusedCase{"subject_two_lines", nullptr, "ann@example.test", "", false,
                    "Hello\nBcc: x@else.test", "SUBJECT LINE: The Subject Line must be one line",
                    "mle_subject"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendEmail, AMissingReservationStopsAtTheFirstCheck) {
    configure();
    // No row has number 99, so the window opens with an empty data window instead of failing.
    w_send_email* w = openMail(QStringLiteral("ann@example.test"), QString(), 99);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_1()->rowcount(), 0);
    messages.expect(QStringLiteral("ERROR"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    // The missing row is reported in the same words as an unconfirmed reservation, and the later
    // checks for rate, guests and addresses add nothing.
    EXPECT_EQ(messages.log(), QStringList{"ERROR: Reservation NOT Confirmed"});
    EXPECT_TRUE(server.commands().isEmpty());
}

// ---- Send Email sent ----

struct SentCase {
    const char* name;
    // The state the boxes are given before sending, not what is expected of the window.
    bool guestTicked, agentTicked, receipt;
    // Compared in order, the guest before the agent.
    QStringList recipients;
};

class SendEmailSent : public SendEmail, public ::testing::WithParamInterface<SentCase> {};

// Both addresses are usable, so both boxes are ticked on opening. The test sets them anew and
// follows that choice through to the recipients the server was given.
TEST_P(SendEmailSent, ToTheTickedRecipientsOnly) {
    const SentCase& c = GetParam();
    configure();
    w_send_email* w = openMail();
    ASSERT_NE(w, nullptr);
    rt::setChecked(w->control("cbx_guest_email"), c.guestTicked);
    rt::setChecked(w->control("cbx_agent_email"), c.agentTicked);
    rt::setChecked(w->control("cbx_receipt_requested"), c.receipt);
    messages.expect(QStringLiteral("EMAIL"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text,
              "Email Transmission has been Completed.\n\tResult - Success\n\nLodvane does not "
              "automatically disconnect your Internet Connection. You may still be connected.");
    // Two recipients share one message; they do not get a mail each.
    ASSERT_EQ(server.mails().size(), 1u);
    const SmtpServer::Mail mail = server.mails()[0];
    EXPECT_EQ(mail.recipients, c.recipients);
    // The raw data is searched, so this also shows that the subject travels as plain text on one
    // line.
    EXPECT_TRUE(
        mail.data.contains("Subject: Lakeside Inn - Reservation Confirmation for Ann Smith"));
    // The header asking for a receipt is there exactly when the box is ticked.
    EXPECT_EQ(mail.data.contains("Disposition-Notification-To"), c.receipt);
    // The status left at the end is that of the logoff, so the session was closed after the mail.
    // The leading blank belongs to the text.
    EXPECT_EQ(status(w), " Logoff: Success");
    EXPECT_EQ(ticked(w, "cbx_guest_email"), c.guestTicked) << "the operator's choice stays";
}

INSTANTIATE_TEST_SUITE_P(
    Recipients, SendEmailSent,
    ::testing::Values(
        SentCase{"both", true, true, true, {"ann@example.test", "desk@lakes-travel.test"}},
        SentCase{"guest_only_no_receipt", true, false, false, {"ann@example.test"}},
        SentCase{"agent_only", false, true, true, {"desk@lakes-travel.test"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends the mail for the fixture's unchanged reservation and compares the whole decoded text with
// the stored file, so a change in wording, spacing or line ends shows up.
TEST_F(SendEmail, GoldenTextOfAFixedReservation) {
    configure();
    w_send_email* w = openMail();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("EMAIL"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    ASSERT_EQ(server.mails().size(), 1u);
    QString body = bodyOf(server.mails()[0].data);
    // Whole line ends must be replaced before single carriage returns. "a\r\nb\rc" becomes
    // "a\nb<CR>c"; in the other order every line would end in "<CR>". The mark makes a lone
    // carriage return visible in the file.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace('\r', QStringLiteral("<CR>"));
    const QString path = QStringLiteral(LODVANE_TEST_DATA "/confirmation_mail.txt");
    // In this mode the comparison below reads back what was just written, so it passes whatever
    // the text is. `out` is closed at the end of the block, before the file is opened again.
    if (qEnvironmentVariableIsSet("LODVANE_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(body.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(body, QString::fromUtf8(in.readAll()));
    // Checked apart from the file, so that it also holds while the file is being rewritten: a rate
    // of 100 for 3 guests gives 300 a day.
    EXPECT_TRUE(body.contains("Daily Room Rate:     $100.00\nDaily Room Total:    $300.00"))
        << "Single with 3 guests";
}

struct TextCase {
    const char* name;
    // Run before the window opens. An empty text runs nothing, and it must not be null.
    const char* sql;
    const char* message; // the additional message
    const char* present;
    // Empty means there is nothing to look for. The test has to skip it, since every text contains
    // the empty one.
    const char* absent;
};

class SendEmailText : public SendEmail, public ::testing::WithParamInterface<TextCase> {};

// Changes one part of the reservation or the message, sends the mail and looks for the piece of
// text that depends on it. This keeps the variants out of the golden file.
TEST_P(SendEmailText, Pieces) {
    const TextCase& c = GetParam();
    configure();
    if (*c.sql)
        run(QString::fromLatin1(c.sql));
    // With no agent address the guest is the one recipient.
    w_send_email* w = openMail(QStringLiteral("ann@example.test"), QString());
    ASSERT_NE(w, nullptr);
    rt::setText(w->control("mle_msg"), QString::fromLatin1(c.message));
    messages.expect(QStringLiteral("EMAIL"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    ASSERT_EQ(server.mails().size(), 1u);
    // Only whole line ends are simplified here. Lone carriage returns stay, because the empty
    // message case looks for one.
    const QString body =
        bodyOf(server.mails()[0].data).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(body.contains(QString::fromUtf8(c.present))) << body.toStdString();
    if (*c.absent) {
        EXPECT_FALSE(body.contains(QString::fromUtf8(c.absent))) << body.toStdString();
    }
}

// An empty state or province drops the whole address, street included, and the guest's name is
// followed directly by the details. With rate type Rack the daily total stays at 100 for the same
// 3 guests who make it 300 under Single. A deposit that is NULL is printed as $0.00.
INSTANTIATE_TEST_SUITE_P(
    Text, SendEmailText,
    ::testing::Values(
        TextCase{"address_left_out", "UPDATE reservations_tb SET state_province = ''", "Hi",
                 "\nSmith, Ann\n\nReservation Details:", "4 Elm Street"},
        TextCase{"other_rate_type", "UPDATE reservations_tb SET rate_type = 'Rack'", "Hi",
                 "Daily Room Rate:     $100.00\nDaily Room Total:    $100.00", ""},
        TextCase{"missing_deposit_and_arrival",
                 "UPDATE reservations_tb SET deposit_received = NULL, arrival_date = NULL", "Hi",
                 "Arrival Date:             Dec 14, 2026", "Deposit Received:    $50.00"},
        TextCase{"missing_deposit", "UPDATE reservations_tb SET deposit_received = NULL", "Hi",
                 "Deposit Received:    $0.00", ""},
        TextCase{"empty_message", "", "", "\n\r \nWe Confirm Your Reservation for:", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Mail failures ----

TEST_F(SendEmail, NoMailServerFailsTheLogonAndSendsNothing) {
    // configure() is left out on purpose: the server is running, but no setting leads to it.
    w_send_email* w = openMail();
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("Mail Logon"));
    // A logoff message may follow the failed logon but does not have to, so it is allowed and not
    // expected.
    messages.allow(QStringLiteral("Mail Logoff"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    ASSERT_FALSE(messages.log().isEmpty());
    // The logon failure must come first, before any message about the logoff.
    EXPECT_EQ(messages.log().first(), "Mail Logon: Return Code <> mailReturnSuccess!");
    // No result of a transmission may be reported when there was no session to send in.
    EXPECT_FALSE(messages.log().join('\n').contains("EMAIL"));
    EXPECT_TRUE(server.mails().empty());
}

TEST_F(SendEmail, ARefusedRecipientIsReportedAsNotCompleted) {
    configure();
    // The server must know whom to refuse before the mail is sent.
    server.refuse(QStringLiteral("ann@example.test"));
    w_send_email* w = openMail(QStringLiteral("ann@example.test"), QString());
    ASSERT_NE(w, nullptr);
    messages.expect(QStringLiteral("EMAIL"));
    w->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    ASSERT_EQ(messages.shown().size(), 1u);
    // Only the start is compared, which holds the outcome and its reason; the rest of the text is
    // left open.
    EXPECT_TRUE(messages.shown()[0].text.startsWith(
        "Email Transmission has NOT been Completed.\n\tResult - Unknown Recipient"))
        << messages.shown()[0].text.toStdString();
    // The refused address was the sole recipient, so no mail may have been taken in.
    EXPECT_TRUE(server.mails().empty());
}

// ---- Closing ----

TEST_F(SendEmail, ClosingGivesTheConfirmationWindowBackAndItsColourName) {
    // The mail window is opened through the confirmation window's own button and not by
    // openMail(), because the test is about how the two hand over to each other.
    gstr_email_parms parms{"Lakeside Inn", "Smith, Ann", "ann@example.test", "", 7};
    auto* confirmation = dynamic_cast<w_confirmation*>(
        rt::open(QStringLiteral("w_confirmation"), rt::Parm::of(parms)));
    ASSERT_NE(confirmation, nullptr);
    confirmation->triggerevent(QStringLiteral("pb_email"), rt::Event::Clicked);
    // The click returns no window, so the new one is looked up by name.
    rt::Window* mail = rt::WindowRegistry::instance(QStringLiteral("w_send_email"));
    ASSERT_NE(mail, nullptr);
    // The confirmation window is locked while the mail window is open. Checking this first gives
    // the check after closing its meaning.
    EXPECT_FALSE(confirmation->isEnabled());
    rt::close(mail);
    EXPECT_TRUE(confirmation->isEnabled());
    // Opening the mail window had put its own name here, so closing it has to set the name back as
    // well as unlock the window.
    EXPECT_EQ(gs_current_window, "w_confirmation");
}

} // namespace
