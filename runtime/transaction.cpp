#include "runtime/transaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace rt {

void Into::assign(const QVariant& v, const SqlDialect&) const {
    const bool null = v.isNull();
    if (!null && v.metaType() == QMetaType::fromType<Decimal>()) {
        // An exact fraction from the server.
        const Decimal d = v.value<Decimal>();
        std::visit(
            [&d, this](auto* p) {
                using T = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<T, QString>)
                    *p = d.toString();
                else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long> ||
                                   std::is_same_v<T, long long>)
                    *p = static_cast<T>(d.round(0).toLongLong());
                else if constexpr (std::is_same_v<T, Decimal>)
                    *p = d.round(scale_);
                else if constexpr (std::is_same_v<T, Value>)
                    *p = Value(d.round(scale_));
                else
                    *p = T();
            },
            p_);
        return;
    }
    std::visit(
        [&v, null, this](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, QString>) {
                *p = null ? QString() : v.toString();
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, long> ||
                                 std::is_same_v<T, long long>) {
                if (null)
                    *p = 0;
                else if (v.typeId() == QMetaType::Double)
                    *p = static_cast<T>(Decimal::fromDouble(v.toDouble(), 0).toLongLong());
                else
                    *p = static_cast<T>(v.toLongLong());
            } else if constexpr (std::is_same_v<T, Decimal>) {
                if (null)
                    *p = Decimal::null();
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    *p = Decimal::fromDouble(v.toDouble(), scale_);
                else
                    *p = Decimal::fromString(v.toString()).round(scale_);
            } else if constexpr (std::is_same_v<T, QDate>) {
                *p = null ? QDate() : Value(v.toString()).toDate();
            } else if constexpr (std::is_same_v<T, QTime>) {
                if (null)
                    *p = QTime();
                else {
                    QString s = v.toString();
                    int sp = s.indexOf(' ');
                    *p = Value(sp >= 0 ? s.mid(sp + 1) : s).toTime();
                }
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                *p = null ? QDateTime() : Value(v.toString()).toDateTime();
            } else if constexpr (std::is_same_v<T, Value>) {
                if (null)
                    *p = Value();
                else if (v.typeId() == QMetaType::Double)
                    *p = Decimal::fromDouble(v.toDouble(), scale_);
                else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                    *p = Value(v.toLongLong());
                else
                    *p = Value(v.toString());
            }
        },
        p_);
}

Transaction::Transaction()
    : connection_(QStringLiteral("sqlca-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      dialect_(SqlDialect::forDbms(QString())) {}

Transaction::~Transaction() {
    // A global transaction outlives Qt's connection registry at program exit.
    if (!QCoreApplication::instance())
        return;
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
    return isConnected() && dialect_->readOnly(database());
}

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
    SQLFailure = failure;
    if (failure == SqlDialect::Failure::Lost && units_ > 0) {
        unitError_ = SQLErrText;
        unitDBCode_ = SQLDBCode;
    }
}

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

bool Transaction::unitFailed() {
    if (units_ == 0 || !unitRolledBack_)
        return false;
    failWith(unitDBCode_, unitError_);
    return true;
}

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
        t_.rollback();
    }
    t_.SQLCode = code;
    t_.SQLDBCode = dbcode;
    t_.SQLErrText = text;
    t_.SQLNRows = nrows;
    t_.SQLFailure = failure;
}

bool Transaction::start(const QString& sql, bool* alone) {
    // A read outside a transaction runs on its own: no BEGIN, SAVEPOINT, RELEASE or
    // COMMIT around it, and no transaction left open after it, so the next read sees what
    // other connections committed meanwhile. A failure there leaves nothing to roll back.
    // Anything else opens the transaction.
    const bool reads = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    *alone = reads && !inTransaction_;
    if (*alone) {
        if (unitFailed() || !reconnectIfLost())
            return false;
        if (!isConnected()) {
            begin(); // sets the not-connected error
            return false;
        }
    } else if (!begin()) {
        return false;
    }
    if (!reads)
        writing_ = true;
    return true;
}

bool Transaction::runDirect(const QString& sql, const std::vector<Value>& args,
                            const SqlDialect::CellSink& row, long* affected) {
    bool alone = false;
    if (!start(sql, &alone))
        return false;
    if (onStatement)
        onStatement(sql, args);
    QSqlDatabase db = database();
    QSqlError error;
    const bool savepoint = !alone && !dialect_->failedStatementKeepsTransaction();
    if (!dialect_->run(db, sql, args, savepoint, row, affected, &error)) {
        fail(error);
        return false;
    }
    return true;
}

namespace {

// A cell as the driver's QSqlQuery would give it (see SqlDialect::read), for Into.
QVariant shared(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::Long:
        return QVariant::fromValue<qlonglong>(v.toLong());
    case Value::Type::Decimal:
        return QVariant::fromValue(v.toDecimal());
    default:
        return v.toString();
    }
}

} // namespace

bool Transaction::prepareAndRun(QSqlQuery& q, const QString& sql, const std::vector<Value>& args,
                                bool alwaysPrepare) {
    bool alone = false;
    if (!start(sql, &alone))
        return false;
    if (onStatement)
        onStatement(sql, args);
    const bool savepoint = !alone && !dialect_->failedStatementKeepsTransaction();
    if (savepoint) {
        QSqlQuery sp(database());
        // Only a broken connection refuses a savepoint inside a transaction: its words
        // are the ones the statement would meet.
        if (!sp.exec(QStringLiteral("SAVEPOINT sqlca_statement"))) {
            fail(sp.lastError());
            return false;
        }
    }
    // The PostgreSQL driver reads a forward-only result row by row, and the savepoint's
    // release would discard the rows not read yet: there the whole result is read at once.
    q.setForwardOnly(!savepoint);
    bool ok = false;
    if (args.empty() && !alwaysPrepare) {
        ok = q.exec(sql);
    } else if ((ok = q.prepare(sql))) {
        for (int i = 0; i < int(args.size()); ++i)
            q.bindValue(i, dialect_->bind(args[size_t(i)]));
        ok = q.exec();
    }
    if (savepoint) {
        QSqlQuery sp(database());
        sp.exec(ok ? QStringLiteral("RELEASE SAVEPOINT sqlca_statement")
                   : QStringLiteral("ROLLBACK TO SAVEPOINT sqlca_statement"));
    }
    if (!ok) {
        fail(q.lastError());
        return false;
    }
    return true;
}

long Transaction::execute(const QString& sql, std::initializer_list<Value> args) {
    return execute(sql, std::vector<Value>(args));
}

long Transaction::execute(const QString& sql, const std::vector<Value>& args) {
    if (dialect_->runsStatements()) {
        long affected = 0;
        if (runDirect(sql, args, {}, &affected))
            succeed(affected);
        return SQLCode;
    }
    QSqlQuery q(database());
    if (!prepareAndRun(q, sql, args))
        return SQLCode;
    succeed(q.isSelect() ? 0 : q.numRowsAffected());
    return SQLCode;
}

long Transaction::selectInto(const QString& sql, std::initializer_list<Value> args,
                             std::initializer_list<Into> into) {
    return selectInto(sql, std::vector<Value>(args), std::vector<Into>(into));
}

long Transaction::selectInto(const QString& sql, const std::vector<Value>& args,
                             const std::vector<Into>& into) {
    // The first row's values, and whether there were none, one or more.
    std::vector<QVariant> row;
    long rows = 0;
    if (dialect_->runsStatements()) {
        long affected = 0;
        if (!runDirect(
                sql, args,
                [&row, &rows](const SqlDialect::Cells& cells) {
                    if (rows++ > 0)
                        return;
                    for (int i = 0; i < cells.count(); ++i)
                        row.push_back(shared(cells.value(i)));
                },
                &affected))
            return SQLCode;
    } else {
        QSqlQuery q(database());
        if (!prepareAndRun(q, sql, args))
            return SQLCode;
        while (rows < 2 && q.next()) {
            if (rows++ > 0)
                break;
            QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                row.push_back(dialect_->read(q, i));
        }
        if (rows < 2 && q.lastError().isValid()) {
            fail(q.lastError());
            return SQLCode;
        }
    }
    if (rows == 0) {
        SQLCode = 100;
        SQLDBCode = 0;
        SQLErrText.clear();
        SQLNRows = 0;
        return SQLCode;
    }
    if (rows > 1) {
        SQLCode = -1;
        SQLDBCode = -1;
        SQLErrText = QStringLiteral("SELECT returns more than one row");
        SQLNRows = 0;
        return SQLCode;
    }
    if (row.size() < into.size()) {
        SQLCode = -1;
        SQLDBCode = -1;
        SQLErrText = QStringLiteral("SELECT gives fewer columns than host variables");
        return SQLCode;
    }
    for (size_t i = 0; i < into.size(); ++i)
        into[i].assign(row[i], *dialect_);
    succeed(1);
    return SQLCode;
}

long Transaction::executeImmediate(const QString& sql) {
    return execute(sql, std::vector<Value>{});
}

long Transaction::executeEach(const QString& sql, const std::vector<std::vector<Value>>& rows) {
    if (rows.empty()) {
        succeed(0);
        return SQLCode;
    }
    if (dialect_->runsStatements()) {
        long total = 0;
        for (const std::vector<Value>& args : rows) {
            long affected = 0;
            if (!runDirect(sql, args, {}, &affected))
                return SQLCode;
            total += affected;
        }
        succeed(total);
        return SQLCode;
    }
    QSqlQuery q(database());
    if (!prepareAndRun(q, sql, rows.front(), true))
        return SQLCode;
    long total = q.numRowsAffected();
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<Value>& args = rows[r];
        if (onStatement)
            onStatement(sql, args);
        for (int i = 0; i < int(args.size()); ++i)
            q.bindValue(i, dialect_->bind(args[size_t(i)]));
        if (!dialect_->failedStatementKeepsTransaction()) {
            QSqlQuery sp(database());
            sp.exec(QStringLiteral("SAVEPOINT sqlca_statement"));
            const bool ok = q.exec();
            sp.exec(ok ? QStringLiteral("RELEASE SAVEPOINT sqlca_statement")
                       : QStringLiteral("ROLLBACK TO SAVEPOINT sqlca_statement"));
            if (!ok) {
                fail(q.lastError());
                return SQLCode;
            }
        } else if (!q.exec()) {
            fail(q.lastError());
            return SQLCode;
        }
        total += q.numRowsAffected();
    }
    succeed(total);
    return SQLCode;
}

std::optional<QSqlQuery> Transaction::query(const QString& sql, const std::vector<Value>& args) {
    QSqlQuery q(database());
    if (!prepareAndRun(q, sql, args))
        return std::nullopt;
    succeed(0);
    return q;
}

long Transaction::selectRows(const QString& sql, const std::vector<Value>& args,
                             const SqlDialect::RowSink& row) {
    std::vector<Value> values;
    return selectCells(sql, args, [&values, &row](const SqlDialect::Cells& cells) {
        values.resize(size_t(cells.count()));
        for (int i = 0; i < cells.count(); ++i)
            values[size_t(i)] = cells.value(i);
        row(values);
    });
}

long Transaction::selectCells(const QString& sql, const std::vector<Value>& args,
                              const SqlDialect::CellSink& row) {
    if (dialect_->runsStatements()) {
        long rows = 0, affected = 0;
        if (runDirect(
                sql, args,
                [&rows, &row](const SqlDialect::Cells& cells) {
                    ++rows;
                    row(cells);
                },
                &affected))
            succeed(rows);
        return SQLCode;
    }
    bool alone = false;
    if (!start(sql, &alone))
        return SQLCode;
    if (onStatement)
        onStatement(sql, args);
    QSqlDatabase db = database();
    const bool savepoint = !alone && !dialect_->failedStatementKeepsTransaction();
    if (savepoint) {
        QSqlQuery sp(db);
        if (!sp.exec(QStringLiteral("SAVEPOINT sqlca_statement"))) {
            fail(sp.lastError());
            return SQLCode;
        }
    }
    long rows = 0;
    long dbcode = 0;
    QString error;
    const bool ok = dialect_->selectCells(
        db, sql, args,
        [&rows, &row](const SqlDialect::Cells& cells) {
            ++rows;
            row(cells);
        },
        &dbcode, &error);
    if (savepoint)
        QSqlQuery(db).exec(ok ? QStringLiteral("RELEASE SAVEPOINT sqlca_statement")
                              : QStringLiteral("ROLLBACK TO SAVEPOINT sqlca_statement"));
    if (!ok) {
        fail(QSqlError(QString(), error, QSqlError::StatementError,
                       dbcode ? QString::number(dbcode) : QString()));
        return SQLCode;
    }
    succeed(rows);
    return SQLCode;
}

long Cursor::open(std::initializer_list<Value> args) {
    return open(std::vector<Value>(args));
}

long Cursor::open(const std::vector<Value>& args) {
    q_.reset();
    rows_.reset();
    next_ = 0;
    if (t_->dialect().runsStatements()) {
        std::vector<std::vector<QVariant>> rows;
        long affected = 0;
        if (!t_->runDirect(
                sql_, args,
                [&rows](const SqlDialect::Cells& cells) {
                    std::vector<QVariant>& r = rows.emplace_back();
                    r.reserve(size_t(cells.count()));
                    for (int i = 0; i < cells.count(); ++i)
                        r.push_back(shared(cells.value(i)));
                },
                &affected))
            return t_->SQLCode;
        rows_ = std::move(rows);
        t_->succeed(0);
        return t_->SQLCode;
    }
    q_ = std::make_unique<QSqlQuery>(t_->database());
    if (!t_->prepareAndRun(*q_, sql_, args)) {
        q_.reset();
        return t_->SQLCode;
    }
    t_->succeed(0);
    return t_->SQLCode;
}

long Cursor::fetch(std::initializer_list<Into> into) {
    if (rows_) {
        if (next_ >= rows_->size()) {
            t_->SQLCode = 100;
            t_->SQLDBCode = 0;
            t_->SQLErrText.clear();
            t_->SQLNRows = 0;
            return 100;
        }
        const std::vector<QVariant>& row = (*rows_)[next_++];
        size_t i = 0;
        for (const Into& in : into)
            in.assign(i < row.size() ? row[i++] : QVariant(), t_->dialect());
        t_->succeed(1);
        return 0;
    }
    if (!q_) {
        t_->SQLCode = -1;
        t_->SQLDBCode = -1;
        t_->SQLErrText = QStringLiteral("Cursor is not open");
        return t_->SQLCode;
    }
    if (!q_->next()) {
        if (q_->lastError().isValid()) {
            t_->fail(q_->lastError());
            return t_->SQLCode;
        }
        t_->SQLCode = 100;
        t_->SQLDBCode = 0;
        t_->SQLErrText.clear();
        t_->SQLNRows = 0;
        return 100;
    }
    int i = 0;
    for (const Into& in : into)
        in.assign(t_->dialect().read(*q_, i++), t_->dialect());
    t_->succeed(1);
    return 0;
}

long Cursor::close() {
    q_.reset();
    rows_.reset();
    t_->succeed(0);
    return 0;
}

} // namespace rt
