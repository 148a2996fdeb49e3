/*
 * Defines the table of one reservation's payments, with headings above, one row per payment and a
 * total below. A first pass over kColumns adds each column, collects its database name for the
 * SELECT, and places and heads the ones that have a heading. A second pass reaches columns by
 * their PaymentsDetail numbers to set keys, masks, the payment method list and alignment. It works
 * only while kColumns and that enum keep the same order.
 */
#include "payments/d_payments_detail.h"

#include "runtime/dw/dataobjects.h"

#include <QStringList>

namespace {

using T = rt::ColumnType;

const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");

// name is what the data object calls the column, dbName the field in payments_tb; they differ for
// some, such as payments_tb_status over status. An empty heading hides the column, and an empty
// format sets none.
struct DetailColumn {
    const char* name;
    const char* dbName;
    T type;
    int tab;
    const char* format;
    const char* heading;
    int x;
    int width;
};

// In PaymentsDetail's order; the reservation date is kept but not shown. The date is 5 units
// wider than drawn, for a date in bold 10-point Arial.
const DetailColumn kColumns[] = {
    {"reservation_number", "reservation_number", T::number(), 0, "#########0",
     "Reser-\nvation\nNumber", 9, 283},
    {"payment_no", "payment_no", T::number(), 0, "####0", "Payment Number", 302, 293},
    {"payment_date", "payment_date", T::date(), 10, "[general]", "Payment Date", 603, 320},
    {"payments_tb_payment_method", "payment_method", T::text(35), 20, "[General]", "Payment Method",
     928, 544},
    {"payments_tb_credit_card_number", "credit_card_number", T::text(35), 30, "",
     "Credit Card Number", 1481, 549},
    {"payments_tb_credit_card_expiry_date", "credit_card_expiry_date", T::text(10), 40, "[general]",
     "Card Expiry Date", 2039, 297},
    {"payment_amount", "payment_amount", T::decimal(2), 50, "#,##0.00;[RED](#,##0.00)",
     "Payment Amount", 2345, 311},
    {"payments_tb_amount_owing", "amount_owing", T::decimal(2), 0, "", "Unpaid Balance", 2665, 283},
    {"payments_tb_status", "status", T::text(6), 0, "", "Status", 2958, 270},
    {"payments_tb_reservation_date", "reservation_date", T::date(), 0, "", "", 0, 0},
};

} // namespace

// The payments and refunds of one reservation, by payment number, with their total;
// the only payments data object that is saved.
RT_DATAOBJECT(d_payments_detail) {
    rt::DataObjectDef d("d_payments_detail");
    d.presentation(rt::Presentation::Tabular);
    d.bandHeight(rt::Band::Header, 208);
    d.bandHeight(rt::Band::Detail, 76);
    d.bandHeight(rt::Band::Summary, 88);
    QStringList selected;
    for (const DetailColumn& c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        selected << QString::fromLatin1(c.dbName);
        rt::ColumnDef& column = d.column(name, c.type).db(QString::fromLatin1(c.dbName)).tab(c.tab);
        // A hidden column is still selected and still counts in the numbering, so reservation_date
        // stays reachable as column 10.
        if (!*c.heading) {
            column.hidden();
            continue;
        }
        column.at(c.x, 4, c.width, 64);
        if (*c.format)
            column.format(QString::fromLatin1(c.format));
        d.heading(name, QString::fromLatin1(c.heading))
            .at(c.x, 4, c.width, 196)
            .bold()
            .fontSize(10)
            .align(rt::Alignment::Center);
    }
    d.select(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM payments_tb WHERE reservation_number = ?"));
    d.argument(QStringLiteral("reservation_number"), T::number());
    d.sortBy(QStringLiteral("payment_no A"));

    // Turns a one-based PaymentsDetail number into a zero-based position: payment_amount is 7 and
    // lies at index 6.
    auto col = [&d](int number) -> rt::ColumnDef& {
        return d.columns[size_t(number - 1)];
    };
    // Payment numbers are counted per reservation, so a row is identified only by both keys
    // together.
    col(PaymentsDetail::reservation_number).key();
    col(PaymentsDetail::payment_no).key();
    col(PaymentsDetail::payment_date).mask(QStringLiteral("[date]"));
    // The cards accepted, and the methods the window itself sets ("Cash", "Refund").
    col(PaymentsDetail::payment_method)
        .dddw(QStringLiteral("d_credit_card2"), QStringLiteral("credit_card_name"),
              QStringLiteral("credit_card_name"), true);
    // Thirty-five places, the same length as the text(35) column.
    col(PaymentsDetail::credit_card_number).mask(QString(35, QLatin1Char('X')));
    col(PaymentsDetail::credit_card_expiry_date).mask(QStringLiteral("XX/XXXX"));
    col(PaymentsDetail::payment_amount).align(rt::Alignment::Right);
    col(PaymentsDetail::amount_owing).align(rt::Alignment::Right);

    d.text(QStringLiteral("total_t"), QStringLiteral("Total:"))
        .in(rt::Band::Summary)
        .at(2039, 8, 297, 64)
        .bold()
        .fontSize(10)
        .align(rt::Alignment::Right);
    // Shares x 2345 and width 311 with the payment_amount column, so the total stands right under
    // the amounts it adds up.
    d.compute(QStringLiteral("payment_total"), QStringLiteral("sum(  payment_amount  for all )"))
        .in(rt::Band::Summary)
        .at(2345, 8, 311, 64)
        .format(kMoney)
        .bold()
        .align(rt::Alignment::Right);
    d.update(QStringLiteral("payments_tb"));
    return d;
}
