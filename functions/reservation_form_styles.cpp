/*
 * Attaches masks, drop-down lists and colour expressions to columns of a data object that the
 * caller has already filled with them. Every column named here must exist in d, because the result
 * of the lookup is dereferenced at once.
 */
#include "functions/reservation_form_styles.h"

#include "runtime/dw/dataobject.h"

void f_reservation_form_styles(rt::DataObjectDef& d) {
    auto col = [&d](const char* name) -> rt::ColumnDef& {
        return *d.findColumn(QString::fromLatin1(name));
    };
    for (const char* date : {"arrival_date", "departure_date"})
        col(date).mask(QStringLiteral("[date]"));
    col("discount").mask(QStringLiteral("###,##0.00"));
    col("note").multiline(2000);
    // In each entry a tab parts the shown text from the value and a slash ends it. Both halves are
    // alike, so the colour expressions below can compare with 'No'.
    const QString yesNo = QStringLiteral("No\tNo/Yes\tYes/");
    col("confirmed").dropdownlist(yesNo);
    col("subtract_deposit").dropdownlist(yesNo);
    col("booking_source")
        .dropdownlist(
            QStringLiteral("Agent\tAgent/Newspaper\tNewspaper/Email\tEmail/Internet\tInternet/"));
    // Names and codes outside the lists may be typed: a new agent, an unlisted code.
    col("agent_name")
        .dddw(QStringLiteral("d_agents_list"), QStringLiteral("name"), QStringLiteral("name"),
              true);
    col("discount_code")
        .dddw(QStringLiteral("d_discounts"), QStringLiteral("discount_code"),
              QStringLiteral("discount_code"), true);
    // The two expressions run opposite ways: 'No' is red here but black for subtract_deposit.
    col("confirmed")
        .color(QStringLiteral("0\tif(  confirmed =  'No', RGB(255, 0,  0), RGB(0, 0, 0)  )"));
    col("subtract_deposit")
        .color(
            QStringLiteral("0\tif(   subtract_deposit =  'No', RGB(0, 0,  0), RGB(255, 0, 0)  )"));
}
