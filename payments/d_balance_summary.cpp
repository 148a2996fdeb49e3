/*
 * Defines the freeform summary of one reservation's charges, taxes, discount, deposit and amount
 * due. Each column of kColumns is first added hidden and put into the SELECT; the entries of
 * kLines are then made visible, placed and given a bold label. balance_due is not selected but
 * computed from the row, so it has to exist before the kLines loop looks it up. The payments
 * window later rewords the balance_due label and places the last two lines according to the
 * deposit rule.
 */
#include "runtime/dw/dataobjects.h"

#include <QStringList>

namespace {

using T = rt::ColumnType;

const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");

struct SummaryLine {
    const char* value;
    T type;
    const char* label;
    int y;
};

// The lines shown, top to bottom; balance_due is the computed amount due.
const SummaryLine kLines[] = {
    {"reservation_number", T::number(), "Reservation No:", 4},
    {"arrival_date", T::date(), "Arrival Date:", 92},
    {"departure_date", T::date(), "Departure Date:", 180},
    {"room_rent", T::decimal(2), "Room Rent:", 268},
    {"tax_amount", T::decimal(2), "Room Tax Amount:", 356},
    {"guest_charges", T::decimal(2), "Guest Charges:", 436},
    {"charges_tax_amount", T::decimal(2), "Charges Tax Amount:", 524},
    {"discount", T::decimal(2), "Discount:", 612},
    {"balance_due", T::decimal(2), "Total Balance Due:", 700},
    {"deposit_received", T::decimal(2), "Deposit Received:", 788},
};

// In result-set order.
const char* const kColumns[] = {
    "reservation_number", "arrival_date",       "departure_date",   "room_rent", "guest_charges",
    "tax_amount",         "charges_tax_amount", "deposit_received", "discount",  "subtract_deposit",
};

} // namespace

// What one reservation owes before payments, line by line; shown only, never saved.
RT_DATAOBJECT(d_balance_summary) {
    rt::DataObjectDef d("d_balance_summary");
    d.presentation(rt::Presentation::Freeform);
    d.bandHeight(rt::Band::Detail, 880);
    QStringList names;
    for (const char* c : kColumns) {
        const QString name = QString::fromLatin1(c);
        names << name;
        // Money with two decimals is the default and the name decides the rest: arrival_date ends
        // in _date and becomes a date, while tax_amount stays decimal(2).
        rt::ColumnType type = T::decimal(2);
        if (name == u"reservation_number")
            type = T::number();
        else if (name.endsWith(u"_date"))
            type = T::date();
        else if (name == u"subtract_deposit")
            type = T::text(5);
        d.column(name, type).hidden();
    }
    d.select(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM reservations_tb WHERE reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), T::number());
    d.findColumn(QStringLiteral("reservation_number"))->key();
    // Names its table and key, but no column of it is ever written.
    d.update(QStringLiteral("reservations_tb"));
    for (rt::ColumnDef& c : d.columns)
        c.updatable(false);

    // With 'Yes', rent 300, guest charges 50, taxes 30 and 5, discount 20 and deposit 100 give
    // 265; with 'No' the deposit is left out and the result is 365.
    d.compute(QStringLiteral("balance_due"),
              QStringLiteral("if(  subtract_deposit = 'Yes', room_rent  +  guest_charges  +  "
                             "tax_amount  +  charges_tax_amount  -  discount -  deposit_received, "
                             "room_rent  +  guest_charges  +  tax_amount  +  charges_tax_amount  "
                             "-  discount  )"));
    for (const SummaryLine& l : kLines) {
        const QString name = QString::fromLatin1(l.value);
        // Finds a selected column or the computed balance_due alike, by name; the pointer is used
        // unchecked, so every kLines value must already be defined above.
        rt::DwObject* value = d.findObject(name);
        value->props.insert(QStringLiteral("visible"), QStringLiteral("1"));
        value->band = rt::Band::Detail;
        for (const auto& [key, v] : {std::pair{"x", 690}, std::pair{"y", l.y},
                                     std::pair{"width", 471}, std::pair{"height", 64}})
            value->props.insert(QString::fromLatin1(key), QString::number(v));
        value->props.insert(QStringLiteral("format"),
                            l.type.kind == T::Decimal ? kMoney : QStringLiteral("[general]"));
        value->props.insert(QStringLiteral("alignment"),
                            QString::number(int(rt::Alignment::Right)));
        // The label is named after its value plus _t, as in balance_due_t, and
        // w_payments::wf_deposit_position() addresses it by that name.
        d.text(name + QStringLiteral("_t"), QString::fromLatin1(l.label))
            .in(rt::Band::Detail)
            .at(9, l.y, 663, 64)
            .bold()
            .fontSize(10);
    }
    for (const char* date : {"arrival_date", "departure_date"})
        d.findColumn(QString::fromLatin1(date))->mask(QStringLiteral("[date]"));
    return d;
}
