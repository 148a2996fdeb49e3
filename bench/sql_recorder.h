#pragma once

#include "runtime/value.h"

#include <QStringList>
#include <vector>

struct sqlite3;

// Records every statement that sqlca's connection runs, with its host values written in,
// so that the same work can be replayed by the database's own shell (sqlite3 or psql).
class SqlRecorder {
public:
    // Starts recording on sqlca's connection.
    bool start();
    // Stops and returns what was run, in order.
    QStringList stop();

    // The statement with each `?` outside quotes replaced by its value as an SQL literal.
    static QString expanded(const QString& sql, const std::vector<rt::Value>& args);

private:
    static int trace(unsigned type, void* context, void* statement, void* unused);
    sqlite3* handle_ = nullptr;
    QStringList statements_;
};
