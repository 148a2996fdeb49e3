#pragma once

#include <QDate>
#include <QString>

// Texts of the letter and statement print dialogs.

// The confirmation dialog's letterhead notice for the company's blank-line count.
QString f_confirmation_letterhead_notice(int lines);
// The statement dialog's letterhead notice.
QString f_statement_letterhead_notice(int lines);
// The word beside the letter's number of days: " 'Days' " for more than one day,
// " 'Day' " otherwise (one day, a date not set, a departure before the arrival).
QString f_confirmation_days_text(const QDate& arrival, const QDate& departure);
// The header band height for the letterhead lines: 100 units a line, capped at the
// largest height a band takes.
int f_letterhead_header_height(int lines);
