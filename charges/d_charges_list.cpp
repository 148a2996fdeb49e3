/*
 * Builds the definition of a grid that lists the reservations with their dates, rent, charges and
 * deposit. A local table describes the columns, and one loop creates each column with its heading
 * above it. No update table or key is set.
 */
#include "charges/d_charges_list.h"

#include "runtime/dw/dataobjects.h"

namespace {

using T = rt::ColumnType;

// Negative amounts use the second part: -40 shows in red as (40.00).
constexpr const char* kMoney = "###,##0.00;[RED](###,##0.00)";

} // namespace

// Every reservation, by guest name: the charges window's top panel. Read only.
RT_DATAOBJECT(d_charges_list) {
    rt::DataObjectDef d("d_charges_list");
    d.select("SELECT reservation_number, room_number, guest_name, arrival_date, departure_date, "
             "room_rent, guest_charges, deposit_received FROM reservations_tb");
    d.sortBy("guest_name A");
    struct Shown {
        const char* name;
        T type;
        const char* heading;
        const char* format;
        int x, width;
        bool right;
    };
    // Keep the rows in the order of the select list and the ChargesList enum. Columns are 9 units
    // apart: 9 + 370 + 9 = 388.
    const Shown columns[] = {
        {"reservation_number", T::number(), "Reservation", "[General]", 9, 370, true},
        {"room_number", T::number(), "Room", "[General]", 388, 190, true},
        {"guest_name", T::text(35), "Guest Name", "[general]", 587, 610, false},
        {"arrival_date", T::date(), "Arrival", "[date]", 1206, 350, false},
        {"departure_date", T::date(), "Departure", "[date]", 1565, 350, false},
        {"room_rent", T::decimal(2), "Room Rent", kMoney, 1924, 380, true},
        {"guest_charges", T::decimal(2), "Guest Charges", kMoney, 2313, 480, true},
        {"deposit_received", T::decimal(2), "Deposit", kMoney, 2802, 380, true},
    };
    for (const Shown& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        rt::ColumnDef& column =
            d.column(name, c.type).at(c.x, 4, c.width, 64).format(QString::fromLatin1(c.format));
        // Numbers and amounts are right-aligned so that their digits line up.
        if (c.right)
            column.align(rt::Alignment::Right);
        d.heading(name, QString::fromLatin1(c.heading)).at(c.x, 4, c.width, 64).bold().fontSize(10);
    }
    d.bandHeight(rt::Band::Header, 76);
    d.bandHeight(rt::Band::Detail, 76);
    return d;
}
