#pragma once

#include <QStringList>

struct sqlite3;

// Records every statement that sqlca's SQLite connection runs, with its host values
// written in, so that the same work can be replayed by the plain sqlite3 shell.
class SqlRecorder {
public:
    // Starts recording on sqlca's connection; false when it is not SQLite.
    bool start();
    // Stops and returns what was run, in order.
    QStringList stop();

private:
    static int trace(unsigned type, void* context, void* statement, void* unused);
    sqlite3* handle_ = nullptr;
    QStringList statements_;
};
