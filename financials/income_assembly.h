#pragma once

#include "runtime/decimal.h"

// Gathers a period's income, taxes and supplies cost into the statement's work table
// (month_income_tb or year_income_tb): the table is emptied and, when the period has
// anything to show, given its one row. Runs on sqlca and leaves the transaction open so
// that the statements read the row at once; the caller commits once it has read them.
// `results` is the sum of the six amounts (0: nothing to show). On a failed statement the
// database's text is shown, the transaction rolled back and false returned.
bool f_assemble_month_income(int month, int year, rt::Decimal& results);
bool f_assemble_year_income(int year, rt::Decimal& results);
