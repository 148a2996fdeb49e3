#pragma once

#include "runtime/transaction.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

// The names a start gives anew are told in the box "NAMES STORED TWICE" and kept in
// "Names renamed.txt" in the data folder. The list holds exactly the renames the database
// committed, whatever moment the program is ended at: they are written aside before the
// commit and put in the list after it, and a start after one that ended between the two
// finishes what that one began.
namespace schema {

class RenamedNote {
public:
    // Before the commit: the lines written aside (`renamed`, one line per name).
    void write(rt::Transaction& t, const QStringList& renamed);
    // The upgrade committed: the lines go into the list, and the operator is told.
    void keep();
    // The upgrade did not commit: what was written aside goes.
    void drop();

private:
    QStringList lines_;
    QByteArray block_; // as the list keeps it
    bool aside_ = false;
};

// Finishes the note that a start ended before it was kept left aside: into the list, and
// told, when its renames were committed (the database no longer holds a name twice);
// dropped when they were not, for this start to make them anew. A note of another database
// is left for a start on that one. Reads only; false when the database could not be read.
bool finishRenamedNote(rt::Transaction& t);

// Tests: called at each moment of the note, where a test ends the program: "noted" (written
// aside, not committed), "committed" (not yet in the list), "kept" (in the list and still
// aside).
void setRenamedNoteHook(std::function<void(const char* moment)> hook);

} // namespace schema
