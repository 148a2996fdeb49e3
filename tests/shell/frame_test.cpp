/*
 * Drives the main window w_main and its menu m_mdi_menu by triggering their events by name, as
 * clicks, keys and the timer would. The results are read from control texts, globals such as
 * gs_welcome, table rows through sqlca, the recorded message boxes and the list launched. A test
 * first opens the frame with startToFrame(), or with startAsClerk() where access levels matter,
 * because frame() is null before that. Where it matters that a change was committed, the test
 * calls sqlca.rollback() and reads the row again.
 */
#include "ancestor/help_program.h"
#include "runtime/mail/mailsession.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/system.h"
#include "security/f_password.h"
#include "shell/f_welcome_user.h"
#include "shell/m_mdi_menu.h"
#include "shell/w_main.h"
#include "shell_fixture.h"

#include <QFile>
#include <QUrl>

namespace {

class Frame : public ShellTest {
protected:
    // Gives null when no frame is open, as after an exit or while the reservation window has taken
    // its place.
    w_main* mainWindow() { return dynamic_cast<w_main*>(frame()); }
    // Goes through frame() without a check, so the frame must be open.
    m_mdi_menu* menu() { return dynamic_cast<m_mdi_menu*>(frame()->menu()); }
    bool greetingShown() {
        // Asks whether the panel would be seen if the frame were, so the answer does not depend on
        // the frame being on the screen.
        return frame()->control(QStringLiteral("pb_welcome"))->isVisibleTo(frame());
    }
    // Reads on the program's own connection and so would see uncommitted changes too; the callers
    // roll back first to see only what was committed.
    QString dbWelcome() {
        QString flag;
        sqlca.selectInto("SELECT welcome_flag FROM company_tb", {}, {&flag});
        return flag;
    }
    // Replaces the whole file if it exists, and closes it on return, so the program can read it at
    // once. A failed ASSERT here leaves only this helper, not the calling test.
    void writeFile(const char* name, const QByteArray& text) {
        QFile f(dataPath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A clerk with access code 2; Setup is open to them, Reservations and Bookings not.
    void startAsClerk() {
        connectDatabase();
        // The table holds the hash, while logOn() below types the plain password. The user must be
        // there before start(), as the logon looks for it.
        ASSERT_EQ(sqlca.execute("INSERT INTO user_tb (user_name, user_id, password, access_code) "
                                "VALUES ('Clerk', 'clerk', ?, 2)",
                                {f_hash_password("pw")}),
                  0);
        // Clears the levels already there, so only the three rows below decide what the clerk may
        // open.
        ASSERT_EQ(sqlca.execute("DELETE FROM access_tb"), 0);
        // A level is the highest access code let in: the clerk's 2 passes Setup's 3 and is refused
        // by the 1 of the other two.
        for (auto [window, level] : {std::pair{"Setup", 3}, {"Reservations", 1}, {"Bookings", 1}})
            ASSERT_EQ(
                sqlca.execute("INSERT INTO access_tb (window_name, access_code) VALUES (?, ?)",
                              {window, level}),
                0);
        ASSERT_EQ(sqlca.commit(), 0);
        start();
        logOn("clerk", "pw");
        ASSERT_NE(frame(), nullptr);
    }
};

TEST_F(Frame, FirstOpeningCreatesTheCompanyRowAndGreets) {
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->windowTitle(), "Lodvane  -  Main Window");
    EXPECT_EQ(gs_welcome, "ON");
    EXPECT_EQ(gs_company_name, "Your Company Name");
    EXPECT_TRUE(greetingShown());
    EXPECT_EQ(rt::text(frame()->control("st_welcome")),
              "Good Morning,\n" + f_welcome_username(rt::userName()));
    EXPECT_EQ(rt::text(frame()->control("st_remove")),
              "To remove click here, or use Menu/Help/Undisplay");
    // The expected day and time are constants, so they rely on the fixture's fixed clock and not
    // on the day of the run.
    EXPECT_EQ(rt::text(frame()->control("st_date")), "Monday, Dec 14, 2026");
    EXPECT_DOUBLE_EQ(frame()->timerInterval(), 0.9);
    // Fires the timer by hand instead of waiting for the interval to pass.
    frame()->triggerevent("timer");
    EXPECT_EQ(rt::text(frame()->control("st_time")), "10:00:00 AM");
    // A click on the panel hides it; the switch stays on.
    frame()->triggerevent("pb_welcome", rt::Event::Clicked);
    // Whether the panel is visible and whether the greeting is switched on are separate: the click
    // changes only the first, so the next opening greets again.
    EXPECT_FALSE(greetingShown());
    EXPECT_EQ(gs_welcome, "ON");
}

TEST_F(Frame, GreetingSwitchFromTheCompanyRow) {
    // Stored flag (nullptr: null), greeting shown, flag stored afterwards.
    const struct {
        // An empty string and nullptr are separate cases, since the column can hold either an
        // empty text or a null; both count as ON and are stored so.
        const char* flag;
        bool shown;
        const char* after;
    } cases[] = {{"OFF", false, "OFF"},
                 {"on", false, "on"}, // an unknown value is left as it is
                 {"ON", true, "ON"},
                 {"", true, "ON"},
                 {nullptr, true, "ON"}};
    for (const auto& [flag, shown, after] : cases) {
        connectDatabase();
        // The row is replaced before the frame opens, because the frame reads the flag while
        // opening and would create a row of its own if there were none.
        sqlca.execute("DELETE FROM company_tb");
        ASSERT_EQ(sqlca.execute("INSERT INTO company_tb (company_name, currency_sign, "
                                "welcome_flag) VALUES ('Inn', '$', ?)",
                                {flag ? rt::Value(QString::fromLatin1(flag)) : rt::Value()}),
                  0);
        sqlca.commit();
        gs_welcome.clear(); // as at a new start
        startToFrame();
        EXPECT_EQ(greetingShown(), shown) << (flag ? flag : "(null)");
        sqlca.rollback(); // what the frame wrote stays
        EXPECT_EQ(dbWelcome(), after) << (flag ? flag : "(null)");
        // Takes down windows, application and connection, so the next pass connects and starts as
        // a new program would.
        rt::WindowRegistry::closeAll();
        flush();
        app.reset();
        sqlca.disconnect();
    }
}

TEST_F(Frame, ClockText) {
    // Hours after 12 lose 12, so 13:07:03 reads 1:07:03 PM, but the hour after midnight stays 0
    // and is not turned into 12. Minutes and seconds are padded to two digits, the hour is not.
    const std::pair<QTime, const char*> table[] = {
        {QTime(9, 5, 7), "9:05:07 AM"},     {QTime(12, 30, 0), "12:30:00 PM"},
        {QTime(13, 7, 3), "1:07:03 PM"},    {QTime(0, 15, 42), "0:15:42 AM"},
        {QTime(0, 5, 9), "0:05:09 AM"},     {QTime(12, 0, 0), "12:00:00 PM"},
        {QTime(23, 59, 59), "11:59:59 PM"}, {QTime(11, 59, 59), "11:59:59 AM"}};
    for (const auto& [time, text] : table)
        EXPECT_EQ(w_main::wf_clock_text(time), QString::fromLatin1(text)) << text;
}

TEST_F(Frame, DatePanelKeepsTheOpeningDayPastMidnight) {
    // Set before the frame opens, because the date panel is filled at the opening. The second
    // clock is two seconds later, on the next day, and the timer then moves the time alone.
    fixClock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));
    startToFrame();
    fixClock(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1)));
    frame()->triggerevent("timer");
    EXPECT_EQ(rt::text(frame()->control("st_time")), "0:00:01 AM");
    EXPECT_EQ(rt::text(frame()->control("st_date")), "Monday, Dec 14, 2026");
}

TEST_F(Frame, LetterKeysFireTheFirstButtonInOrder) {
    startAsClerk();
    auto* keys = rt::KeyTracker::install();
    // S before R: Setup is checked and opens, nothing refused.
    keys->press(rt::keyLetter('S'));
    // Both keys are down when the key event runs, so the order in which the frame tests its
    // letters decides, not the order of pressing.
    keys->press(rt::keyLetter('R'));
    frame()->triggerevent("key");
    keys->releaseAll();
    // R would have brought a refusal for this clerk, so an empty list shows that it was not even
    // checked.
    EXPECT_TRUE(messages.shown().empty());
    rt::Window* hub = rt::WindowRegistry::instance("w_setup");
    ASSERT_NE(hub, nullptr);
    rt::close(hub);
    messages.expect("ACCESS");
    keys->press(rt::keyLetter('R'));
    frame()->triggerevent("key");
    // Without this the tracker would still hold R as pressed at the next key event.
    keys->releaseAll();
    EXPECT_EQ(messages.log(), QStringList{"ACCESS: You are not authorized to enter this area"});
    EXPECT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->isEnabled());
}

TEST_F(Frame, RefusedButtonAndMenuItemLeaveTheFrameAsItWas) {
    startAsClerk();
    messages.expect("ACCESS");
    frame()->triggerevent("pb_bookings", rt::Event::Clicked);
    // Each expect() stands for one box. The button and the menu item must both check the access,
    // hence two boxes in all.
    messages.expect("ACCESS");
    menu()->triggerevent("m_bookings");
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->isEnabled());
}

TEST_F(Frame, EachButtonAndMenuItemChecksItsOwnWindow) {
    startAsClerk();
    // Button, menu item and the window's name in access_tb. Only that window has a level,
    // so a check made for any other window would be refused with a message.
    const struct {
        const char* button;
        const char* item;
        // Spelled as the program asks for it, so "inventory" and "financials" stay in small
        // letters.
        const char* displayName;
    } guarded[] = {{"pb_setup", "m_setupcontroltables", "Setup"},
                   {"pb_reservations", "m_reservations", "Reservations"},
                   {"pb_charges", "m_charges", "Charges"},
                   {"pb_payments", "m_payments", "Payments"},
                   {"pb_available", "m_roomsavailable", "Rooms Available"},
                   {"pb_bookings", "m_bookings", "Bookings"},
                   {"pb_checkouts", "m_checkout", "Checkout"},
                   {"pb_housekeeping", "m_housekeeping", "Housekeeping"},
                   {"pb_inventory", "m_inventory", "inventory"},
                   {"pb_financials", "m_financials", "financials"}};
    // Rooms Available opens on the company's check-in and check-out times, which the
    // frame reads again each time it comes back.
    gt_checkin_time = QTime(14, 0);
    gt_checkout_time = QTime(11, 0);
    // The row must hold the same times as the globals, or the frame would overwrite the globals
    // from it on its return.
    ASSERT_EQ(sqlca.execute("UPDATE company_tb SET checkin_time = ?, checkout_time = ?",
                            {gt_checkin_time, gt_checkout_time}),
              0);
    ASSERT_EQ(sqlca.commit(), 0);
    for (const auto& g : guarded) {
        ASSERT_EQ(sqlca.execute("DELETE FROM access_tb"), 0);
        // Level 3 lets in the clerk's 2. With this as the only row, a button that asked for
        // another name would find no level and show a refusal.
        ASSERT_EQ(sqlca.execute("INSERT INTO access_tb (window_name, access_code) VALUES (?, 3)",
                                {QString::fromLatin1(g.displayName)}),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
        // The reservation window takes the frame's place; closing it brings the frame back.
        auto backToFrame = [] {
            // For the other windows this finds nothing and the frame has stayed open; only flush()
            // is then needed.
            if (rt::Window* w = rt::WindowRegistry::instance(QStringLiteral("w_reservations")))
                rt::close(w);
            flush();
        };
        frame()->triggerevent(QString::fromLatin1(g.button), rt::Event::Clicked);
        backToFrame();
        // menu() is called again and not kept in a variable, because the frame and its menu may
        // have been closed and built anew since the button was clicked.
        menu()->triggerevent(QString::fromLatin1(g.item));
        backToFrame();
        EXPECT_TRUE(messages.shown().empty()) << g.button << " " << g.item;
        // Keeps a refusal in one row from failing the rows after it as well.
        messages.clear();
    }
}

TEST_F(Frame, EscEndsTheApplicationWithADisconnect) {
    startToFrame();
    rt::KeyTracker::install()->press(rt::KeyEscape);
    frame()->triggerevent("key");
    flush();
    EXPECT_TRUE(app->ended());
    EXPECT_FALSE(sqlca.isConnected());
}

TEST_F(Frame, MenuExitClosesTheFrameAndEndsTheApplication) {
    startToFrame();
    // The menu must end the program just as Esc does, with the application ended and the
    // connection closed.
    menu()->triggerevent("m_exit");
    flush();
    EXPECT_EQ(frame(), nullptr);
    EXPECT_TRUE(app->ended());
    EXPECT_FALSE(sqlca.isConnected());
}

TEST_F(Frame, ColourResetEmptiesTheColourTableForGood) {
    startToFrame();
    ASSERT_EQ(sqlca.execute("INSERT INTO color_tb (window_name, color_code) VALUES ('w_main', "
                            "'255')"),
              0);
    // The row is committed first, so the rollback after the reset cannot remove it. A count of 0
    // can then come only from a delete that was committed.
    ASSERT_EQ(sqlca.commit(), 0);
    rt::setBackColor(frame(), 255);
    menu()->triggerevent("m_resetwindowcolors");
    sqlca.rollback();
    // Starts at a value that no count gives, so a query that fails is not taken for an empty
    // table.
    long rows = -1;
    sqlca.selectInto("SELECT count(*) FROM color_tb", {}, {&rows});
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(rt::backColor(frame()), 16754856);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Frame, FailedColourResetShowsTheDatabaseTextAndKeepsTheColour) {
    startToFrame();
    // Without the table the reset's delete must fail. The drop is committed so that a rollback
    // after the failure cannot bring the table back.
    ASSERT_EQ(sqlca.executeImmediate("DROP TABLE color_tb"), 0);
    sqlca.commit();
    rt::setBackColor(frame(), 255);
    messages.expect("WARNING! - SQL ERROR on Color Table Deletion");
    menu()->triggerevent("m_resetwindowcolors");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].icon, 2);
    EXPECT_TRUE(messages.shown()[0].text.contains("color_tb"));
    // The colour set above is still there: the frame is repainted only when the delete succeeded.
    EXPECT_EQ(rt::backColor(frame()), 255);
}

TEST_F(Frame, GreetingToggleIsCommitted) {
    startToFrame();
    // The menu item flips the current state, so the texts expected below hold only when the start
    // is ON.
    ASSERT_EQ(gs_welcome, "ON");
    messages.expect("USER WELCOME STATUS");
    menu()->triggerevent("m_undisplayuserwelcome");
    EXPECT_EQ(gs_welcome, "OFF");
    EXPECT_FALSE(greetingShown());
    EXPECT_EQ(messages.log().last(),
              "USER WELCOME STATUS: The User Welcome has been de-activated, and \nwill remain OFF "
              "until changed again, unless you \nchange any entries in the Company Window.");
    sqlca.rollback(); // a later rollback elsewhere must not undo the operator's choice
    EXPECT_EQ(dbWelcome(), "OFF");

    messages.expect("USER WELCOME STATUS");
    menu()->triggerevent("m_undisplayuserwelcome");
    EXPECT_EQ(gs_welcome, "ON");
    EXPECT_FALSE(greetingShown()); // shown again only when the frame next opens
    EXPECT_EQ(messages.log().last(),
              "USER WELCOME STATUS: The User Welcome has been activated, and \nwill remain ON "
              "until changed again, unless you \nchange any entries in the Company Window.");
    // Repeated for the way back, as switching on must be committed just like switching off.
    sqlca.rollback();
    EXPECT_EQ(dbWelcome(), "ON");
}

TEST_F(Frame, ShortAddressFileKeepsTheMissingAddresses) {
    startToFrame();
    // Lines are matched by position: currency, translation, time, news, search. With three lines
    // the last two stay empty.
    writeFile("Urls.txt", "https://currency.example\nhttps://translate.example\n"
                          "http://clock.example\n");
    menu()->triggerevent("m_webutilities");
    EXPECT_EQ(menu()->is_currency, "https://currency.example");
    EXPECT_EQ(menu()->is_translate, "https://translate.example");
    EXPECT_EQ(menu()->is_time, "http://clock.example");
    EXPECT_EQ(menu()->is_news, "");
    EXPECT_EQ(menu()->is_search, "");

    // Edited while open: the next opening takes the new lines; missing ones stay.
    writeFile("Urls.txt", "https://money.example\n");
    // The file is read again each time this menu opens. One line replaces the first address alone,
    // and the time address from the earlier file remains.
    menu()->triggerevent("m_webutilities");
    EXPECT_EQ(menu()->is_currency, "https://money.example");
    EXPECT_EQ(menu()->is_time, "http://clock.example");

    menu()->triggerevent("m_worldclock");
    // launched records what the program asked the system to open, so no browser is needed.
    EXPECT_EQ(launched, QStringList{"open: http://clock.example"});
}

TEST_F(Frame, OnlyWebAddressesAreOpened) {
    startToFrame();
    // A file address in first place becomes the currency address. It is taken in when the menu
    // opens and refused only when the item is chosen.
    writeFile("Urls.txt", "file:///etc/passwd\n");
    menu()->triggerevent("m_webutilities");
    messages.expect("WEB ADDRESS");
    menu()->triggerevent("m_currencyconversion");
    messages.expect("WEB ADDRESS");
    menu()->triggerevent("m_internetsearch"); // no address at all
    EXPECT_TRUE(launched.isEmpty());
    // The box quotes the address it refused, so the operator can find the line in the file.
    EXPECT_TRUE(messages.log()[0].contains("file:///etc/passwd"));
}

TEST_F(Frame, ManualFallsBackToTheHelp) {
    startToFrame();
    ASSERT_TRUE(QFile::exists(f_help_file())) << "the help ships with the program";
    menu()->triggerevent("m_usermanual-ms-word"); // no MANUAL.RTF in the data folder
    // Compared as a whole list, so exactly one thing was opened, and it was the help.
    EXPECT_EQ(launched, QStringList{"open: " + QUrl::fromLocalFile(f_help_file()).toString()});
}

TEST_F(Frame, ManualWithoutHandlerOrHelpShowsItsMessage) {
    startToFrame();
    // A program folder without the help.
    qputenv("LODVANE_PROGRAM_DIR", dataPath("no-program-files").toUtf8());
    messages.expect("USER MANUAL");
    // The program folder was changed after the start, so it is looked up when the item is used.
    // With neither manual nor help to be found, only the message remains.
    menu()->triggerevent("m_usermanual-ms-word"); // no MANUAL.RTF in the data folder
    EXPECT_EQ(messages.log().last(),
              "USER MANUAL: Microsoft Word is required to read the User Manual, \nwhich is called "
              "MANUAL.RTF in C:\\Lodvane. \n\nThe Manual is exactly the same as Lodvane's Help.");
    // Once the manual exists it is opened, although the help is still out of reach.
    writeFile("MANUAL.RTF", "{\\rtf1 manual}");
    menu()->triggerevent("m_usermanual-ms-word");
    ASSERT_EQ(launched.size(), 1);
    EXPECT_TRUE(launched[0].endsWith("/MANUAL.RTF"));
    qunsetenv("LODVANE_PROGRAM_DIR");
}

TEST_F(Frame, NotesAndCalendarAreStartedNotWaitedFor) {
    startToFrame();
    menu()->triggerevent("m_makeanote");
    frame()->triggerevent("pb_calendar", rt::Event::Clicked);
    // Both entries are there as soon as the events return, in the order they were triggered.
    ASSERT_EQ(launched.size(), 2);
    EXPECT_TRUE(launched[0].startsWith("open: file://"));
    EXPECT_TRUE(launched[0].endsWith("/Notes.txt"));
    EXPECT_TRUE(launched[1].endsWith("/lodvane-calendar"));
}

// Clicks nine buttons in a row without closing what they open, and asks only that no box appears
// and the frame stays. The reservations button is left out because it closes the frame.
TEST_F(Frame, WindowsNotBuiltYetOpenNothing) {
    startToFrame();
    // Rooms Available opens on the company's check-in and check-out times.
    gt_checkin_time = QTime(14, 0);
    gt_checkout_time = QTime(11, 0);
    for (const char* button :
         {"pb_setup", "pb_inventory", "pb_charges", "pb_payments", "pb_available", "pb_bookings",
          "pb_checkouts", "pb_housekeeping", "pb_financials"})
        frame()->triggerevent(button, rt::Event::Clicked);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_NE(frame(), nullptr);
}

TEST_F(Frame, ReservationsOpensTheReservationWindowInTheFramesPlace) {
    startToFrame();
    frame()->triggerevent("pb_reservations", rt::Event::Clicked);
    // The change of windows is complete only after flush(), so the lookups must wait for it.
    flush();
    rt::Window* reservations = rt::WindowRegistry::instance("w_reservations");
    ASSERT_NE(reservations, nullptr);
    EXPECT_EQ(frame(), nullptr);
    rt::close(reservations);
    flush();
    // The frame is closed and opened again, not hidden, so a pointer kept from before would no
    // longer be valid.
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->isEnabled());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Frame, ActivationTakesTheFramesStoredColour) {
    startToFrame();
    ASSERT_EQ(sqlca.execute("INSERT INTO color_tb (window_name, color_code) VALUES ('w_main', "
                            "'65280')"),
              0);
    sqlca.commit();
    // Set to another window so that the activation has something to change. The colour row, too,
    // was added after the opening, so the colour can only come from this event.
    gs_current_window = "w_setup";
    frame()->triggerevent("activate");
    EXPECT_EQ(gs_current_window, "w_main");
    EXPECT_EQ(rt::backColor(frame()), 65280);
}

TEST_F(Frame, SupportMailGoesToTheAddressOfTheSupportFile) {
    // The pass without a file must come first, since Support.txt stays in the data folder once
    // written. The second file has two lines to show that only the first is taken.
    for (const char* file : {"", "help@lodvane.example\nsecond line\n"}) {
        startToFrame();
        if (*file)
            writeFile("Support.txt", file);
        frame()->triggerevent("pb_email", rt::Event::Clicked); // already open: only refilled
        rt::Window* mail = rt::WindowRegistry::instance("w_email_general");
        ASSERT_NE(mail, nullptr);
        // Stands for a message already begun: the menu item sets banner, address and subject anew
        // but must leave this text alone.
        rt::setText(mail->control("mle_msg"), "Typed so far");
        menu()->triggerevent("m_lodvanesupport");
        EXPECT_EQ(rt::text(mail->control("st_banner")), "Send eMail For Support");
        EXPECT_EQ(rt::text(mail->control("mle_email_address")),
                  *file ? "help@lodvane.example" : "");
        // The support address is fixed by the file, so the operator cannot type another.
        EXPECT_FALSE(mail->control("mle_email_address")->isEnabled());
        EXPECT_EQ(rt::text(mail->control("mle_subject")), "Lodvane Support");
        EXPECT_EQ(rt::text(mail->control("st_status_bar")), "Ready");
        EXPECT_EQ(rt::text(mail->control("mle_msg")), "Typed so far");
        EXPECT_TRUE(frame()->isEnabled());
        EXPECT_TRUE(messages.shown().empty());
        rt::WindowRegistry::closeAll();
        flush();
        app.reset();
        sqlca.disconnect();
    }
}

TEST_F(Frame, MailLogoffEndsTheSession) {
    startToFrame();
    auto session = std::make_unique<rt::MailSession>();
    // Takes the caller's pointer itself and leaves it empty, so an ended session cannot be used
    // again by mistake.
    menu()->mf_logoff_mail(session);
    EXPECT_EQ(session, nullptr);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Frame, AboutShowsVersionAndThisYear) {
    fixClock(QDateTime(QDate(2031, 1, 2), QTime(8, 0)));
    startToFrame();
    ASSERT_EQ(sqlca.execute("INSERT INTO color_tb (window_name, color_code) VALUES ('w_about', "
                            "'255')"),
              0);
    sqlca.commit();
    menu()->triggerevent("m_about");
    rt::Window* about = rt::WindowRegistry::instance("w_about");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Lodvane Hospitality Reservation");
    EXPECT_EQ(rt::text(about->control("st_version")), "Version 3.5");
    EXPECT_TRUE(rt::text(about->control("st_copyright")).contains("2031"));
    EXPECT_TRUE(rt::text(about->control("st_notice"))
                    .startsWith("Lodvane is a Hotel / Motel / Guest-House / Inn Reservation "
                                "System, \ndesigned"));
    EXPECT_EQ(gs_current_window, "w_about");
    // The box looks up its colour under its own name, w_about, and not under that of the frame
    // behind it.
    EXPECT_EQ(rt::backColor(about), 255);
    EXPECT_NE(frame(), nullptr);
    about->triggerevent("cb_close", rt::Event::Clicked);
    flush();
    EXPECT_EQ(rt::WindowRegistry::instance("w_about"), nullptr);
}

} // namespace
