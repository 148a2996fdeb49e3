/*
 * Sets up four rooms with rates and offers helpers for booking them and for driving the occupancy
 * windows. SetUp() fills the tables and globals, book() adds stays on top, and openResponse() runs
 * a test's own steps inside a response window. The remaining helpers click, read and write
 * controls by name and list the room numbers found.
 */
#pragma once

#include "tests/reports/guestreportstest.h"

#include <QTime>
#include <functional>

// The occupancy windows over a small hotel: rooms 101 to 104 with rates, the company's
// check-in and check-out times, and stand-ins for the frame and the reservation window.
class OccupancyTest : public GuestReportsTest {
protected:
    using Drive = std::function<void(rt::Window*)>;

    void SetUp() override {
        GuestReportsTest::SetUp();
        // The housekeeping list itself, not the guest reports' stand-in.
        rt::WindowRegistry::add(QStringLiteral("w_housekeeping"),
                                real_[QStringLiteral("w_housekeeping")]);
        const QString frame = QStringLiteral("w_main");
        real_[frame] = rt::WindowRegistry::factory(frame);
        rt::WindowRegistry::add(frame, [frame] { return new StandinWindow(frame); });
        gt_checkin_time = QTime(14, 0);
        gt_checkout_time = QTime(11, 0);
        const struct {
            qint64 number;
            const char* location;
        } rooms[] = {{101, "Garden"}, {102, "Harbour"}, {103, "Tower"}, {104, "Attic"}};
        // The room rates below use these three names, so a failure here ends the setup.
        ASSERT_EQ(listRateNames("Single", "One", "Winter"), 0);
        for (const auto& r : rooms) {
            exec(QStringLiteral("INSERT INTO rooms_tb (room_number, location, phone, tv, "
                                "bath_or_shower, number_of_single_beds, number_of_double_beds, "
                                "number_of_queensize_beds, number_of_kingsize_beds, status) "
                                "VALUES (?, ?, 'Y', 'N', 'Bath', 1, 0, 0, 0, 'Booked')"),
                 {r.number, QString::fromLatin1(r.location)});
            // The rate is the room number less 20, so 101 costs 81 and 104 costs 84. No two rooms
            // share a rate, and a rate in a result tells its room.
            exec(QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, "
                                "occupancy_type, season_name, room_rate) "
                                "VALUES (?, 'Single', 'One', 'Winter', ?)"),
                 {r.number, rt::Decimal(r.number - 20)});
        }
    }
    // A reservation holding `room` from `arrival` at 14:00 to `departure` at 11:00.
    static void book(qint64 reservation, qint64 room, const QDate& arrival,
                     const QDate& departure) {
        // With these times one stay can end and the next begin in the same room on the same day,
        // 11:00 before 14:00.
        exec(QStringLiteral("INSERT INTO reservations_tb (reservation_number, room_number, "
                            "arrival_date, check_in_time, departure_date, check_out_time) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {reservation, room, arrival, QTime(14, 0), departure, QTime(11, 0)});
    }
    // Opens a response window by class name and runs `drive` on it while it is shown.
    static void openResponse(const char* name, const Drive& drive) {
        // The hook must be set before the open, since drive runs during it. Capturing drive by
        // reference holds because the hook is removed before this function returns; that also
        // drops a hook the test had set earlier.
        rt::WindowRegistry::setResponseHook([&drive, name](rt::Window* w) {
            if (w->className() == QLatin1String(name))
                drive(w);
        });
        rt::open(QString::fromLatin1(name));
        rt::WindowRegistry::setResponseHook(nullptr);
    }
    static void click(rt::Window* w, const char* button) {
        w->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
    }
    static QString textOf(rt::Window* w, const char* name) {
        return rt::text(w->control(QString::fromLatin1(name)));
    }
    static void setTextOf(rt::Window* w, const char* name, const QString& text) {
        rt::setText(w->control(QString::fromLatin1(name)), text);
    }
    static QList<qint64> listed(rt::DataWindow* dw) {
        QList<qint64> rooms;
        // Reads column 1 by position, so the list must have the room number first.
        for (long r = 1; r <= dw->rowcount(); ++r)
            rooms << dw->getitemnumber(r, 1).toLongLong();
        return rooms;
    }
};
