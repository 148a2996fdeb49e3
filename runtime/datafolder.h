#pragma once

#include <QString>

namespace rt {

// The data folder holds the settings file, the database and the operator's files:
// $LODVANE_HOME, else $XDG_DATA_HOME/Lodvane, else ~/.local/share/Lodvane. It is
// created when first asked for, its owner's alone.
QString dataFolder();
// An existing data folder becomes its owner's alone: once a start goes on with it, so that
// a start that stops changes no mode.
void keepDataFolderOwnerOnly();
// A file in the data folder by its plain name ("Lodvane.ini", "Lodvane.db").
QString dataFile(const QString& name);
// Leaves a file readable and writable (or only readable, where its owner made it so), or a
// folder usable, by its owner alone.
bool restrictToOwner(const QString& path);
// Creates an empty file owner-only before anything is written to it; an existing file is
// tightened. False when the file cannot be created.
bool createOwnerOnly(const QString& file);
// The folder of the program's own files (pictures, icon, help): $LODVANE_PROGRAM_DIR,
// else the install prefix's share/lodvane, else resources/ of the build tree.
QString programFolder();

} // namespace rt
