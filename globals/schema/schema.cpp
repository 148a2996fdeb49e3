#include "globals/schema/schema.h"

#include "globals/schema/duplicatenames.h"
#include "globals/schema/renamednote.h"
#include "globals/schema/schemadefinition.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <memory>

namespace {

// Stops the start with `why` as the database's message.
bool stop(rt::Transaction& t, const QString& why) {
    t.SQLCode = -1;
    t.SQLDBCode = -1;
    t.SQLFailure = rt::SqlDialect::Failure::Other;
    t.SQLErrText = why;
    return false;
}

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

rt::SqlDialect::ViewState viewState(rt::Transaction& t, const schema::View& view,
                                    QString* why = nullptr) {
    return t.dialect().viewState(t.database(), QLatin1String(view.name), QLatin1String(view.select),
                                 why);
}

// True when the view exists and keeps today's query (a database made by an earlier
// program keeps the query it was made with, and one replaced by hand keeps that one).
// Reads only.
bool viewCurrent(rt::Transaction& t, const schema::View& view) {
    return viewState(t, view) == rt::SqlDialect::ViewState::Current;
}

bool hasReferences(rt::Transaction& t) {
    for (const schema::Table& table : schema::tables())
        if (table.reference && !t.dialect().hasConstraint(t.database(), QLatin1String(table.name),
                                                          schema::referenceName(table)))
            return false;
    return true;
}

// The checks that keep the text keys of `table` unique without regard to case, as this
// version makes them; none for a table without text keys.
QStringList foldedKeySql(rt::Transaction& t, const schema::Table& table) {
    if (schema::keyColumns(table, true).isEmpty())
        return {};
    return t.dialect().foldedKeySql(QLatin1String(table.name), schema::keyColumns(table),
                                    schema::keyColumns(table, true), schema::keyLists(table));
}

// The tables whose checks are not the ones this version makes: missing (made by an earlier
// version before names were one without regard to case; on an earlier hotel's large rate
// table their layout takes a while), different (an earlier version's), or beside others of
// their names (an earlier version's, put back by a desk of that version). One read; reads
// only.
std::vector<const schema::Table*> keysToFold(rt::Transaction& t) {
    const QHash<QString, QStringList> held = t.dialect().foldedKeysHeld(t.database());
    std::vector<const schema::Table*> tables;
    for (const schema::Table& table : schema::tables()) {
        QStringList made = foldedKeySql(t, table);
        QStringList kept = held.value(QLatin1String(table.name));
        made.sort();
        kept.sort();
        if (made != kept)
            tables.push_back(&table);
    }
    return tables;
}

bool createFoldedKeys(rt::Transaction& t, const schema::Table& table) {
    for (const QString& sql : foldedKeySql(t, table))
        if (t.executeImmediate(sql) != 0)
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
    bool twice = false;
    return hasReferences(t) && keysToFold(t).empty() && schema::holdsDuplicateNames(t, &twice) &&
           !twice;
}

// Notes on a view just made or replaced that it keeps today's query, where the database
// does not keep the statement itself.
bool noteView(rt::Transaction& t, const schema::View& view) {
    const QString note =
        t.dialect().noteViewSql(QLatin1String(view.name), QLatin1String(view.select));
    return note.isEmpty() || t.executeImmediate(note) == 0;
}

bool createView(rt::Transaction& t, const schema::View& view) {
    return t.executeImmediate(schema::createViewSql(view)) == 0 && noteView(t, view);
}

bool isOwnView(const QString& name) {
    for (const schema::View& view : schema::views())
        if (name == QLatin1String(view.name))
            return true;
    return false;
}

// Adds `view` to the views to drop, with the program's own views built on it; a view of
// someone else's built on one of them is never dropped: the upgrade stops and names it.
bool addDrop(rt::Transaction& t, const QString& view, QStringList& drop) {
    if (drop.contains(view))
        return true;
    drop << view;
    for (const QString& user : t.dialect().viewsBuiltOn(t.database(), view)) {
        if (isOwnView(user)) {
            if (!addDrop(t, user, drop))
                return false;
            continue;
        }
        t.SQLCode = -1;
        t.SQLDBCode = -1;
        t.SQLFailure = rt::SqlDialect::Failure::Other;
        t.SQLErrText = QStringLiteral("The view %1 is built on the view %2, whose columns this "
                                      "version of Lodvane changes. Drop %1, start Lodvane, "
                                      "then make %1 again.")
                           .arg(user, view);
        return false;
    }
    return true;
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
        if (t.executeImmediate(schema::createTableSql(table, t.dialect())) != 0 ||
            !createFoldedKeys(t, table))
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

// Gives each view that does not keep today's query that query: in place where its columns
// allow, which keeps the views built on it; otherwise it is dropped, with the program's own
// views built on it, and made anew. Makes the missing ones.
bool upgradeViews(rt::Transaction& t) {
    QStringList drop;
    for (const schema::View& view : schema::views()) {
        const QString name = QLatin1String(view.name);
        QString why;
        switch (viewState(t, view, &why)) {
        case rt::SqlDialect::ViewState::Missing:
        case rt::SqlDialect::ViewState::Current:
            break;
        case rt::SqlDialect::ViewState::Unknown:
            t.SQLCode = -1;
            t.SQLFailure = rt::SqlDialect::Failure::Other;
            t.SQLErrText = QStringLiteral("The view %1 could not be compared with this "
                                          "version's: %2")
                               .arg(name, why);
            return false;
        case rt::SqlDialect::ViewState::Replaceable:
            if (t.executeImmediate(t.dialect().replaceViewSql(name, QLatin1String(view.select))) !=
                    0 ||
                !noteView(t, view))
                return false;
            break;
        case rt::SqlDialect::ViewState::Different:
            if (!addDrop(t, name, drop))
                return false;
            break;
        }
    }
    // Those built on others first.
    const auto& views = schema::views();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        if (drop.contains(QLatin1String(view->name)) &&
            t.executeImmediate(t.dialect().dropViewSql(QLatin1String(view->name))) != 0)
            return false;
    for (const schema::View& view : views)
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

// The keys of `table` that are stored more than once without regard to case, each
// spelling on a line of its own, its text key columns joined by " / ".
bool addDuplicates(rt::Transaction& t, const schema::Table& table, QStringList* lines) {
    const QStringList keys = schema::keyColumns(table);
    const QStringList text = schema::keyColumns(table, true);
    // Each spelling once: DISTINCT compares as stored.
    // The keys found once per group, not a count per row: a table without its key has no
    // index to count by.
    QStringList spelled, order = text;
    for (const QString& k : text)
        spelled << t.dialect().exactText(k);
    order << spelled;
    const QString listed = keys.join(QStringLiteral(", "));
    const QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE (%3) IN (SELECT %3 FROM %2 GROUP BY %3 "
                       "HAVING count(*) > 1) ORDER BY %4")
            .arg(spelled.join(QStringLiteral(", ")), QLatin1String(table.name), listed,
                 order.join(QStringLiteral(", ")));
    QStringList found;
    if (t.selectRows(sql, {}, [&found](std::vector<rt::Value>& row) {
            QStringList parts;
            for (const rt::Value& v : row)
                parts << v.toString();
            found << parts.join(QStringLiteral(" / "));
        }) != 0)
        return false;
    // A long run of rate rows is told by its first few.
    constexpr int kShown = 8;
    if (found.size() > kShown) {
        const int more = int(found.size()) - kShown;
        found = found.mid(0, kShown);
        found << QStringLiteral("and %1 more").arg(more);
    }
    if (!found.isEmpty())
        *lines << schema::tableCaption(table) + QStringLiteral(":\n    ") +
                      found.join(QStringLiteral("\n    "));
    return true;
}

// Gives each table whose checks are not this version's the checks it makes, every row
// kept: a table made before names were one without regard to case gets their layout.
bool upgradeKeys(rt::Transaction& t) {
    for (const schema::Table* table : keysToFold(t)) {
        const QString name = QLatin1String(table->name);
        const QStringList sql =
            t.dialect().refoldKeysSql(t.database(), name, schema::keyColumns(*table),
                                      schema::keyColumns(*table, true), schema::keyLists(*table));
        if (sql.isEmpty())
            return stop(t,
                        QStringLiteral("The definition of the table %1 cannot be read.").arg(name));
        for (const QString& statement : sql)
            if (t.executeImmediate(statement) != 0)
                return false;
    }
    return true;
}

// A few words on screen while a long upgrade works, where there is a screen.
std::unique_ptr<QLabel> showWait() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto note = std::make_unique<QLabel>(
        QStringLiteral("Bringing the database up to date for this version of Lodvane. "
                       "Please wait..."));
    note->setWindowTitle(QStringLiteral("Lodvane"));
    note->setMargin(24);
    note->show();
    // Drawn now; what the clerk types or clicks meanwhile waits for the windows it is for.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return note;
}

// Brings the database to today's schema in a transaction of its own, which waits for
// the database as a save does. Another terminal starting at the same time may have done
// it meanwhile: what is done is looked at again once the wait is over.
bool upgrade(rt::Transaction& t) {
    const bool began = t.beginSchemaChange() == 0;
    std::unique_ptr<QLabel> wait = began && !keysToFold(t).empty() ? showWait() : nullptr;
    QStringList renamed;
    const bool changed =
        began && (current(t) || (createMissing(t) && upgradeViews(t) && upgradeReferences(t) &&
                                 upgradeKeys(t) && schema::renameDuplicateNames(t, &renamed)));
    // The work is done: no box of the start stands beside the word.
    wait.reset();
    schema::RenamedNote note;
    if (changed)
        note.write(t, renamed);
    if (changed && t.commit() == 0) {
        note.keep();
        return true;
    }
    note.drop();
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

// A table without its primary key takes a second row of the same key: as a load into a
// new database leaves one whose names are stored more than once under the rule, or a key
// dropped by hand. The start names it and stops, with the names that keep its key from
// being made and the statements that make it, and changes nothing.
bool hasPrimaryKeys(rt::Transaction& t) {
    QStringList names;
    for (const schema::Table& table : schema::tables())
        names << QLatin1String(table.name);
    // The company table holds the one row of the hotel's settings, and its older layout,
    // which the frame brings up to date, has no key.
    names.removeOne(QStringLiteral("company_tb"));
    const QStringList missing = t.dialect().withoutPrimaryKey(t.database(), names);
    if (missing.isEmpty())
        return true;
    QStringList tables, duplicates, statements;
    for (const schema::Table& table : schema::tables()) {
        const QString name = QLatin1String(table.name);
        if (!missing.contains(name))
            continue;
        tables << QStringLiteral("%1 (%2)").arg(name, schema::tableCaption(table));
        statements << QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2);")
                          .arg(name, schema::keyColumns(table).join(QStringLiteral(", ")));
        if (!schema::keyColumns(table, true).isEmpty() && !addDuplicates(t, table, &duplicates))
            return false;
    }
    t.SQLCode = -1;
    t.SQLDBCode = -1;
    t.SQLFailure = rt::SqlDialect::Failure::Other;
    t.SQLErrText =
        QStringLiteral("These tables have no primary key, which keeps each record once; "
                       "Lodvane starts on none such, and nothing was changed:\n    ") +
        tables.join(QStringLiteral("\n    ")) +
        (duplicates.isEmpty()
             ? QString()
             : QStringLiteral("\n\nThese names are stored more than once in them, differing "
                              "only in capitals: keep one of each and change or delete the "
                              "others.\n\n") +
                   duplicates.join(QStringLiteral("\n"))) +
        QStringLiteral("\n\nThen make the keys with\n    ") +
        statements.join(QStringLiteral("\n    "));
    return false;
}

// Makes the planner's statistics that a table lacks where the database keeps them (a desk of
// an earlier version makes the rate table again without them): a write, only where some are
// missing and the file may be written.
bool makeMissingStatistics(rt::Transaction& t) {
    QStringList tables;
    for (const schema::Table& table : schema::tables())
        tables << QLatin1String(table.name);
    const QStringList sql = t.dialect().missingStatisticsSql(t.database(), tables);
    if (sql.isEmpty() || t.readOnly())
        return true;
    if (t.beginWrite() != 0)
        return false;
    for (const QString& statement : sql)
        if (t.executeImmediate(statement) != 0)
            return false;
    return t.commit() == 0;
}

// Where the database may only be read, the income statements' work tables are the
// connection's own, temporary ones, which SQLite finds before the file's of the same name:
// the statements are worked out and shown, and nothing is written to the file.
bool makeOwnWorkTables(rt::Transaction& t) {
    if (!t.readOnly())
        return true;
    for (const schema::Table& table : schema::tables()) {
        if (qstrcmp(table.name, "month_income_tb") != 0 &&
            qstrcmp(table.name, "year_income_tb") != 0)
            continue;
        QString sql = schema::createTableSql(table, t.dialect());
        sql.replace(QLatin1String("CREATE TABLE"),
                    QLatin1String("CREATE TEMPORARY TABLE IF NOT EXISTS"));
        if (t.executeImmediate(sql) != 0)
            return false;
    }
    return true;
}

} // namespace

bool f_install_schema(rt::Transaction& t) {
    // Without it the start could neither compare a view nor keep its marks: it stops
    // before it changes anything.
    QString role, database;
    if (!t.dialect().mayMakeTemporary(t.database(), &role, &database))
        return stop(
            t, QStringLiteral("Lodvane cannot work on the database %1 as the role %2: the role "
                              "may not make temporary tables there (the TEMPORARY privilege), "
                              "which each terminal needs for its own marks of free rooms and to "
                              "compare Lodvane's views. Nothing was changed.\n\nThe database's "
                              "owner gives it with\n    GRANT TEMPORARY ON DATABASE %1 TO %2")
                   .arg(database, role));
    if (!hasPrimaryKeys(t))
        return false;
    if (!schema::finishRenamedNote(t))
        return false;
    // A start on a database that is already current writes nothing, so that it never
    // waits for a terminal that is saving.
    if (!current(t)) {
        if (t.readOnly())
            return stop(t, QStringLiteral("The database %1 is read-only, and this version of "
                                          "Lodvane must bring it up to date once before opening "
                                          "it. Copy it to a folder where it may be changed (or "
                                          "make it writable), name the copy in Lodvane.ini and "
                                          "start again. Nothing was changed.")
                               .arg(QDir::toNativeSeparators(rt::databaseNameOf(t.database()))));
        if (!upgrade(t))
            return false;
    }
    if (!makeMissingStatistics(t) || !makeOwnWorkTables(t))
        return false;
    // Each connection keeps its own marks of free and booked rooms for the stay it is
    // choosing a room for, so that terminals sharing the database never see each other's.
    return t.executeImmediate(schema::createRoomMarksSql(t.dialect())) == 0;
}
