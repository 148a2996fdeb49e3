/*
 * Defines a list of all reservations that carries 37 columns in a row but shows six of them. The
 * columns are first added hidden, in the order of kColumns, which also makes the SELECT and must
 * match the numbers in ReservationsList. A second table then picks out the visible ones and gives
 * them place, format and heading. The hidden ones stay readable by number, so a selected row can
 * fill the window without another query.
 */
#include "reservations/d_reservations_list.h"

#include "runtime/dw/dataobjects.h"

#include <QStringList>

namespace {

using T = rt::ColumnType;

// Negative amounts take the second section: -50 shows as (50.00) in red.
const QString kMoney = QStringLiteral("###,##0.00;[RED](###,##0.00)");

struct ListColumn {
    const char* name;
    T type;
};

// In ReservationsList's order.
const ListColumn kColumns[] = {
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

} // namespace

RT_DATAOBJECT(d_reservations_list) {
    rt::DataObjectDef d("d_reservations_list");
    QStringList names;
    // Everything starts hidden, so a column added to kColumns is retrieved but does not appear
    // until it is also listed among the shown ones.
    for (const ListColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        rt::ColumnDef& column = d.column(name, c.type);
        column.hidden();
        names << name;
    }
    // There is no WHERE clause, so a retrieve brings in the whole table.
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb"));
    // Guests in alphabetical order, and the stays of one guest by arrival.
    d.sortBy(QStringLiteral("guest_name A, arrival_date A"));
    d.findColumn(QStringLiteral("reservation_number"))->key().updatable();
    d.update(QStringLiteral("reservations_tb"), {QStringLiteral("reservation_number")});
    // The headings end at 4 + 140 = 144 and the fields at 8 + 76 = 84, so both bands leave 8 units
    // below their contents.
    d.bandHeight(rt::Band::Header, 152);
    d.bandHeight(rt::Band::Detail, 92);

    // The six shown columns, none of which can be entered.
    struct Shown {
        const char* column;
        const char* heading;
        int x;
        int width;
        rt::Alignment align;
        // Empty when the column gets no format in the loop; balance_due receives its own
        // afterwards.
        const char* format;
        // -1 leaves the background unset.
        long background;
    };
    const Shown shown[] = {
        {"reservation_number", "Reser- vation", 9, 279, rt::Alignment::Center, "[General]",
         30408439},
        {"room_number", "Room\n/Suite", 297, 256, rt::Alignment::Center, "[General]", 33544665},
        {"guest_name", "Guest Name", 562, 754, rt::Alignment::Left, "[general]", 33548520},
        {"arrival_date", "  Arrival  Date", 1326, 352, rt::Alignment::Center, "", -1},
        {"departure_date", "Departure Date", 1687, 343, rt::Alignment::Center, "[general]", -1},
        {"balance_due", "Balance Due", 2039, 315, rt::Alignment::Right, "", -1},
    };
    // The names must be in kColumns, as the column found is used without a test. The heading takes
    // the same x and width as the field, which keeps the two aligned.
    for (const Shown& s : shown) {
        const QString name = QString::fromLatin1(s.column);
        rt::ColumnDef& c = *d.findColumn(name);
        c.set(QStringLiteral("visible"), QStringLiteral("1"));
        c.at(s.x, 8, s.width, 76).align(s.align).bold().fontSize(10);
        if (*s.format)
            c.format(QString::fromLatin1(s.format));
        // Keeps the low 24 bits, which hold the colour: 30408439 becomes 13631223, that is
        // RGB(247, 254, 207).
        if (s.background >= 0)
            c.background(QString::number(s.background & 0xFFFFFF));
        if (c.type.kind == T::Date)
            c.mask(QStringLiteral("[date]"));
        d.heading(name, QString::fromLatin1(s.heading))
            .at(s.x, 4, s.width, 140)
            .align(rt::Alignment::Center)
            .border(6)
            .bold()
            .fontSize(10)
            .color(QStringLiteral("0"));
    }
    // The colour set below is an expression evaluated for the row. A guest leaving today with
    // 50.00 owed is already red, since the departure day itself counts; with nothing owed the
    // balance stays black.
    rt::ColumnDef& balance = *d.findColumn(QStringLiteral("balance_due"));
    balance.format(kMoney);
    // Red once the departure has come and money is still owed.
    balance.color(QStringLiteral("0\tif( today() >=  departure_date, ( if(  balance_due > 0, "
                                 "RGB(255, 0,  0), RGB(0, 0, 0)) ) ,\r\nRGB(0, 0, 0) )"));
    return d;
}
