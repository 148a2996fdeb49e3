#include "globals/schema/schema.h"

#include "globals/schema/schemadefinition.h"

#include <QRegularExpression>

namespace {

bool exists(rt::Transaction& t, const char* name) {
    return !t.dialect().columns(t.database(), QLatin1String(name)).isEmpty();
}

bool complete(rt::Transaction& t) {
    for (const schema::Table& table : schema::tables())
        if (!exists(t, table.name))
            return false;
    for (const schema::View& view : schema::views())
        if (!exists(t, view.name))
            return false;
    return true;
}

// A new hotel's guarded windows, all at the Lowest level, so that its users can work
// until the manager sets the levels in the access window.
bool seedAccessLevels(rt::Transaction& t) {
    for (const char* window : {"Setup", "Reservations", "Charges", "Payments", "Rooms Available",
                               "Bookings", "Checkout", "Housekeeping", "inventory", "financials"})
        if (t.execute(QStringLiteral("INSERT INTO access_tb (window_name, access_code) VALUES "
                                     "(?, 3)"),
                      {QString::fromLatin1(window)}) != 0)
            return false;
    return true;
}

// A view's statement without the words that name the view, in lower case and without
// blanks: the statements that the database keeps alike compare equal.
QString query(QString statement) {
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+view\\s+\\S+\\s+as\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return statement.remove(head).toLower().remove(blank);
}

// True when the view exists and was made from today's statement (a database made by an
// earlier program keeps the statement it was made with). Reads only.
bool viewCurrent(rt::Transaction& t, const schema::View& view) {
    const QString kept = t.dialect().viewSource(t.database(), QLatin1String(view.name));
    return !kept.isEmpty() && query(kept) == query(schema::createViewSql(view));
}

bool hasReferences(rt::Transaction& t) {
    for (const schema::Table& table : schema::tables())
        if (table.reference && !t.dialect().hasConstraint(t.database(), QLatin1String(table.name),
                                                          schema::referenceName(table)))
            return false;
    return true;
}

// Every table, view and reference is there as today's program makes it. Reads only, so
// that a start finding it so writes nothing.
bool current(rt::Transaction& t) {
    if (!complete(t))
        return false;
    for (const schema::View& view : schema::views())
        if (!viewCurrent(t, view))
            return false;
    return hasReferences(t);
}

bool createView(rt::Transaction& t, const schema::View& view) {
    const QString sql = schema::createViewSql(view);
    if (t.executeImmediate(sql) != 0)
        return false;
    const QString note = t.dialect().noteViewSql(QLatin1String(view.name), sql);
    return note.isEmpty() || t.executeImmediate(note) == 0;
}

// Creates what is missing: an existing database keeps its tables as they are (the
// company table's upgrade runs when the frame opens).
bool createMissing(rt::Transaction& t) {
    if (complete(t))
        return true;
    for (const QString& statement : t.dialect().supportStatements())
        if (t.executeImmediate(statement) != 0)
            return false;
    for (const schema::Table& table : schema::tables()) {
        if (exists(t, table.name))
            continue;
        if (t.executeImmediate(schema::createTableSql(table, t.dialect())) != 0)
            return false;
        for (const schema::Index& index : schema::indexes()) {
            if (qstrcmp(index.table, table.name) == 0 &&
                t.executeImmediate(schema::createIndexSql(index)) != 0)
                return false;
        }
        if (qstrcmp(table.name, "access_tb") == 0 && !seedAccessLevels(t))
            return false;
    }
    return true;
}

// Replaces each view that was not made from today's statement, and makes the missing
// ones.
bool upgradeViews(rt::Transaction& t) {
    for (const schema::View& view : schema::views()) {
        if (!exists(t, view.name) || viewCurrent(t, view))
            continue;
        if (t.executeImmediate(t.dialect().dropViewSql(QLatin1String(view.name))) != 0)
            return false;
    }
    // The views dropped, and any built on them, are made anew in their order.
    for (const schema::View& view : schema::views())
        if (!exists(t, view.name) && !createView(t, view))
            return false;
    return true;
}

// Gives a database made by an older program the references of today's tables, where
// the database can add one to a table in place.
bool upgradeReferences(rt::Transaction& t) {
    for (const schema::Table& table : schema::tables()) {
        if (!table.reference)
            continue;
        const QString sql =
            t.dialect().addReferenceSql(QLatin1String(table.name), schema::referenceName(table),
                                        QLatin1String(table.reference));
        if (!sql.isEmpty() && t.executeImmediate(sql) != 0)
            return false;
    }
    return true;
}

// Brings the database to today's schema in a transaction of its own, which waits for
// the database as a save does. Another terminal starting at the same time may have done
// it meanwhile: what is done is looked at again once the wait is over.
bool upgrade(rt::Transaction& t) {
    const bool began = t.beginSchemaChange() == 0;
    const bool done =
        began && (current(t) || (createMissing(t) && upgradeViews(t) && upgradeReferences(t))) &&
        t.commit() == 0;
    if (done)
        return true;
    const QString reason = t.SQLErrText;
    const bool busy = t.SQLFailure == rt::SqlDialect::Failure::Conflict;
    t.rollback();
    t.SQLCode = -1;
    t.SQLErrText =
        QStringLiteral("The database could not be brought up to date for this version of "
                       "Lodvane") +
        (busy ? QStringLiteral(": another terminal kept it busy. Start again once that "
                               "terminal has saved.")
              : QStringLiteral(".")) +
        QStringLiteral("\n\n") + reason;
    return false;
}

} // namespace

bool f_install_schema(rt::Transaction& t) {
    // A start on a database that is already current writes nothing, so that it never
    // waits for a terminal that is saving.
    if (!current(t) && !upgrade(t))
        return false;
    // Each connection keeps its own marks of free and booked rooms for the stay it is
    // choosing a room for, so that terminals sharing the database never see each other's.
    return t.executeImmediate(schema::createRoomMarksSql(t.dialect())) == 0;
}
