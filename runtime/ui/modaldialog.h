#pragma once

class QDialog;

namespace rt {

// Shows `dialog` modally as a box is shown: it blocks the window below from the moment it is
// asked for, the keys typed from then on are its own, in order, and as it closes the keyboard
// goes back to the window it was shown over, with or without a window manager to hand it back.
// Returns what QDialog::exec() returns.
int execDialog(QDialog& dialog);

} // namespace rt
