/*
 * Gives the inventory tests their common ground: fixed screen globals, short ways to store and
 * read rows, and a way to act inside a response window. Tests normally store rows, call drive with
 * a body that works on the open window, and then read the tables back. The database is reached
 * through the shared sqlca, and both the writing and the reading helpers commit.
 */
#pragma once

#include "globals/globals.h"
#include "runtime/builtins.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/controlfactory.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QDate>
#include <functional>

// The inventory windows on a fresh database, at the layouts' own screen size.
class InventoryTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
        gi_pixel_screenwidth = 800;
        gi_pixel_screenheight = 600;
    }
    // The hook goes before the windows are closed, since it may refer to locals of a test that has
    // ended. The flush then deletes the closed windows before the base fixture is torn down.
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::WindowRegistry::closeAll();
        flush();
        LodvaneTest::TearDown();
    }
    // Plain event processing can leave deferred deletes waiting, so they are sent explicitly.
    // Several rounds are made because handling one event may post another.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    static void exec(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.SQLErrText.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    static void addItem(long no, const QString& name, long minimum = 5) {
        exec("INSERT INTO inventory_items_tb (item_no, item_name, minimum_units) VALUES (?, ?, ?)",
             {no, name, minimum});
    }
    static void addSupplier(long no, const QString& name) {
        exec("INSERT INTO supplier_tb (supplier_no, name) VALUES (?, ?)", {no, name});
    }
    // The one quantity fills both the units bought and the units on hand, so a new batch counts as
    // unused.
    static void addBatch(long item, long batch, const rt::Value& supplier = rt::Value(),
                         long onHand = 0) {
        exec("INSERT INTO inventory_purchased_tb (item_no, batch_no, supplier, units_in_batch, "
             "units_on_hand) VALUES (?, ?, ?, ?, ?)",
             {item, batch, supplier, onHand, onHand});
    }
    static void addUse(long item, long batch, long use, const QDate& on) {
        exec("INSERT INTO inventory_used_tb (item_no, batch_no, use_no, date_used, units_used) "
             "VALUES (?, ?, ?, ?, 1)",
             {item, batch, use, on});
    }
    // Reads any single number, not just a count. The start value -1 keeps a failed query from
    // passing for zero.
    static long count(const QString& sql) {
        long n = -1;
        EXPECT_EQ(sqlca.selectInto(sql, {}, {&n}), 0) << sqlca.SQLErrText.toStdString();
        sqlca.commit();
        return n;
    }
    // The keys of a table's rows ("1/2" for two-column keys), in order.
    static QStringList keys(const QString& sql) {
        QStringList out;
        sqlca.selectRows(sql, {}, [&out](std::vector<rt::Value>& v) {
            QStringList parts;
            for (const rt::Value& x : v)
                parts << x.toString();
            out << parts.join('/');
        });
        sqlca.commit();
        return out;
    }

    // Opens a response window and runs `body` while it shows; false when it never did.
    template <class W> static bool drive(const char* name, const std::function<void(W*)>& body) {
        bool ran = false;
        rt::WindowRegistry::setResponseHook([&ran, &body](rt::Window* w) {
            // Windows of another class, and later ones of the same class, are passed over, so the
            // body runs at most once.
            if (auto* x = dynamic_cast<W*>(w); x && !ran) {
                ran = true;
                body(x);
            }
        });
        rt::open(QString::fromLatin1(name));
        // The hook holds references to this call's locals and must not outlive it.
        rt::WindowRegistry::setResponseHook(nullptr);
        return ran;
    }

    // Makes the database refuse every `action` ("DELETE", "INSERT") on `table` with
    // "<table> is locked".
    static void refuse(const QString& table, const QString& action = QStringLiteral("DELETE")) {
        // SQLite can raise the error in the trigger itself, while PostgreSQL needs a function for
        // it. The names carry only the action, so a test can refuse each action on one table only.
        if (sqlca.dialect().name() == QLatin1String("SQLite")) {
            exec(QStringLiteral("CREATE TRIGGER refuse_%2 BEFORE %2 ON %1 BEGIN SELECT "
                                "RAISE(ABORT, '%1 is locked'); END")
                     .arg(table, action));
        } else {
            exec(QStringLiteral("CREATE FUNCTION refuse_%2() RETURNS trigger AS $$ BEGIN "
                                "RAISE EXCEPTION '%1 is locked'; END $$ LANGUAGE plpgsql")
                     .arg(table, action));
            exec(QStringLiteral("CREATE TRIGGER refuse_%2 BEFORE %2 ON %1 FOR EACH ROW "
                                "EXECUTE FUNCTION refuse_%2()")
                     .arg(table, action));
        }
    }
};
