#pragma once

#include "globals/globals.h"
#include "runtime/value.h"
#include "tests/support/harness.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

namespace rt {
inline void PrintTo(const Decimal& d, std::ostream* os) {
    *os << (d.isNull() ? std::string("null") : d.toString().toStdString());
}
} // namespace rt

// A fresh hotel database with helpers to fill it and read it back.
class HotelTest : public LodvaneTest {
protected:
    // Runs and commits one statement; fails the test when it does not succeed.
    void run(const QString& sql, const std::vector<rt::Value>& args = {}) {
        ASSERT_EQ(sqlca.execute(sql, args), 0)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.commit();
    }
    // The one value the query selects (null when there is no row). Reads see only what
    // was committed: whatever the code under test left pending is undone first.
    rt::Value value(const QString& sql, const std::vector<rt::Value>& args = {}) {
        sqlca.rollback();
        rt::Value v;
        const long code = sqlca.selectInto(sql, args, {&v});
        EXPECT_TRUE(code == 0 || code == 100)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.rollback();
        return v;
    }
    rt::Decimal money(const QString& sql, const std::vector<rt::Value>& args = {}) {
        sqlca.rollback();
        rt::Decimal d;
        const long code = sqlca.selectInto(sql, args, {{&d, 2}});
        EXPECT_TRUE(code == 0 || code == 100)
            << sql.toStdString() << ": " << sqlca.SQLErrText.toStdString();
        sqlca.rollback();
        return d;
    }
    // A reservation's columns as the database holds them, in its own words: a value
    // Lodvane cannot read included.
    QStringList storedText(qint64 reservation, std::initializer_list<const char*> columns) {
        QStringList texts;
        for (const char* column : columns)
            texts << value(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM reservations_tb"
                                          " WHERE reservation_number = ?")
                               .arg(QLatin1String(column)),
                           {reservation})
                         .toString();
        return texts;
    }
    qint64 count(const QString& table, const QString& where = QString(),
                 const std::vector<rt::Value>& args = {}) {
        return value(QStringLiteral("SELECT count(*) FROM ") + table +
                         (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                     args)
            .toLong();
    }
    void addRoom(qint64 number, const rt::Value& location = rt::Value()) {
        run(QStringLiteral("INSERT INTO rooms_tb (room_number, location, status) VALUES (?, ?, ?)"),
            {number, location, QStringLiteral("Free")});
    }
    // A reservation with its stay; times may be null.
    void addStay(qint64 reservation, qint64 room, const QDate& arrival, const rt::Value& checkIn,
                 const QDate& departure, const rt::Value& checkOut) {
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, room_number,"
                           " arrival_date, check_in_time, departure_date, check_out_time)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {reservation, room, arrival, checkIn, departure, checkOut});
    }
    // Makes the next matching statement on `table` fail with `text`.
    void refuse(const QString& name, const QString& event, const QString& table,
                const QString& when = QStringLiteral("1 = 1"),
                const QString& text = QStringLiteral("refused by test")) {
        ASSERT_EQ(refuseWrites(name, event, table, when, text), 0)
            << sqlca.SQLErrText.toStdString();
        sqlca.commit();
    }
};
