/*
 * Builds the frame's menu from a table of items and ties each command to a handler by the item's
 * name. Clicks on guarded items go through f_open_guarded, so the access check runs before a
 * window opens; the rest call shell helpers or methods of the class. The web items share five
 * address strings, which the handler of their parent menu loads and their own handlers read. The
 * colour reset and the greeting switch write to the database and commit at once.
 */
#include "shell/m_mdi_menu.h"

#include "ancestor/help_program.h"
#include "functions/mail_logoff.h"
#include "functions/shell_desktop.h"
#include "functions/sql_error.h"
#include "globals/globals.h"
#include "runtime/messagebox.h"
#include "runtime/ui/colors.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/printersettings.h"
#include "runtime/ui/system.h"
#include "runtime/ui/windowregistry.h"
#include "shell/f_open_guarded.h"
#include "shell/w_main.h"

#include <QWidget>
#include <array>

namespace {

// Each row holds the item's name, its label, a longer description and the name of its parent. An
// empty parent puts the item at the top level, and a parent is listed before its children. The
// names are the keys the constructor passes to on(), so both places must spell them alike:
// "m_usermanual-ms-word" has hyphens although the method that serves it has underscores.
const rt::MenuDef kItems[] = {
    {"m_action", "Action", "", ""},
    {"m_setupcontroltables", "Setup Control Tables", "Set Up Control Tables", "m_action"},
    {"m_reservations", "Reservations", "Enter Guest Reservations", "m_action"},
    {"m_charges", "Charges", "Enter Guest Charges", "m_action"},
    {"m_payments", "Payments", "Enter Guest Payments", "m_action"},
    {"m_roomsavailable", "Rooms Available", "Display Rooms Available", "m_action"},
    {"m_bookings", "Bookings", "Display Guest Bookings", "m_action"},
    {"m_checkout", "Checkouts", "Display Checkout Schedule For a Given Day", "m_action"},
    {"m_housekeeping", "Housekeeping", "Display Updatable Housekeeping Report", "m_action"},
    {"m_inventory", "Inventory", "Supplies Inventory Subsystem", "m_action"},
    {"m_financials", "Financials", "Access Financial Reports", "m_action"},
    {"m_makeanote", "Make a Note", "", "m_action"},
    {"m_exit", "Exit", "Exit program", "m_action"},
    {"m_print", "Print", "", ""},
    {"m_printsetup", "Print Setup", "Setup Printer", "m_print"},
    {"m_webutilities", "Free Web Utilities", "Access Free Utility Websites on the Internet", ""},
    {"m_currencyconversion", "Currency Conversion Website", "Convert From One Currency To Another",
     "m_webutilities"},
    {"m_languagetranslation", "Language Translation Website",
     "Translate From One Language To Another", "m_webutilities"},
    {"m_worldclock", "World Clock Website", "See The Time In Cities Of The World",
     "m_webutilities"},
    {"m_readworldnewspapers", "Read World Newspapers", "Read Newspapers And Magazines Of The World",
     "m_webutilities"},
    {"m_internetsearch", "Internet Search Website", "Search The Internet For Information",
     "m_webutilities"},
    {"m_help", "Help", "Display Help", ""},
    {"m_about", "About...", "Display Product Information", "m_help"},
    {"m_lodvanesupport", "Lodvane Support", "Email Support for Help", "m_help"},
    {"m_usermanual-ms-word", "User Manual - MS-Word", "Display User Manual Ms-Word Document",
     "m_help"},
    {"m_usermanual-ebook", "User Manual - Ebook", "", "m_help"},
    {"m_changescreencolor", "Change Screen Color",
     "Change Screen Color by clicking on the Color Change Bar", "m_help"},
    {"m_resetwindowcolors", "Reset Default Window Colors", "Reset Default Window Colors", "m_help"},
    {"m_undisplayuserwelcome", "(Un)Display User Welcome", "Toggle User Welcome Display ON or OFF",
     "m_help"},
};

// The window cannot be derived from the item's name (m_setupcontroltables leads to w_setup), hence
// the table. A click on m_roomsavailable passes "w_rooms_available" to f_open_guarded, and the
// access check turns that into "Rooms Available" to find its level. A new pair needs the array
// size raised, and a row among the access check's display names if access_tb keeps the window
// under another name.
const std::array<std::pair<const char*, const char*>, 10> kGuardedItems{{
    {"m_setupcontroltables", "w_setup"},
    {"m_reservations", "w_reservations"},
    {"m_charges", "w_charges"},
    {"m_payments", "w_payments"},
    {"m_roomsavailable", "w_rooms_available"},
    {"m_bookings", "w_bookings"},
    {"m_checkout", "w_checkout"},
    {"m_housekeeping", "w_housekeeping"},
    {"m_inventory", "w_inventory"},
    {"m_financials", "w_financials"},
}};

// Looked up afresh at each call, so the menu never holds a pointer to a frame that has since
// closed.
w_main* frame() {
    return rt::find<w_main>(QStringLiteral("w_main"));
}

} // namespace

m_mdi_menu::m_mdi_menu() : rt::Menu(QStringLiteral("m_mdi_menu")) {
    createItems(kItems);
    for (const auto& [item, window] : kGuardedItems) {
        // The handler runs long after this loop, so it captures its own copy of the string; a
        // reference would dangle once the loop turn ends.
        const QString className = QString::fromLatin1(window);
        on(QString::fromLatin1(item), [className] { f_open_guarded(className); });
    }
    on(QStringLiteral("m_makeanote"), [] { shell_open_notes(); });
    on(QStringLiteral("m_exit"), [] { rt::close(frame()); });
    on(QStringLiteral("m_printsetup"), [] { rt::PrinterSettings::setup(frame()); });
    // The parent's handler fills the addresses that the five items below it use, so it has to run
    // before one of them is clicked.
    on(QStringLiteral("m_webutilities"), [this] { m_webutilities_clicked(); });
    // These handlers reach the strings through this at the moment of the click and so use the
    // addresses loaded last; copies captured here would stay as they were at construction, before
    // any load.
    on(QStringLiteral("m_currencyconversion"), [this] { shell_open_web(is_currency); });
    on(QStringLiteral("m_languagetranslation"), [this] { shell_open_web(is_translate); });
    on(QStringLiteral("m_worldclock"), [this] { shell_open_web(is_time); });
    on(QStringLiteral("m_readworldnewspapers"), [this] { shell_open_web(is_news); });
    on(QStringLiteral("m_internetsearch"), [this] { shell_open_web(is_search); });
    on(QStringLiteral("m_about"), [] { rt::open(QStringLiteral("w_about")); });
    on(QStringLiteral("m_lodvanesupport"), [this] { m_lodvanesupport_clicked(); });
    on(QStringLiteral("m_usermanual-ms-word"), [this] { m_usermanual_ms_word_clicked(); });
    on(QStringLiteral("m_usermanual-ebook"), [] { f_run_help(); });
    on(QStringLiteral("m_changescreencolor"), [] {
        rt::MessageBox(QStringLiteral("CHANGE SCREEN COLOR"),
                       QStringLiteral("The Screen Color can be changed by clicking on one of the "
                                      "buttons in the Color Change Bar, which can be found on "
                                      "most windows."));
    });
    on(QStringLiteral("m_resetwindowcolors"), [this] { m_resetwindowcolors_clicked(); });
    on(QStringLiteral("m_undisplayuserwelcome"), [this] { m_undisplayuserwelcome_clicked(); });
}

void m_mdi_menu::m_webutilities_clicked() {
    // The order is currency, translate, time, news, search, while the class declares is_search
    // before is_news. All five are QStrings, so a swapped pair would compile and open the wrong
    // site.
    shell_read_web_addresses(is_currency, is_translate, is_time, is_news, is_search);
}

void m_mdi_menu::m_lodvanesupport_clicked() {
    shell_open_support_mail();
}

void m_mdi_menu::m_usermanual_ms_word_clicked() {
    shell_open_manual();
}

void m_mdi_menu::m_resetwindowcolors_clicked() {
    // There is no WHERE clause: the saved colours of every window go, not just the frame's.
    sqlca.execute(QStringLiteral("DELETE FROM color_tb"));
    if (sqlca.SQLCode != 0) {
        // The error text is shown before the rollback, which is another call on the same sqlca.
        rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Color Table Deletion"),
                       sqlca.SQLErrText, rt::Information);
        sqlca.rollback();
        return;
    }
    // The frame is repainted only after the commit has succeeded, so the screen does not show a
    // reset that the database did not keep.
    if (f_commit(QStringLiteral("WARNING! - SQL ERROR on Color Table Deletion")) != 0)
        return;
    // Only the frame is recoloured here; this method does not touch other open windows. Without a
    // frame the deletion still stands.
    if (w_main* w = frame())
        rt::setBackColor(w, w_main::kFrameColor);
}

void m_mdi_menu::m_undisplayuserwelcome_clicked() {
    QString status;
    // Only the exact text "ON" switches the greeting off; any other value, an empty one included,
    // switches it on.
    if (gs_welcome == QLatin1String("ON")) {
        gs_welcome = QStringLiteral("OFF");
        // Switching off hides the panel at once, whereas switching on only records the choice and
        // shows nothing here.
        if (w_main* w = frame())
            w->wf_hide_welcome();
        status = QStringLiteral("de-activated");
    } else {
        gs_welcome = QStringLiteral("ON");
        status = QStringLiteral("activated");
    }
    // Committed at once, so that a later rollback elsewhere cannot undo the choice.
    sqlca.execute(QStringLiteral("UPDATE company_tb SET welcome_flag = ?"), {gs_welcome});
    // The commit is tried only when the update succeeded, and a failure of either one ends in the
    // same message and rollback.
    if (sqlca.SQLCode != 0 || sqlca.commit() != 0) {
        rt::MessageBox(QStringLiteral("WARNING! - SQL ERROR on Company Table Update"),
                       sqlca.SQLErrText, rt::Information);
        sqlca.rollback();
        // Not stored: it would not remain so, as the next box would say.
        return;
    }
    // The status word and gs_welcome are set together above: a switch from "ON" reads
    // "de-activated" and "will remain OFF".
    rt::MessageBox(QStringLiteral("USER WELCOME STATUS"),
                   QStringLiteral("The User Welcome has been ") + status +
                       QStringLiteral(", and \nwill remain ") + gs_welcome +
                       QStringLiteral(" until changed again, unless you \nchange any entries in "
                                      "the Company Window."));
}

// Takes the owner's unique_ptr by reference, so the session can be ended in the caller's own
// pointer; test it before using it again.
void m_mdi_menu::mf_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses) {
    f_logoff_mail(ams_mses);
}
