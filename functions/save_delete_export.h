#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {
class DataStore;
class DataWindow;
} // namespace rt

// After a save of `dw_name` that failed: when the update was refused because another
// terminal changed or deleted a row since it was read, rolls back, reads the rows again
// and tells the operator (f_reread_keeping), and returns true. When the DataWindow
// refused it itself and has told why (DataStore::toldrefusal), rolls back and returns true
// as well. False for any other failure, which the caller reports.
bool f_reread_changed(rt::DataWindow& dw_name, const QString& title = QStringLiteral("UPDATE"));
// Reads the rows of `dw_name` again, keeping the operator's changes wherever the other
// terminal did not change the same entry, and tells under `title` what it found: rows
// gone at another terminal (a removal still to be saved is not gone), and the entries where the
// other terminal's value now stands instead of the operator's (named by the labels shown; figures
// the program works out are not entries: the other terminal's entries they come from are named
// instead). A `refused` save is always told. After the message the keyboard is in the first
// entry it asks for again, its text selected. 1 when told, 0 when nothing was, -1 when the
// rows could not be read.
int f_reread_keeping(rt::DataWindow& dw_name, bool refused,
                     const QString& title = QStringLiteral("UPDATE"));
// The name the operator knows an entry of `dw_name` by: its own label or heading, or
// where it shares one or has none, its tag.
QString f_entry_name(const rt::DataStore& dw_name, const QString& column);
// What a save or delete of a record of `dw_name` that is no longer stored under its key
// tells: deleted at another terminal, or renamed where its key may change (typed over in
// this list, or renamed in the window that keeps the key's own list).
QString f_deleted_meanwhile_text(const rt::DataStore& dw_name);
// Right after a refused update of `dw_name`: true when the refusal was of a row it removed,
// which another terminal had deleted or renamed meanwhile.
bool f_deleted_meanwhile(const rt::DataStore& dw_name);
// What a refused removal from `dw_name` tells right after its update: that text where the
// row was deleted at another terminal meanwhile, else `failed` with the reason, if any.
QString f_delete_failed_text(const rt::DataStore& dw_name, const QString& failed,
                             const QString& reason);
// After a removal from `dw_name` that was not stored, its transaction still open: rolls
// back, tells why under "DELETE" and shows the rows as stored with the list's other
// unsaved changes kept, as a refused save does. A row gone under its key meanwhile is told
// so (f_reread_changed); any other refusal gives `failed`, with the database's reason
// unless the DataWindow has shown it (a removal the database refused, `removed` false).
void f_delete_refused(rt::DataWindow& dw_name, const QString& failed, bool removed);
// Writes the DataWindow's changes and commits: 1 when written, 0 when there was
// nothing to write, the database may only be read (one box says so, nothing is sent) or the
// update failed (rolled back).
int f_update(rt::DataWindow& dw_name);
// Deletes the current row after the operator agreed and commits that removal alone
// (other changes of the DataWindow stay pending): 0 when deleted, 1 otherwise (no
// current row, a database that can no longer be read (rt::mayRead, asked before the
// question), No, or a failed delete shown, rolled back and read again with the other
// changes kept: f_delete_refused). `alongside`, when given, writes what goes with the
// removal in the same transaction; false fails it.
int f_delete(rt::DataWindow& dw_name, const std::function<bool()>& alongside = {});
// Saves the rows as the file the operator chooses, in the format its ending names, else in
// the type chosen in the dialog with its ending added; a file not written is said so.
void f_export(rt::DataWindow& dw_name);
