/*
 * Builds the data objects that list a reservation's charges and its payments on the statement. The
 * charge list comes in two variants from one builder, with a flag deciding whether tax is counted
 * in; the payment list is built on its own. Both follow one path: the SELECT and its argument, the
 * result columns in SELECT order, a table of printed columns handed to place(), then a summary
 * band with a caption and a total. A column has to be declared before place() or any later setting
 * looks it up by name.
 */
#include "runtime/dw/dataobjects.h"
#include "statement/statement_look.h"

// The statement's two lists: every service charge and every payment or refund of the
// reservation, whatever their status, each with its total below the last row.

namespace {

using namespace statement_look;
using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// One printed column: which result column it shows, where it stands in the row and what its header
// says. A leading '-' in the heading is a mark for place(), not printed text.
struct ListColumn {
    const char* name;
    int x, width;
    const char* heading; // nullptr: the column has none of its own name
    Alignment align;
};

// Makes one header cell. Callers give it the x and width of the column below so that the two line
// up; y and height are fixed to fit the header band.
rt::TextDef& heading(rt::DataObjectDef& d, const QString& name, const QString& text, int x,
                     int width) {
    return font(d.text(name, text).in(Band::Header).at(x, 8, width, 72))
        .align(Alignment::Center)
        .border(kRaised)
        .background(paleBlue());
}

// Positions a declared column in the detail row and creates its header cell with the same x and
// width. The lookup result is used directly, so the column must already be declared under exactly
// this name.
void place(rt::DataObjectDef& d, const ListColumn& c) {
    rt::ColumnDef& col = *d.findColumn(QString::fromLatin1(c.name));
    font(col.at(c.x, 4, c.width, 72)).align(c.align);
    // Right alignment doubles as the sign of a money column here, so such a column gets the amount
    // format as well.
    if (c.align == Alignment::Right)
        col.format(QString::fromLatin1(kAmount));
    // The mark chooses the header object's name. "Date" on charge_date gives charge_date_t with
    // the text "Date"; "-Service" on service_type gives service_type_heading with the text
    // "Service", the mark being skipped when the text is passed on.
    const QString headingName = c.heading[0] == '-'
                                    ? QStringLiteral("%1_heading").arg(QString::fromLatin1(c.name))
                                    : QString::fromLatin1(c.name) + QStringLiteral("_t");
    heading(d, headingName, QString::fromLatin1(c.heading + (c.heading[0] == '-' ? 1 : 0)), c.x,
            c.width);
}

// The flag acts in four places that must agree: the extra SELECT column, its declaration, the fee
// shown in each row and the expression of the total.
rt::DataObjectDef charges(const char* name, bool taxin) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Tabular);
    // The join only adds the guest's name. Being an inner join, it leaves out a charge whose
    // reservation row is gone.
    d.select(QStringLiteral("SELECT charges_tb.reservation_number, reservations_tb.guest_name, "
                            "charges_tb.charge_no, charges_tb.service_type, "
                            "charges_tb.charge_date, charges_tb.charge_amount, charges_tb.status") +
             (taxin ? QStringLiteral(", charges_tb.charge_tax_amount") : QString()) +
             QStringLiteral(" FROM charges_tb, reservations_tb "
                            "WHERE charges_tb.reservation_number = "
                            "reservations_tb.reservation_number "
                            "AND charges_tb.reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), ColumnType::number());
    d.column(QStringLiteral("reservation_number"), ColumnType::number());
    d.column(QStringLiteral("reservations_tb_guest_name"), ColumnType::text(35));
    d.column(QStringLiteral("charge_no"), ColumnType::number());
    // The service by name through the service types' list, which shows the name itself.
    d.column(QStringLiteral("service_type"), ColumnType::text(25))
        .dddw(QStringLiteral("d_service_type"), QStringLiteral("service_type"),
              QStringLiteral("service_type"));
    d.column(QStringLiteral("charge_date"), ColumnType::date());
    d.column(QStringLiteral("charge_amount"), ColumnType::decimal(2));
    d.column(QStringLiteral("charges_tb_status"), ColumnType::text(6));
    // Declared last because the tax is also appended last to the SELECT list.
    if (taxin)
        d.column(QStringLiteral("charges_tb_charge_tax_amount"), ColumnType::decimal(2));

    // The fee is missing from this table on purpose: what stands in that position depends on the
    // flag, so its header and its field are set up separately below.
    const ListColumn columns[] = {
        {"reservation_number", 9, 489, "Reservation", Alignment::Center},
        {"charge_no", 507, 402, "Service #", Alignment::Center},
        {"service_type", 919, 914, "-Service", Alignment::Left},
        {"charge_date", 1842, 571, "Date", Alignment::Center},
    };
    for (const ListColumn& c : columns)
        place(d, c);
    d.findColumn(QStringLiteral("service_type"))->color(blue());
    heading(d, QStringLiteral("charge_amount_t"), QStringLiteral("Service Fee"), 2423, 539);
    // With tax, a computed field takes the fee's position: a charge of 100.00 with 15.00 tax shows
    // 115.00. Otherwise the stored amount is placed there and shows 100.00.
    if (taxin) {
        font(d.compute(QStringLiteral("charge_with_tax"),
                       QStringLiteral("charge_amount +  charges_tb_charge_tax_amount"))
                 .at(2423, 4, 539, 72))
            .align(Alignment::Right)
            .format(QString::fromLatin1(kAmount));
    } else {
        font(d.findColumn(QStringLiteral("charge_amount"))->at(2423, 4, 539, 72))
            .align(Alignment::Right)
            .format(QString::fromLatin1(kAmount));
    }
    caption(d, QStringLiteral("service_charges_t"), QStringLiteral("Service Charges"), 1842, 8, 571,
            Band::Summary);
    // The total repeats the formula of the rows, so the two have to change together. Charges of
    // 100.00 and 50.00 with taxes of 15.00 and 7.50 total 172.50 with tax and 150.00 without.
    amount(d, QStringLiteral("total_charges"),
           taxin ? QStringLiteral("sum(  charge_amount +  charges_tb_charge_tax_amount  for all )")
                 : QStringLiteral("sum(  charge_amount  for all )"),
           2423, 8, 539, paleYellow(), Band::Summary);
    // All rows carry the same reservation number, so in effect the charge number sets the order.
    d.sortBy(QStringLiteral("reservation_number A, charge_no A, service_type A"));
    // The heights leave room for the 72-unit objects: header cells end at 80 of 88, row fields at
    // 76 of 80 and the total at 80 of 96.
    d.bandHeight(Band::Header, 88);
    d.bandHeight(Band::Detail, 80);
    d.bandHeight(Band::Summary, 96);
    return d;
}

} // namespace

// This name is the one the statement's table of parts uses for the variants without tax in their
// prices.
RT_DATAOBJECT(d_statement_charges) {
    return charges("d_statement_charges", false);
}

RT_DATAOBJECT(d_statement_charges_taxin) {
    return charges("d_statement_charges_taxin", true);
}

// Payments are listed as stored and only their total is negated, since the statement takes them
// off what is owed.
RT_DATAOBJECT(d_statement_payments) {
    rt::DataObjectDef d(QStringLiteral("d_statement_payments"));
    d.presentation(rt::Presentation::Tabular);
    d.select(QStringLiteral(
        "SELECT payments_tb.reservation_number, payments_tb.payment_no, payments_tb.payment_date, "
        "payments_tb.payment_amount, reservations_tb.guest_name, "
        "reservations_tb.deposit_received, payments_tb.amount_owing, payments_tb.status, "
        "payments_tb.payment_method FROM payments_tb, reservations_tb "
        "WHERE payments_tb.reservation_number = reservations_tb.reservation_number "
        "AND payments_tb.reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), ColumnType::number());
    // Its list of reservations is one that no library holds: the stored number shows.
    d.column(QStringLiteral("reservation_number"), ColumnType::number())
        .dddw(QStringLiteral("d_reservations_select"), QStringLiteral("reservation_number"),
              QStringLiteral("reservation_number"));
    d.column(QStringLiteral("payment_no"), ColumnType::number());
    d.column(QStringLiteral("payment_date"), ColumnType::date());
    d.column(QStringLiteral("payment_amount"), ColumnType::decimal(2));
    d.column(QStringLiteral("reservations_tb_guest_name"), ColumnType::text(35));
    d.column(QStringLiteral("reservations_tb_deposit_received"), ColumnType::decimal(2));
    d.column(QStringLiteral("payments_tb_amount_owing"), ColumnType::decimal(2));
    d.column(QStringLiteral("payments_tb_status"), ColumnType::text(6));
    d.column(QStringLiteral("payments_tb_payment_method"), ColumnType::text(35));

    const ListColumn columns[] = {
        {"reservation_number", 9, 480, "Reservation", Alignment::Center},
        {"payment_no", 498, 416, "Payment #", Alignment::Center},
        {"payments_tb_payment_method", 923, 905, "-Payment Type", Alignment::Left},
        {"payment_date", 1838, 581, "Date", Alignment::Center},
        {"payment_amount", 2427, 530, "Payment Amount", Alignment::Right},
    };
    for (const ListColumn& c : columns)
        place(d, c);
    // This format replaces the one that place() and amount() set, so it has to be applied after
    // each of them.
    const QString money = QStringLiteral("#,##0.00;[RED](#,##0.00)");
    d.findColumn(QStringLiteral("payment_amount"))->format(money);
    d.findColumn(QStringLiteral("payments_tb_payment_method"))->color(blue());
    // Not built with caption(), because that would centre the text; here leading spaces indent it
    // instead.
    font(d.text(QStringLiteral("less_payments_t"), QStringLiteral("      Less Payments"))
             .in(Band::Summary)
             .at(1838, 8, 581, 72))
        .border(kBox)
        .background(paleBlue());
    // Payments of 200.00 and 50.00 give -250.00, which the format prints as (250.00). The colour
    // is set apart from the format, so the total has red as its own colour whatever its sign.
    amount(d, QStringLiteral("total_payments"),
           QStringLiteral("sum(  payment_amount  for all ) * -1"), 2427, 8, 530, paleYellow(),
           Band::Summary)
        .format(money)
        .color(red());
    d.sortBy(QStringLiteral("reservations_tb_guest_name A, payment_no A"));
    d.bandHeight(Band::Header, 88);
    d.bandHeight(Band::Detail, 80);
    d.bandHeight(Band::Summary, 96);
    return d;
}
