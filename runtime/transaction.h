#pragma once

#include "runtime/sqldialect.h"
#include "runtime/value.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace rt {

// A host variable that a SELECT INTO or FETCH fills. A database null leaves a string
// empty and null (QString()), a number 0, a decimal null, a date or time invalid; use
// the Value form to keep the type's null exactly.
class Into {
public:
    Into(QString* p) : p_(p) {}
    Into(int* p) : p_(p) {}
    Into(long* p) : p_(p) {}
    Into(long long* p) : p_(p) {}
    // Decimals are rounded to `scale` places when read (money 2, unit costs 4).
    Into(Decimal* p, int scale = 4) : p_(p), scale_(scale) {}
    Into(QDate* p) : p_(p) {}
    Into(QTime* p) : p_(p) {}
    Into(QDateTime* p) : p_(p) {}
    Into(Value* p) : p_(p) {}

    void assign(const QVariant& v, const SqlDialect& dialect) const;

private:
    std::variant<QString*, int*, long*, long long*, Decimal*, QDate*, QTime*, QDateTime*, Value*>
        p_;
    int scale_ = 4;
};

class Transaction;

// DECLARE cursor: open with arguments, fetch into host variables until sqlcode 100.
class Cursor {
public:
    Cursor(Transaction& t, QString sql) : t_(&t), sql_(std::move(sql)) {}
    long open(std::initializer_list<Value> args = {});
    long open(const std::vector<Value>& args);
    long fetch(std::initializer_list<Into> into);
    long close();

private:
    Transaction* t_;
    QString sql_;
    std::unique_ptr<QSqlQuery> q_;
    // The rows read where the dialect runs statements itself, and the next to fetch.
    std::optional<std::vector<std::vector<QVariant>>> rows_;
    size_t next_ = 0;
};

// The transaction object: one database connection without autocommit. Every call sets
// SQLCode (0 success, 100 no row found by SELECT INTO or FETCH, -1 error), SQLDBCode,
// SQLErrText and SQLNRows. Statements use positional `?` placeholders bound from host
// values; nothing ever runs SQL text assembled from input. A failure always carries a
// text.
//
// Transactions:
// - A SELECT outside a transaction runs on its own and leaves none open, so that the next
//   read sees what other connections committed. Any other statement outside a
//   transaction opens one; commit() or rollback() ends it.
// - A unit of work that writes calls beginWrite() first: it ends a read transaction left
//   open (so no stale snapshot blocks the write) and takes the right to write up front.
// - A Unit makes several functions that each commit into one transaction: while a Unit
//   is open their commit() only succeeds, and the Unit's own commit() commits for real.
//   A rollback() inside it undoes the whole Unit; later statements of that Unit fail.
// - A failed COMMIT rolls back: the work is not kept, and SQLCode says so.
// - A lost connection (a server restart) fails the statement with "The database
//   connection was lost." and the server's words; the transaction is gone. The next
//   transaction begun outside a failed Unit connects again first. (On PostgreSQL each
//   statement runs inside a savepoint; a savepoint refused means a broken connection.)
class Transaction {
public:
    // Connection settings, as the settings file's "Database" section gives them.
    QString DBMS, Database, LogID, LogPass, ServerName, UserID, DBPass, Lock, DbParm;
    // libpq's SSL mode for a PostgreSQL server (disable ... verify-full); blank: prefer.
    QString SSLMode;
    bool AutoCommit = false;

    long SQLCode = 0;
    long SQLDBCode = 0;
    QString SQLErrText;
    long SQLNRows = 0;
    // What kind of failure the last error was (a lost unique-key race, a conflict with
    // another connection's write, a lost connection), for callers that retry.
    SqlDialect::Failure SQLFailure = SqlDialect::Failure::Other;

    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Runs after every successful connect, inside the connection's first transaction,
    // e.g. to create the schema in a new database. Returns false (with SQLCode/
    // SQLErrText set) to fail the connect.
    std::function<bool(Transaction&)> onConnect;
    // Sees every statement sent, with its host values, before it runs (benchmarks replay
    // them in the database's own shell).
    std::function<void(const QString& sql, const std::vector<Value>& args)> onStatement;

    long connect();
    long disconnect();
    bool isConnected() const;
    // True while the connection may only read the database (a file this user may not
    // change): what keeps stored figures up to date is left undone, and a save is refused.
    // It stays true once that connection is lost and cannot be made again (its owner made
    // the file theirs alone): such a desk still writes nothing.
    bool readOnly() const;
    // Where the connection may only read, fails as a write there would (SQLCode -1, the
    // database's words in SQLErrText) and returns true: a save is refused before anything
    // is worked out, asked or shown as stored.
    bool refusesWrites();

    // Inside a Unit, commit() keeps the work for the Unit's own commit and succeeds.
    long commit();
    long rollback();
    // Begins a transaction that holds the database's write lock from the start, so that
    // what it reads (counts shown in a question before the writes) stays true until its
    // COMMIT or ROLLBACK. An open transaction that has only read is ended first; one that
    // has written is committed first. Inside a Unit it does nothing: the Unit began one.
    // With `serializeOn`, the transactions that name the same table run one after another,
    // each seeing what the one before committed (a check, then the write it allows).
    long beginWrite(const QString& serializeOn = QString());
    // Begins a transaction that changes the schema: as beginWrite(), and it also waits for
    // any other connection changing the schema, whose work it then sees.
    long beginSchemaChange();
    // True while the open transaction began with beginWrite() or has written.
    bool writing() const { return inTransaction_ && writing_; }
    // True while a Unit is open: its work cannot be retried piecemeal.
    bool inUnit() const { return units_ > 0; }

    // One unit of work over functions that commit on their own: begins a write
    // transaction (or joins the Unit already open) and ends it with commit(), or with a
    // rollback when it goes out of scope uncommitted.
    class Unit {
    public:
        // `serializeOn` as for beginWrite().
        explicit Unit(Transaction& t, const QString& serializeOn = QString());
        ~Unit();
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;
        // SQLCode of beginning the unit (0: it is open).
        long began() const { return began_; }
        // Commits everything done since the outermost Unit began; an inner Unit leaves
        // that to the outermost. A Unit rolled back on the way fails here with the first
        // failure's text.
        long commit();

    private:
        Transaction& t_;
        long began_ = 0;
        bool ended_ = false;
    };

    // INSERT, UPDATE, DELETE and other statements without a result. A statement that
    // touches no row gives SQLCode 0 and SQLNRows 0.
    long execute(const QString& sql, std::initializer_list<Value> args = {});
    long execute(const QString& sql, const std::vector<Value>& args);
    // SELECT INTO: exactly one row fills `into`; no row gives 100 and leaves `into`
    // unchanged; more than one row is an error (-1), also leaving `into` unchanged.
    long selectInto(const QString& sql, std::initializer_list<Value> args,
                    std::initializer_list<Into> into);
    long selectInto(const QString& sql, const std::vector<Value>& args,
                    const std::vector<Into>& into);
    // DDL and statements without host variables (EXECUTE IMMEDIATE).
    long executeImmediate(const QString& sql);
    // Bulk loading: one statement prepared once and run for each row of host values, in
    // order. Stops at the first failing row; SQLNRows is the total of rows affected.
    long executeEach(const QString& sql, const std::vector<std::vector<Value>>& rows);
    Cursor declare(const QString& sql) { return Cursor(*this, sql); }

    // For the runtime's own data objects: a prepared, bound, executed query inside the
    // current transaction; SQLCode etc. are set. Returns nullopt on error.
    std::optional<QSqlQuery> query(const QString& sql, const std::vector<Value>& args);
    // Reads every row of a SELECT inside the current transaction, handing each row's
    // values to `row` (see SqlDialect::selectRows). Returns SQLCode; SQLNRows is the
    // number of rows read.
    long selectRows(const QString& sql, const std::vector<Value>& args,
                    const SqlDialect::RowSink& row);
    // The same, each row handed over as the database holds it (see SqlDialect::Cells).
    long selectCells(const QString& sql, const std::vector<Value>& args,
                     const SqlDialect::CellSink& row);

    const SqlDialect& dialect() const { return *dialect_; }
    QSqlDatabase database() const;
    QString connectionName() const { return connection_; }
    // True when the last connect created the database file.
    bool createdDatabase() const { return created_; }

private:
    friend class Cursor;
    bool begin();
    // beginWrite() with the statements that begin the transaction.
    long beginWith(const QStringList& statements);
    // Readies a statement: a read outside a transaction runs alone (`alone`), anything
    // else in the transaction, begun if need be.
    bool start(const QString& sql, bool* alone);
    // A statement sent by the dialect itself (see SqlDialect::run), in the transaction.
    bool runDirect(const QString& sql, const std::vector<Value>& args,
                   const SqlDialect::CellSink& row, long* affected);
    // Connects again after a lost connection, or where the database changed in a way the
    // connection cannot see (catchUp), before a new transaction.
    bool reconnectIfLost();
    void catchUp();
    void fail(const QSqlError& e);
    void failWith(long dbcode, const QString& text);
    // The transaction failed inside a Unit: later statements of the Unit fail too.
    bool unitFailed();
    // Forgets a transaction the server has already ended.
    void lost();
    void succeed(long nrows);
    // A statement without host values runs unprepared: PostgreSQL cannot PREPARE DDL.
    bool prepareAndRun(QSqlQuery& q, const QString& sql, const std::vector<Value>& args,
                       bool alwaysPrepare = false);

    QString connection_;
    std::unique_ptr<SqlDialect> dialect_;
    bool inTransaction_ = false;
    bool writing_ = false;
    bool created_ = false;
    bool lost_ = false;
    bool readOnly_ = false;
    bool connecting_ = false;
    // The connection broke with work not committed: a commit() must not claim it.
    bool lostWork_ = false;
    // Units open (nested ones count), and the text of the failure that ended them.
    int units_ = 0;
    bool unitRolledBack_ = false;
    QString unitError_;
    long unitDBCode_ = 0;
};

} // namespace rt
