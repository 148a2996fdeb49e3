/*
 * Words the letterhead notices and the day label of the print dialogs and works out a header
 * height, all from the arguments alone.
 */
#include "utilities/printnotices.h"

#include <algorithm>

QString f_confirmation_letterhead_notice(int lines) {
    if (lines > 0)
        return QString::number(lines) + QStringLiteral("  Blank lines will be inserted at\n"
                                                       "the top of the confirmation to print\n"
                                                       "on Company Letterhead paper");
    return QStringLiteral("NO Blank lines will be inserted at\n"
                          "the top of the confirmation to print \n"
                          "on Company Letterhead paper");
}

QString f_statement_letterhead_notice(int lines) {
    if (lines > 0)
        return QString::number(lines) + QStringLiteral("  Blank lines will be inserted at the \n"
                                                       "top of the statement to allow printing \n"
                                                       "on Company Letterhead paper");
    return QStringLiteral("Blank lines for printing on Letterhead\n"
                          "paper will NOT be inserted at the top\n"
                          "of the Guest Statement");
}

QString f_confirmation_days_text(const QDate& arrival, const QDate& departure) {
    qint64 days = 1;
    // With either date unset days stays 1, and a departure before the arrival gives a negative
    // count; both read 'Day'. 3 May to 5 May is 2, so 'Days'.
    if (arrival.isValid() && departure.isValid())
        days = arrival.daysTo(departure);
    return days > 1 ? QStringLiteral(" 'Days' ") : QStringLiteral(" 'Day' ");
}

int f_letterhead_header_height(int lines) {
    // Clamping before multiplying keeps the result within 0 to 32700: 5 lines give 500, -2 give 0
    // and 400 give 32700.
    return std::clamp(lines, 0, 327) * 100;
}
