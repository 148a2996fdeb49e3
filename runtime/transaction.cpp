/*
 * Keeps one named Qt connection and tracks what is open on it, so that calls which fail, break off
 * or nest still leave SQLCode and the state in step. begin() and beginWith() both go through
 * reconnectIfLost(), which replaces a broken connection before a transaction starts. Errors of a
 * running transaction go to fail(), which calls lost() when the connection is gone. A Unit works
 * through the counter units_: while it is above 0 commit() holds back, and unitRolledBack_ makes
 * later calls repeat the saved failure.
 */
#include "runtime/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>
#include <cstdlib>

namespace rt {

namespace {
// Set as the program ends through exit() (Qt's X connection lost, say) or main's return: Qt's
// connection registry, made after a global transaction, is destroyed before it then.
bool& exiting() {
    static bool e = false;
    return e;
}
// Registered once the registry is there, so that it runs before the registry goes.
void noteExit() {
    static const bool registered = (std::atexit([] { exiting() = true; }), true);
    (void)registered;
}
} // namespace

// The random name gives each object its own entry in Qt's registry. The dialect is set at once so
// that dialect_ can be used before the first connect.
Transaction::Transaction()
    : connection_(QStringLiteral("sqlca-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      dialect_(SqlDialect::forDbms(QString())) {}

Transaction::~Transaction() {
    // A global transaction outlives Qt's connection registry at program exit.
    if (!QCoreApplication::instance() || exiting())
        return;
    // The inner scope ends the handle before removeDatabase(), which Qt requires: a handle still
    // alive there would leave the connection in use. The false argument keeps database() from
    // opening a closed connection just to close it again.
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            if (db.isOpen()) {
                if (inTransaction_)
                    db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection_);
    }
}

QSqlDatabase Transaction::database() const {
    return QSqlDatabase::database(connection_, false);
}

bool Transaction::isConnected() const {
    return QSqlDatabase::contains(connection_) && database().isOpen();
}

bool Transaction::readOnly() const {
    return isConnected() ? dialect_->readOnly(database()) : readOnly_ && lost_;
}

bool Transaction::refusesWrites() {
    if (!readOnly())
        return false;
    failWith(-1, dialect_->readOnlyText());
    return true;
}

// Turns a driver error into SQLCode and its companions, and adjusts the transaction's state where
// the connection is gone. The driver's own text is used only if the dialect has none.
void Transaction::fail(const QSqlError& e) {
    // The driver closes a connection that the server broke off, whatever it reports.
    const bool closed = QSqlDatabase::contains(connection_) && !database().isOpen();
    const SqlDialect::Failure failure = closed ? SqlDialect::Failure::Lost : dialect_->classify(e);
    QString text = (QSqlDatabase::contains(connection_) ? dialect_->failureText(database(), e)
                                                        : dialect_->errorText(e))
                       .trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (failure == SqlDialect::Failure::Lost) {
        text = text.isEmpty() ? QStringLiteral("The database connection was lost.")
                              : QStringLiteral("The database connection was lost.\n") + text;
        lost();
    }
    failWith(e.nativeErrorCode().toLong(), text);
    // failWith() resets SQLFailure to Other, so the kind is set after it.
    SQLFailure = failure;
    if (failure == SqlDialect::Failure::Lost && units_ > 0) {
        unitError_ = SQLErrText;
        unitDBCode_ = SQLDBCode;
    }
}

// An error without a native code arrives here as 0 and is reported as -1, also in the text made
// for an empty message.
void Transaction::failWith(long dbcode, const QString& text) {
    SQLCode = -1;
    SQLDBCode = dbcode ? dbcode : -1;
    SQLErrText = text.trimmed().isEmpty()
                     ? QStringLiteral("The database reported a failure without a message "
                                      "(code %1).")
                           .arg(SQLDBCode)
                     : text;
    SQLNRows = 0;
    SQLFailure = SqlDialect::Failure::Other;
}

// Sets lostWork_ so that commit() reports the loss until a rollback() or a new connection clears
// it, and leaves lost_ for the next begin to act on.
void Transaction::lost() {
    // The server has ended the transaction with the connection.
    if (QSqlDatabase::contains(connection_))
        database().close();
    inTransaction_ = false;
    writing_ = false;
    lost_ = true;
    lostWork_ = true;
    if (units_ > 0)
        unitRolledBack_ = true;
}

// Sets the error fields again on each call while the Unit is failed, since a call in between,
// rollback() for one, may have set them to success.
bool Transaction::unitFailed() {
    if (units_ == 0 || !unitRolledBack_)
        return false;
    failWith(unitDBCode_, unitError_);
    return true;
}

// Asks only between transactions, where closing drops no work; that is why lostWork_ stays unset.
// While connect() runs its hook, connecting_ holds this off, so that the hook's changes do not
// start another connect.
void Transaction::catchUp() {
    if (!inTransaction_ && !lost_ && !connecting_ && isConnected() &&
        dialect_->outOfStep(database())) {
        database().close();
        lost_ = true;
    }
}

bool Transaction::reconnectIfLost() {
    catchUp();
    if (!lost_)
        return true;
    // connect() runs onConnect, whose own work commits: no Unit may hold it.
    const int units = units_;
    units_ = 0;
    const long code = connect();
    units_ = units;
    if (code != 0) {
        failWith(SQLDBCode, QStringLiteral("The database connection was lost.\n") + SQLErrText);
        return false;
    }
    lost_ = false;
    lostWork_ = false;
    return true;
}

void Transaction::succeed(long nrows) {
    SQLCode = 0;
    SQLDBCode = 0;
    SQLErrText.clear();
    SQLNRows = nrows;
    SQLFailure = SqlDialect::Failure::Other;
}

long Transaction::connect() {
    if (isConnected())
        disconnect();
    dialect_ = SqlDialect::forDbms(DBMS);
    {
        QSqlDatabase db = QSqlDatabase::contains(connection_)
                              ? QSqlDatabase::database(connection_, false)
                              : QSqlDatabase::addDatabase(dialect_->qtDriver(), connection_);
        noteExit();
        // A registered connection keeps the driver it was added with, so a changed DBMS needs it
        // replaced. The handle is emptied first because removeDatabase() wants none in use.
        if (db.driverName() != dialect_->qtDriver()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            db = QSqlDatabase::addDatabase(dialect_->qtDriver(), connection_);
        }
        if (!db.isValid()) {
            SQLCode = -1;
            SQLDBCode = -1;
            SQLErrText = QStringLiteral("The database driver %1 is not installed.")
                             .arg(dialect_->qtDriver());
            return SQLCode;
        }
        const QString refused = dialect_->configure(
            db, Database, ServerName, UserID.trimmed().isEmpty() ? LogID : UserID,
            DBPass.trimmed().isEmpty() ? LogPass : DBPass, DbParm, SSLMode);
        if (!refused.isEmpty()) {
            SQLCode = -1;
            SQLDBCode = -1;
            SQLErrText = refused;
            return SQLCode;
        }
        // Looked up before open(), since SQLite creates a missing file when it opens it.
        created_ =
            dialect_->name() == QLatin1String("SQLite") && !QFileInfo::exists(databaseNameOf(db));
        if (!db.open()) {
            const QSqlError e = db.lastError();
            const QString text = dialect_->errorText(e).trimmed();
            failWith(e.nativeErrorCode().toLong(), text.isEmpty() ? e.text() : text);
            return SQLCode;
        }
        QString error;
        if (!dialect_->prepare(db, &error)) {
            db.close();
            SQLCode = -1;
            SQLDBCode = -1;
            SQLErrText = error;
            return SQLCode;
        }
    }
    // These are cleared before begin() below: with lost_ still set, begin() would go through
    // reconnectIfLost() back into connect().
    inTransaction_ = false;
    writing_ = false;
    lost_ = false;
    lostWork_ = false;
    succeed(0);
    if (onConnect) {
        // What the connection makes for itself here is made again when it connects again.
        connecting_ = true;
        const bool ready = begin() && onConnect(*this);
        connecting_ = false;
        if (!ready) {
            // Taken before rollback(), whose success clears the code and the text.
            long code = SQLCode ? SQLCode : -1;
            QString text = SQLErrText;
            rollback();
            database().close();
            failWith(code == -1 ? -1 : SQLDBCode, text);
            return SQLCode;
        }
        commit();
        if (SQLCode != 0)
            return SQLCode;
    }
    dialect_->keepOwnerOnly(database());
    // Remembered for readOnly(), which cannot ask the dialect once the connection is lost.
    readOnly_ = dialect_->readOnly(database());
    succeed(0);
    return SQLCode;
}

long Transaction::disconnect() {
    if (!isConnected()) {
        SQLCode = -1;
        SQLDBCode = -1;
        SQLErrText = QStringLiteral("Not connected to a database.");
        return SQLCode;
    }
    QSqlDatabase db = database();
    // The original engine committed the open transaction at disconnect.
    if (inTransaction_ && !db.commit()) {
        fail(db.lastError());
        db.rollback();
    } else {
        succeed(0);
    }
    inTransaction_ = false;
    db.close();
    return SQLCode;
}

// Does nothing where a transaction is open, so that statements can call it each time. The Unit's
// failure is tested before reconnecting: otherwise the rest of a failed Unit would run on a new
// connection without its first part.
bool Transaction::begin() {
    if (inTransaction_)
        return true;
    if (unitFailed() || !reconnectIfLost())
        return false;
    if (!isConnected()) {
        SQLCode = -1;
        SQLDBCode = -1;
        SQLErrText = QStringLiteral("Not connected to a database.");
        return false;
    }
    QSqlDatabase db = database();
    if (!db.transaction()) {
        fail(db.lastError());
        return false;
    }
    inTransaction_ = true;
    writing_ = false;
    return true;
}

long Transaction::commit() {
    if (units_ > 0) {
        // The Unit commits it all at its end.
        if (!unitFailed())
            succeed(0);
        return SQLCode;
    }
    if (lostWork_) {
        failWith(-1, QStringLiteral("The database connection was lost.\nThe work since the "
                                    "last commit was not kept."));
        SQLFailure = SqlDialect::Failure::Lost;
        return SQLCode;
    }
    if (!isConnected()) {
        begin(); // sets the not-connected error
        return SQLCode;
    }
    if (!inTransaction_) {
        succeed(0);
        return SQLCode;
    }
    QSqlDatabase db = database();
    if (!db.commit()) {
        // A COMMIT that fails keeps nothing: end the transaction so that the next
        // statement does not run outside one, and report the database's reason.
        // Its words are taken before the rollback, which clears the system's reason.
        fail(db.lastError());
        if (db.isOpen())
            db.rollback();
        inTransaction_ = false;
        writing_ = false;
        return SQLCode;
    }
    inTransaction_ = false;
    writing_ = false;
    succeed(0);
    return SQLCode;
}

long Transaction::rollback() {
    if (units_ > 0 && !unitRolledBack_) {
        // Undoes the whole Unit; its later statements and its commit fail with the reason.
        unitRolledBack_ = true;
        // The failure that led to the rollback becomes the Unit's. After a SELECT INTO without a
        // row, SQLCode is 100 with an empty text and database code 0: the text kept is then the
        // fixed one, and failWith() later turns the 0 into -1.
        unitError_ = SQLCode != 0 && !SQLErrText.isEmpty() ? SQLErrText
                                                           : QStringLiteral("The work was undone.");
        unitDBCode_ = SQLCode != 0 ? SQLDBCode : -1;
    }
    if (lost_ || lostWork_) {
        // The server rolled it back when the connection broke.
        lostWork_ = false;
        succeed(0);
        return SQLCode;
    }
    if (!isConnected()) {
        begin();
        return SQLCode;
    }
    if (!inTransaction_) {
        succeed(0);
        return SQLCode;
    }
    QSqlDatabase db = database();
    if (!db.rollback()) {
        fail(db.lastError());
        return SQLCode;
    }
    inTransaction_ = false;
    writing_ = false;
    succeed(0);
    return SQLCode;
}

long Transaction::beginWrite(const QString& serializeOn) {
    QStringList statements = {dialect_->beginWriteSql()};
    const QString serialize = dialect_->serializeSql(serializeOn);
    if (!serializeOn.isEmpty() && !serialize.isEmpty())
        statements << serialize;
    return beginWith(statements);
}

long Transaction::beginSchemaChange() {
    return beginWith(dialect_->beginSchemaChangeSql());
}

// Ends what is open, then sends the first statement, which begins the transaction, and the others
// inside it. It does not use QSqlDatabase::transaction() as begin() does, and sets writing_ from
// the start.
long Transaction::beginWith(const QStringList& statements) {
    if (units_ > 0) {
        // The Unit began it.
        if (!unitFailed())
            succeed(0);
        return SQLCode;
    }
    if (inTransaction_) {
        if (writing_) {
            if (commit() != 0)
                return SQLCode;
        } else {
            // A read transaction's snapshot would make the write fail once another
            // connection has written: end it.
            database().rollback();
            inTransaction_ = false;
        }
    }
    if (!reconnectIfLost())
        return SQLCode;
    if (!isConnected()) {
        begin(); // sets the not-connected error
        return SQLCode;
    }
    QSqlQuery q(database());
    if (!q.exec(statements.value(0))) {
        fail(q.lastError());
        return SQLCode;
    }
    inTransaction_ = true;
    writing_ = true;
    for (qsizetype i = 1; i < statements.size(); ++i) {
        if (q.exec(statements[i]))
            continue;
        const QSqlError e = q.lastError();
        database().rollback();
        inTransaction_ = false;
        writing_ = false;
        fail(e);
        return SQLCode;
    }
    succeed(0);
    return SQLCode;
}

// beginWrite() has to run while units_ is still 0, as beginWith() sends nothing inside a Unit. If
// it fails, the count stays 0 and ended_ keeps the destructor from lowering it. An inner Unit only
// raises the count: one nested in another makes it 2.
Transaction::Unit::Unit(Transaction& t, const QString& serializeOn) : t_(t) {
    if (t_.units_ == 0) {
        t_.unitRolledBack_ = false;
        t_.unitError_.clear();
        began_ = t_.beginWrite(serializeOn);
        if (began_ != 0) {
            ended_ = true;
            return;
        }
    }
    ++t_.units_;
}

long Transaction::Unit::commit() {
    if (ended_) {
        if (began_ == 0)
            t_.succeed(0);
        return t_.SQLCode;
    }
    ended_ = true;
    if (t_.units_ > 1) {
        --t_.units_;
        if (!t_.unitFailed())
            t_.succeed(0);
        return t_.SQLCode;
    }
    // Read while units_ is above 0, since unitFailed() answers false at 0. Then the count drops to
    // 0 so that the last call reaches the real COMMIT.
    const bool failed = t_.unitFailed();
    t_.units_ = 0;
    t_.unitRolledBack_ = false;
    if (failed)
        return t_.SQLCode;
    return t_.commit();
}

Transaction::Unit::~Unit() {
    if (ended_)
        return;
    // Left without a commit: nothing of it is kept. The failure that left it stays
    // readable.
    const long code = t_.SQLCode, dbcode = t_.SQLDBCode, nrows = t_.SQLNRows;
    const QString text = t_.SQLErrText;
    const SqlDialect::Failure failure = t_.SQLFailure;
    if (!t_.unitRolledBack_)
        t_.rollback();
    if (--t_.units_ == 0) {
        t_.unitRolledBack_ = false;
        // At the outermost level this ends what is left. After a lost connection the first
        // rollback was skipped, because lost() had marked the Unit, and this one clears lostWork_.
        t_.rollback();
    }
    t_.SQLCode = code;
    t_.SQLDBCode = dbcode;
    t_.SQLErrText = text;
    t_.SQLNRows = nrows;
    t_.SQLFailure = failure;
}

} // namespace rt
