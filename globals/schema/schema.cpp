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

// A view's query as the database keeps it, without the words that name the view, in
// lower case and without blanks: two queries that the database keeps alike compare equal.
QString keptQuery(rt::Transaction& t, const QString& view) {
    static const QRegularExpression head(QStringLiteral("^\\s*create\\s+view\\s+\\S+\\s+as\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    return t.dialect()
        .viewDefinition(t.database(), view)
        .remove(head)
        .toLower()
        .remove(QRegularExpression(QStringLiteral("\\s")));
}

// Replaces each view whose query differs from today's (a database made by an earlier
// program keeps the query it was made with). Today's query is kept by the database, in
// its own spelling, as a probe view that lives only inside this transaction.
bool upgradeViews(rt::Transaction& t) {
    const QString probe = QStringLiteral("lodvane_probe_vw");
    bool replaced = false;
    for (const schema::View& view : schema::views()) {
        const QString name = QLatin1String(view.name);
        const QString kept = keptQuery(t, name);
        if (kept.isEmpty())
            continue;
        schema::View current = view;
        current.name = "lodvane_probe_vw";
        if (t.executeImmediate(schema::createViewSql(current)) != 0)
            return false;
        const bool same = keptQuery(t, probe) == kept;
        if (t.executeImmediate(t.dialect().dropViewSql(probe)) != 0)
            return false;
        if (same)
            continue;
        if (t.executeImmediate(t.dialect().dropViewSql(name)) != 0)
            return false;
        replaced = true;
    }
    // The views dropped, and any built on them, are made anew in their order.
    for (const schema::View& view : schema::views()) {
        if (!replaced || exists(t, view.name))
            continue;
        if (t.executeImmediate(schema::createViewSql(view)) != 0)
            return false;
    }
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

} // namespace

bool f_install_schema(rt::Transaction& t) {
    // Only what is missing is created: an existing database keeps its tables as they are
    // (the company table's upgrade runs when the frame opens).
    if (!complete(t)) {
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
        for (const schema::View& view : schema::views()) {
            if (exists(t, view.name))
                continue;
            if (t.executeImmediate(schema::createViewSql(view)) != 0)
                return false;
        }
    }
    if (!upgradeViews(t) || !upgradeReferences(t))
        return false;
    // Each connection keeps its own marks of free and booked rooms for the stay it is
    // choosing a room for, so that terminals sharing the database never see each other's.
    return t.executeImmediate(schema::createRoomMarksSql(t.dialect())) == 0;
}
