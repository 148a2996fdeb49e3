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
// What a save the database refused says, where the window takes the refusal for a key that
// another row holds (`taken`): the database's own words (`text`, kept from before the
// rollback) where the database may only be read, which no key explains.
QString f_refused_save_text(const QString& taken, const QString& text);
// A Save on a database this desk may only read is refused before anything is worked out,
// asked or shown as stored: one box under `title` says so in the database's words, or, where
// the desk can no longer read it at all, the access check's box (rt::mayRead). True when it
// was refused.
bool f_save_refused_read_only(const QString& title = QStringLiteral("UPDATE"));
