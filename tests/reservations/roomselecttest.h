/*
 * Sets up a test hotel in the database and opens the real room selection over a fake reservation
 * window, so tests can drive its dialogs without an operator. SetUp fills rooms and rates and
 * points gw_reservations at the fake; tests add stays or a detail row and then call select(). That
 * call installs a hook which runs a test's script on a window as it shows, and the script uses the
 * press, click and list helpers. What the selection changes in its caller is read afterwards from
 * standin, and what it hands back from the result of select().
 */
#pragma once

#include "functions/reservationwindowaccess.h"
#include "reservations/d_reservations_detail.h"
#include "reservations/gstr_room_parms.h"
#include "reservations/w_rooms_select.h"
#include "reservations/w_special_rate.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/message.h"
#include "tests/reservations/reservationstest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>

// The reservation window as the room selection reaches it: enabled state and the
// detail's row 1 (room, stay and rate).
class StandinReservations : public ReservationWindowAccess {
public:
    StandinReservations() {
        // The data object comes first because it defines the columns of the inserted row. That row
        // is row 1, which setDetail writes to without checking that it exists.
        detail.setDataObject(QStringLiteral("d_reservations_detail"));
        detail.insertrow(0);
    }
    int wf_detail_screen(const QString&) override { return 0; }
    void wf_set_controls() override {}
    void wf_resize_tabpage(int) override {}
    void wf_deposit_position() override {}
    rt::DataWindow& dw_1() override { return list; }
    rt::DataWindow& dw_2() override { return detail; }
    void selectTabPage(int) override {}
    // Page 2 is the detail page, so the selection finds the window as it is while a reservation is
    // being entered.
    int selectedTabPage() const override { return 2; }
    void setWindowEnabled(bool on) override { enabled = on; }
    void setWindowVisible(bool) override {}
    void setWindowRedraw(bool) override {}
    void setCheckoutEnabled(bool) override {}
    bool checkoutEnabled() const override { return false; }

    rt::DataWindow list;
    rt::DataWindow detail;
    // Holds the last value given to setWindowEnabled, so a test can check whether the window was
    // disabled and enabled again.
    bool enabled = true;
};

// A small hotel: rooms 101 to 105 (105 without a rate above 0), their rates, and the
// room selection opened over a stand-in reservation window, driven by a script per
// dialog class.
class RoomSelectTest : public ReservationsTest {
public:
    using Drive = std::function<void(rt::Window*)>;

    void SetUp() override {
        ReservationsTest::SetUp();
        setCompany(rt::Decimal(10));
        gs_company_name = QStringLiteral("Harbour Inn");
        const struct {
            qint64 number;
            const char* location;
        } rooms[] = {
            {101, "Garden"}, {102, "Harbour"}, {103, "Tower"}, {104, "Attic"}, {105, "Cellar"}};
        for (const auto& r : rooms) {
            run(QStringLiteral("INSERT INTO rooms_tb (room_number, location, phone, tv, "
                               "bath_or_shower, number_of_single_beds, number_of_double_beds, "
                               "number_of_queensize_beds, number_of_kingsize_beds, status) "
                               "VALUES (?, ?, 'Y', 'N', 'Bath', 1, 0, 0, 0, 'Booked')"),
                {r.number, QString::fromLatin1(r.location)});
        }
        // Four rooms with three rates make 12 rows, and room 105 adds one more at 0.00. A choice
        // of Single, One, Summer therefore matches all five rooms, but just 101 to 104 once the
        // rate must be above 0; Winter matches the same four.
        for (qint64 room : {101, 102, 103, 104}) {
            addRate(room, "Double", "Two", "Summer", "120.00");
            addRate(room, "Single", "One", "Summer", "90.00");
            addRate(room, "Single", "One", "Winter", "80.00");
        }
        addRate(105, "Single", "One", "Summer", "0.00");
        gw_reservations = &standin;
    }
    void TearDown() override {
        // Cleared here too, in case a test installed a hook of its own. Keys still held are
        // released so that they don't reach the next test.
        rt::WindowRegistry::setResponseHook(nullptr);
        rt::KeyTracker::install()->releaseAll();
        ReservationsTest::TearDown();
    }

    void addRate(qint64 room, const char* type, const char* occupancy, const char* season,
                 const char* rate) {
        // The three names are listed before the rate that uses them. Single, One, Summer comes by
        // five times during SetUp, so listing names that are already there must also give 0. A
        // failure here leaves addRate without inserting the rate, but the caller carries on.
        ASSERT_EQ(listRateNames(QString::fromLatin1(type), QString::fromLatin1(occupancy),
                                QString::fromLatin1(season)),
                  0)
            << sqlca.SQLErrText.toStdString();
        run(QStringLiteral("INSERT INTO room_rate_tb (room_number, rate_type, occupancy_type, "
                           "season_name, room_rate) VALUES (?, ?, ?, ?, ?)"),
            {room, QString::fromLatin1(type), QString::fromLatin1(occupancy),
             QString::fromLatin1(season), rt::Decimal::fromString(QString::fromLatin1(rate))});
    }
    void addStay(qint64 reservation, qint64 room, const QDate& arrival, const QTime& checkIn,
                 const QDate& departure, const QTime& checkOut) {
        // The stay goes in as given: this helper checks neither the order of the dates nor whether
        // the room is free, so a test can build stays that touch or overlap newStay().
        run(QStringLiteral("INSERT INTO reservations_tb (reservation_number, room_number, "
                           "arrival_date, check_in_time, departure_date, check_out_time) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {reservation, room, arrival, checkIn, departure, checkOut});
    }

    // A new reservation's stay from the 20th 14:00 to the 23rd 11:00.
    static gstr_room_parms newStay() {
        gstr_room_parms p;
        p.reservation_number = 50;
        // Three nights, the 20th to the 23rd. The times matter at the edges: a stay that leaves on
        // the 20th at 11:00 is out before this one arrives at 14:00. The struct is returned by
        // value, so a test can change its copy freely.
        p.arrival_date = QDate(2026, 12, 20);
        p.departure_date = QDate(2026, 12, 23);
        p.check_in_time = QTime(14, 0);
        p.check_out_time = QTime(11, 0);
        p.rate_type = QStringLiteral("");
        p.occupancy = QStringLiteral("");
        p.season = QStringLiteral("");
        p.room_rate = rt::Decimal(0);
        p.add_flag = true;
        return p;
    }
    // The detail row the special rate reads.
    void setDetail(const rt::Value& room, const QDate& arrival, const QDate& departure,
                   const rt::Value& rate) {
        // Room and rate are passed as Values so that a test can leave them empty as well. For the
        // dates, an invalid QDate such as QDate() does the same and is stored as an empty Value.
        standin.detail.setitem(1, ReservationsDetail::room_number, room);
        standin.detail.setitem(1, ReservationsDetail::arrival_date,
                               arrival.isValid() ? rt::Value(arrival) : rt::Value());
        standin.detail.setitem(1, ReservationsDetail::departure_date,
                               departure.isValid() ? rt::Value(departure) : rt::Value());
        standin.detail.setitem(1, ReservationsDetail::room_rate, rate);
    }

    // Opens the room selection with `parms`, runs the script of each response window as
    // it shows (by class name), and gives back what the selection handed back.
    std::optional<gstr_room_parms> select(const gstr_room_parms& parms,
                                          std::map<QString, Drive> drives) {
        // The hook refers to drives, a parameter of this call, so it must be gone before select()
        // returns. Scripts are looked up by class name: a window without one is left alone, and
        // two windows of the same class get the same script.
        rt::WindowRegistry::setResponseHook([&drives](rt::Window* w) {
            const auto it = drives.find(w->className());
            if (it != drives.end())
                it->second(w);
        });
        const rt::Parm r = rt::openWithParm(QStringLiteral("w_rooms_select"), rt::Parm::of(parms));
        rt::WindowRegistry::setResponseHook(nullptr);
        // No gstr_room_parms in the result gives nullopt, which lets a test tell a selection left
        // without a choice from one that returned a room. The struct is copied out because r ends
        // with this function.
        if (const gstr_room_parms* back = r.objectAs<gstr_room_parms>())
            return *back;
        return std::nullopt;
    }
    // Null when the window is of another class, so a script can check that it got the room
    // selection.
    static w_rooms_select* rooms(rt::Window* w) { return dynamic_cast<w_rooms_select*>(w); }
    static void press(rt::Window* w, int key) {
        // The tracker learns of the key before the window does, so code that asks during key()
        // whether it is down gets yes. The release afterwards keeps it from counting as held in
        // later steps.
        rt::KeyTracker::install()->press(key);
        w->key(key, 0);
        rt::KeyTracker::install()->releaseAll();
    }
    static void click(rt::Window* w, const char* button) {
        // Raises the button's Clicked event directly, without the mouse; clickAt is the one that
        // sends real mouse events.
        w->triggerevent(QString::fromLatin1(button), rt::Event::Clicked);
    }
    // A mouse click on a row (0: the heading) of a list, at the named object.
    static void clickAt(rt::DataWindow& dw, const QString& object, long row) {
        const QPoint at = dw.pointOf(object, row);
        // A negative x means there is no point to click for that object and row. Stopping here
        // avoids a click at a meaningless place, though the calling script goes on.
        ASSERT_GE(at.x(), 0) << object.toStdString() << " " << row;
        QTest::mouseMove(dw.viewport(), at);
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, at);
    }
    static QList<qint64> roomsListed(const w_rooms_select& w) {
        QList<qint64> l;
        // Rows count from 1 to rowcount() inclusive. The numbers keep the order on screen, so a
        // test can check sorting as well as filtering.
        for (long r = 1; r <= w.dw_list()->rowcount(); ++r)
            l << w.dw_list()->getitemnumber(r, 1).toLongLong();
        return l;
    }
    // Starting from row 0 searches from the top, so the first selected row is found.
    static long selectedRow(const rt::DataWindow& dw) { return dw.getselectedrow(0); }

    StandinReservations standin;
};
