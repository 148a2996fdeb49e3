#pragma once

#include "runtime/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace rt {
class Transaction;
}

// Writes a new row under the next number of `column` in `table`: the largest one plus 1,
// among the rows whose `scope` columns hold `scopeValues` (a charge's number within its
// reservation). `insert` writes the row under the number it is given and returns the
// transaction's SQLCode. Terminals sharing the database may take the same number at
// once: the one whose insert loses the unique-key race tries the next number, without
// a message. Returns the number written, or 0 when the insert failed for another reason
// (the transaction then holds the database's message; nothing is committed or rolled
// back here unless a conflict with another connection's write forced a fresh start of
// a transaction that had written nothing yet). `first`, when above 0, is tried before
// the largest plus 1: the number an operator was shown and kept.
qint64 f_insert_next_number(const QString& table, const QString& column,
                            const std::function<long(qint64)>& insert,
                            const QStringList& scope = {},
                            const std::vector<rt::Value>& scopeValues = {}, qint64 first = 0);
qint64 f_insert_next_number(rt::Transaction& trans, const QString& table, const QString& column,
                            const std::function<long(qint64)>& insert,
                            const QStringList& scope = {},
                            const std::vector<rt::Value>& scopeValues = {}, qint64 first = 0);
