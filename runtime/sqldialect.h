#pragma once

#include "runtime/value.h"

#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

// Everything that differs between the embedded SQLite database and a shared
// PostgreSQL server sits here.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // Picks the dialect from the settings' DBMS value: empty, blank or "SQLite" gives
    // SQLite; "PostgreSQL"/"Postgres"/"PG" gives PostgreSQL.
    static std::unique_ptr<SqlDialect> forDbms(const QString& dbms);

    virtual QString name() const = 0;
    virtual QString qtDriver() const = 0;
    // Sets up `db` from the transaction's settings before it is opened; returns why a
    // setting cannot be used, or nothing. `sslmode` is libpq's SSL mode for a server
    // (blank: libpq's own default, prefer).
    virtual QString configure(QSqlDatabase& db, const QString& database, const QString& server,
                              const QString& user, const QString& password, const QString& dbparm,
                              const QString& sslmode) const = 0;
    // Called right after open: pragmas, SQL functions.
    virtual bool prepare(QSqlDatabase& db, QString* error) const = 0;
    // A host value as the driver should bind it.
    virtual QVariant bind(const Value& v) const;
    // One row of a result, read cell by cell in the form the database holds it, so that a
    // reader that knows what it wants makes no QVariant or text copy per cell.
    class Cells {
    public:
        enum class Kind { Null, Integer, Real, Text, Other };
        virtual ~Cells() = default;
        virtual int count() const = 0;
        virtual Kind kind(int i) const = 0;
        virtual qint64 integer(int i) const = 0;      // of an Integer cell
        virtual double real(int i) const = 0;         // of a Real cell
        virtual QByteArrayView text(int i) const = 0; // of a Text cell, as UTF-8
        // Any cell as selectRows gives it.
        virtual Value value(int i) const = 0;
    };
    using CellSink = std::function<void(const Cells& row)>;
    // Runs a SELECT and hands every row to `row`. Returns false with the database's code
    // and text.
    virtual bool selectCells(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                             const CellSink& row, long* dbcode, QString* error) const;
    // Runs one statement without QSqlQuery where the dialect can, `row` (may be empty)
    // seeing each row and `affected` the rows written; with `savepoint`, a failure leaves
    // the transaction as it was before the statement. False with the error otherwise.
    // Only for a dialect whose runsStatements() is true.
    virtual bool runsStatements() const { return false; }
    virtual bool run(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                     bool savepoint, const CellSink& row, long* affected, QSqlError* error) const;
    // A row's values (one vector, reused) as Cells::value gives them: whole numbers as
    // longs, fractions as decimals of 4 places, everything else as text.
    using RowSink = std::function<void(std::vector<Value>& values)>;
    // A column value as the driver gave it, in the form both databases share: dates,
    // times and moments as ISO text, whole numbers as longs, fractions as exact decimals
    // (a QVariant holding a Decimal).
    virtual QVariant read(const QSqlQuery& q, int column) const { return q.value(column); }
    // Starts a transaction that holds the right to write from its first statement, so
    // that what it reads stays true until it ends.
    virtual QString beginWriteSql() const = 0;
    // The statements, run in order, that begin a transaction changing the schema: it
    // waits for the right to write and for any other connection changing the schema, and
    // what it reads then includes what that connection committed.
    virtual QStringList beginSchemaChangeSql() const { return {beginWriteSql()}; }
    // The statement, first in a write transaction, that makes the transactions naming
    // `table` wait for each other before they read anything; empty where the write
    // transaction alone does that.
    virtual QString serializeSql(const QString& table) const {
        Q_UNUSED(table);
        return QString();
    }
    // Whether a failed statement leaves the transaction usable without a savepoint.
    virtual bool failedStatementKeepsTransaction() const = 0;
    // The text type of the schema's column `column` (case-insensitive comparison, at most
    // `length` characters).
    virtual QString textType(int length, const QString& column) const = 0;
    // A text column of a primary key as the key's clause names it. SQLite keeps the key's
    // index in the stored (binary) order: one in the order of Lodvane's NOCASE would be
    // out of order for the standard sqlite3 shell, whose NOCASE folds only A-Z. A key
    // that differs only in case is then refused by the triggers of foldedKeySql.
    virtual QString textKeyColumn(const QString& column) const { return column; }
    // The statements that refuse a row of `table` whose key (`keys`, the text ones
    // `textKeys`) is another row's without regard to case, with the database's message for
    // a duplicate key, and the index they look in; none where the key's own index compares
    // so. Where each text key names an entry of a list (`lists`, "table.column" for each of
    // `textKeys`), whose own checks keep its names one each, a row is refused instead
    // unless it spells every name as its list does: the key's own index then keeps it once.
    virtual QStringList foldedKeySql(const QString& table, const QStringList& keys,
                                     const QStringList& textKeys,
                                     const QStringList& lists = {}) const {
        (void)table;
        (void)keys;
        (void)textKeys;
        (void)lists;
        return {};
    }
    // A text expression's class under the fold, in SQL the sqlite3 shell also runs: texts
    // that are the same without regard to case are in one class, so that an index of it
    // finds them. A class that is a text is the texts' whole fold: the texts in it are one.
    // Empty where the key's own index compares without regard to case.
    virtual QString foldClass(const QString& expr) const {
        (void)expr;
        return {};
    }
    // Whether the connection may only read the database (a file without write permission).
    virtual bool readOnly(const QSqlDatabase& db) const {
        (void)db;
        return false;
    }
    // Why a connection that may only read refuses a write, as the user is shown it.
    virtual QString readOnlyText() const { return {}; }
    // Whether the database changed in a way the connection cannot see (a file read without
    // locks that its owner wrote since): it is connected again before its next read.
    virtual bool outOfStep(const QSqlDatabase& db) const {
        (void)db;
        return false;
    }
    // The statements that make the planner's statistics that some of `tables` lack; none
    // where none are missing or the database keeps them up to date itself.
    virtual QStringList missingStatisticsSql(const QSqlDatabase& db,
                                             const QStringList& tables) const {
        (void)db;
        (void)tables;
        return {};
    }
    // The start goes on with `db`, its checks passed and its upgrade committed: the files the
    // database is kept in become their owner's alone. A database the start refuses keeps the
    // modes it was found with.
    virtual void keepOwnerOnly(const QSqlDatabase& db) const { (void)db; }
    // The checks of foldedKeySql's names that the database holds, each table's statements
    // as the database keeps them, read at once; none where none are needed.
    virtual QHash<QString, QStringList> foldedKeysHeld(const QSqlDatabase& db) const {
        (void)db;
        return {};
    }
    // The statements that give an existing `table` the layout above, with the checks
    // foldedKeySql makes now in place of any it holds of their names (none where it has no
    // text keys): one made with its text keys (`textKeys` among `keys`) in NOCASE order is
    // made anew. Every row, column and other index and trigger is kept, rows that are the
    // same key without regard to case included (a table made without its key gets only the
    // checks). Empty when the table's definition cannot be read.
    virtual QStringList refoldKeysSql(const QSqlDatabase& db, const QString& table,
                                      const QStringList& keys, const QStringList& textKeys,
                                      const QStringList& lists = {}) const {
        (void)db;
        (void)table;
        (void)keys;
        (void)textKeys;
        (void)lists;
        return {};
    }
    // Those of `tables` (names) that exist without a primary key, as a load whose key
    // could not be made leaves them; none where a table cannot lose its key.
    virtual QStringList withoutPrimaryKey(const QSqlDatabase& db, const QStringList& tables) const {
        (void)db;
        (void)tables;
        return {};
    }
    // `expr` as a text that compares with a bound text exactly, case and all, where the
    // schema's text columns compare without regard to case: whether another connection
    // changed a value is a question of what is stored, not of what a search would find.
    virtual QString exactText(const QString& expr) const = 0;
    // A bound text that compares as the schema's text columns do (without regard to case)
    // where nothing around it gives it a type, as in a select list.
    virtual QString textParameter() const { return QStringLiteral("?"); }
    // Statements a new database needs before its tables: extensions and the SQL functions
    // the original engine had built in. Each can run again without harm.
    virtual QStringList supportStatements() const { return {}; }
    // Puts the check of the deferrable references off to the open transaction's COMMIT.
    virtual QString deferReferencesSql() const {
        return QStringLiteral("PRAGMA defer_foreign_keys = ON");
    }
    // Drops a view; one that other views are built on is refused (see viewsBuiltOn).
    QString dropViewSql(const QString& view) const {
        return QStringLiteral("DROP VIEW IF EXISTS ") + view;
    }
    // Adds the constraint `name` (`clause`, a FOREIGN KEY) to an existing table unless it
    // has it, checked for the rows written from then on; empty where the database cannot
    // add one without rebuilding the table.
    virtual QString addReferenceSql(const QString& table, const QString& name,
                                    const QString& clause) const {
        (void)table;
        (void)name;
        (void)clause;
        return {};
    }
    // Whether `table` has the constraint `name`; true where the database cannot add one
    // to an existing table (addReferenceSql is empty there).
    virtual bool hasConstraint(const QSqlDatabase& db, const QString& table,
                               const QString& name) const {
        (void)db;
        (void)table;
        (void)name;
        return true;
    }
    // What went wrong with a failed statement, as far as a caller may act on it.
    enum class Failure {
        Other,
        KeyClash, // an insert lost a unique-key race
        Conflict, // another connection's write got in the way: retry the transaction
        Lost,     // the connection to the server is gone (a restart): connect again
    };
    virtual Failure classify(const QSqlError& e) const = 0;
    // The database's own words for a failure, as the user is shown them.
    virtual QString errorText(const QSqlError& e) const {
        return e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }
    // The same for a statement that failed on `db`, with what the connection knows of why.
    virtual QString failureText(const QSqlDatabase& db, const QSqlError& e) const {
        (void)db;
        return errorText(e);
    }
    // The column names of a table or view in their order; empty when it does not exist.
    QStringList columns(const QSqlDatabase& db, const QString& table) const;
    // A view's query as the database keeps it: SQLite keeps the statement as it was given,
    // PostgreSQL its own rewriting of the query. Empty when there is no such view.
    QString viewSource(const QSqlDatabase& db, const QString& view) const;
    // How the view `view` stands beside the query `select` that it is to have.
    enum class ViewState {
        Missing,     // no such view
        Current,     // the database keeps it as it would keep `select`
        Replaceable, // another query, whose columns replaceViewSql can extend
        Different,   // another query with other columns: only a new view can have `select`
        Unknown,     // the database could not compare them: the reason in `why`
    };
    virtual ViewState viewState(const QSqlDatabase& db, const QString& view, const QString& select,
                                QString* why = nullptr) const;
    // The statement that notes on a view just made or given `select` that it keeps that
    // query, so that later looks recognise it by the note; empty where the database keeps
    // the statement itself.
    virtual QString noteViewSql(const QString& view, const QString& select) const {
        (void)view;
        (void)select;
        return {};
    }
    // Whether the connected role may make temporary tables, which every connection's own
    // marks need; `role` and `database` are set to their names as SQL writes them.
    virtual bool mayMakeTemporary(const QSqlDatabase& db, QString* role, QString* database) const {
        (void)db;
        (void)role;
        (void)database;
        return true;
    }
    // The statement that gives an existing view the query `select` and keeps the views
    // built on it; empty where the database cannot.
    virtual QString replaceViewSql(const QString& view, const QString& select) const {
        (void)view;
        (void)select;
        return {};
    }
    // The views built on `view` that keep it from being dropped, by name (with their schema
    // where it is not the database's own); none where the database drops a view freely.
    virtual QStringList viewsBuiltOn(const QSqlDatabase& db, const QString& view) const {
        (void)db;
        (void)view;
        return {};
    }

    // The moment that a date and a time of day give together, comparable with a bound
    // date-time; null when either is null, unless `ifNoTime` stands in for a missing time.
    virtual QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                               const QTime& ifNoTime = QTime()) const = 0;
    // True where `expr`, not null, holds a number: a numeric column of the server holds
    // nothing else, one of SQLite whatever it was given.
    virtual QString holdsNumber(const QString& expr) const {
        return QStringLiteral("%1 IS NOT NULL").arg(expr);
    }

protected:
    // A query with one parameter, the table name, giving its column names in order.
    virtual QString columnsSql() const = 0;
    // A query with one parameter, the view name, giving its query as the database keeps
    // it (see viewSource).
    virtual QString viewSourceSql() const = 0;
};

// The database a connection is on as the operator names it: an SQLite connection's file,
// also where it was opened through a "file:" address; otherwise the connection's name.
QString databaseNameOf(const QSqlDatabase& db);

// The first column of what `sql` gives with `parameters` bound in order; empty when it
// fails.
QStringList firstColumn(const QSqlDatabase& db, const QString& sql, const QStringList& parameters);
QStringList firstColumn(const QSqlDatabase& db, const QString& sql, const QString& parameter);

} // namespace rt
