#include "runtime/postgresdialect.h"

#include <QCryptographicHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <libpq-fe.h>

namespace rt {

// citext folds by the database's character type: one that folds only A-Z (the C
// locale, SQL_ASCII) would take names the program and every other database take
// for one as two.
bool PostgresDialect::foldsLetters(QSqlDatabase& db, QString* error) const {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT lower('ÉÅÖ') = 'éåö', current_setting('lc_ctype'), "
                               "pg_encoding_to_char(encoding), pg_get_userbyid(datdba) "
                               "FROM pg_database WHERE datname = current_database()")) ||
        !q.next()) {
        *error = errorText(q.lastError());
        return false;
    }
    if (!q.value(0).toBool()) {
        // The copy makes the tables in the new database's schema public, which
        // PostgreSQL 15 gives to the database's owner alone: the role that owns this one.
        const QString owner = q.value(3).toString();
        // Each name a word of its own to the shell that the commands are pasted into.
        QString server;
        if (!db.hostName().isEmpty())
            server += QStringLiteral(" -h ") + shellWord(db.hostName());
        if (db.port() > 0)
            server += QStringLiteral(" -p ") + QString::number(db.port());
        *error = QStringLiteral("The database %1 does not take a capital and a small accented "
                                "letter for the same letter (its character type is %2, its "
                                "encoding %3): \"Émond\" and \"émond\" would be two names "
                                "on it. Make the hotel's database with a UTF-8 locale and move "
                                "its data there.\n\n"
                                "With every terminal closed, make it under a new name (NEW "
                                "below), owned by %4, the role that owns %1, on the server as "
                                "its postgres account:\n"
                                "    sudo -u postgres createdb -O %5 -E UTF8 -l C.UTF-8 "
                                "-T template0 NEW\n"
                                "then copy the whole database into it as %4:\n"
                                "    pg_dump%6 -U %5 -d %7 | psql%6 -U %5 -d NEW\n"
                                "then name NEW in Lodvane.ini. Lodvane's first start there "
                                "names any name stored twice. The README's \"Moving a "
                                "database made without a UTF-8 locale\" says more.")
                     .arg(db.databaseName(), q.value(1).toString(), q.value(2).toString(), owner,
                          shellWord(owner), server, shellWord(db.databaseName()));
        return false;
    }
    return true;
}

// The shell takes ASCII letters and digits and these as they are; any other word goes
// in single quotes.
QString PostgresDialect::shellWord(const QString& word) {
    static const QString plain = QStringLiteral("_-.,:/@%+=");
    const bool asIs = !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || plain.contains(c);
    });
    if (asIs)
        return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''")) +
           QLatin1Char('\'');
}

// A view this program made or gave today's query carries a note of that query and of
// the server's rewriting of it, which a look compares without making anything. Any
// other view (an earlier version's, one changed by hand, one whose note was changed)
// is compared by making today's query as a view of the connection's own that lives
// only for the look, so that the server's rewriting of both compare; a start thus
// writes nothing to the database.
SqlDialect::ViewState PostgresDialect::viewState(const QSqlDatabase& db, const QString& view,
                                                 const QString& select, QString* why) const {
    const QVariant h = db.driver()->handle();
    const bool inTransaction =
        h.isValid() && qstrcmp(h.typeName(), "pg_conn*") == 0 &&
        PQtransactionStatus(*static_cast<pg_conn* const*>(h.data())) != PQTRANS_IDLE;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT COALESCE(obj_description(v.oid, 'pg_class') = ? || "
            "md5(pg_get_viewdef(v.oid)), false) "
            "FROM pg_class v JOIN pg_namespace s ON s.oid = v.relnamespace "
            "WHERE s.nspname = current_schema() AND v.relkind = 'v' AND v.relname = ?")))
        return unknown(q, why);
    q.addBindValue(viewNote(select));
    q.addBindValue(view);
    if (!q.exec())
        return unknown(q, why);
    if (!q.next())
        return ViewState::Missing;
    if (q.value(0).toBool())
        return ViewState::Current;
    q.finish();
    // Inside a transaction the look is undone by a savepoint, so that a failure leaves
    // the transaction as it was.
    if (inTransaction && !q.exec(QStringLiteral("SAVEPOINT lodvane_view_look")))
        return unknown(q, why);
    // A look that cannot be made tells nothing: the view is never taken as different.
    ViewState state = ViewState::Unknown;
    if (!q.exec(QStringLiteral("CREATE TEMPORARY VIEW lodvane_look_vw AS\n") + select) ||
        !q.prepare(QStringLiteral(
            "SELECT pg_get_viewdef(v.oid) = pg_get_viewdef('lodvane_look_vw'::regclass), "
            // The columns CREATE OR REPLACE VIEW keeps: each existing one in its place
            // with its name, type and collation.
            "NOT EXISTS (SELECT 1 FROM pg_attribute o WHERE o.attrelid = v.oid "
            "AND o.attnum > 0 AND NOT EXISTS (SELECT 1 FROM pg_attribute n "
            "WHERE n.attrelid = 'lodvane_look_vw'::regclass AND n.attnum = o.attnum "
            "AND n.attname = o.attname AND n.atttypid = o.atttypid "
            "AND n.atttypmod = o.atttypmod AND n.attcollation = o.attcollation)) "
            "FROM pg_class v JOIN pg_namespace s ON s.oid = v.relnamespace "
            "WHERE s.nspname = current_schema() AND v.relkind = 'v' AND v.relname = ?"))) {
        unknown(q, why);
    } else {
        q.addBindValue(view);
        if (!q.exec())
            unknown(q, why);
        else
            state = !q.next()             ? ViewState::Missing
                    : q.value(0).toBool() ? ViewState::Current
                    : q.value(1).toBool() ? ViewState::Replaceable
                                          : ViewState::Different;
    }
    q.finish();
    if (inTransaction) {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT lodvane_view_look"));
        q.exec(QStringLiteral("RELEASE SAVEPOINT lodvane_view_look"));
    } else {
        q.exec(QStringLiteral("DROP VIEW IF EXISTS pg_temp.lodvane_look_vw"));
    }
    return state;
}

QString PostgresDialect::noteViewSql(const QString& view, const QString& select) const {
    return QStringLiteral("DO $$ BEGIN EXECUTE format('COMMENT ON VIEW %I IS %L', '%1', "
                          "'%2' || md5(pg_get_viewdef('%1'::regclass))); END $$")
        .arg(view, viewNote(select));
}

bool PostgresDialect::mayMakeTemporary(const QSqlDatabase& db, QString* role,
                                       QString* database) const {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT has_database_privilege(current_database(), "
                               "'TEMPORARY'), quote_ident(current_user), "
                               "quote_ident(current_database())")) ||
        !q.next())
        return true; // the statements that need it say why
    *role = q.value(1).toString();
    *database = q.value(2).toString();
    return q.value(0).toBool();
}

QStringList PostgresDialect::viewsBuiltOn(const QSqlDatabase& db, const QString& view) const {
    return firstColumn(
        db,
        QStringLiteral("SELECT DISTINCT CASE WHEN s.nspname = current_schema() THEN c.relname "
                       "ELSE s.nspname || '.' || c.relname END FROM pg_depend d "
                       "JOIN pg_rewrite r ON r.oid = d.objid "
                       "JOIN pg_class c ON c.oid = r.ev_class "
                       "JOIN pg_namespace s ON s.oid = c.relnamespace "
                       "WHERE d.classid = 'pg_rewrite'::regclass "
                       "AND d.refclassid = 'pg_class'::regclass "
                       "AND d.refobjid = to_regclass(?) AND r.ev_class <> d.refobjid ORDER BY 1"),
        view);
}

QString PostgresDialect::addReferenceSql(const QString& table, const QString& name,
                                         const QString& clause) const {
    // NOT VALID: rows an older program left are not checked, every new one is.
    return QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE "
                          "conname = '%2' AND conrelid = '%1'::regclass) THEN ALTER TABLE "
                          "%1 ADD CONSTRAINT %2 %3 NOT VALID; END IF; END $$")
        .arg(table, name, clause);
}

bool PostgresDialect::hasConstraint(const QSqlDatabase& db, const QString& table,
                                    const QString& name) const {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT 1 FROM pg_constraint WHERE conname = ? AND "
                                  "conrelid = to_regclass(?)")))
        return false;
    q.addBindValue(name);
    q.addBindValue(table);
    return q.exec() && q.next();
}

QStringList PostgresDialect::withoutPrimaryKey(const QSqlDatabase& db,
                                               const QStringList& tables) const {
    return firstColumn(db,
                       QStringLiteral("SELECT c.relname FROM pg_class c "
                                      "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                      "WHERE n.nspname = current_schema() AND c.relkind = 'r' "
                                      "AND c.relname = ANY (string_to_array(?, ',')) "
                                      "AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
                                      "WHERE k.conrelid = c.oid AND k.contype = 'p') "
                                      "ORDER BY 1"),
                       tables.join(QLatin1Char(',')));
}

QStringList PostgresDialect::supportStatements() const {
    auto datePart = [](const char* name, const char* field) {
        return QStringLiteral("CREATE OR REPLACE FUNCTION %1(date) RETURNS integer "
                              "LANGUAGE sql IMMUTABLE STRICT "
                              "AS 'SELECT CAST(extract(%2 FROM $1) AS integer)'")
            .arg(QLatin1String(name), QLatin1String(field));
    };
    return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"), datePart("year", "year"),
            datePart("month", "month"), datePart("day", "day"),
            QStringLiteral("CREATE OR REPLACE FUNCTION monthname(date) RETURNS text "
                           "LANGUAGE sql IMMUTABLE STRICT "
                           "AS 'SELECT to_char($1, ''FMMonth'')'")};
}

// A look that failed, with the server's words for it.
SqlDialect::ViewState PostgresDialect::unknown(const QSqlQuery& q, QString* why) const {
    if (why)
        *why = errorText(q.lastError());
    return ViewState::Unknown;
}

// The note of a view made from `select`, less the digest of the server's rewriting
// that follows it.
QString PostgresDialect::viewNote(const QString& select) {
    return QStringLiteral("Made by Lodvane from the query %1; as the server keeps it ")
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(select.toUtf8(), QCryptographicHash::Md5).toHex()));
}

} // namespace rt
