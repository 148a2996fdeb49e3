/*
 * Builds the freeform data objects for the discount, the deposit, the subtotal and the total due.
 * All of them start in section(), which turns a list of columns into the SELECT and the matching
 * result columns; the builder then adds labels, amounts and currency signs and sets the height of
 * the detail band. Expressions and lookups refer to columns by their result names, so each column
 * they use must be in the list passed to section(). Visibility expressions blank out single
 * objects when a tax or the tax number is absent.
 */
#include "runtime/dw/dataobjects.h"
#include "statement/statement_look.h"

// The statement's one-line sections: the discount and the deposit taken off, the
// subtotal with the taxes, and the total due with the company's tax number. Each reads
// the reservation's row with the company's row.

namespace {

using namespace statement_look;
using rt::Alignment;
using rt::Band;
using rt::ColumnType;

// In these shared columns the first string is the name used by expressions and lookups, the second
// what the SELECT reads. Renaming the first means changing the expressions that mention it.
const Column kTaxNumber{"company_tb_taxnumber", "company_tb.taxnumber", ColumnType::text(25)};
const Column kTaxName{"company_tb_taxname", "company_tb.taxname", ColumnType::text(25)};
const Column kTaxPercentage{"company_tb_tax_percentage", "company_tb.tax_percentage",
                            ColumnType::decimal(2)};
const Column kCurrency{"company_tb_currency_sign", "company_tb.currency_sign", ColumnType::text(1)};
const Column kDeposit{"deposit_received", "reservations_tb.deposit_received",
                      ColumnType::decimal(2)};
const Column kDiscount{"reservations_tb_discount", "reservations_tb.discount",
                       ColumnType::decimal(2)};

// Starts a section that shows one reservation. The caller still has to add the printed objects and
// the height of the detail band.
rt::DataObjectDef section(const char* name, std::initializer_list<Column> columns) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    d.presentation(rt::Presentation::Freeform);
    QStringList sources;
    // One pass fills both the SELECT list and the declared columns, so their order cannot drift
    // apart.
    for (const Column& c : columns) {
        sources << QString::fromLatin1(c.source);
        d.column(QString::fromLatin1(c.name), c.type);
    }
    d.select(reservationWithCompany(sources.join(QStringLiteral(", "))));
    d.argument(QStringLiteral("reservation_number"), ColumnType::number());
    d.bandHeight(Band::Header, 0);
    return d;
}

// "Less Discount" and "Less Deposit": a label and the amount negated, in red.
rt::DataObjectDef takenOff(const char* name, std::initializer_list<Column> columns,
                           const char* labelName, const char* text, const char* expression) {
    // `columns` must include the column that `expression` negates.
    rt::DataObjectDef d = section(name, columns);
    label(d, QString::fromLatin1(labelName), QString::fromLatin1(text), 14, 8, 2363)
        .align(Alignment::Right);
    // A discount of 25.00 becomes -25.00 and prints as (25.00). Both sections can use the same
    // object name because each is a data object of its own.
    amount(d, QStringLiteral("amount_c"), QString::fromLatin1(expression), 2409, 8, 530, white())
        .color(red());
    d.bandHeight(Band::Detail, 96);
    return d;
}

// Gives 0 only when both taxes are null or zero. A room tax of 0 with a null charges tax gives 0;
// a room tax of 12.50 gives 1 whatever the other is. The names are those that subtotal() declares.
const QString kAnyTax =
    QStringLiteral("if( ( isNull(  room_tax_amount  ) or room_tax_amount  = 0 ) \n"
                   "and ( isNull( charges_tax_amount ) or  charges_tax_amount  = 0), 0, 1 )");
// The tests for a single tax let each tax line show or hide without regard to the other.
const QString kRoomTax =
    QStringLiteral("if( isNull(  room_tax_amount  ) or room_tax_amount  = 0, 0, 1 )");
const QString kChargesTax =
    QStringLiteral("if(  isNull( charges_tax_amount   ) or charges_tax_amount  =  0, 0, 1 )");
// Where the tax number label stands before it slides left.
constexpr int kTaxNumberX = 517;

// A null and an empty tax number count alike as having none.
const QString kHasTaxNumber =
    QStringLiteral("if( isNull( company_tb_taxnumber ) or company_tb_taxnumber = '', 0, 1 )");

// Without tax in the prices, the section runs from the net subtotal through each tax to the total
// after tax; with tax included, a single line holds everything. Rent 500, charges 100, discount
// 50, room tax 60 and charges tax 10 give 550 and then 620 in the first case, and 620 at once in
// the second.
rt::DataObjectDef subtotal(const char* name, bool taxin) {
    rt::DataObjectDef d = section(
        name,
        {kDeposit,
         kTaxNumber,
         kTaxName,
         kTaxPercentage,
         kCurrency,
         {"charges_tax_amount", "reservations_tb.charges_tax_amount", ColumnType::decimal(2)},
         {"room_tax_amount", "reservations_tb.tax_amount", ColumnType::decimal(2)},
         {"reservations_tb_room_rent", "reservations_tb.room_rent", ColumnType::decimal(2)},
         {"reservations_tb_guest_charges", "reservations_tb.guest_charges", ColumnType::decimal(2)},
         {"reservations_tb_tax_rate", "reservations_tb.tax_rate", ColumnType::decimal(2)},
         {"reservations_tb_company_taxname", "reservations_tb.company_taxname",
          ColumnType::text(25)},
         kDiscount});
    // With neither tax present, every object of this section is invisible. The row is still
    // retrieved, so the window does not take the section for an empty one.
    const QString anyTax = shownWhen(kAnyTax);
    label(d, QStringLiteral("subtotal_t"), QStringLiteral("Subtotal   "), 14, 8, 2382)
        .align(Alignment::Right)
        .set(QStringLiteral("visible"), anyTax);
    amount(d, QStringLiteral("sub_total_1"),
           taxin ? QStringLiteral("reservations_tb_room_rent   +   reservations_tb_guest_charges "
                                  "+   room_tax_amount  +  charges_tax_amount -  "
                                  "reservations_tb_discount ")
                 : QStringLiteral(" reservations_tb_room_rent   +   "
                                  "reservations_tb_guest_charges  -  reservations_tb_discount "),
           2409, 8, 535, paleYellow())
        .set(QStringLiteral("visible"), anyTax);
    currency(d, QStringLiteral("sub_total_1_currency"), QStringLiteral("company_tb_currency_sign"),
             2409, 8)
        .set(QStringLiteral("visible"), anyTax);
    // The tax is already in the sum above, so one line is enough and the band stays low.
    if (taxin) {
        d.bandHeight(Band::Detail, 96);
        return d;
    }

    // The room tax names the tax and its rate stored with the reservation.
    font(d.compute(QStringLiteral("taxname"),
                   QStringLiteral("if( isNull( reservations_tb_company_taxname ) or "
                                  "reservations_tb_company_taxname = '', 'Tax on Room Charge   ', "
                                  "reservations_tb_company_taxname + ' on Room Charge:   ' + "
                                  "string( reservations_tb_tax_rate, '0.00' ) + '%   ' )"))
             .at(14, 108, 2382, 72))
        .align(Alignment::Right)
        .set(QStringLiteral("visible"), shownWhen(kRoomTax));
    // Uses the same test as the tax name to its left, so that the text and its amount appear
    // together.
    amount(d, QStringLiteral("room_tax_c"), QStringLiteral("room_tax_amount"), 2409, 108, 535,
           white())
        .set(QStringLiteral("visible"), shownWhen(kRoomTax));
    label(d, QStringLiteral("charges_tax_t"), QStringLiteral("Tax on Service Charges   "), 14, 208,
          2382)
        .align(Alignment::Right)
        .set(QStringLiteral("visible"), shownWhen(kChargesTax));
    amount(d, QStringLiteral("charges_tax_c"), QStringLiteral("charges_tax_amount"), 2409, 208, 535,
           white())
        .set(QStringLiteral("visible"), shownWhen(kChargesTax));
    label(d, QStringLiteral("total_after_tax_t"), QStringLiteral("Total after Tax   "), 14, 308,
          2382)
        .align(Alignment::Right)
        .set(QStringLiteral("visible"), anyTax);
    // Refers to the first subtotal by its object name and adds the taxes to it; the discount is
    // already off there. Renaming sub_total_1 would break this expression.
    amount(d, QStringLiteral("sub_total_2"),
           QStringLiteral("sub_total_1  +   room_tax_amount  +  charges_tax_amount"), 2409, 308,
           535, paleYellow())
        .set(QStringLiteral("visible"), anyTax);
    currency(d, QStringLiteral("sub_total_2_currency"), QStringLiteral("company_tb_currency_sign"),
             2409, 308)
        .set(QStringLiteral("visible"), anyTax);
    d.bandHeight(Band::Detail, 396);
    return d;
}

// One tax the total includes: its name, its stored amount and the currency sign.
void includedTax(rt::DataObjectDef& d, const char* name, const char* text, const char* column,
                 int y, const QString& visible) {
    // The prefix keeps the objects of the two taxes apart: "room_tax" gives room_tax_t and
    // room_tax_currency.
    const QString prefix = QString::fromLatin1(name);
    label(d, prefix + QStringLiteral("_t"), QString::fromLatin1(text), 210, y, 780)
        .set(QStringLiteral("visible"), visible);
    // Styles the declared column itself and adds no computed field, so the caller's section must
    // contain `column`.
    font(d.findColumn(QString::fromLatin1(column))->at(1001, y, 338, 72))
        .align(Alignment::Right)
        .border(kBox)
        .background(paleYellow())
        .format(QString::fromLatin1(kAmount))
        .set(QStringLiteral("visible"), visible);
    // Comes after the amount, whose background would otherwise cover the sign.
    currency(d, prefix + QStringLiteral("_currency"), QStringLiteral("company_tb_currency_sign"),
             1001, y)
        .set(QStringLiteral("visible"), visible);
}

// Both variants show the tax name, the tax number and the balance due on the first line. The one
// with tax included adds two lines telling how much tax the balance contains.
rt::DataObjectDef total(const char* name, bool taxin) {
    const Column balance{"reservations_tb_balance_due", "reservations_tb.balance_due",
                         ColumnType::decimal(2)};
    const Column taxNumber{"reservations_tb_company_taxnumber", "reservations_tb.company_taxnumber",
                           ColumnType::text(25)};
    const Column chargesTax{"reservations_tb_charges_tax_amount",
                            "reservations_tb.charges_tax_amount", ColumnType::decimal(2)};
    const Column roomTax{"reservations_tb_tax_amount", "reservations_tb.tax_amount",
                         ColumnType::decimal(2)};
    // The lists differ in one column: without tax included, the tax name comes from the
    // reservation and so has to be selected too; with it, the company's name is used.
    rt::DataObjectDef d =
        taxin ? section(name, {kDeposit, kTaxNumber, kTaxName, kTaxPercentage, kCurrency, balance,
                               taxNumber, chargesTax, roomTax})
              : section(name, {kDeposit,
                               kTaxNumber,
                               kTaxName,
                               kTaxPercentage,
                               kCurrency,
                               balance,
                               taxNumber,
                               chargesTax,
                               roomTax,
                               {"reservations_tb_company_taxname",
                                "reservations_tb.company_taxname", ColumnType::text(25)}});
    const QString hasTaxNumber = shownWhen(kHasTaxNumber);
    // The tax name on the left, reaching to the tax number label, which slides up to the
    // end of its text: "Room Tax" has room.
    const QString taxName = taxin ? QStringLiteral("company_tb_taxname")
                                  : QStringLiteral("reservations_tb_company_taxname");
    // The name's width is worked out so that it ends where the label begins: 517 - 210 = 307
    // units, or 517 - 224 = 293.
    const int taxNameX = taxin ? 210 : 224;
    font(d.findColumn(taxName)->at(taxNameX, 8, kTaxNumberX - taxNameX, 72));
    label(d, QStringLiteral("tax_number_t"),
          taxin ? QStringLiteral("Tax Number") : QStringLiteral(" Tax Number"), kTaxNumberX, 8, 410)
        .set(QStringLiteral("visible"), hasTaxNumber)
        .set(QStringLiteral("slideleft"), QStringLiteral("1"));
    // The number slides as well, so it follows its label to the left and leaves no gap between
    // them. Both share one visibility test.
    font(d.findColumn(QStringLiteral("reservations_tb_company_taxnumber"))->at(942, 8, 800, 72))
        .set(QStringLiteral("visible"), hasTaxNumber)
        .set(QStringLiteral("slideleft"), QStringLiteral("1"));
    // The two starting points differ by 5 units; the box ends at 2405 or 2400, just left of the
    // amount at 2414.
    caption(d, QStringLiteral("total_due_t"), QStringLiteral("Total Due"), taxin ? 1824 : 1819, 8,
            581);
    // This is the balance stored with the reservation. Nothing here adds up the other sections, so
    // a change to their formulas does not alter it.
    font(d.findColumn(QStringLiteral("reservations_tb_balance_due"))->at(2414, 8, 521, 72))
        .align(Alignment::Right)
        .border(kBox)
        .background(paleYellow())
        .format(QString::fromLatin1(kAmount));
    currency(d, QStringLiteral("balance_due_currency"), QStringLiteral("company_tb_currency_sign"),
             2414, 8);
    if (!taxin) {
        d.bandHeight(Band::Detail, 96);
        return d;
    }

    // The taxes the total includes.
    const QString chargesTaxShown =
        shownWhen(QStringLiteral("if( isNull(  reservations_tb_charges_tax_amount   ) or    "
                                 "reservations_tb_charges_tax_amount   = 0, 0, 1 )"));
    includedTax(d, "room_tax", "Tax on Room Rental", "reservations_tb_tax_amount", 108,
                hasTaxNumber);
    // The test is written out for this call because the column has a longer name here than in the
    // subtotal, where kChargesTax applies.
    includedTax(d, "charges_tax", "Tax on Service Charges", "reservations_tb_charges_tax_amount",
                208, chargesTaxShown);
    // The second tax line ends at 280, so this height leaves 16 units below it.
    d.bandHeight(Band::Detail, 296);
    return d;
}

} // namespace

RT_DATAOBJECT(d_statement_discount) {
    // The expression needs only kDiscount; the company columns are selected but not printed.
    return takenOff("d_statement_discount",
                    {kTaxNumber, kTaxName, kTaxPercentage, kCurrency, kDiscount}, "discount_t",
                    "Less Discount   ", " reservations_tb_discount * -1");
}

RT_DATAOBJECT(d_statement_deposit) {
    return takenOff("d_statement_deposit",
                    {kDeposit, kTaxNumber, kTaxName, kTaxPercentage, kCurrency},
                    "deposit_received_t", "Less Deposit   ", " deposit_received * -1");
}

RT_DATAOBJECT(d_statement_subtotal) {
    return subtotal("d_statement_subtotal", false);
}

// Used by both statements with tax included, with or without letterhead.
RT_DATAOBJECT(d_statement_subtotal_taxin) {
    return subtotal("d_statement_subtotal_taxin", true);
}

RT_DATAOBJECT(d_statement_total) {
    return total("d_statement_total", false);
}

RT_DATAOBJECT(d_statement_total_taxin) {
    return total("d_statement_total_taxin", true);
}
