#pragma once

#include <QString>

// Shows the database's text of the statement that just failed on sqlca under `title`,
// rolls the unit of work back and returns 1, the failure result of the callers.
int sqlErrorRollback(const QString& title);

namespace rt {
class Transaction;
}
// The same for another connection than sqlca.
int sqlErrorRollback(const QString& title, rt::Transaction& trans);
// Commits the unit of work on `trans`: 0 when committed. A COMMIT that fails keeps
// nothing; its database text is shown under `title`, and 1 is returned, as above.
int f_commit(const QString& title, rt::Transaction& trans);
int f_commit(const QString& title);
