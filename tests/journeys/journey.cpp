/*
 * Gives the journeys a generated hotel, a logged-on program and the steps a clerk takes in it:
 * clicking controls, cells, rows and tabs, typing, printing and opening the reservations. Most
 * steps find their target by object name or by a point of the DataWindow's page, then send real
 * input through the input helpers, so a target that is not shown is a failure and not a silent
 * success. Queries go through the shared sqlca, which SetUp connects before anything else uses it.
 */
#include "tests/journeys/journey.h"

#include "runtime/dwui/reportpage.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>

// The generator writes through sqlca, so the connection comes first. A failed generation leaves
// attended_ null, which TearDown's reset() takes without harm.
void Journey::SetUp() {
    ShellTest::SetUp();
    connectDatabase();
    HotelSize size;
    size.rooms = 6;
    size.reservations = 40;
    size.years = 2;
    HotelGenerator hotel(size);
    ASSERT_TRUE(hotel.generate(sqlca)) << hotel.error().toStdString();
    attended_ = std::make_unique<input::Attended>();
}

// The response hook belongs to the registry and not to the fixture: left set, it could be called
// in a later test with references to locals that are gone.
void Journey::TearDown() {
    attended_.reset();
    rt::WindowRegistry::setResponseHook(nullptr);
    ShellTest::TearDown();
}

// Return goes to the control with the keyboard, the password field typed into last. The box is
// allowed, not expected, so a logon without it passes too. A refused logon shows up as a null
// frame, and the message log then tells why.
void Journey::startAndLogOn(const QString& id, const QString& password) {
    messages.allow(QStringLiteral("FIRST LOGON"));
    start();
    rt::Window* logon = window(QStringLiteral("w_logon"));
    ASSERT_NE(logon, nullptr);
    typeInto(logon, QStringLiteral("sle_user_id"), id);
    typeInto(logon, QStringLiteral("sle_password"), password);
    input::key(Qt::Key_Return);
    input::settle();
    ASSERT_NE(frame(), nullptr) << "the frame did not open: "
                                << messages.log().join("; ").toStdString();
}

rt::Window* Journey::window(const QString& className) {
    return rt::WindowRegistry::instance(className);
}

// A path such as "tab_1/dw_1" is walked name by name, each looked for at any depth below the one
// before. Null comes back for a null window or a name not found, and the callers report it.
QWidget* Journey::widget(rt::Window* w, const QString& path) {
    if (!w)
        return nullptr;
    QWidget* at = w;
    for (const QString& name : path.split(QLatin1Char('/'))) {
        QWidget* found = nullptr;
        // Several controls may share a name, for instance on different tab pages. The last visible
        // one wins, and the first one if all are hidden: of hidden, visible, hidden, the second is
        // taken.
        for (QWidget* c : at->findChildren<QWidget*>(name))
            if (c->isVisibleTo(w) || !found)
                found = c;
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

bool Journey::click(rt::Window* w, const QString& path) {
    QWidget* c = widget(w, path);
    if (!c) {
        ADD_FAILURE() << "no control " << path.toStdString();
        return false;
    }
    return input::click(c);
}

bool Journey::clickCell(rt::DataWindow* dw, const QString& column, long row) {
    if (!dw) {
        ADD_FAILURE() << "no DataWindow";
        return false;
    }
    // A negative x is how pointOf() says that the cell is not on the page.
    const QPoint p = dw->pointOf(column, row);
    if (p.x() < 0) {
        ADD_FAILURE() << "the DataWindow shows no " << column.toStdString() << " in row " << row;
        return false;
    }
    return input::click(dw->viewport(), p);
}

bool Journey::clickRow(rt::DataWindow* dw, long row, bool twice) {
    if (!dw) {
        ADD_FAILURE() << "no DataWindow";
        return false;
    }
    // Any named item of the row will do, but its point must lie inside the viewport: a row partly
    // scrolled out may have some items in reach and others not.
    for (const rt::DrawItem& item : dw->shownPage().items)
        if (item.row == row && !item.name.isEmpty()) {
            const QPoint p = dw->pointOf(item.name, row);
            if (p.x() >= 0 && dw->viewport()->rect().contains(p))
                return input::click(dw->viewport(), p, twice);
        }
    ADD_FAILURE() << "the DataWindow shows no row " << row;
    return false;
}

// Without a greeting this does nothing and reports nothing, so it can be called before any step
// from the frame.
void Journey::clearGreeting() {
    QWidget* greeting = widget(frame(), QStringLiteral("pb_welcome"));
    if (greeting && greeting->isVisible())
        input::click(greeting);
}

bool Journey::clickTab(rt::Window* w, const QString& tabControl, const QString& caption) {
    auto* tabs = widget<QTabWidget>(w, tabControl);
    if (!tabs) {
        ADD_FAILURE() << "no tab control " << tabControl.toStdString();
        return false;
    }
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        // The "&" that marks a shortcut key is taken out first, so "&Guest" matches the caption
        // "Guest".
        if (bar->tabText(i).remove(QLatin1Char('&')) != caption)
            continue;
        return input::click(bar, bar->tabRect(i).center());
    }
    ADD_FAILURE() << "no tab " << caption.toStdString();
    return false;
}

// Return is pressed only while a list is dropped down, to take its entry; in a plain cell it would
// be one more key for the DataWindow.
void Journey::choose(rt::DataWindow* dw, const QString& column, long row, const QString& typed) {
    if (!clickCell(dw, column, row))
        return;
    input::type(typed);
    if (QApplication::activePopupWidget())
        input::key(Qt::Key_Return);
}

// The handlers are nested in the order the windows come: the dialog's is set once the print window
// is up, before the click that brings the dialog. Both write or pass on a reference to the local
// here, so they must have run by the time the outer click returns. If the dialog never came, the
// result is empty.
QString Journey::printToProposedFile(rt::Window* w, const QString& printButton,
                                     const QString& printWindow) {
    QString proposed;
    input::whenOpen(printWindow, [&proposed](rt::Window* print) {
        input::whenDialog(QStringLiteral("Print"), [&proposed](QWidget* dialog) {
            // Read before Return, which closes the dialog.
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("file"))->text();
            input::key(Qt::Key_Return);
        });
        EXPECT_TRUE(click(print, QStringLiteral("cb_print")));
    });
    EXPECT_TRUE(click(w, printButton));
    return proposed;
}

void Journey::typeInto(rt::Window* w, const QString& path, const QString& text) {
    if (!click(w, path))
        return;
    // Selects what the field holds, so that the text replaces it instead of being added to it.
    input::key(Qt::Key_A, Qt::ControlModifier);
    input::type(text);
}

void Journey::addGuestInTheHouse() {
    const rt::Decimal rent(360), tax = rt::Decimal::fromString("26.10");
    ASSERT_EQ(
        sqlca.execute(
            "INSERT INTO reservations_tb (reservation_number, reservation_date, room_number, "
            "confirmed, guest_name, inverted_guest_name, city, country, email_address, "
            "number_in_party, arrival_date, departure_date, deposit_received, room_rate, "
            "room_rent, tax_rate, tax_amount, guest_payments, guest_charges, season, rate_type, "
            "balance_due, charges_tax_amount, occupancy, discount, discount_percentage, "
            "check_in_time, check_out_time, subtract_deposit) VALUES (9001, ?, 101, 'Yes', "
            "'Ellis, Kit', 'Kit Ellis', 'Halifax', 'Canada', 'kit@ellis.test', 1, ?, ?, 0, 120, "
            "?, ?, ?, 0, 0, 'Winter', 'Standard', ?, 0, 'Single', 0, 0, ?, ?, 'No')",
            {QDate(2026, 12, 1), QDate(2026, 12, 13), QDate(2026, 12, 16), rent,
             rt::Decimal::fromString("7.25"), tax, rent + tax, QTime(14, 0), QTime(11, 0)}),
        0)
        << sqlca.SQLErrText.toStdString();
    ASSERT_EQ(sqlca.commit(), 0);
}

long Journey::reservationOnScreen(rt::DataWindow* list,
                                  const std::function<bool(qint64 number)>& wanted,
                                  qint64* number) {
    for (long row = 1; row <= list->rowcount(); ++row) {
        const qint64 n = list->getitemnumber(row, "reservation_number").toLongLong();
        const QPoint p = list->pointOf("reservation_number", row);
        // The point is tested first, so wanted(), often a query, runs only for rows in view. Rows
        // count from 1, which leaves 0 free for "none"; number is then left as it was.
        if (list->viewport()->rect().contains(p) && wanted(n)) {
            *number = n;
            return row;
        }
    }
    return 0;
}

rt::Window* Journey::openReservations() {
    clearGreeting();
    if (!click(frame(), "pb_reservations"))
        return nullptr;
    return window("w_reservations");
}

// Null means a failure at some step; otherwise the row has been clicked, once or twice, and number
// holds its reservation.
rt::Window* Journey::openReservationOnScreen(const std::function<bool(qint64 number)>& wanted,
                                             qint64* number, bool twice) {
    rt::Window* res = openReservations();
    if (!res) {
        ADD_FAILURE() << "the reservations window did not open";
        return nullptr;
    }
    rt::DataWindow* list = datawindow(res, QStringLiteral("dw_1"));
    const long row = reservationOnScreen(list, wanted, number);
    if (row <= 0) {
        ADD_FAILURE() << "no such reservation on screen";
        return nullptr;
    }
    return clickRow(list, row, twice) ? res : nullptr;
}

QLineEdit* Journey::cellWithKeyboard(rt::DataWindow* dw) {
    // Lets pending focus changes finish before asking who has the keyboard.
    input::settle();
    auto* cell = qobject_cast<QLineEdit*>(input::focused());
    if (!cell || !dw->isAncestorOf(cell)) {
        ADD_FAILURE() << "the keyboard is not in a cell of " << dw->objectName().toStdString();
        return nullptr;
    }
    return cell;
}

rt::Value Journey::value(const QString& sql, const std::vector<rt::Value>& args) {
    rt::Value v;
    sqlca.selectInto(sql, args, {&v});
    // Ends the transaction the read may have opened, so that a later read is not held to an older
    // state of the data.
    sqlca.commit();
    return v;
}

// Gives the text as drawn, not the stored value. An empty result can mean a blank cell as well as
// a column or row not on the page.
QString Journey::shown(rt::DataWindow* dw, const QString& column, long row) {
    for (const rt::DrawItem& item : dw->shownPage().items)
        if (item.name.compare(column, Qt::CaseInsensitive) == 0 && item.row == row)
            return item.text;
    return {};
}
