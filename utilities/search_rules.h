#pragma once

#include "runtime/value.h"

#include <QString>
#include <functional>

// The matching rules of the search dialogs, apart from their windows: each walks the
// rows of a list from row 1 and answers the first row that matches, 0 when none does.
// Typed text is compared as a value, never turned into an expression.

// The value of the searched column in a row (rows from 1).
using RowReader = std::function<rt::Value(long row)>;

// The name search: the first row whose value begins with the typed text without regard
// to case; when none does, the text shortened by one character at its end, down to
// one character. The first try compares as many characters as were typed, blanks
// included, so "Smith " only finds a value equal to "Smith". One pass over the rows,
// however long the text.
long f_search_name_row(long rowcount, const RowReader& read, const QString& typed);

// The number search's entry: the trimmed text as a number when the whole of it is one
// (an optional sign, digits and an optional decimal point); null otherwise.
rt::Decimal f_search_number_entry(const QString& typed);
// The first row whose value equals `number` as a number.
long f_search_number_row(long rowcount, const RowReader& read, const rt::Decimal& number);

// A two- or four-digit piece of a masked date entry as a whole number; 0 when the
// piece is not all digits.
int f_search_date_piece(const QString& piece);
// The first row whose date has this month and day, whatever its year.
long f_search_day_month_row(long rowcount, const RowReader& read, int month, int day);
// The first row whose date lies in this month of this year.
long f_search_month_year_row(long rowcount, const RowReader& read, int month, int year);
