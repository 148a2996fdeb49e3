#include "functions/next_number.h"

#include "globals/globals.h"
#include "runtime/transaction.h"

#include <QThread>
#include <algorithm>

namespace {

// Enough for every terminal of a hotel taking numbers at once.
constexpr int Attempts = 200;

// Another connection holds the write: wait a little longer each time for it to end.
void backOff(int attempt) {
    QThread::msleep(std::min(1 + attempt, 50));
}

} // namespace

qint64 f_insert_next_number(const QString& table, const QString& column,
                            const std::function<long(qint64)>& insert, const QStringList& scope,
                            const std::vector<rt::Value>& scopeValues, qint64 first) {
    return f_insert_next_number(sqlca, table, column, insert, scope, scopeValues, first);
}

qint64 f_insert_next_number(rt::Transaction& trans, const QString& table, const QString& column,
                            const std::function<long(qint64)>& insert, const QStringList& scope,
                            const std::vector<rt::Value>& scopeValues, qint64 first) {
    // Table and column names come from the program, never from input.
    QString sql = QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table);
    for (int i = 0; i < scope.size(); ++i)
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + scope[i] +
               QStringLiteral(" = ?");

    qint64 tried = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // The number shown is tried as it is until it clashes.
        qint64 next = first;
        if (first <= tried) {
            rt::Value largest;
            if (trans.selectInto(sql, scopeValues, {&largest}) == -1) {
                // Inside a larger unit the work before cannot be redone here.
                if (trans.SQLFailure != rt::SqlDialect::Failure::Conflict || trans.inUnit())
                    return 0;
                trans.rollback();
                backOff(attempt);
                continue;
            }
            // A transaction that reads an older snapshot may not see the clashing row yet.
            next = std::max(largest.isNull() ? 1 : largest.toLong() + 1, tried + 1);
        }
        if (insert(next) == 0)
            return next;
        switch (trans.SQLFailure) {
        case rt::SqlDialect::Failure::KeyClash:
            tried = next;
            break;
        case rt::SqlDialect::Failure::Conflict:
            // Only a transaction that has written nothing meets another connection's
            // newer write this way: it starts afresh and sees that write. Inside a larger
            // unit the work before cannot be redone here.
            if (trans.inUnit())
                return 0;
            trans.rollback();
            tried = 0;
            backOff(attempt);
            break;
        case rt::SqlDialect::Failure::Other:
        case rt::SqlDialect::Failure::Lost:
            return 0;
        }
    }
    trans.SQLCode = -1;
    trans.SQLDBCode = -1;
    trans.SQLErrText = QStringLiteral("No free number could be taken in %1: other terminals kept "
                                      "taking the next one.")
                           .arg(table);
    return 0;
}
