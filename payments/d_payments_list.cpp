/*
 * Defines the list of reservations from which the payments window picks one. Every column of
 * kColumns is selected and added hidden, so the window can read rent, taxes and discount from a
 * row without showing them; four are then made visible and given a place and a heading. The
 * numbers in PaymentsList follow the order of kColumns, so the two must change together. Colour
 * expressions on the balance mark amounts still owed at departure.
 */
#include "payments/d_payments_list.h"

#include "runtime/dw/dataobjects.h"

#include <QStringList>

namespace {

using T = rt::ColumnType;

struct ListColumn {
    const char* name;
    T type;
};

// In PaymentsList's order.
const ListColumn kColumns[] = {
    {"reservation_number", T::number()}, {"room_number", T::number()},
    {"guest_name", T::text(35)},         {"arrival_date", T::date()},
    {"departure_date", T::date()},       {"room_rent", T::decimal(2)},
    {"guest_charges", T::decimal(2)},    {"deposit_received", T::decimal(2)},
    {"tax_amount", T::decimal(2)},       {"charges_tax_amount", T::decimal(2)},
    {"balance_due", T::decimal(2)},      {"discount", T::decimal(2)},
};

} // namespace

// Every reservation with its stored unpaid balance, by guest name; read-only.
RT_DATAOBJECT(d_payments_list) {
    rt::DataObjectDef d("d_payments_list");
    QStringList names;
    for (const ListColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        d.column(name, c.type).hidden();
        names << name;
    }
    // There is no WHERE and no argument, so wf_retrieve_list_data() calls retrieve() with nothing
    // and gets the whole table.
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb"));
    // Sorted here, as the other lists of names are: as a person reads them, a missing
    // name first, on either database.
    d.sortBy(QStringLiteral("guest_name A, reservation_number A"));
    d.bandHeight(rt::Band::Header, 80);
    d.bandHeight(rt::Band::Detail, 76);

    struct Shown {
        const char* column;
        const char* heading;
        int x;
        int width;
        const char* format;
    };
    const Shown shown[] = {
        {"reservation_number", "Reservation", 9, 398, "[General]"},
        {"room_number", "Room", 416, 293, ""},
        {"guest_name", "Guest Name", 718, 777, "[general]"},
        {"balance_due", "Unpaid Balance", 1504, 526, "#,##0.00;[RED](#,##0.00)"},
    };
    for (const Shown& s : shown) {
        const QString name = QString::fromLatin1(s.column);
        // Dereferenced without a check, so each name in shown must also stand in kColumns.
        rt::ColumnDef& c = *d.findColumn(name);
        c.set(QStringLiteral("visible"), QStringLiteral("1"));
        c.at(s.x, 4, s.width, 64);
        if (*s.format)
            c.format(QString::fromLatin1(s.format));
        d.heading(name, QString::fromLatin1(s.heading)).at(s.x, 4, s.width, 64).bold().fontSize(10);
    }
    // Red on light yellow once the departure has come and money is still owed.
    rt::ColumnDef& balance = *d.findColumn(QStringLiteral("balance_due"));
    balance.align(rt::Alignment::Right);
    // The departure day itself counts as come. With 50.00 owed and departure yesterday or today
    // the cell is marked; with 0.00 owed, or departure tomorrow, it stays black on white. Both
    // expressions test the same condition and have to be changed together.
    balance.background(QStringLiteral(
        "16777215\tif( today() >=  departure_date, ( if(  balance_due > 0, RGB(254, 255, 223), "
        "RGB(255, 255, 255)) ) ,\r\nRGB(255, 255, 255) )"));
    balance.color(QStringLiteral("0\tif( today() >=  departure_date, ( if(  balance_due > 0, "
                                 "RGB(255, 0, 0), RGB(0, 0, 0)) ) ,\r\nRGB(0, 0, 0) )"));
    return d;
}
