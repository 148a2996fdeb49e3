#pragma once

#include <QString>

namespace rt {

// The data folder holds the settings file, the database and the operator's files:
// $LODVANE_HOME, else $XDG_DATA_HOME/Lodvane, else ~/.local/share/Lodvane. It is
// created when first asked for.
QString dataFolder();
// A file in the data folder by its plain name ("Lodvane.ini", "Lodvane.db").
QString dataFile(const QString& name);
// The folder of the program's own files (pictures, icon, help): $LODVANE_PROGRAM_DIR,
// else the install prefix's share/lodvane, else resources/ of the build tree.
QString programFolder();

} // namespace rt
