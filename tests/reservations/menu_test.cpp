/*
 * Exercises the menu of the reservation window by triggering its items by name and then reading
 * the window, the global state and the recorded launches. The filter tests store a fixed set of
 * stays placed around one date, move the clock and compare which reservations remain in the list.
 * Other tests follow an item out of the window: to occupancy windows replaced by recording
 * substitutes, to web addresses and help files, to the modal about box, and to a support mail
 * delivered to a local SMTP server. Data must be stored before openWindow(), while the clock, the
 * logon and most text files are set just before the item is chosen, because the handlers read them
 * then.
 */
#include "functions/help_program.h"
#include "reservations/m_reservation_menu.h"
#include "runtime/mail/mailsession.h"
#include "runtime/ui/system.h"
#include "security/f_builtin_logon.h"
#include "tests/reservations/launchrecorder.h"
#include "tests/reservations/reservationstest.h"
#include "tests/reservations/standinwindows.h"
#include "tests/support/smtpserver.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QUrl>
#include <algorithm>

namespace {

// Reservations by number: guest, arrival and departure as days from today, balance.
struct Stay {
    qint64 number;
    const char* guest;
    // Day offsets from kToday: Adams with -1 and 1 stays from 13 to 15 December 2026.
    int arrival, departure;
    int balance;
};
// The stays sit on the edges of the filters: a negative, a zero and a positive balance, and
// departures on the day itself and the day before. Changing an offset or a balance changes the
// expected lists in the Filters cases.
const Stay kStays[] = {
    {1, "Adams, Neg", -1, 1, -5},    // staying, overpaid
    {2, "Baker, Paid", -4, -2, 0},   // left, paid
    {3, "Clark, Today", -2, 0, 20},  // leaves today, owing
    {4, "Drake, Late", -4, -1, 30},  // left yesterday, owing
    {5, "Evans, Arrives", 0, 2, 40}, // arrives today
    {6, "Foley, Next", 1, 4, 50},    // arrives tomorrow
};
const QDate kToday(2026, 12, 14);

class Menu : public ReservationsTest {
protected:
    void addStays() {
        for (const Stay& s : kStays)
            addReservation(s.number, QString::fromLatin1(s.guest), kToday.addDays(s.arrival),
                           kToday.addDays(s.departure), rt::Decimal(s.balance));
    }
    // Gives null when the window carries another kind of menu, which the first test checks before
    // it reads the items.
    m_reservation_menu* menu() { return dynamic_cast<m_reservation_menu*>(w->menu()); }
    void choose(const char* item) { menu()->triggerevent(QString::fromLatin1(item)); }
    // Rows are counted from 1, and column 1 holds the reservation number. The numbers are sorted,
    // so the tests compare which rows are shown and not their order in the list.
    QList<qint64> listed() {
        QList<qint64> numbers;
        for (long r = 1; r <= w->dw_1().rowcount(); ++r)
            numbers << w->dw_1().getitemnumber(r, 1).toLongLong();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // Opening with WriteOnly alone truncates, so writing the same name again replaces the earlier
    // text. The file is closed when f goes out of scope, which puts the text on disk before the
    // caller chooses a menu item that reads it.
    void writeFile(const char* name, const QByteArray& text) {
        QFile f(dataPath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    w_reservations* w = nullptr;
    LaunchRecorder recorder;
    // Declared after recorder because members are initialised in order of declaration and this
    // reference is bound to a part of it.
    QStringList& launched = recorder.launched;
};

TEST_F(Menu, IsTheWindowsMenuBar) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(menu(), nullptr);
    QStringList bar;
    for (QAction* a : menu()->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, QStringList({"Action", "Reservations", "Free Web Utilities", "&Help"}));
    EXPECT_EQ(menu()->item("m_displayoverduereservations")->statusTip(),
              QStringLiteral("Display Reservations With Overdue Balances"));
}

struct FilterCase {
    const char* name;
    const char* item;
    // The clock is moved after the window has opened, so a filter passes the later-day cases only
    // if it takes the date when the item is chosen.
    int day; // days after today when chosen
    QList<qint64> shown;
    bool checkout;
};

class Filters : public Menu, public ::testing::WithParamInterface<FilterCase> {};

// Everything the filter should set starts out different: row 6 is in hand and the checkout state
// is the opposite of the expected one. A handler that left either alone would fail. Afterwards row
// 1 must be selected and its number and guest name must have been read into the window.
TEST_P(Filters, ShowTheirRowsAndReadTheFirst) {
    const FilterCase& c = GetParam();
    addStays();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    // The last row is in hand and Guest Check Out set the other way.
    w->il_list_rownum = 6;
    ASSERT_EQ(w->wf_list_screen(), 0);
    w->setCheckoutEnabled(!c.checkout);
    fixClock(QDateTime(kToday.addDays(c.day), QTime(10, 0)));
    std::vector<rt::Pointer> pointers;
    // The observer refers to a local vector, so the previous one is put back as soon as the item
    // has run.
    const rt::PointerObserver before =
        rt::setPointerObserver([&pointers](rt::Pointer p) { pointers.push_back(p); });
    choose(c.item);
    rt::setPointerObserver(before);
    // The list is filtered under the hourglass, which goes once it is done.
    EXPECT_EQ(pointers, (std::vector<rt::Pointer>{rt::Pointer::HourGlass, rt::Pointer::Arrow}));
    EXPECT_EQ(listed(), c.shown);
    EXPECT_EQ(w->checkoutEnabled(), c.checkout);
    ASSERT_GE(w->dw_1().rowcount(), 1);
    // The search from row 0 finds row 1 and the search from row 1 finds nothing more, so row 1 is
    // the single selected row and the old selection is gone.
    EXPECT_EQ(w->dw_1().getselectedrow(0), 1);
    EXPECT_EQ(w->dw_1().getselectedrow(1), 0);
    EXPECT_EQ(w->il_list_rownum, 1);
    EXPECT_EQ(w->il_reservation_number, w->dw_1().getitemnumber(1, 1).toLongLong());
    EXPECT_EQ(w->is_guest_name, w->dw_1().getitemstring(1, QStringLiteral("guest_name")));
    EXPECT_FALSE(gb_skipevent);
    // The right-click toggle carries on from its own state.
    EXPECT_TRUE(w->ib_filter);
}

// Adams, with -5, is neither paid nor unpaid and is also left out of PaidAndUnpaid, but does count
// as a current guest. Overdue needs a balance owing and a departure before today: Drake qualifies
// at once, Clark, who leaves on day 0, from day 1. A current guest has arrived by today and has
// not left before it, both ends included: on day 1 Clark (-2 to 0) drops out and Foley (1 to 4)
// comes in.
INSTANTIATE_TEST_SUITE_P(
    Items, Filters,
    ::testing::Values(
        FilterCase{"Unpaid", "m_displayonlyunpaidreservations", 0, {3, 4, 5, 6}, true},
        FilterCase{"Paid", "m_displayonlypaidreservations", 0, {2}, false},
        FilterCase{"PaidAndUnpaid", "m_displayallreservations", 0, {2, 3, 4, 5, 6}, true},
        FilterCase{"Overdue", "m_displayoverduereservations", 0, {4}, true},
        FilterCase{"OverdueTheDayAfter", "m_displayoverduereservations", 1, {3, 4}, true},
        FilterCase{"CurrentGuests", "m_displayonlycurrentguests", 0, {1, 3, 5}, true},
        FilterCase{"CurrentGuestsTomorrow", "m_displayonlycurrentguests", 1, {1, 5, 6}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With no first row to read, the handler must keep the number already in hand, here 7, and switch
// checkout off. The one reservation owes 5, so the filter for paid ones empties the list.
TEST_F(Menu, AFilterThatKeepsNothingLeavesTheReservationAlone) {
    addReservation(7, "Gray, Owing", kToday, kToday.addDays(1), rt::Decimal(5));
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose("m_displayonlypaidreservations");
    EXPECT_EQ(w->dw_1().rowcount(), 0);
    EXPECT_EQ(w->il_reservation_number, 7);
    EXPECT_FALSE(w->checkoutEnabled());
    EXPECT_TRUE(messages.shown().empty());
}

struct PageCase {
    const char* name;
    int page;
    bool listItems;
};

class ItemsByPage : public Menu, public ::testing::WithParamInterface<PageCase> {};

// wf_set_controls works from the selected page, so the page is selected first. The items that act
// on the list are disabled on pages 2 to 4, while the rooms, exit, web and help items must stay
// usable on each page.
TEST_P(ItemsByPage, ListItemsOnlyOnTheListPage) {
    addStays();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    w->selectTabPage(GetParam().page);
    w->wf_set_controls();
    for (const char* item : {"m_bookings", "m_checkout", "m_reservations"})
        EXPECT_EQ(menu()->item(item)->isEnabled(), GetParam().listItems) << item;
    for (const char* item : {"m_roomsavailable", "m_exit", "m_webutilities", "m_help"})
        EXPECT_TRUE(menu()->item(item)->isEnabled()) << item;
}

INSTANTIATE_TEST_SUITE_P(Pages, ItemsByPage,
                         ::testing::Values(PageCase{"List", 1, true}, PageCase{"Detail", 2, false},
                                           PageCase{"Charges", 3, false},
                                           PageCase{"Payments", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OccupancyCase {
    const char* name;
    const char* item;
    const char* window;
    bool allowed;
};

class Occupancy : public Menu, public ::testing::WithParamInterface<OccupancyCase> {};

// The substitutes record how they were opened instead of showing the real windows. When access is
// granted, the window must open with no parent and no object passed, after the reservation window
// has been disabled, and gb_reservation_call must be set. When access is refused, the ACCESS
// message appears, nothing opens, the flag stays false and the reservation window remains enabled.
TEST_P(Occupancy, OpensForTheReservationWindowWhenAllowed) {
    const OccupancyCase& c = GetParam();
    // Installed before the item is chosen, since the window is looked up by name at that moment.
    StandinWindows standins({"w_rooms_available", "w_bookings", "w_checkout"});
    addStays();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    if (c.allowed) {
        gs_user_id = f_builtin_logon_id();
        gs_password = QString();
    } else {
        gs_user_id = QStringLiteral("nobody");
        gs_password = QStringLiteral("x");
        messages.expect(QStringLiteral("ACCESS"));
    }
    choose(c.item);
    EXPECT_EQ(gb_reservation_call, c.allowed);
    if (!c.allowed) {
        EXPECT_TRUE(StandinWindow::openings.empty());
        EXPECT_TRUE(w->isEnabled());
        // A refused case has no opening to inspect, and openings[0] below would read past the end
        // of an empty list.
        return;
    }
    ASSERT_EQ(StandinWindow::openings.size(), 1u);
    EXPECT_EQ(StandinWindow::openings[0].className, QString::fromLatin1(c.window));
    EXPECT_EQ(StandinWindow::openings[0].parent, nullptr);
    EXPECT_FALSE(StandinWindow::openings[0].object.has_value());
    EXPECT_FALSE(StandinWindow::openings[0].reservationsEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Occupancy,
    ::testing::Values(
        OccupancyCase{"RoomsAvailable", "m_roomsavailable", "w_rooms_available", true},
        OccupancyCase{"Bookings", "m_bookings", "w_bookings", true},
        OccupancyCase{"Checkout", "m_checkout", "w_checkout", true},
        OccupancyCase{"RoomsAvailableRefused", "m_roomsavailable", "w_rooms_available", false},
        OccupancyCase{"BookingsRefused", "m_bookings", "w_bookings", false},
        OccupancyCase{"CheckoutRefused", "m_checkout", "w_checkout", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Menu, ExitClosesTheWindowAtOnceAndTheFrameReturns) {
    addStays();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    w->ib_add = true; // unsaved work is not asked about
    choose("m_exit");
    // The window's disappearance is checked once flush() has let the pending work of closing it
    // run.
    flush();
    EXPECT_EQ(gw_reservations, nullptr);
    EXPECT_TRUE(rt::isOpen(QStringLiteral("w_main")));
    EXPECT_EQ(gs_current_window, QStringLiteral("w_main"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Menu, WebAddressesAreReadEachTimeThePopupOpens) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    writeFile("Urls.txt", "https://money.example\nhttps://words.example\nhttps://clock.example\n"
                          "https://news.example\nhttps://find.example\n");
    choose("m_webutilities");
    // Four lines now: the fifth address stays; the changed fourth is taken.
    writeFile("Urls.txt", "https://money.example\nhttps://words.example\nhttps://clock.example\n"
                          "https://papers.example\n");
    choose("m_webutilities");
    for (const char* item : {"m_currencyconversion", "m_languagetranslation", "m_worldclock",
                             "m_readworldnewspapers", "m_internetsearch"})
        choose(item);
    EXPECT_EQ(launched, QStringList({"open: https://money.example", "open: https://words.example",
                                     "open: https://clock.example", "open: https://papers.example",
                                     "open: https://find.example"}));
}

// Both http and https addresses are launched, but a file address or an empty one gives the WEB
// ADDRESS message instead. The file has two lines, so the third item has no address. The first
// message must quote the refused text, so that the operator can find it in the file.
TEST_F(Menu, OnlyWebAddressesOpen) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    writeFile("Urls.txt", "file:///etc/passwd\nhttp://words.example\n");
    choose("m_webutilities");
    messages.expect(QStringLiteral("WEB ADDRESS"));
    choose("m_currencyconversion");
    messages.expect(QStringLiteral("WEB ADDRESS"));
    choose("m_worldclock"); // never read: empty
    choose("m_languagetranslation");
    EXPECT_EQ(launched, QStringList{"open: http://words.example"});
    ASSERT_EQ(messages.log().size(), 2);
    EXPECT_TRUE(messages.log()[0].contains(QStringLiteral("file:///etc/passwd")));
}

// The manual is looked for each time its item is chosen: the first choice falls back to the help,
// and the same item opens the manual once the file exists in the data folder.
TEST_F(Menu, HelpItemsAndManual) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    const QString help = QStringLiteral("open: ") + QUrl::fromLocalFile(f_help_file()).toString();
    choose("m_helpoverview");
    choose("m_searchforhelpon");
    choose("m_usermanual"); // no manual: the help instead
    writeFile("MANUAL.RTF", "{\\rtf1 manual}");
    choose("m_usermanual");
    ASSERT_EQ(launched.size(), 4);
    EXPECT_EQ(launched.mid(0, 3), QStringList({help, help, help}));
    EXPECT_EQ(launched[3],
              QStringLiteral("open: ") + QUrl::fromLocalFile(dataPath("MANUAL.RTF")).toString());
}

TEST_F(Menu, ManualWithNeitherManualNorHelpShowsItsMessage) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    // Points the program folder at a path that was not created, so that the help is not found
    // either. The variable belongs to the whole process and is removed right after the choice,
    // before the checks, to keep it from reaching later tests.
    qputenv("LODVANE_PROGRAM_DIR", dataPath("no-program-files").toUtf8());
    messages.expect(QStringLiteral("USER MANUAL"));
    choose("m_usermanual");
    qunsetenv("LODVANE_PROGRAM_DIR");
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_EQ(messages.log(),
              QStringList{"USER MANUAL: Microsoft Word is required to read the User Manual, "
                          "\nwhich is called MANUAL.RTF in C:\\Lodvane. \n\nThe Manual is "
                          "exactly the same as Lodvane's Help."});
}

// The hook runs while the about box is open. As chosen is still false there, choose() has not
// returned, which shows that the handler waits. The hook must close the box itself, or the wait
// would not end.
TEST_F(Menu, AboutIsModalAndTheReservationWindowIsCurrentAgainAfterIt) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    bool chosen = false;
    bool shown = false;
    rt::WindowRegistry::setResponseHook([&](rt::Window* about) {
        shown = true;
        EXPECT_EQ(about->className(), "w_about");
        EXPECT_TRUE(about->isModal());
        // The menu's handler waits for the operator.
        EXPECT_FALSE(chosen);
        EXPECT_EQ(gs_current_window, QStringLiteral("w_about"));
        about->triggerevent(QStringLiteral("cb_close"), rt::Event::Clicked);
    });
    choose("m_about");
    chosen = true;
    // The hook captures locals by reference, so it is removed before they go out of scope. The
    // shown flag then proves that it ran; without it, the expectations inside could be skipped
    // unnoticed.
    rt::WindowRegistry::setResponseHook({});
    EXPECT_TRUE(shown);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance(QStringLiteral("w_about")), nullptr);
    EXPECT_EQ(gs_current_window, QStringLiteral("w_reservations"));
}

struct SupportCase {
    const char* name;
    const char* file; // nullptr: no Support.txt
    // Empty when the mail is expected to go out; otherwise the full logged message, title
    // included.
    const char* refusal;
};

class SupportMail : public Menu, public ::testing::WithParamInterface<SupportCase> {
protected:
    // Built with the fixture, so its port is known by the time the test writes the mail settings.
    SmtpServer server;
};

// The address comes from the first line of Support.txt, and the second line in the Address case
// must be ignored. The address box is disabled, so the operator cannot supply a missing address;
// without the file, sending stops with a message and the server receives nothing. The mail window
// is not modal to the reservation window, which stays enabled.
TEST_P(SupportMail, GoesToTheSupportAddress) {
    const SupportCase& c = GetParam();
    setIni("Mail", "Server", "127.0.0.1");
    setIni("Mail", "Port", QString::number(server.port()));
    setIni("Mail", "TLS", "none");
    setIni("Mail", "Sender", "desk@lodvane.example");
    if (c.file)
        writeFile("Support.txt", c.file);
    w = openWindow();
    ASSERT_NE(w, nullptr);
    choose("m_lodvanesupport");
    rt::Window* mail = rt::WindowRegistry::instance(QStringLiteral("w_email_general"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(rt::text(mail->control("st_banner")), QStringLiteral("Send eMail For Support"));
    EXPECT_FALSE(mail->control("mle_email_address")->isEnabled());
    EXPECT_EQ(rt::text(mail->control("mle_subject")), QStringLiteral("Lodvane Support"));
    EXPECT_EQ(rt::text(mail->control("st_status_bar")), QStringLiteral("Ready"));
    EXPECT_TRUE(w->isEnabled());
    // The message text is filled in for both cases, so that the missing address is what stops the
    // refused one.
    rt::setText(mail->control("mle_msg"), QStringLiteral("The printer jams."));
    if (*c.refusal)
        messages.expect(QStringLiteral("EMAIL ADDRESS"));
    else
        messages.allow(QString());
    mail->triggerevent(QStringLiteral("cb_send_mail"), rt::Event::Clicked);
    if (*c.refusal) {
        EXPECT_EQ(messages.log(), QStringList{QString::fromLatin1(c.refusal)});
        EXPECT_TRUE(server.mails().empty());
        // No mail arrived in this case, so there is no mails()[0] to look at.
        return;
    }
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails()[0].recipients, QStringList{"help@lodvane.example"});
    EXPECT_TRUE(server.mails()[0].data.contains("Subject: Lodvane Support"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SupportMail,
    ::testing::Values(SupportCase{"Address", "help@lodvane.example\nsecond line\n", ""},
                      SupportCase{"NoFile", nullptr, "EMAIL ADDRESS: Email Address is Missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// mf_logoff_mail takes the owning pointer by reference and empties it on success. A pointer that
// is already empty is accepted without a message, so a caller need not test it first.
TEST_F(Menu, MailLogoffEndsTheSession) {
    w = openWindow();
    ASSERT_NE(w, nullptr);
    auto session = std::make_unique<rt::MailSession>();
    menu()->mf_logoff_mail(session);
    EXPECT_EQ(session, nullptr);
    std::unique_ptr<rt::MailSession> none;
    menu()->mf_logoff_mail(none);
    EXPECT_TRUE(messages.shown().empty());
}

// A log-off that fails says so and keeps the session.
TEST_F(Menu, AFailedMailLogoffSaysSoAndKeepsTheSession) {
    // Overrides the log-off to report failure, so the error path can be reached without a mail
    // server.
    struct RefusingLogoff : rt::MailSession {
        rt::MailReturnCode mailLogoff() override { return rt::MailReturnCode::Failure; }
    };
    w = openWindow();
    ASSERT_NE(w, nullptr);
    std::unique_ptr<rt::MailSession> session = std::make_unique<RefusingLogoff>();
    // The raw pointer is kept to compare with afterwards: the caller must still own the same
    // session object, not a new one.
    const rt::MailSession* kept = session.get();
    messages.expect("Mail Logoff");
    menu()->mf_logoff_mail(session);
    EXPECT_EQ(messages.log(), QStringList{"Mail Logoff: Return Code <> mailReturnSuccess!"});
    EXPECT_EQ(session.get(), kept);
}

} // namespace
