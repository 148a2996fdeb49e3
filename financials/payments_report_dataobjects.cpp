/*
 * Builds three payment report definitions from one shared builder, which lays out the columns and
 * header, sets the query, and adds the sort order and total line. Each report passes its own
 * condition and caption expression. The builder declares the year argument that all three need;
 * the month and day reports add their further arguments to the definition it returns.
 */
#include "reports/guest_reports/report_columns.h"
#include "runtime/dw/dataobjects.h"
#include "runtime/ui/colors.h"

// The payments and refunds received in one year, one month or one day, by date, with
// their total. The three differ only in their period and its heading.

namespace {

using rt::Alignment;
using T = rt::ColumnType;

const QString kMoney = QStringLiteral("#,##0.00;[RED](#,##0.00)");

// `where` completes the SQL as it stands, and its named placeholders must match the declared
// arguments. `caption` is an expression and not fixed text (captionIsText is false), so the names
// used in it must match them too.
rt::DataObjectDef paymentsReport(const char* name, const char* caption, const char* where) {
    rt::DataObjectDef d(QString::fromLatin1(name));
    const auto C = Alignment::Center;
    constexpr long kWhite = rt::RGB(255, 255, 255);
    // The header's pieces reuse the columns' positions: "Payments" stands over Reservation Number,
    // "Report" over Payment Number, the caption over Payment Amount and the page count over
    // Payment Method. A changed column width has to be carried into the second block.
    f_build_period_report(
        d,
        {{"payment_date", T::date(), "Payment\nDate", 9, 375, C, kWhite, "[general]"},
         {"reservation_number", T::decimal(0), "Reservation\nNumber", 393, 425, C, kWhite,
          "[General]"},
         {"payment_no", T::decimal(0), "Payment\nNumber", 827, 338, C, kWhite, ""},
         {"payment_amount", T::decimal(2), "Payment\nAmount", 1175, 430, Alignment::Right, kWhite,
          "#,##0.00;[RED](#,##0.00)"},
         {"payment_method", T::text(35), "Payment\nMethod", 1614, 727, Alignment::Left, kWhite,
          ""}},
        {.dateWidth = 375,
         .titles = {{"Payments", 393, 425}, {"Report", 827, 338}},
         .captionX = 1175,
         .captionWidth = 430,
         .caption = caption,
         .captionIsText = false,
         .pageX = 1614,
         .pageWidth = 727,
         .page = "'Page ' + page() + ' of ' + pageCount()",
         .headingY = 144});
    d.select(QStringLiteral("SELECT payments_tb.payment_date, payments_tb.reservation_number, "
                            "payments_tb.payment_no, payments_tb.payment_amount, "
                            "payments_tb.payment_method FROM payments_tb WHERE ") +
             QString::fromLatin1(where));
    d.argument(QStringLiteral("year"), T::number());
    // Payment dates repeat, so the reservation and payment numbers settle the order within a day.
    d.sortBy(QStringLiteral("payment_date A, reservation_number A, payment_no A"));
    d.text(QStringLiteral("total_t"), QStringLiteral("Total"))
        .in(rt::Band::Summary)
        .at(827, 8, 338, 80)
        .align(Alignment::Center)
        .bold()
        .fontSize(10);
    // Lies at 1175 with width 430, directly under the amounts it adds. A negative amount lowers
    // the total: 500 and -120 give 380.00.
    d.compute(QStringLiteral("total_amount"), QStringLiteral("sum(  payment_amount  for all )"))
        .in(rt::Band::Summary)
        .at(1175, 8, 430, 80)
        .align(Alignment::Right)
        .bold()
        .fontSize(10)
        .format(kMoney);
    d.bandHeight(rt::Band::Summary, 100);
    return d;
}

} // namespace

RT_DATAOBJECT(d_payments_report_year) {
    return paymentsReport("d_payments_report_year", " year",
                          "year(payments_tb.payment_date) = :year");
}

RT_DATAOBJECT(d_payments_report_month) {
    // Arguments end up in the order year, month. This is the reverse of the income month report,
    // so a caller cannot use the same argument order for both.
    rt::DataObjectDef d = paymentsReport("d_payments_report_month", " year + '/' +  month",
                                         "year(payments_tb.payment_date) = :year"
                                         " AND month(payments_tb.payment_date) = :month");
    d.argument(QStringLiteral("month"), T::number());
    return d;
}

RT_DATAOBJECT(d_payments_report_day) {
    rt::DataObjectDef d = paymentsReport(
        "d_payments_report_day", " year + '/' +  month  + '/' +  day ",
        "year(payments_tb.payment_date) = :year AND month(payments_tb.payment_date) = :month"
        " AND day(payments_tb.payment_date) = :day");
    // Added after the builder's year, giving the order year, month, day.
    d.argument(QStringLiteral("month"), T::number());
    d.argument(QStringLiteral("day"), T::number());
    return d;
}
