#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {
class DataWindow;
}

// After a save of `dw_name` that failed: when the update was refused because another
// terminal changed (or deleted) a row since it was read, rolls back, tells the operator
// under `title` what happened and what to do, reads the rows again keeping what they
// changed where the other terminal did not, and returns true. False for any other
// failure, which the caller reports.
bool f_reread_changed(rt::DataWindow& dw_name, const QString& title);
// Tells the operator under `title` that a save was refused because another terminal
// changed the record, and that it has been read again; `replaced` names the columns
// where the other terminal's entry now stands instead of theirs.
void f_tell_changed(rt::DataWindow& dw_name, const QString& title, const QStringList& replaced);
// Writes the DataWindow's changes and commits: 1 when written, 0 when there was
// nothing to write or the update failed (rolled back).
int f_update(rt::DataWindow& dw_name);
// Deletes the current row after the operator agreed and commits that removal alone
// (other changes of the DataWindow stay pending): 0 when deleted, 1 otherwise (no
// current row, No, or a failed delete shown, rolled back and re-read). `alongside`, when
// given, writes what goes with the removal in the same transaction; false fails it.
int f_delete(rt::DataWindow& dw_name, const std::function<bool()>& alongside = {});
// Saves the rows as the file the operator chooses, in the format its ending names, else in
// the type chosen in the dialog with its ending added; a file not written is said so.
void f_export(rt::DataWindow& dw_name);
