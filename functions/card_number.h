#pragma once

#include <QString>

// The front desk keeps no card number in full: only its last four digits, as "**** 1234".
// A number already masked comes back unchanged, so a stored row saves again as it was;
// a null or empty number stays as it is.
QString f_mask_card_number(const QString& ls_card_number);
// TRUE unless the number is masked, wholly or in part ("**** 1234"), without being the
// stored row's own number: `stored` is the number as read from the database, null for
// a new row. A masked text typed in is no card number.
bool f_card_mask_allowed(const QString& ls_card_number, const QString& stored);
// TRUE when the number is a digit string (blanks and dashes between groups allowed)
// worth at least 100, or the stored row's own masked number.
bool f_card_number_valid(const QString& ls_card_number, const QString& stored = QString());
// A card's expiry as it is stored: six digits, the month then the four-digit year. Typed
// with a two-digit year ("12/28", held as 1228) it is that year of this century; any other
// text comes back as it is, for the checks to judge.
QString f_card_expiry(const QString& ls_expiry);
