/*
 * Presses the command buttons of the reservation window (guest reports, statement, search,
 * confirm) and checks what each one opens, what it hands over and in what state it leaves the
 * window. The opened report, statement and confirmation windows are replaced by recorders, whose
 * list of openings the tests read; the search dialog is the real one, driven from a hook or by
 * typed keys while it is open. Guests must be stored before the window is opened, and a hook or an
 * expected message must be in place before the click. Shared globals, the call flag and the
 * current window name, are checked along the way.
 */
#include "reservations/gstr_email_parms.h"
#include "tests/reservations/reservationstest.h"
#include "tests/reservations/standinwindows.h"
#include "tests/support/userinput.h"
#include "utilities/gstr_searchname.h"

#include <QLineEdit>

namespace {

const QDate kToday(2026, 12, 14);

class Commands : public ReservationsTest {
protected:
    void SetUp() override {
        ReservationsTest::SetUp();
        // Listed by name: Avery 11, Brook 12, Cole 13.
        const char* guests[] = {"Cole, Max", "Avery, Jo", "Brook, Lee"};
        // Paired with the names by position. Neither list is in the order shown on screen, so a
        // test that reads row 1 and gets 11 proves that the list is sorted by name.
        const qint64 numbers[] = {13, 11, 12};
        for (int i = 0; i < 3; ++i)
            addReservation(numbers[i], QString::fromLatin1(guests[i]), kToday, kToday.addDays(2),
                           rt::Decimal(10));
    }
    // The hooks refer to local variables of the test, which are gone by now, so the hook is
    // removed before the base fixture does any closing of its own.
    void TearDown() override {
        rt::WindowRegistry::setResponseHook({});
        ReservationsTest::TearDown();
    }
    // Raises the button's event by name, without mouse or focus, so it works whether or not the
    // window is active.
    void click(const char* button) {
        w->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
    }
    // Highlights and reads a list row as a click on it does.
    void choose(long row) {
        // The row has to be set first, since the call below reads the reservation for whatever row
        // is stored here. A failed ASSERT leaves only this helper, not the test that called it.
        w->il_list_rownum = row;
        ASSERT_EQ(w->wf_list_screen(), 0);
    }
    // Built together with the fixture, so the three names are already replaced when SetUp runs and
    // stay so until the fixture is destroyed.
    StandinWindows standins{{"w_guest_reports", "w_statement", "w_confirmation"}};
    // Null until a test opens the window itself, which lets it add or change rows first.
    w_reservations* w = nullptr;
};

// A button and the message it must show when there is nothing to work on, written as the log gives
// it: title, colon, text.
struct NoReservationCase {
    const char* name;
    const char* button;
    const char* box;
    bool emptyList; // else rows, but no reservation read
};

class NoReservation : public Commands, public ::testing::WithParamInterface<NoReservationCase> {};

TEST_P(NoReservation, OnlyTellsTheOperator) {
    const NoReservationCase& c = GetParam();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    if (c.emptyList) {
        // Filtered down to nothing while the number still names a reservation.
        w->dw_1().setfilter(QStringLiteral("balance_due < 0"));
        w->dw_1().filter();
        // Makes sure that the empty list is the only reason for the refusal. If the number were 0
        // as well, the case would repeat the other one.
        ASSERT_NE(w->il_reservation_number, 0);
    } else {
        // The opposite half: the list still has its rows, but no reservation has been read from
        // it.
        w->il_reservation_number = 0;
    }
    QStringList responses;
    rt::WindowRegistry::setResponseHook(
        [&responses](rt::Window* r) { responses << r->className(); });
    // Put to a known value, so that the check after the click shows that the refused command did
    // not raise it.
    gb_reservation_call = false;
    messages.expect(QString());
    click(c.button);
    EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.box)});
    EXPECT_TRUE(StandinWindow::openings.empty());
    EXPECT_TRUE(responses.isEmpty());
    EXPECT_FALSE(gb_reservation_call);
    // The search button is disabled while its dialog is open. A refusal must not leave it that
    // way.
    EXPECT_TRUE(w->control("cb_search")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NoReservation,
    ::testing::Values(NoReservationCase{"GuestReportsNoneRead", "cb_guest_reports",
                                        "STATEMENTS: There are no Guest Reservations.", false},
                      NoReservationCase{"GuestReportsEmptyList", "cb_guest_reports",
                                        "STATEMENTS: There are no Guest Reservations.", true},
                      NoReservationCase{"StatementNoneRead", "cb_statement",
                                        "STATEMENTS: There are no Guest Reservations.", false},
                      NoReservationCase{"StatementEmptyList", "cb_statement",
                                        "STATEMENTS: There are no Guest Reservations.", true},
                      NoReservationCase{"SearchNoneRead", "cb_search",
                                        "SEARCH: There are no Guest Reservations to Search", false},
                      NoReservationCase{"SearchEmptyList", "cb_search",
                                        "SEARCH: There are no Guest Reservations to Search", true},
                      NoReservationCase{"ConfirmNoneRead", "cb_confirm",
                                        "CONFIRMATIONS: There are no Guest Reservations to Confirm",
                                        false},
                      NoReservationCase{"ConfirmEmptyList", "cb_confirm",
                                        "CONFIRMATIONS: There are no Guest Reservations to Confirm",
                                        true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, GuestReportsOpensTheHubForTheReservationWindow) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    click("cb_guest_reports");
    ASSERT_EQ(StandinWindow::openings.size(), 1u);
    const StandinWindow::Opening& o = StandinWindow::openings[0];
    EXPECT_EQ(o.className, QStringLiteral("w_guest_reports"));
    EXPECT_FALSE(o.object.has_value());
    // Opened without a parent and without an object, unlike the statement, which belongs to the
    // reservation window. The call flag is what marks where it was opened from.
    EXPECT_EQ(o.parent, nullptr);
    EXPECT_FALSE(o.reservationsEnabled);
    EXPECT_TRUE(gb_reservation_call);
    ASSERT_EQ(rt::close(rt::WindowRegistry::instance("w_guest_reports")), 1);
    // Lets work queued by the close run first; the reservation window is enabled and made current
    // again by then.
    flush();
    // The hub leaves the flag alone; the reservation window resets it.
    EXPECT_TRUE(gb_reservation_call);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(gs_current_window, QStringLiteral("w_reservations"));
}

TEST_F(Commands, StatementTakesTheReservationOnShow) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(3); // Cole, reservation 13
    click("cb_statement");
    ASSERT_EQ(StandinWindow::openings.size(), 1u);
    const StandinWindow::Opening& o = StandinWindow::openings[0];
    EXPECT_EQ(o.className, QStringLiteral("w_statement"));
    // The number of the row chosen above, not of row 1, which the window shows on opening and
    // which would give 11.
    EXPECT_EQ(o.number, 13.0);
    EXPECT_EQ(o.parent, w);
    EXPECT_FALSE(o.reservationsEnabled);
    EXPECT_FALSE(gb_reservation_call);
}

// What is typed into the dialog and how it ends: a row found, a refusal followed by Cancel, or
// Cancel straight away.
struct SearchCase {
    const char* name;
    const char* typed; // nullptr: Cancel at once
    const char* box;   // the dialog's refusal, then Cancel
    // The reservation current afterwards. It stays 11, the first in the list, unless a guest is
    // found; "Coleman" reaches Cole, Max, whose surname is shorter than the text typed.
    qint64 reservation;
};

class Search : public Commands, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, DisabledWhileOpenThenTheWindowIsCurrentAgain) {
    const SearchCase& c = GetParam();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    // Starts as true, so the later check for false also fails if the dialog never opened.
    bool enabledWhileOpen = true;
    gstr_searchname parm;
    // Set before the click, because the click returns only after the dialog has closed. Everything
    // done to the dialog therefore has to happen in here.
    rt::WindowRegistry::setResponseHook([&](rt::Window* dialog) {
        ASSERT_EQ(dialog->className(), QStringLiteral("w_searchname"));
        enabledWhileOpen = w->control("cb_search")->isEnabled();
        if (auto* p = rt::message.object<gstr_searchname>())
            parm = *p;
        // Moves the name away from the reservation window, so the check at the end proves that the
        // command sets it back and that it did not simply stay.
        gs_current_window = QStringLiteral("w_searchname");
        if (c.typed) {
            dialog->control<QLineEdit>("sle_name")->setText(QString::fromLatin1(c.typed));
            dialog->triggerevent(QStringLiteral("cb_search"), rt::Event::Clicked);
        }
        // A successful search closes the dialog by itself. After a refusal, or with nothing typed,
        // it is still open and has to be cancelled or the click would not return.
        if (dialog->isOpen())
            dialog->triggerevent(QStringLiteral("cb_cancel"), rt::Event::Clicked);
    });
    if (*c.box)
        messages.expect(QStringLiteral("SEARCH"));
    click("cb_search");
    EXPECT_FALSE(enabledWhileOpen);
    // The dialog works on the window's own list and not on a copy, which is how a match can move
    // the row there.
    EXPECT_EQ(parm.datawindow, &w->dw_1());
    EXPECT_EQ(parm.namefield, QStringLiteral("guest_name"));
    EXPECT_TRUE(w->control("cb_search")->isEnabled());
    EXPECT_EQ(gs_current_window, QStringLiteral("w_reservations"));
    EXPECT_EQ(messages.log(), *c.box ? QStringList{QString::fromLatin1(c.box)} : QStringList{});
    // The row found is the one read and highlighted.
    EXPECT_EQ(w->il_reservation_number, c.reservation);
    // The list's current row and the row number kept by the window must agree, whether the search
    // moved them or not.
    EXPECT_EQ(w->dw_1().getrow(), w->il_list_rownum);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Search,
    ::testing::Values(SearchCase{"Found", "brook", "", 12},
                      SearchCase{"FoundByAShorterName", "Coleman", "", 13},
                      SearchCase{"NotOnFile", "Zed", "SEARCH: Name is not on file", 11},
                      SearchCase{"Blank", "  ", "SEARCH: Name field is blank", 11},
                      SearchCase{"Cancelled", nullptr, "", 11}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedNameCase {
    const char* name;
    const char* typed;
    qint64 reservation;
};

class SearchTyped : public Commands, public ::testing::WithParamInterface<TypedNameCase> {};

// A name is found by keys whatever capitals are typed, accented or not.
TEST_P(SearchTyped, FindsTheGuestWhateverCapitalsAreTyped) {
    // Two surnames that differ only in the accent. "émond" has to reach 14 and "emond" 15, so
    // capitals are ignored but accents are not.
    addReservation(14, QStringLiteral("Émond, Luc"), kToday, kToday.addDays(2), rt::Decimal(10));
    addReservation(15, QStringLiteral("Emond, Mary"), kToday, kToday.addDays(2), rt::Decimal(10));
    w = openWindow();
    ASSERT_NE(w, nullptr);
    activate(w);
    input::Attended attended;
    // Registered before the click for the same reason as a hook: the keys have to be sent while
    // the dialog is open and the click has not yet returned.
    input::whenOpen(QStringLiteral("w_searchname"), [](rt::Window*) {
        // The name is read as UTF-8 because it holds accented letters; read as Latin-1, each of
        // them would turn into two characters. No field is named, so the text goes wherever the
        // cursor stands when the dialog opens.
        input::type(QString::fromUtf8(GetParam().typed));
        input::key(Qt::Key_Return);
    });
    ASSERT_TRUE(input::click(w->control("cb_search")));
    EXPECT_TRUE(messages.shown().empty()) << messages.log().join('\n').toStdString();
    EXPECT_EQ(w->il_reservation_number, GetParam().reservation);
    EXPECT_EQ(w->dw_1().getitemstring(w->dw_1().getrow(), "guest_name"),
              GetParam().reservation == 14 ? "Émond, Luc" : "Emond, Mary");
}

INSTANTIATE_TEST_SUITE_P(Names, SearchTyped,
                         ::testing::Values(TypedNameCase{"SmallAccented", "émond", 14},
                                           TypedNameCase{"CapitalAccented", "ÉMOND", 14},
                                           TypedNameCase{"Plain", "emond", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state of the reservation and its agent, and the agent address the confirmation must receive.
struct ConfirmCase {
    const char* name;
    const char* confirmed; // nullptr: null
    const char* agent;     // nullptr: none named
    bool agentStored;
    const char* agentEmail; // of the stored agent; nullptr: null
    // Empty when no agent is named, when the agent is not on file and when the stored address is
    // null. None of these may stop the confirmation from opening.
    const char* expected;
};

class Confirm : public Commands, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirm, FillsTheParametersAndOpensTheConfirmation) {
    const ConfirmCase& c = GetParam();
    // Turns a missing text into a database null, which is not the same as an empty string in the
    // columns being set.
    auto text = [](const char* s) {
        return s ? rt::Value(QString::fromLatin1(s)) : rt::Value();
    };
    run("UPDATE reservations_tb SET confirmed = ?, agent_name = ?, email_address = ? WHERE "
        "reservation_number = 12",
        {text(c.confirmed), text(c.agent), QStringLiteral("lee@guest.example")});
    if (c.agentStored)
        run("INSERT INTO agents_tb (name, email, commission_percentage) VALUES (?, ?, 10)",
            {text(c.agent), text(c.agentEmail)});
    // An agent no case refers to. Its address would turn up in the cases that expect none if the
    // lookup did not go by name.
    run("INSERT INTO agents_tb (name, email) VALUES ('Other Travel', 'other@agent.example')");
    gs_company_name = QStringLiteral("Harbour Inn");
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose(2); // Brook, reservation 12
    // Only a plain "No" brings the warning; a null flag does not. The pointer is tested first
    // because the comparison needs a text to read.
    const bool warned = c.confirmed && QLatin1String(c.confirmed) == QLatin1String("No");
    if (warned)
        messages.expect(QStringLiteral("WARNING"));
    click("cb_confirm");
    if (warned) {
        EXPECT_EQ(messages.log(), QStringList{"WARNING: Reservation NOT Confirmed"});
        EXPECT_EQ(messages.shown()[0].icon, rt::Exclamation);
    } else {
        EXPECT_TRUE(messages.shown().empty());
    }
    // One opening is expected with or without the warning, so the warning informs the operator but
    // does not hold the confirmation back.
    ASSERT_EQ(StandinWindow::openings.size(), 1u);
    const StandinWindow::Opening& o = StandinWindow::openings[0];
    EXPECT_EQ(o.className, QStringLiteral("w_confirmation"));
    EXPECT_EQ(o.parent, w);
    EXPECT_FALSE(o.reservationsEnabled);
    // Gives null, not an exception, when the window was handed an object of another type, and the
    // next line then ends the test before it is used.
    const auto* parms = std::any_cast<gstr_email_parms>(&o.object);
    ASSERT_NE(parms, nullptr);
    EXPECT_EQ(parms->company, QStringLiteral("Harbour Inn"));
    EXPECT_EQ(parms->guest_name, QStringLiteral("Brook, Lee"));
    EXPECT_EQ(parms->guest_email, QStringLiteral("lee@guest.example"));
    EXPECT_EQ(parms->reservation_number, 12);
    EXPECT_EQ(parms->agent_email, QString::fromLatin1(c.expected));
    // Comparing with an empty string does not tell a null QString from an empty one, so this is
    // checked separately: the address must be set even when it is blank.
    EXPECT_FALSE(parms->agent_email.isNull());
    // The confirmation stays the current window until it closes.
    EXPECT_EQ(gs_current_window, QStringLiteral("w_confirmation"));
    // Closing is what hands control back: after the queued work has run, the reservation window is
    // current and enabled again.
    rt::close(rt::WindowRegistry::instance("w_confirmation"));
    flush();
    EXPECT_EQ(gs_current_window, QStringLiteral("w_reservations"));
    EXPECT_TRUE(w->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Reservations, Confirm,
    ::testing::Values(ConfirmCase{"AgentWithAddress", "Yes", "Sun Travel", true,
                                  "sun@agent.example", "sun@agent.example"},
                      ConfirmCase{"NotConfirmed", "No", "Sun Travel", true, "sun@agent.example",
                                  "sun@agent.example"},
                      ConfirmCase{"NoAgent", "Yes", nullptr, false, nullptr, ""},
                      ConfirmCase{"AgentNotStored", "Yes", "Gone Travel", false, nullptr, ""},
                      ConfirmCase{"AgentWithoutAddress", "Yes", "Sun Travel", true, nullptr, ""},
                      ConfirmCase{"FlagMissing", nullptr, "Sun Travel", true, "sun@agent.example",
                                  "sun@agent.example"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
