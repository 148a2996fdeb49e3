/*
 * Builds the definition of an updatable grid over one reservation's charges, joined with the
 * reservation for the guest's name. A local table drives a loop that makes each column with its
 * place, format and heading, and gathers the names to be written back. Keys, the service drop-down
 * and the date mask are then added by looking columns up by name, so the loop must run first. The
 * summary band totals charges and tax.
 */
#include "charges/d_charges_detail.h"

#include "runtime/dw/dataobjects.h"

namespace {

using T = rt::ColumnType;

// The part after the semicolon formats negative amounts: -12.5 shows in red as (12.50).
constexpr const char* kMoney = "###,##0.00;[RED](###,##0.00)";

} // namespace

// The charges of one reservation with its guest's name: the charges window's lower panel,
// written to charges_tb (the name is shown only).
RT_DATAOBJECT(d_charges_detail) {
    rt::DataObjectDef d("d_charges_detail");
    // The select list, the rows of the columns table and the ChargesDetail enum share one order;
    // change all three together, or setitem() by number reaches the wrong column.
    d.select("SELECT charges_tb.reservation_number, reservations_tb.guest_name, "
             "charges_tb.charge_no, charges_tb.service_type, charges_tb.charge_date, "
             "charges_tb.charge_amount, charges_tb.status, charges_tb.reservation_date, "
             "charges_tb.charge_tax_rate, charges_tb.charge_tax_amount "
             "FROM charges_tb JOIN reservations_tb "
             "ON charges_tb.reservation_number = reservations_tb.reservation_number "
             "WHERE charges_tb.reservation_number = ?");
    d.argument("reservation_number", T::number());
    d.sortBy("reservation_number A, charge_no A, service_type A");
    // The name is the one used in the grid, db the one in the database table. A width of 0 marks a
    // hidden column, and a tab of 0 leaves the tab order unset.
    struct Shown {
        const char* name;
        const char* db;
        T type;
        const char* heading;
        const char* format;
        int x, width, tab;
        bool right;
    };
    // Each visible column starts 9 units after the one before ends: 9 + 211 + 9 = 229 for the
    // guest name.
    const Shown columns[] = {
        {"reservation_number", "reservation_number", T::number(), "Reser- vation", "[General]", 9,
         211, 0, true},
        {"reservations_tb_guest_name", "guest_name", T::text(35), "Name", "[general]", 229, 539, 0,
         false},
        {"charge_no", "charge_no", T::number(), "Charge #", "[General]", 777, 230, 0, true},
        {"service_type", "service_type", T::text(25), "Service", "[general]", 1016, 560, 10, false},
        {"charge_date", "charge_date", T::date(), "Charge Date", "[date]", 1585, 350, 20, false},
        {"charge_amount", "charge_amount", T::decimal(2), "Charge Amount", kMoney, 1944, 330, 30,
         true},
        {"charges_tb_status", "status", T::text(6), "Status", "[general]", 2283, 270, 0, false},
        {"charges_tb_reservation_date", "reservation_date", T::date(), "", "[date]", 0, 0, 0,
         false},
        {"charges_tb_charge_tax_rate", "charge_tax_rate", T::decimal(2), "Tax Rate", kMoney, 2562,
         250, 40, true},
        {"charges_tb_charge_tax_amount", "charge_tax_amount", T::decimal(2), "Tax Amount", kMoney,
         2821, 330, 0, true},
    };
    QStringList written;
    for (const Shown& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        rt::ColumnDef& column = d.column(name, c.type).db(QString::fromLatin1(c.db));
        // The guest name comes from the joined table and must stay out of the update of
        // charges_tb.
        if (name != u"reservations_tb_guest_name")
            written << name;
        // The name was added to the written list above, so the hidden reservation date is still
        // stored.
        if (c.width == 0) {
            column.hidden();
            continue;
        }
        column.at(c.x, 4, c.width, 64).format(QString::fromLatin1(c.format));
        if (c.tab > 0)
            column.tab(c.tab);
        if (c.right)
            column.align(rt::Alignment::Right);
        d.heading(name, QString::fromLatin1(c.heading))
            .at(c.x, 4, c.width, 128)
            .bold()
            .fontSize(10);
    }
    // Reservation and charge number together identify a row, so charge numbers need to be unique
    // only within one reservation.
    d.findColumn(QStringLiteral("reservation_number"))->key();
    d.findColumn(QStringLiteral("charge_no"))->key();
    // The list shows and stores the same column, so a charge holds the service type's text.
    d.findColumn(QStringLiteral("service_type"))
        ->dddw(QStringLiteral("d_service_type"), QStringLiteral("service_type"),
               QStringLiteral("service_type"));
    d.findColumn(QStringLiteral("charge_date"))->mask(QStringLiteral("[date]"));
    d.update(QStringLiteral("charges_tb"), written);

    d.text(QStringLiteral("total_t"), QStringLiteral("Total"))
        .in(rt::Band::Summary)
        .at(1585, 8, 350, 64)
        .bold()
        .fontSize(10);
    // Placed at the x and width of the charge amount column, so the total lines up under it; the
    // tax total does the same.
    d.compute(QStringLiteral("total_charges"), QStringLiteral("sum( charge_amount for all )"))
        .in(rt::Band::Summary)
        .at(1944, 8, 330, 64)
        .align(rt::Alignment::Right)
        .bold()
        .format(QString::fromLatin1(kMoney));
    d.compute(QStringLiteral("total_tax"),
              QStringLiteral("sum( charges_tb_charge_tax_amount for all )"))
        .in(rt::Band::Summary)
        .at(2821, 8, 330, 64)
        .align(rt::Alignment::Right)
        .bold()
        .format(QString::fromLatin1(kMoney));
    // Leaves room for the 128 unit headings, twice the height of a detail row's text.
    d.bandHeight(rt::Band::Header, 140);
    d.bandHeight(rt::Band::Detail, 76);
    d.bandHeight(rt::Band::Summary, 84);
    return d;
}
