#pragma once

#include "functions/reservationwindowaccess.h"

#include "main/globals.h"

#include <QStringList>

// The reservation list's columns in the reservation window's order.
inline rt::DataObjectDef standinReservationList() {
    using T = rt::ColumnType;
    rt::DataObjectDef d("d_standin_reservations_list");
    const struct {
        const char* name;
        T type;
    } columns[] = {
        {"reservation_number", T::number()},
        {"reservation_date", T::date()},
        {"arrival_date", T::date()},
        {"departure_date", T::date()},
        {"room_number", T::number()},
        {"room_rate", T::decimal(2)},
        {"number_in_party", T::number()},
        {"rate_type", T::text(35)},
        {"occupancy", T::text(35)},
        {"season", T::text(35)},
        {"room_rent", T::decimal(2)},
        {"tax_amount", T::decimal(2)},
        {"tax_rate", T::decimal(2)},
        {"guest_charges", T::decimal(2)},
        {"charges_tax_amount", T::decimal(2)},
        {"deposit_received", T::decimal(2)},
        {"guest_payments", T::decimal(2)},
        {"discount_code", T::text(10)},
        {"discount", T::decimal(2)},
        {"discount_percentage", T::decimal(2)},
        {"balance_due", T::decimal(2)},
        {"guest_name", T::text(35)},
        {"street_address", T::text(35)},
        {"city", T::text(35)},
        {"state_province", T::text(35)},
        {"country", T::text(35)},
        {"postal_code", T::text(35)},
        {"phone_number", T::text(35)},
        {"email_address", T::text(35)},
        {"personal_id", T::text(100)},
        {"confirmed", T::text(5)},
        {"agent_name", T::text(35)},
        {"commission_rate", T::decimal(2)},
        {"commission_amount", T::decimal(2)},
        {"note", T::text(2000)},
        {"check_in_time", T::time()},
        {"check_out_time", T::time()},
    };
    QStringList names;
    for (const auto& c : columns) {
        d.column(QString::fromLatin1(c.name), c.type);
        names << QString::fromLatin1(c.name);
    }
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb ORDER BY reservation_number"));
    return d;
}

// A reservation window reduced to what the shared functions reach in it. Its detail
// "row" is the `detail*` fields, which a "Read" copies into the window's variables.
class StandinReservationWindow : public ReservationWindowAccess {
public:
    int wf_detail_screen(const QString& action) override {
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
    void setCheckoutEnabled(bool enabled) override { checkoutEnabled = enabled; }
    void setWindowVisible(bool v) override { visible = v; }
    rt::DataStore& listDataWindow() override { return list; }

    StandinReservationWindow() {
        list.setDataObject(standinReservationList());
        list.settransobject(sqlca);
    }

    qint64 detailReservation = 0;
    qint64 detailRoom = 0;
    QString detailGuest;
    QDate detailDeparture;
    QTime detailCheckOut;

    rt::DataStore list;
    QStringList calls;
    bool checkoutEnabled = false;
    bool visible = true;
};
