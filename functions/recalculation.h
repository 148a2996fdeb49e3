#pragma once

#include "runtime/decimal.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Brings every reservation's payment and charge sums and balance up to date and
// repairs null amounts, group by group. 0 when all groups were committed, or when the
// database may only be read (its stored figures stand and are shown); 1 when one
// failed (shown and rolled back) and the later groups did not run. A reservation whose
// figures cannot be worked out from what is stored (an amount Lodvane cannot read, a
// figure with more digits than the database keeps) keeps them as stored, and the
// operator is told which and why once the groups are committed.
int f_recalculate_table();
namespace rt {
class Transaction;
}
// The same on another terminal's connection.
int f_recalculate_table(rt::Transaction& trans);
// Gives each payment of the reservation, in payment-number order, the amount still
// owing after it and its status. 0 when committed; 1 when there was nothing to do (a
// database that may only be read, no such reservation, no payments, a stored amount it
// cannot read, which the totals recalculation names) or a statement failed or an amount
// owing would not fit the database (shown and rolled back).
int f_recalculate_payments_table(qint64 ll_reservation_no);
// An agent's commission on a stay: its percentage of the room rent, to the cent, when it
// has one; else its fixed amount.
rt::Decimal f_commission_amount(const rt::Decimal& rent, const rt::Decimal& rate,
                                const rt::Decimal& amount);
// Whether a money figure worked out for a Save (a total, a balance) has no more digits
// before its point than the database keeps; if not, the Save is refused with a message
// naming `entry`, what was entered that makes it so, and false is returned.
bool f_figure_fits(const QString& figure, const rt::Decimal& value, const QString& entry);
// The stored amounts that reservation `number`'s totals and balance are worked out from
// (its own, its payments' and its charges') that Lodvane cannot read: not a number, or
// more digits than the database keeps. One sentence each, naming the entry; none when
// every one can be read.
QStringList f_unreadable_amounts(qint64 number, rt::Transaction& trans);
// Whether every amount reservation `number`'s figures are worked out from can be read;
// if not, the operator is told which under `title`, and false is returned.
bool f_amounts_readable(qint64 number, const QString& title);
