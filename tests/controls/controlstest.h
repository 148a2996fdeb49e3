#pragma once

#include "ancestor/help_program.h"
#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/message.h"
#include "runtime/ui/window.h"
#include "runtime/ui/windowregistry.h"
#include "tests/support/harness.h"

#include <QCoreApplication>
#include <QLabel>

namespace rt {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << (d.isNull() ? std::string("null") : d.toString().toStdString());
}
} // namespace rt

// Stands in for the set-up hub and the frame, which only open the set-up windows and are
// enabled and disabled by them.
class w_standin_hub : public rt::Window {};

// The set-up windows on a fresh hotel database, opened from an open stand-in hub, with
// the frame open behind it.
class ControlsTest : public LodvaneTest {
protected:
    void SetUp() override {
        LodvaneTest::SetUp();
        gs_company_name = QStringLiteral("Lakeside Inn");
        gd_resize_factor = rt::Decimal(1);
        for (const char* name : {"w_setup", "w_main"}) {
            real_.push_back(rt::WindowRegistry::factory(QString::fromUtf8(name)));
            rt::WindowRegistry::add(QString::fromUtf8(name),
                                    []() -> rt::Window* { return new w_standin_hub(); });
        }
        frame = rt::open(QStringLiteral("w_main"));
        hub = rt::open(QStringLiteral("w_setup"));
    }
    void TearDown() override {
        rt::KeyTracker::install()->releaseAll();
        rt::WindowRegistry::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int i = 0;
        for (const char* name : {"w_setup", "w_main"}) {
            if (real_[size_t(i)])
                rt::WindowRegistry::add(QString::fromUtf8(name), real_[size_t(i)]);
            ++i;
        }
        LodvaneTest::TearDown();
    }

    // Runs and commits one statement; fails the test when it does not succeed.
    void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.commit();
    }
    // What is committed: whatever the window left open is undone first.
    rt::Value value(const QString& sql, const std::vector<rt::Value>& args = {}) {
        sqlca.rollback();
        rt::Value v;
        sqlca.selectInto(sql, args, {&v});
        sqlca.rollback();
        return v;
    }
    qint64 count(const QString& table, const QString& where = QString(),
                 const std::vector<rt::Value>& args = {}) {
        return value(QStringLiteral("SELECT count(*) FROM ") + table +
                         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                     args)
            .toLong();
    }
    void insert(const QString& table, const QString& column, const QStringList& values) {
        for (const QString& v : values)
            run(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {v});
    }
    void rooms(std::initializer_list<qint64> numbers) {
        for (qint64 n : numbers)
            run(QStringLiteral("INSERT INTO rooms_tb (room_number, location) VALUES (?, ?)"),
                {n, QStringLiteral("Floor %1").arg(n)});
    }
    void parameters(const QStringList& rateTypes, const QStringList& occupancies,
                    const QStringList& seasons) {
        insert("rate_type_tb", "rate_type", rateTypes);
        insert("occupancy_tb", "occupancy_type", occupancies);
        insert("season_tb", "season_name", seasons);
    }
    void reservation(qint64 number, const QString& column, const rt::Value& v) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, %1) VALUES (?, ?)")
                .arg(column),
            {number, v});
    }
    // Makes every statement on `table` fail until restore() (a renamed table).
    void breakTable(const QString& table) {
        run(QStringLiteral("ALTER TABLE %1 RENAME TO %1_away").arg(table));
        broken_ = table;
    }
    void restore() {
        sqlca.rollback();
        run(QStringLiteral("ALTER TABLE %1_away RENAME TO %1").arg(broken_));
    }
    template <class W> W* openWindow(const char* name, const rt::Parm& parm = {}) {
        return dynamic_cast<W*>(rt::open(QString::fromUtf8(name), parm));
    }
    static void press(rt::Window* w, const char* button) {
        w->triggerevent(QString::fromUtf8(button), rt::Event::Clicked);
    }
    // Types into a cell as the operator does: the row and column current, then the text.
    static void type(rt::DataWindow* dw, long row, int column, const QString& text) {
        dw->setrow(row);
        dw->setcolumn(column);
        dw->settext(text);
    }

    rt::Window* frame = nullptr;
    rt::Window* hub = nullptr;

private:
    std::vector<rt::WindowFactory> real_;
    QString broken_;
};
