#pragma once

#include <QString>
#include <QStringList>

// The benchmark programs' data folder and connection: `--home DIR` (else $LODVANE_HOME)
// names the data folder; its settings file chooses SQLite or PostgreSQL as for Lodvane.
class BenchDatabase {
public:
    // Takes "--home DIR" out of the arguments and makes DIR the data folder. False, said
    // on stderr, when neither it nor $LODVANE_HOME names one (the generator must never
    // hit real data).
    static bool useHome(QStringList& arguments);
    // Reads the settings file's "Database" section into sqlca and connects (creating the
    // schema in a new database). False, with the database's message on stderr.
    static bool connect();
};
