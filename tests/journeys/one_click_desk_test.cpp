// The program's side of the one-click test (one_click_test.cpp): logged on, with the case's
// window open, it says where the buttons are, every box it shows, and what the database holds
// once the clicks are spent.
#include "runtime/ui/typeahead.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/one_click.h"
#include "tests/support/childlines.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

using namespace one_click;

// Counts the mouse buttons let go that the X server gave the program, whichever window they
// went to and whether or not the program took them: Qt reads the mouse through the X input
// extension, whose events come as generic ones.
class Releases : public QAbstractNativeEventFilter {
public:
    Releases() {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        const char name[] = "XInputExtension";
        if (c)
            if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                    c, xcb_query_extension(c, sizeof name - 1, name), nullptr)) {
                input_ = reply->major_opcode;
                free(reply);
            }
        qApp->installNativeEventFilter(this);
    }
    ~Releases() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind == XCB_BUTTON_RELEASE)
            ++count;
        constexpr uint16_t kInputButtonRelease = 5;
        if (auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(e);
            kind == XCB_GE_GENERIC && ge->extension == input_ &&
            ge->event_type == kInputButtonRelease)
            ++count;
        return false;
    }
    int count = 0;

private:
    uint8_t input_ = 0;
};

// Keeps every message box and every window that waits for an answer shown, in order.
class Boxes : public QObject {
public:
    Boxes() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Where each click went, for a failure's log.
        if ((event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            clicks << QStringLiteral("%1 on %2 at %3 %4")
                          .arg(event->type() == QEvent::MouseButtonRelease ? "release" : "press")
                          .arg(watched->objectName().isEmpty()
                                   ? QLatin1String(watched->metaObject()->className())
                                   : watched->objectName())
                          .arg(at.x())
                          .arg(at.y());
        }
        if (event->type() != QEvent::Show)
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            shown << box->windowTitle() + QLatin1Char('|') +
                         box->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
        else if (auto* w = qobject_cast<rt::Window*>(watched);
                 w && w->windowType() == rt::WindowType::Response)
            shown << QStringLiteral("window|") + w->className();
        return false;
    }
    QStringList shown;
    QStringList clicks;
};

// What the case types in the field that Add names: up to a Tab to the fields after it.
QString typedName() {
    return qEnvironmentVariable(kTyped).section(QLatin1Char('\t'), 0, 0);
}

QString middleOf(const QWidget* w) {
    const QPoint p = w->mapToGlobal(w->rect().center());
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

class OneClickDesk : public Journey {
protected:
    // What a case sets up: the window the clicks are for, its buttons, the box its first
    // click asks, and what the database holds once one action is done.
    struct Ready {
        rt::Window* window = nullptr;
        QWidget* first = nullptr;
        QWidget* second = nullptr;
        QString box;
        std::function<QString()> state;
        QString expected;
    };

    qint64 count(const QString& sql, const std::vector<rt::Value>& args = {}) {
        return value(sql, args).toLong();
    }

    // The reservation list, its first reservation highlighted; Delete named, Add behind it.
    void reservations(Ready& r) {
        rt::Window* res = openReservations();
        ASSERT_NE(res, nullptr);
        rt::DataWindow* list = datawindow(res, "dw_1");
        ASSERT_GE(list->rowcount(), 2);
        ASSERT_TRUE(clickRow(list, 1));
        const qint64 named = list->getitemnumber(1, "reservation_number").toLongLong();
        const qint64 next = list->getitemnumber(2, "reservation_number").toLongLong();
        const qint64 all = count("SELECT count(*) FROM reservations_tb");
        r.window = res;
        r.first = widget(res, "uo_buttons_1/pb_delete");
        r.second = widget(res, "uo_buttons_1/pb_add");
        r.box = QStringLiteral("DELETE|Deleting Reservation Number %1 for").arg(named);
        const auto there = [this](qint64 n) {
            return count("SELECT count(*) FROM reservations_tb WHERE reservation_number = ?", {n});
        };
        r.state = [this, there, named, next, res] {
            auto* tabs = res->findChild<QTabWidget*>();
            return QStringLiteral("%1 named, %2 next, %3 in all, page %4")
                .arg(there(named))
                .arg(there(next))
                .arg(count("SELECT count(*) FROM reservations_tb"))
                .arg(tabs ? tabs->currentIndex() + 1 : 0);
        };
        r.expected = QStringLiteral("0 named, 1 next, %1 in all, page 1").arg(all - 1);
    }

    // The reservation list, its first reservation highlighted; Add named. Yes to its
    // question copies that guest into the new reservation's detail.
    void reservationAdd(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(reservations(r));
        rt::Window* res = r.window;
        r.first = widget(res, "uo_buttons_1/pb_add");
        r.second = nullptr;
        r.box = QStringLiteral("NEW RESERVATION|Duplicate the Existing Detail Entries");
        const QString guest = datawindow(res, "dw_1")->getitemstring(1, "guest_name");
        const qint64 all = count("SELECT count(*) FROM reservations_tb");
        r.state = [this, res] {
            auto* tabs = res->findChild<QTabWidget*>();
            rt::DataWindow* detail = datawindow(res, "dw_2");
            return QStringLiteral("%1 in all, page %2, %3 row: %4")
                .arg(count("SELECT count(*) FROM reservations_tb"))
                .arg(tabs ? tabs->currentIndex() + 1 : 0)
                .arg(detail->rowcount())
                .arg(detail->getitemstring(1, "guest_name"));
        };
        r.expected = QStringLiteral("%1 in all, page 2, 1 row: %2").arg(all).arg(guest);
    }

    // A reservation's detail, opened by a double click on its row; Save named. Once saved the
    // list comes back, its button bar where the detail's was.
    void detailSave(Ready& r) {
        qint64 number = 0;
        rt::Window* res = openReservationOnScreen([](qint64) { return true; }, &number, true);
        ASSERT_NE(res, nullptr);
        auto* tabs = res->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs && tabs->currentIndex() == 1);
        QWidget* save = widget(res, "uo_buttons_2/pb_update");
        ASSERT_NE(save, nullptr);
        const qint64 all = count("SELECT count(*) FROM reservations_tb");
        r.window = res;
        r.first = save;
        // The save's options are asked once, and Enter saves.
        r.box = QStringLiteral("window|w_save_reservation");
        r.state = [this, number, tabs] {
            return QStringLiteral("%1 named, %2 in all, page %3")
                .arg(count("SELECT count(*) FROM reservations_tb WHERE reservation_number = ?",
                           {number}))
                .arg(count("SELECT count(*) FROM reservations_tb"))
                .arg(tabs->currentIndex() + 1);
        };
        r.expected = QStringLiteral("1 named, %1 in all, page 1").arg(all);
    }

    // A set-up window opened from Set Up, its list on the row `named` finds (a condition
    // that both the list and SQL read), the row after it the one `next` finds, or, without
    // `next`, whichever row follows; Delete named.
    void setUpDelete(Ready& r, const char* button, const char* className, const char* list,
                     const QString& table, const QString& named, QString next, const QString& box) {
        rt::Window* w = openFromSetUp(button, className);
        ASSERT_NE(w, nullptr);
        rt::DataWindow* dw = datawindow(w, QLatin1String(list));
        const long row = dw->find(named, 1, dw->rowcount());
        ASSERT_GE(row, 1);
        ASSERT_LT(row, dw->rowcount());
        if (next.isEmpty())
            next = QStringLiteral("%1 = '%2'")
                       .arg(named.section(QLatin1Char(' '), 0, 0), dw->getitemstring(row + 1, 1));
        ASSERT_EQ(dw->find(next, row + 1, row + 1), row + 1) << next.toStdString();
        ASSERT_TRUE(clickRow(dw, row));
        const QString all = QStringLiteral("SELECT count(*) FROM ") + table;
        r.window = w;
        r.first = widget(w, "cb_delete");
        r.box = box;
        r.state = [this, all, named, next] {
            return QStringLiteral("%1 named, %2 next, %3 in all")
                .arg(count(all + QStringLiteral(" WHERE ") + named))
                .arg(count(all + QStringLiteral(" WHERE ") + next))
                .arg(count(all));
        };
        r.expected = QStringLiteral("0 named, 1 next, %1 in all").arg(count(all) - 1);
    }

    void insert(const char* sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(QLatin1String(sql), args), 0) << sqlca.SQLErrText.toStdString();
    }

    // The first reservation names `column`'s value, which may then not be deleted.
    void namedByAReservation(const char* column, const rt::Value& value) {
        ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE reservations_tb SET %1 = ? WHERE "
                                               "reservation_number = (SELECT "
                                               "min(reservation_number) FROM reservations_tb)")
                                    .arg(QLatin1String(column)),
                                {value}),
                  0)
            << sqlca.SQLErrText.toStdString();
    }

    // Set Up Booking Agents on "Aab One", whose next agent in the list has commissions.
    void agents(Ready& r) {
        for (const char* name : {"Aab One", "Aab Two"})
            ASSERT_NO_FATAL_FAILURE(insert("INSERT INTO agents_tb (name, commission_percentage) "
                                           "VALUES (?, 10)",
                                           {QString::fromLatin1(name)}));
        ASSERT_NO_FATAL_FAILURE(namedByAReservation("agent_name", QStringLiteral("Aab Two")));
        ASSERT_NO_FATAL_FAILURE(namedByAReservation("commission_amount", 12));
        ASSERT_EQ(sqlca.commit(), 0);
        setUpDelete(r, "pb_agents", "w_agents", "dw_list", QStringLiteral("agents_tb"),
                    QStringLiteral("name = 'Aab One'"), QStringLiteral("name = 'Aab Two'"),
                    QStringLiteral("DELETE|Confirm: Delete this Agent?"));
    }

    // Set Up Credit Cards Accepted on a card no payment names.
    void cards(Ready& r) {
        ASSERT_NO_FATAL_FAILURE(
            insert("INSERT INTO credit_card_tb (credit_card_name) VALUES ('Aab')"));
        ASSERT_EQ(sqlca.commit(), 0);
        setUpDelete(r, "pb_credit_cards", "w_credit_card", "dw_datawindow",
                    QStringLiteral("credit_card_tb"), QStringLiteral("credit_card_name = 'Aab'"),
                    QString(), QStringLiteral("DELETE|Confirm: Delete this row?"));
    }

    // Set Up Guest Discounts on a code no reservation names, the next code in the list one
    // that a reservation names (which may not be deleted).
    void discounts(Ready& r) {
        for (const char* code : {"AAA1", "AAA2"})
            ASSERT_NO_FATAL_FAILURE(insert("INSERT INTO discount_tb (discount_code, "
                                           "discount_name, discount_percentage, discount_amount) "
                                           "VALUES (?, ?, 5, 0)",
                                           {QString::fromLatin1(code), QString::fromLatin1(code)}));
        ASSERT_NO_FATAL_FAILURE(namedByAReservation("discount_code", QStringLiteral("AAA2")));
        ASSERT_EQ(sqlca.commit(), 0);
        setUpDelete(r, "pb_discounts", "w_discounts", "dw_datawindow",
                    QStringLiteral("discount_tb"), QStringLiteral("discount_code = 'AAA1'"),
                    QStringLiteral("discount_code = 'AAA2'"),
                    QStringLiteral("DELETE|Confirm: Delete this row?"));
    }

    // Set Up Room Details on a room no reservation names, the next room one that a
    // reservation names (which may not be deleted).
    void rooms(Ready& r) {
        for (int room : {9998, 9999})
            ASSERT_NO_FATAL_FAILURE(
                insert("INSERT INTO rooms_tb (room_number) VALUES (?)", {room}));
        ASSERT_NO_FATAL_FAILURE(namedByAReservation("room_number", 9999));
        ASSERT_EQ(sqlca.commit(), 0);
        setUpDelete(r, "pb_rooms", "w_rooms", "dw_list", QStringLiteral("rooms_tb"),
                    QStringLiteral("room_number = 9998"), QStringLiteral("room_number = 9999"),
                    QStringLiteral("DELETE|All Rate Entries for Room Number 9998 will also be"));
    }

    // Guest Payments of a reservation that owes money, a payment of the whole balance typed
    // (the amount Tab proposes), Save named; the box that says it is paid is answered.
    void payments(Ready& r) {
        qint64 number = 0;
        rt::Window* res = openReservationOnScreen(
            [this](qint64 n) {
                return value("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?",
                             {n})
                           .toDecimal() > rt::Decimal(60);
            },
            &number);
        ASSERT_NE(res, nullptr);
        ASSERT_TRUE(clickTab(res, "tab_1", "Guest Payments"));
        rt::Window* pay = window("w_payments");
        ASSERT_NE(pay, nullptr);
        // Typed once the window has the keyboard, as a clerk waits for it.
        const auto active = [pay] {
            return pay->isActiveWindow();
        };
        ASSERT_TRUE(QTest::qWaitFor(active, 60000));
        input::whenOpen("w_payment_refund",
                        [this](rt::Window* ask) { EXPECT_TRUE(click(ask, "cb_payment")); });
        ASSERT_TRUE(click(pay, "cb_add"));
        ASSERT_TRUE(QTest::qWaitFor(active, 60000));
        rt::DataWindow* detail = datawindow(pay, "dw_detail");
        for (int i = 0; i < 8 && detail->getcolumnname() != QLatin1String("payment_amount"); ++i)
            input::tab();
        ASSERT_EQ(detail->getcolumnname(), QStringLiteral("payment_amount"));
        const qint64 before =
            count("SELECT count(*) FROM payments_tb WHERE reservation_number = ?", {number});
        r.window = pay;
        r.first = widget(pay, "cb_update");
        r.box = QStringLiteral("PAYMENT|This Reservation has been paid in full.");
        r.state = [this, number] {
            return QStringLiteral("%1 payments, balance %2")
                .arg(count("SELECT count(*) FROM payments_tb WHERE reservation_number = ?",
                           {number}))
                .arg(value("SELECT balance_due FROM reservations_tb WHERE reservation_number = ?",
                           {number})
                         .toDecimal()
                         .toString(2));
        };
        r.expected = QStringLiteral("%1 payments, balance 0.00").arg(before + 1);
    }

    enum class ChargeStep { Delete, SaveWithoutService, AddTyped };

    // Guest Charges of a guest in the house with two charges, the first one's row clicked
    // (Delete named); or a new row without its service (Save named); or Add named, the
    // service typed in its row and Save clicked after it.
    void charges(Ready& r, ChargeStep step) {
        addGuestInTheHouse();
        for (int charge : {1, 2})
            ASSERT_EQ(sqlca.execute("INSERT INTO charges_tb (reservation_number, charge_no, "
                                    "service_type, charge_date, charge_amount, status, "
                                    "charge_tax_rate, charge_tax_amount) VALUES (9001, ?, 'Bar', "
                                    "?, 18, 'POSTED', 0, 0)",
                                    {charge, QDate(2026, 12, 14)}),
                      0)
                << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.execute("UPDATE reservations_tb SET guest_charges = 36, balance_due = "
                                "balance_due + 36 WHERE reservation_number = 9001"),
                  0);
        ASSERT_EQ(sqlca.commit(), 0);
        qint64 number = 0;
        rt::Window* res = openReservationOnScreen([](qint64 n) { return n == 9001; }, &number);
        ASSERT_NE(res, nullptr);
        ASSERT_TRUE(clickTab(res, "tab_1", "Guest Charges"));
        rt::Window* w = window("w_charges");
        ASSERT_NE(w, nullptr);
        rt::DataWindow* detail = datawindow(w, "dw_detail");
        ASSERT_EQ(detail->rowcount(), 2);
        r.window = w;
        const auto charges = [this](int charge) {
            return count("SELECT count(*) FROM charges_tb WHERE reservation_number = 9001 AND "
                         "charge_no = ?",
                         {charge});
        };
        r.state = [this, charges] {
            return QStringLiteral("%1 first, %2 second, %3 in all")
                .arg(charges(1))
                .arg(charges(2))
                .arg(count("SELECT count(*) FROM charges_tb WHERE reservation_number = 9001"));
        };
        if (step == ChargeStep::AddTyped) {
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 60000));
            r.first = widget(w, "cb_add");
            r.second = widget(w, "cb_update");
            const QString typed = typedName();
            r.state = [this, typed] {
                return QStringLiteral("%1 typed, %2 in all")
                    .arg(count("SELECT count(*) FROM charges_tb WHERE reservation_number = 9001 "
                               "AND service_type = ?",
                               {typed}))
                    .arg(count("SELECT count(*) FROM charges_tb WHERE reservation_number = 9001"));
            };
            r.expected = QStringLiteral("1 typed, 3 in all");
            return;
        }
        if (step == ChargeStep::SaveWithoutService) {
            ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 60000));
            ASSERT_TRUE(click(w, "cb_add"));
            // The amount typed, the service left out.
            for (int i = 0; i < 8 && detail->getcolumnname() != QLatin1String("charge_amount"); ++i)
                input::tab();
            ASSERT_EQ(detail->getcolumnname(), QStringLiteral("charge_amount"));
            input::type(QStringLiteral("25"));
            r.first = widget(w, "cb_update");
            r.box = QStringLiteral("ERROR|Missing Service Type detected.");
            r.expected = QStringLiteral("1 first, 1 second, 2 in all");
            return;
        }
        const long row = detail->find(QStringLiteral("charge_no = 1"), 1, 2);
        ASSERT_GE(row, 1);
        ASSERT_TRUE(clickRow(detail, row));
        r.first = widget(w, "cb_delete");
        r.box = QStringLiteral("DELETE|Confirm: Delete this row?");
        r.expected = QStringLiteral("0 first, 1 second, 1 in all");
    }

    // A set-up window opened from Set Up, Add (`add`) named, the new row typed in and Save
    // (`save`) clicked after it: what the clerk typed is stored whole, in one new row.
    void addAndSave(Ready& r, const char* button, const char* className, const char* add,
                    const char* save, const QString& table, const QString& column) {
        rt::Window* w = openFromSetUp(button, className);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); }, 60000));
        const QString all = QStringLiteral("SELECT count(*) FROM ") + table;
        const QString typed = typedName();
        r.window = w;
        r.first = widget(w, QLatin1String(add));
        r.second = widget(w, QLatin1String(save));
        r.state = [this, all, column, typed] {
            return QStringLiteral("%1 typed, %2 in all")
                .arg(count(all + QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"),
                           {typed}))
                .arg(count(all));
        };
        r.expected = QStringLiteral("1 typed, %1 in all").arg(count(all) + 1);
    }

    // The statement of the guest in the house, More > named: each click one zoom step.
    void statementZoom(Ready& r, int clicks) {
        addGuestInTheHouse();
        qint64 number = 0;
        rt::Window* res = openReservationOnScreen([](qint64 n) { return n == 9001; }, &number);
        ASSERT_NE(res, nullptr);
        ASSERT_TRUE(click(res, "cb_statement"));
        rt::Window* statement = window("w_statement");
        ASSERT_NE(statement, nullptr);
        QWidget* zoom = widget(statement, "em_zoom");
        ASSERT_NE(zoom, nullptr);
        r.window = statement;
        r.first = widget(statement, "pb_more");
        r.state = [zoom] {
            return QStringLiteral("zoom ") + rt::text(zoom);
        };
        r.expected = QStringLiteral("zoom %1").arg(rt::text(zoom).toInt() + 5 * clicks);
    }

    // A report opened from the frame's button, Export named, e.xlsx already in the data
    // folder: Escape or N keeps it as it was, Y replaces it; the report stays open either way.
    void exportOver(Ready& r, const char* button, const char* className) {
        rt::Window* w = openFromFrame(button, className);
        ASSERT_NE(w, nullptr);
        const QString file = dataPath(QStringLiteral("e.xlsx"));
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        r.window = w;
        r.first = widget(w, "pb_export");
        r.box = QStringLiteral("Select File|e.xlsx already exists.");
        const QString name = QLatin1String(className);
        r.state = [file, name] {
            const bool open = rt::WindowRegistry::instance(name);
            return QStringLiteral("%1 %2, %3")
                .arg(name, open ? QStringLiteral("open") : QStringLiteral("closed"),
                     QFileInfo(file).size() > 0 ? QStringLiteral("replaced")
                                                : QStringLiteral("kept"));
        };
        r.expected = name + (qEnvironmentVariable(kTyped).endsWith(QLatin1String(" y"))
                                 ? QStringLiteral(" open, replaced")
                                 : QStringLiteral(" open, kept"));
    }

    // Housekeeping's Print, then Print in the print window and a name for the PDF file the
    // job goes to, typed at once; an Escape typed after them closes Housekeeping.
    void housekeepingPrint(Ready& r) {
        rt::Window* w = openFromFrame("pb_housekeeping", "w_housekeeping");
        ASSERT_NE(w, nullptr);
        const QString file = dataPath(QStringLiteral("chain.pdf"));
        r.window = w;
        r.first = widget(w, "pb_print");
        r.state = [file] {
            const bool open = rt::WindowRegistry::instance(QStringLiteral("w_housekeeping"));
            const bool printing = rt::WindowRegistry::instance(QStringLiteral("w_print"));
            return QStringLiteral("housekeeping %1, print window %2, %3")
                .arg(open ? QStringLiteral("open") : QStringLiteral("closed"),
                     printing ? QStringLiteral("open") : QStringLiteral("closed"),
                     QFileInfo(file).size() > 0 ? QStringLiteral("printed")
                                                : QStringLiteral("not printed"));
        };
        r.expected = qEnvironmentVariable(kTyped).endsWith(QLatin1String(" Escape"))
                         ? QStringLiteral("housekeeping closed, print window closed, printed")
                         : QStringLiteral("housekeeping open, print window closed, printed");
    }

    rt::Window* openFromFrame(const char* button, const char* className) {
        clearGreeting();
        if (!click(frame(), button))
            return nullptr;
        return window(QLatin1String(className));
    }

    rt::Window* openFromSetUp(const char* button, const char* className) {
        clearGreeting();
        if (!click(frame(), "pb_setup") || !click(window("w_setup"), QLatin1String(button)))
            return nullptr;
        return window(QLatin1String(className));
    }
};

// The program as OneClick starts it, logged on, with the case's window open; it says where
// the buttons are, each box as it shows, and, once the clicks are spent and the program is
// back at rest, what the database holds.
TEST_F(OneClickDesk, Child) {
    if (!qEnvironmentVariableIsSet(kDesk))
        GTEST_SKIP() << "run by OneClick in a process of its own, on an X display";
    const QStringList setup = words(qEnvironmentVariable(kCase));
    ASSERT_EQ(setup.size(), 5);
    startToFrame();
    ASSERT_NE(frame(), nullptr);
    Ready r;
    if (setup[0] == QLatin1String("reservations"))
        reservations(r);
    else if (setup[0] == QLatin1String("detailsave"))
        detailSave(r);
    else if (setup[0] == QLatin1String("reservationadd"))
        reservationAdd(r);
    else if (setup[0] == QLatin1String("agents"))
        agents(r);
    else if (setup[0] == QLatin1String("cards"))
        cards(r);
    else if (setup[0] == QLatin1String("discounts"))
        discounts(r);
    else if (setup[0] == QLatin1String("rooms"))
        rooms(r);
    else if (setup[0] == QLatin1String("payments"))
        payments(r);
    else if (setup[0] == QLatin1String("charges"))
        charges(r, ChargeStep::Delete);
    else if (setup[0] == QLatin1String("chargewithoutservice"))
        charges(r, ChargeStep::SaveWithoutService);
    else if (setup[0] == QLatin1String("agentadd"))
        addAndSave(r, "pb_agents", "w_agents", "cb_add", "cb_update", QStringLiteral("agents_tb"),
                   QStringLiteral("name"));
    else if (setup[0] == QLatin1String("rateadd"))
        addAndSave(r, "pb_rate_parameters", "w_rate_parameters", "cb_rate_add", "cb_rate_update",
                   QStringLiteral("rate_type_tb"), QStringLiteral("rate_type"));
    else if (setup[0] == QLatin1String("roomadd"))
        addAndSave(r, "pb_rooms", "w_rooms", "cb_add", "cb_update", QStringLiteral("rooms_tb"),
                   QStringLiteral("room_number"));
    else if (setup[0] == QLatin1String("chargeadd"))
        charges(r, ChargeStep::AddTyped);
    else if (setup[0] == QLatin1String("housekeepingexport"))
        exportOver(r, "pb_housekeeping", "w_housekeeping");
    else if (setup[0] == QLatin1String("housekeepingprint"))
        housekeepingPrint(r);
    else if (setup[0] == QLatin1String("checkoutsexport"))
        exportOver(r, "pb_checkouts", "w_checkout");
    else if (setup[0] == QLatin1String("statementzoom"))
        statementZoom(r, setup[1].toInt());
    ASSERT_TRUE(r.window && r.first && r.state) << "no set-up " << setup[0].toStdString();
    const int releases = setup[2].toInt();
    const int keys = setup[3].toInt();
    const bool later = setup[4] == QLatin1String("1");
    ShownBoxes shownBoxes;
    const Releases released;
    const KeysRead keysRead;
    Boxes boxes;
    bool ready = false, done = false, atRest = false;
    int level = 0, told = 0, toldClicks = 0, rest = 0;
    ChildSays desk(kSaid, [&] {
        QStringList now;
        if (!ready) {
            if (!r.window->isActiveWindow())
                return now;
            ready = true;
            level = QThread::currentThread()->loopLevel();
            now << QStringLiteral("first at ") + middleOf(r.first);
            if (r.second)
                now << QStringLiteral("second at ") + middleOf(r.second);
            now << QStringLiteral("expect box ") + r.box
                << QStringLiteral("expect state ") + r.expected << QStringLiteral("ready");
            return now;
        }
        // Every box is told as it shows; the Enter typed for it waits for it to have the
        // keyboard, as keys typed ahead do.
        while (told < boxes.shown.size())
            now << QStringLiteral("box: ") + boxes.shown[told++];
        while (toldClicks < boxes.clicks.size())
            now << QStringLiteral("mouse: ") + boxes.clicks[toldClicks++];
        // At rest: every click read, no box up, no handler running; twice in a row, so that
        // what a handler left to do at once is done.
        const bool still = released.count >= releases && !QApplication::activeModalWidget() &&
                           told == boxes.shown.size() && !rt::TypeAhead::keysWait() &&
                           QThread::currentThread()->loopLevel() == level;
        rest = still ? rest + 1 : 0;
        // Keys typed once the clicks are spent wait for the program to be at rest.
        if (rest >= 2 && later && !atRest) {
            atRest = true;
            now << QStringLiteral("at rest");
        }
        if (rest >= 2 && keysRead.count() >= keys && !done) {
            done = true;
            now << QStringLiteral("done: ") + r.state();
        }
        return now;
    });
    desk.run();
}

} // namespace
