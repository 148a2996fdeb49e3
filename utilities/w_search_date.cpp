/*
 * Supplies the date search dialog with what is special to a day and month search: the input mask,
 * the list, the date column and the messages. forCaller() picks the column from the class name of
 * the report window, and findRow() later reads that column row by row.
 */
#include "utilities/w_search_date.h"

#include "runtime/dwui/datawindow.h"
#include "runtime/ui/message.h"
#include "utilities/search_rules.h"

gstr_search_date gstr_search_date::forCaller(rt::Window* caller, rt::DataWindow* datawindow) {
    // Column 0 stands for no known date column; it remains for a null caller or a window not named
    // below.
    gstr_search_date s{caller, datawindow, 0};
    const QString name = caller ? caller->className() : QString();
    if (name == u"w_checkout")
        s.column = 1;
    else if (name == u"w_income")
        s.column = 4;
    else if (name == u"w_inventory_used_report")
        s.column = 3;
    return s;
}

w_search_date::w_search_date()
    : DateSearchDialog("##/##", 987, 375, 229,
                       QStringLiteral("Enter the Date\nto be searched for\nin format - mm/dd")) {}

rt::DataWindow* w_search_date::readParameter() {
    if (auto* parm = rt::message.object<gstr_search_date>())
        istr_search_date = *parm;
    return istr_search_date.datawindow;
}

void w_search_date::enableOpener(bool on) {
    if (istr_search_date.caller)
        istr_search_date.caller->setEnabled(on);
}

// For 07/04 the first two characters give month 07 and the last two day 04. Without a list the row
// count is 0, and with column 0 each row yields an empty Value instead of a read.
long w_search_date::findRow(const QString& text) {
    rt::DataWindow* list = istr_search_date.datawindow;
    const int column = istr_search_date.column;
    return f_search_day_month_row(
        list ? list->rowcount() : 0,
        [list, column](long r) { return column > 0 ? list->getitem(r, column) : rt::Value(); },
        f_search_date_piece(text.left(2)), f_search_date_piece(text.right(2)));
}

QString w_search_date::notFoundText() const {
    const bool income =
        istr_search_date.caller && istr_search_date.caller->className() == u"w_income";
    return income ? QStringLiteral("No Rows found for this Departure Date")
                  : QStringLiteral("No Rows found for this Date");
}

RT_REGISTER_WINDOW(w_search_date);
