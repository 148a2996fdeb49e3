/*
 * Builds the reservation window's menu from a table and ties each item, by its name, to the action
 * it starts. Handlers that act on the reservation window look it up through window() at the moment
 * of the click and do nothing when the menu's parent is not one. The occupancy windows pass a
 * security check first and are opened with a global flag raised. The web items depend on an order
 * of calls: the click on their popup fills the five address strings, and the items below it open
 * whatever those strings hold then.
 */
#include "reservations/m_reservation_menu.h"

#include "functions/help_program.h"
#include "functions/mail_logoff.h"
#include "functions/shell_desktop.h"
#include "globals/globals.h"
#include "reservations/w_reservations.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_security_check.h"

namespace {

// Each row gives an item's name, caption, hint and the name of its parent; an empty parent makes a
// top-level entry. The names are keys: the constructor attaches the handlers by them, and the
// reservation window enables and disables items by them, so a name changed here must be changed
// there too. Each parent stands before its children.
const rt::MenuDef kItems[] = {
    {"m_action", "Action", "", ""},
    {"m_roomsavailable", "Rooms &Available", "Display Rooms Available", "m_action"},
    {"m_bookings", "&Bookings", "Display Guest Bookings", "m_action"},
    {"m_checkout", "Check&out", "Display Checkout Schedule For a Given Day", "m_action"},
    {"m_exit", "E&xit", "Exit program", "m_action"},
    {"m_reservations", "Reservations", "", ""},
    {"m_displayonlyunpaidreservations", "Display Only Unpaid Reservations",
     "Display Only Reservations with a Balance Due", "m_reservations"},
    {"m_displayonlypaidreservations", "Display Only Paid Reservations",
     "Display Only Reservations That Have Been Paid", "m_reservations"},
    {"m_displayallreservations", "Display Paid And Unpaid Reservations",
     "Display Both Unpaid and Paid Reservations", "m_reservations"},
    {"m_displayoverduereservations", "Display Overdue Reservations",
     "Display Reservations With Overdue Balances", "m_reservations"},
    {"m_displayonlycurrentguests", "Display Only Current Guests",
     "Display Guests Currently In Residence", "m_reservations"},
    {"m_webutilities", "Free Web Utilities", "Access Free Utility Websites on the Internet", ""},
    {"m_currencyconversion", "&Currency Conversion Website", "Convert From One Currency To Another",
     "m_webutilities"},
    {"m_languagetranslation", "&Language Translation Website",
     "Translate From One Language To Another", "m_webutilities"},
    {"m_worldclock", "&World Clock Website", "See The Time In Cities Of The World",
     "m_webutilities"},
    {"m_readworldnewspapers", "&Read World Newspapers",
     "Read Newspapers And Magazines Of The World", "m_webutilities"},
    {"m_internetsearch", "Internet &Search Website", "Search The Internet For Information",
     "m_webutilities"},
    {"m_help", "&Help", "Display Help", ""},
    {"m_helpoverview", "Help &OverView", "Display Help Overview", "m_help"},
    {"m_searchforhelpon", "&Search for Help on...", "Search For Help", "m_help"},
    {"m_about", "&About...", "Display Product Information", "m_help"},
    {"m_usermanual", "&User Manual", "Display User Manual Ms-Word Document", "m_help"},
    {"m_lodvanesupport", "Lodvane Support", "Email Support for Help", "m_help"},
};

} // namespace

// The filters are expressions over the list's columns. The date tests meet without a gap: with a
// departure on 10 May and 50 still due, the guest counts as current through 10 May and as overdue
// from 11 May. The paid filter alone turns check-out off, because its rows have no balance left.
// The size is fixed at 5 here and in the header, so a sixth filter needs both changed.
const m_reservation_menu::ListFilter m_reservation_menu::kListFilters[5] = {
    {"m_displayonlyunpaidreservations", "balance_due > 0", true},
    {"m_displayonlypaidreservations", "balance_due = 0", false},
    {"m_displayallreservations", "balance_due >= 0", true},
    {"m_displayoverduereservations", "today() > departure_date and balance_due > 0", true},
    {"m_displayonlycurrentguests", "today() >= arrival_date and today() <= departure_date", true},
};

m_reservation_menu::m_reservation_menu() : rt::Menu(QStringLiteral("m_reservation_menu")) {
    createItems(kItems);
    // The class name handed over serves twice, as the key of the security check and as the name of
    // the window to open.
    on(QStringLiteral("m_roomsavailable"),
       [this] { openForReservations(QStringLiteral("w_rooms_available")); });
    on(QStringLiteral("m_bookings"), [this] { openForReservations(QStringLiteral("w_bookings")); });
    on(QStringLiteral("m_checkout"), [this] { openForReservations(QStringLiteral("w_checkout")); });
    on(QStringLiteral("m_exit"), [this] {
        if (w_reservations* w = window())
            rt::close(w);
    });
    // Each handler keeps its own copy of the filter text and the flag, so one loop serves the five
    // items.
    for (const ListFilter& f : kListFilters) {
        const QString filter = QString::fromLatin1(f.filter);
        const bool checkout = f.checkout;
        on(QString::fromLatin1(f.item), [this, filter, checkout] {
            if (w_reservations* w = window())
                w->wf_filter_list(filter, checkout);
        });
    }
    on(QStringLiteral("m_webutilities"), [this] { m_webutilities_clicked(); });
    // The handlers capture the menu and not the strings, so each click uses the address last read
    // by the popup. A copy taken here would stay as it was at construction.
    on(QStringLiteral("m_currencyconversion"), [this] { shell_open_web(is_currency); });
    on(QStringLiteral("m_languagetranslation"), [this] { shell_open_web(is_translate); });
    on(QStringLiteral("m_worldclock"), [this] { shell_open_web(is_time); });
    on(QStringLiteral("m_readworldnewspapers"), [this] { shell_open_web(is_news); });
    on(QStringLiteral("m_internetsearch"), [this] { shell_open_web(is_search); });
    // One help document: its contents and its search open the same way.
    on(QStringLiteral("m_helpoverview"), [] { f_run_help(); });
    on(QStringLiteral("m_searchforhelpon"), [] { f_run_help(); });
    on(QStringLiteral("m_about"), [this] { m_about_clicked(); });
    on(QStringLiteral("m_usermanual"), [] { shell_open_manual(); });
    on(QStringLiteral("m_lodvanesupport"), [] { shell_open_support_mail(); });
}

// Null when the menu has no parent window or one of another type; callers test for that before
// using it.
w_reservations* m_reservation_menu::window() const {
    return dynamic_cast<w_reservations*>(parentWindow());
}

void m_reservation_menu::openForReservations(const QString& className) {
    // Any answer but 0 refuses entry, and the flag below is then left untouched.
    if (f_security_check(className) != 0)
        return;
    // Raised before the window opens, so that code running during the opening already finds it
    // set. After a successful opening it stays raised here; the reservation window lowers it in
    // its own open() and close().
    gb_reservation_call = true;
    // A window that did not open leaves nothing to give the reservation window back.
    if (!rt::open(className))
        gb_reservation_call = false;
}

void m_reservation_menu::m_webutilities_clicked() {
    // The five arguments are all strings, so the compiler would not notice two of them swapped.
    // News comes before search here, the reverse of their order in the class.
    shell_read_web_addresses(is_currency, is_translate, is_time, is_news, is_search);
}

void m_reservation_menu::m_about_clicked() {
    // Modal: the reservation window waits until the operator closes it.
    rt::openResponse(QStringLiteral("w_about"));
    // The about box names itself the current window; once it has gone the reservation
    // window is current again, so that a colour picked next is stored under it.
    gs_current_window = QStringLiteral("w_reservations");
}

// Hands on the caller's own pointer by reference, so ownership of the session stays with the
// caller unless f_logoff_mail changes it.
void m_reservation_menu::mf_logoff_mail(std::unique_ptr<rt::MailSession>& ams_mses) {
    f_logoff_mail(ams_mses);
}
