/*
 * Runs SQL for the transaction object and moves values between host variables and the database. A
 * statement first passes start(), which decides whether it runs alone or in the transaction, and
 * then runs either in the dialect, as in runDirect(), or on a QSqlQuery, as in prepareAndRun().
 * Where a failed statement would spoil the open transaction, a savepoint goes around it. The
 * helpers set the error fields on failure and leave success to the caller, which knows the row
 * count. Single rows and cursor rows end in Into::assign().
 */
#include "runtime/transaction.h"

#include <QSqlError>
#include <QSqlRecord>

// The statements of the transaction object: running them, their host variables and cursors.
namespace rt {

// Converts by the type of the host variable: std::visit calls the lambda for the pointer held, and
// `if constexpr` compiles just the branch that fits it. The first part serves exact decimals, the
// second all other values and null.
void Into::assign(const QVariant& v, const SqlDialect&) const {
    const bool null = v.isNull();
    // With scale 2, 12.347 becomes 12.35 in a Decimal or Value and 12 in an integer, while a
    // QString takes the number unrounded. Dates and times have no reading of a number and become
    // invalid.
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
                // Only binary floating point goes through fromDouble(); other values are parsed
                // from their text, which keeps digits a double could not hold.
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
                    // A date and time in one text are split at the first space: with it at index
                    // 10, the time is read from index 11. Without a space indexOf() gives -1 and
                    // the whole text is read.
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

// The test looks at how the text begins, so a query that starts with WITH counts as a write: it
// opens a transaction and sets writing_, and a later beginWrite() commits that transaction instead
// of rolling it back.
bool Transaction::start(const QString& sql, bool* alone) {
    // A read outside a transaction runs on its own: no BEGIN, SAVEPOINT, RELEASE or
    // COMMIT around it, and no transaction left open after it, so the next read sees what
    // other connections committed meanwhile. A failure there leaves nothing to roll back.
    // Anything else opens the transaction.
    const bool reads = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    *alone = reads && !inTransaction_;
    if (*alone) {
        // begin() is not called on this path, so its checks are repeated: a lone read within a
        // failed Unit is refused as well.
        if (unitFailed() || !reconnectIfLost())
            return false;
        if (!isConnected()) {
            begin(); // sets the not-connected error
            return false;
        }
    } else if (!begin()) {
        return false;
    }
    // Set before the statement runs, so a failed write also leaves the transaction marked as
    // writing.
    if (!reads)
        writing_ = true;
    return true;
}

// Returns false with the error fields already set; on success the caller passes its own count to
// succeed(). onStatement is called after start(), so a statement refused there is not shown to it.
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
    // The types chosen here decide the branch in Into::assign(): a decimal keeps its metatype and
    // is not turned into a double, a null becomes an invalid QVariant, whose isNull() is true, and
    // kinds not listed travel as text.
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
    // Rolling back to the savepoint undoes this statement alone and leaves the transaction usable
    // for the next. A separate query object sends it, so that q keeps its rows and its error.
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
    // A SELECT run this way reports 0 rows, as numRowsAffected() has no meaning for one.
    succeed(q.isSelect() ? 0 : q.numRowsAffected());
    return SQLCode;
}

long Transaction::selectInto(const QString& sql, std::initializer_list<Value> args,
                             std::initializer_list<Into> into) {
    return selectInto(sql, std::vector<Value>(args), std::vector<Into>(into));
}

// Both routes keep just the first row and count on to tell one from several. No host variable is
// written until the checks on rows and columns have passed.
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
        // Stops at the second row: with three rows, the first pass stores the values and makes
        // rows 1, the second makes it 2 and leaves the loop. The third is not asked for.
        while (rows < 2 && q.next()) {
            if (rows++ > 0)
                break;
            QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                row.push_back(dialect_->read(q, i));
        }
        // next() returns false at the end and on an error alike; without this test a broken read
        // would pass for no row or for a single one.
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
    // More columns than host variables are accepted, and the extra ones are ignored.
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

// Unless the connection broke, the rows run before a failing one stay in the open transaction, for
// the caller to commit or roll back. SQLNRows is then 0 and not the count so far.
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
    // The first row goes through prepareAndRun() for its checks and savepoint; true makes it
    // prepare even without arguments, since the loop runs the same prepared statement again.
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

// The rows are still to be read, so succeed() gets 0 and not a count. Where no savepoint was used
// the query is forward-only and can be walked once.
std::optional<QSqlQuery> Transaction::query(const QString& sql, const std::vector<Value>& args) {
    QSqlQuery q(database());
    if (!prepareAndRun(q, sql, args))
        return std::nullopt;
    succeed(0);
    return q;
}

long Transaction::selectRows(const QString& sql, const std::vector<Value>& args,
                             const SqlDialect::RowSink& row) {
    // One vector is refilled for each row, so its contents last until the next row arrives.
    std::vector<Value> values;
    return selectCells(sql, args, [&values, &row](const SqlDialect::Cells& cells) {
        values.resize(size_t(cells.count()));
        for (int i = 0; i < cells.count(); ++i)
            values[size_t(i)] = cells.value(i);
        row(values);
    });
}

// The sink is called before the outcome is known, so an error can follow rows already handed over:
// what the sink gathered is complete only if this returns 0.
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
        // The dialect gives the error as text and number; wrapped as a QSqlError it can take the
        // usual way through fail(). A code of 0 is passed as an empty string, which ends as
        // SQLDBCode -1.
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

// Drops an earlier result first, so that opening again starts at the first row with the new
// arguments.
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
        // Set even when there are no rows: an empty vector makes fetch() answer 100, where an
        // unset one with no query means the cursor is not open.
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
        // Columns that are missing give a null, so the host variables left over are emptied
        // instead of keeping old values.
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

// Releases the rows but leaves the transaction as it is. Closing a cursor that is not open
// succeeds too.
long Cursor::close() {
    q_.reset();
    rows_.reset();
    t_->succeed(0);
    return 0;
}

} // namespace rt
