#pragma once

namespace rt {
class DataWindow;
}

// Writes the DataWindow's changes and commits: 1 when written, 0 when there was
// nothing to write or the update failed (rolled back).
int f_update(rt::DataWindow& dw_name);
// Deletes the current row after the operator agreed and commits: 0 when deleted, 1
// otherwise (no current row, No, or a failed delete shown, rolled back and re-read).
int f_delete(rt::DataWindow& dw_name);
// Saves the rows as the file the operator chooses, in the format its ending names.
void f_export(rt::DataWindow& dw_name);
