/*
 * Prepares the shared ground for the financial report tests: fixed globals for company, screen and
 * user, helpers that insert stays and supplies, and a way to press keys. Inserts go through exec,
 * which commits at once. Teardown closes the windows a test left open, so a test need not close
 * them itself.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "security/f_builtin_logon.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDate>

// The financial reports on a fresh database at the layouts' own screen size.
class FinancialsTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        // A factor of 1 on an 800 by 600 screen keeps sizes and positions the same on any machine.
        gd_resize_factor = rt::Decimal(1);
        gi_pixel_screenwidth = 800;
        gi_pixel_screenheight = 600;
        gs_user_id = f_builtin_logon_id();
    }
    void TearDown() override {
        // Keys and windows outlive a single test, so both are cleared here, before the base
        // fixture takes down what the windows stand on.
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        flush();
        LodvaneTest::TearDown();
    }
    static void flush() {
        // Handling one event may post another, hence several rounds. Deferred deletes are sent
        // explicitly, since processEvents alone may leave them waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static void exec(const QString& sql, const std::vector<rt::Value>& args = {}) {
        // A failed assertion returns from exec only; the test is marked as failed but its caller
        // goes on.
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    // A stay departing on `departure`, with its rent, charges and commission (none when
    // empty).
    static void addStay(long number, QDate departure, const char* rent, const char* charges,
                        const char* commission = "", long room = 101) {
        exec(QStringLiteral(
                 "INSERT INTO reservations_tb (reservation_number, guest_name, arrival_date, "
                 "departure_date, room_number, room_rent, guest_charges, commission_amount) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {number, QStringLiteral("Guest %1").arg(number), departure.addDays(-2), departure,
              room, rt::Value(rt::Decimal::fromString(QString::fromLatin1(rent))),
              rt::Value(rt::Decimal::fromString(QString::fromLatin1(charges))),
              *commission ? rt::Value(rt::Decimal::fromString(QString::fromLatin1(commission)))
                          : rt::Value()});
    }
    // Supplies used on `used`, drawn from a batch of their own bought at `unitCost`.
    static void supplies(QDate used, long units, const char* unitCost) {
        // Counts on across calls, so two purchases never share a batch and each use keeps its own
        // unit cost.
        static long batch = 0;
        ++batch;
        exec(QStringLiteral("INSERT INTO inventory_purchased_tb (item_no, batch_no, unit_cost) "
                            "VALUES (1, ?, ?)"),
             {batch, rt::Decimal::fromString(QString::fromLatin1(unitCost))});
        exec(QStringLiteral("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, "
                            "date_used, units_used) VALUES (1, ?, 1, ?, ?)"),
             {batch, used, units});
    }
    static void pressKeys(rt::Window* w, std::initializer_list<int> keys) {
        for (int k : keys)
            rt::KeyTracker::install()->press(k);
        // The list must not be empty, as its first key is the one passed on. All the keys are held
        // during the call, which lets tests check which of them wins.
        w->key(*keys.begin(), 0);
        rt::KeyTracker::install()->releaseAll();
    }
};
