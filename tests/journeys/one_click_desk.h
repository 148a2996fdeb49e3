// The program's side of the journeys that drive it from a process of their own on an X display
// (one_click_test.cpp, close_while_asking_test.cpp): a case's window set up as a clerk reaches
// it, the buttons it is clicked on, and what the database holds once the case is done.
#pragma once

#include "tests/journeys/journey.h"
#include "tests/journeys/one_click.h"

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTest>

namespace one_click {

// What the case types in the field that Add names: up to a Tab to the fields after it.
inline QString typedName() {
    return qEnvironmentVariable(kTyped).section(QLatin1Char('\t'), 0, 0);
}

inline QString middleOf(const QWidget* w) {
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

} // namespace one_click
