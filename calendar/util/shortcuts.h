#pragma once

#include <QString>

class QWidget;

// The program's own launchers in the user's desktop: a Start menu item in the maker's
// sub-folder of the applications menu, an icon on the desktop, and an entry that starts
// the program at log-in. Each is a "Kalvenor.desktop" entry pointing at the program.
enum ShortcutKind { StartMenuItem = 0, DesktopIcon = 1, StartupItem = 2 };

// 1 and the kind's folder: applications/Vennaro under the data home, the desktop
// folder, autostart under the config home; 0 when it cannot be found (no home, or no
// desktop folder).
int GetShellFolder(int kind, QString& folder);
// The kind's entry path, empty when the folder cannot be found.
QString ShortcutPath(int kind);
int ShortcutExists(int kind);
// 1 when the entry was written (an existing one is replaced); 0 when the folder cannot
// be found (no message) or a step failed (after the "Setup" message naming it).
int CreateShortcut(QWidget* owner, int kind);
// 1 when the entry was deleted; 0 when the folder cannot be found (no message) or the
// deletion failed (after the "Setup" message naming the file).
int DeleteShortcut(QWidget* owner, int kind);

// The entry's text for a program: its name, description, the program as the one word of
// its command line, quoted and escaped so that no character of the path adds an argument,
// a field code or a line, and the picture file menus show (none when empty).
QByteArray DesktopEntryText(const QString& program, const QString& name, const QString& icon);
