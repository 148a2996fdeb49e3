#pragma once

#include "runtime/value.h"

#include <QStringList>
#include <vector>

struct sqlite3;

// Records every statement that sqlca's connection runs, with its host values written in,
// so that the same work can be replayed by the database's own shell (sqlite3 or psql). A
// data object's SELECT whose rows the program then sorts in memory is recorded with that
// sort as its ORDER BY, so that the shell sorts them too.
class SqlRecorder {
public:
    // Starts recording on sqlca's connection.
    bool start();
    // Stops and returns what was run, in order.
    QStringList stop();

    // The statement with each `?` outside quotes replaced by its value as an SQL literal.
    static QString expanded(const QString& sql, const std::vector<rt::Value>& args);

    // The ORDER BY (" ORDER BY 1, 3 DESC") that does in the database what the program's
    // sort does in memory after the SELECT `sql` (as run); empty for any other statement.
    static QString sortOf(const QString& sql);

private:
    void record(const QString& run, const QString& expanded);
    static int trace(unsigned type, void* context, void* statement, void* unused);
    sqlite3* handle_ = nullptr;
    QStringList statements_;
};
