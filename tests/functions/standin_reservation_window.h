/*
 * Gives tests a reservation list definition and an in-memory window to hand to code written
 * against ReservationWindowAccess. Its setters store what they are given in public fields, and the
 * wf_ calls append their name or action to `calls`, so a test can check order as well as outcome.
 * Fill the `detail*` fields before the code under test issues a "Read", since that is when they
 * are copied.
 */
#pragma once

#include "functions/reservationwindowaccess.h"

#include "globals/globals.h"
#include "runtime/dwui/datawindow.h"

#include "runtime/dw/dataobjects.h"

#include <QStringList>

// The reservation window's list, in reservation-number order.
inline rt::DataObjectDef standinReservationList() {
    // A copy is changed here, so the registered definition keeps its own name, sort and SQL. It
    // must be registered already.
    rt::DataObjectDef d = *rt::DataObjects::find(QStringLiteral("d_reservations_list"));
    d.name = QStringLiteral("d_standin_reservations_list");
    d.sort.clear();
    // Appended as plain text, so the registered SQL must not end in an ORDER BY of its own.
    d.sql += QStringLiteral(" ORDER BY reservation_number");
    return d;
}

// A reservation window reduced to what the shared functions reach in it. Its detail
// "row" is the `detail*` fields, which a "Read" copies into the window's variables.
class StandinReservationWindow : public ReservationWindowAccess {
public:
    int wf_detail_screen(const QString& action) override {
        // Logged before the action is looked at, so actions other than "Read" leave a trace too.
        calls << action;
        if (action == QLatin1String("Read")) {
            il_reservation_number = detailReservation;
            il_room_number = detailRoom;
            is_guest_name = detailGuest;
            idt_departure_date = detailDeparture;
            itm_check_out_time = detailCheckOut;
        }
        return 1;
    }
    void wf_set_controls() override { calls << QStringLiteral("wf_set_controls"); }
    void wf_resize_tabpage(int page) override {
        calls << QStringLiteral("wf_resize_tabpage %1").arg(page);
    }
    void wf_deposit_position() override { calls << QStringLiteral("wf_deposit_position"); }
    rt::DataWindow& dw_1() override { return list; }
    rt::DataWindow& dw_2() override { return detail; }
    void selectTabPage(int page) override { tabPage = page; }
    int selectedTabPage() const override { return tabPage; }
    void setWindowEnabled(bool on) override { enabled = on; }
    void setWindowVisible(bool v) override { visible = v; }
    void setWindowRedraw(bool) override {}
    void setCheckoutEnabled(bool on) override { checkout = on; }
    bool checkoutEnabled() const override { return checkout; }

    StandinReservationWindow() {
        // Only binds the list to the global sqlca; no rows are retrieved until a caller asks.
        list.setDataObject(standinReservationList());
        list.settransobject(sqlca);
    }

    qint64 detailReservation = 0;
    qint64 detailRoom = 0;
    QString detailGuest;
    QDate detailDeparture;
    QTime detailCheckOut;

    rt::DataWindow list;
    rt::DataWindow detail;
    QStringList calls;
    bool checkout = false;
    bool visible = true;
    bool enabled = true;
    int tabPage = 1;
};
