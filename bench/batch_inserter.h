#pragma once

#include "runtime/transaction.h"

#include <QString>
#include <QStringList>
#include <vector>

// Collects rows for one table and writes them in chunks through one prepared INSERT, so
// that a large generated hotel goes in within seconds.
class BatchInserter {
public:
    BatchInserter(rt::Transaction& t, const QString& table, const QStringList& columns);

    // Adds one row (values in column order); writes a full batch. False after an error
    // (the transaction's SQLErrText says which).
    bool add(std::vector<rt::Value> row);
    // Writes what is left.
    bool flush();
    long long rowsWritten() const { return written_; }

private:
    rt::Transaction& t_;
    QString statement_;
    std::vector<std::vector<rt::Value>> pending_;
    long long written_ = 0;
};
