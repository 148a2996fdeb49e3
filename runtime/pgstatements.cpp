#include "runtime/pgstatements.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace rt {

namespace {

// Type numbers from the server's catalog (pg_type.dat); they never change.
enum : Oid {
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    NumericOid = 1700,
};

// A savepoint per statement keeps SQLite's rule that a failed statement leaves the
// transaction as it was.
constexpr const char* SavepointSql = "SAVEPOINT sqlca_statement";
constexpr const char* ReleaseSql = "RELEASE SAVEPOINT sqlca_statement";
constexpr const char* RollbackToSql = "ROLLBACK TO SAVEPOINT sqlca_statement";

// Texts prepared per connection; past this many, further texts run unnamed.
constexpr int MaxPrepared = 2000;

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// One row of a result in the form both databases share: whole numbers (integers,
// booleans, NUMERIC without a fraction) as integers, other numbers as exact decimals of
// 4 places, dates, times and moments as ISO text to the second, the rest as text.
class ResultCells : public SqlDialect::Cells {
public:
    // A result of the same query as the last one, one row at a time or all of them.
    void setResult(const PGresult* r) {
        r_ = r;
        row_ = 0;
        if (count_ >= 0)
            return;
        count_ = PQnfields(r);
        shapes_.resize(size_t(count_));
        for (int i = 0; i < count_; ++i) {
            switch (PQftype(r, i)) {
            case Int2Oid:
            case Int4Oid:
            case Int8Oid:
                shapes_[size_t(i)] = Shape::Integer;
                break;
            case BoolOid:
                shapes_[size_t(i)] = Shape::Boolean;
                break;
            case NumericOid:
            case Float4Oid:
            case Float8Oid:
                shapes_[size_t(i)] = Shape::Number;
                break;
            case TimeOid:
                shapes_[size_t(i)] = Shape::Time;
                break;
            case TimestampOid:
                shapes_[size_t(i)] = Shape::Moment;
                break;
            default: // text, citext, dates
                shapes_[size_t(i)] = Shape::Text;
                break;
            }
        }
    }
    void setRow(int row) { row_ = row; }

    int count() const override { return count_; }
    Kind kind(int i) const override {
        if (PQgetisnull(r_, row_, i))
            return Kind::Null;
        switch (shapes_[size_t(i)]) {
        case Shape::Integer:
        case Shape::Boolean:
            return Kind::Integer;
        case Shape::Number:
            return whole(i) ? Kind::Integer : Kind::Other;
        default:
            return Kind::Text;
        }
    }
    qint64 integer(int i) const override {
        const char* p = PQgetvalue(r_, row_, i);
        if (shapes_[size_t(i)] == Shape::Boolean)
            return *p == 't' ? 1 : 0;
        qint64 n = 0;
        std::from_chars(p, p + PQgetlength(r_, row_, i), n); // stops at a point
        return n;
    }
    double real(int i) const override { return std::strtod(PQgetvalue(r_, row_, i), nullptr); }
    QByteArrayView text(int i) const override {
        const int length = PQgetlength(r_, row_, i);
        // Times and moments to the second, as the embedded database keeps them.
        const int kept = shapes_[size_t(i)] == Shape::Time     ? 8
                         : shapes_[size_t(i)] == Shape::Moment ? 19
                                                               : length;
        return QByteArrayView(PQgetvalue(r_, row_, i), std::min(length, kept));
    }
    Value value(int i) const override {
        switch (kind(i)) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return Value(integer(i));
        case Kind::Other:
            try {
                return Value(
                    Decimal::fromString(QString::fromLatin1(PQgetvalue(r_, row_, i))).withScale(4));
            } catch (const std::overflow_error&) {
                return {}; // more digits than a number here holds at four places
            }
        default: {
            const QByteArrayView t = text(i);
            return Value(QString::fromUtf8(t.data(), t.size()));
        }
        }
    }

private:
    enum class Shape : unsigned char { Integer, Boolean, Number, Time, Moment, Text };
    // A NUMERIC without a fraction, or with only zeros after its point.
    bool whole(int i) const {
        const char* p = PQgetvalue(r_, row_, i);
        const char* end = p + PQgetlength(r_, row_, i);
        const char* point = std::find(p, end, '.');
        if (std::find_if(p, end, [](char c) { return c == 'e' || c == 'E' || c == 'N'; }) != end)
            return false; // exponents, NaN
        if (point - p > 18)
            return false; // past a 64-bit whole number
        return std::all_of(point == end ? end : point + 1, end, [](char c) { return c == '0'; });
    }

    const PGresult* r_ = nullptr;
    int count_ = -1;
    int row_ = 0;
    std::vector<Shape> shapes_;
};

// The server's report as the Qt driver gives it: its message as the database text and
// its SQLSTATE as the native code.
QSqlError errorOf(const PGresult* r, pg_conn* conn) {
    const char* message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const bool lost = PQstatus(conn) != CONNECTION_OK;
    return QSqlError(QStringLiteral("Unable to run the statement"), QString::fromUtf8(message),
                     lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

// What one statement's results gave: the first error, the rows of a SELECT handed on, the
// count of rows written.
struct Outcome {
    bool failed = false;
    QSqlError error;
    long affected = 0;
};

void take(Result r, pg_conn* conn, const SqlDialect::CellSink& row, ResultCells& cells,
          Outcome& out) {
    switch (PQresultStatus(r.get())) {
    case PGRES_TUPLES_OK:
    case PGRES_SINGLE_TUPLE: {
        if (row) {
            cells.setResult(r.get());
            const int rows = PQntuples(r.get());
            for (int k = 0; k < rows; ++k) {
                cells.setRow(k);
                row(cells);
            }
        }
        break;
    }
    case PGRES_COMMAND_OK: {
        const char* n = PQcmdTuples(r.get());
        if (n && *n)
            out.affected = std::strtol(n, nullptr, 10);
        break;
    }
    case PGRES_PIPELINE_ABORTED:
    case PGRES_EMPTY_QUERY:
        break;
    default:
        if (!out.failed) {
            out.failed = true;
            out.error = errorOf(r.get(), conn);
        }
        break;
    }
}

// Reads every result of one sent query, up to the end marker. Rows come one at a time, so
// that a long list is never held twice, as the server sent it and as read.
void drain(pg_conn* conn, const SqlDialect::CellSink& row, Outcome& out) {
    if (row)
        PQsetSingleRowMode(conn);
    ResultCells cells;
    while (PGresult* r = PQgetResult(conn)) {
        const QByteArray command = PQcmdStatus(r);
        if (command == "SAVEPOINT" || command == "RELEASE")
            PQclear(r); // around a statement without host values
        else
            take(Result(r), conn, row, cells, out);
    }
}

bool rollbackToSavepoint(pg_conn* conn) {
    const Result r(PQexec(conn, RollbackToSql));
    return PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

} // namespace

QByteArray PgStatements::numbered(const QString& sql, int* count) {
    const QByteArray in = sql.toUtf8();
    QByteArray out;
    out.reserve(in.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        auto copyUntil = [&](qsizetype end) {
            const qsizetype stop = end < 0 ? in.size() : end;
            out += in.mid(i, stop - i);
            i = stop - 1;
        };
        if (c == '\'' || c == '"') {
            // A doubled quote inside reads as two strings, which is the same here.
            const qsizetype end = in.indexOf(c, i + 1);
            copyUntil(end < 0 ? -1 : end + 1);
        } else if (c == '-' && in.mid(i, 2) == "--") {
            copyUntil(in.indexOf('\n', i));
        } else if (c == '/' && in.mid(i, 2) == "/*") {
            const qsizetype end = in.indexOf("*/", i + 2);
            copyUntil(end < 0 ? -1 : end + 2);
        } else if (c == '$' && (i == 0 || !std::isalnum(uchar(in[i - 1])))) {
            // A dollar-quoted body: $tag$ ... $tag$.
            const qsizetype close = in.indexOf('$', i + 1);
            const QByteArray tag = close < 0 ? QByteArray() : in.mid(i, close - i + 1);
            bool isTag = !tag.isEmpty();
            for (qsizetype k = 1; isTag && k + 1 < tag.size(); ++k)
                isTag = std::isalnum(uchar(tag[k])) || tag[k] == '_';
            const qsizetype end = isTag ? in.indexOf(tag, close + 1) : -1;
            if (end < 0)
                out += c;
            else
                copyUntil(end + tag.size());
        } else if (c == '?') {
            out += '$' + QByteArray::number(++n);
        } else {
            out += c;
        }
    }
    *count = n;
    return out;
}

PgStatements::Prepared& PgStatements::prepared(const QString& sql) {
    auto it = prepared_.find(sql);
    if (it != prepared_.end())
        return *it;
    Prepared p;
    p.text = numbered(sql, &p.params);
    if (prepared_.size() < MaxPrepared)
        p.name = "sqlca_" + QByteArray::number(++next_);
    return *prepared_.insert(sql, p);
}

bool PgStatements::run(pg_conn* conn, const QString& sql, const std::vector<QVariant>& args,
                       bool savepoint, const SqlDialect::CellSink& row, long* affected,
                       QSqlError* error) {
    // Names prepared on an earlier connection mean nothing on this one.
    if (conn != conn_ || PQbackendPID(conn) != backend_) {
        prepared_.clear();
        conn_ = conn;
        backend_ = PQbackendPID(conn);
    }
    Outcome out;
    if (args.empty()) {
        // Without host values the text may hold several statements (DDL, function
        // bodies): the simple protocol runs them, savepoint included, in one round trip.
        QByteArray text = sql.toUtf8();
        if (savepoint)
            text = QByteArray(SavepointSql) + ";\n" + text + "\n;" + ReleaseSql;
        if (!PQsendQuery(conn, text.constData())) {
            *error = errorOf(nullptr, conn);
            return false;
        }
        drain(conn, row, out);
    } else {
        Prepared& p = prepared(sql);
        std::vector<QByteArray> texts(args.size());
        std::vector<const char*> values(args.size(), nullptr);
        for (size_t i = 0; i < args.size(); ++i) {
            // A null text is NULL, as the Qt driver binds it (QVariant::isNull() no longer
            // says so for a null QString inside).
            if (args[i].isNull() ||
                (args[i].typeId() == QMetaType::QString && args[i].toString().isNull()))
                continue;
            texts[i] = args[i].toString().toUtf8();
            values[i] = texts[i].constData();
        }
        const int n = int(args.size());
        const bool prepare = !p.name.isEmpty() && !p.ready;
        if (!savepoint && !prepare) {
            if (!(p.name.isEmpty() ? PQsendQueryParams(conn, p.text.constData(), n, nullptr,
                                                       values.data(), nullptr, nullptr, 0)
                                   : PQsendQueryPrepared(conn, p.name.constData(), n, values.data(),
                                                         nullptr, nullptr, 0))) {
                *error = errorOf(nullptr, conn);
                return false;
            }
            drain(conn, row, out);
        } else {
            // The savepoint, a first preparation, the statement and the release go out
            // together; the server skips what follows a failure.
            if (!PQenterPipelineMode(conn)) {
                *error = errorOf(nullptr, conn);
                return false;
            }
            int sent = 0;
            bool ok = true;
            if (savepoint)
                ok = ok &&
                     PQsendQueryParams(conn, SavepointSql, 0, nullptr, nullptr, nullptr, nullptr,
                                       0) &&
                     ++sent;
            if (prepare)
                ok = ok &&
                     PQsendPrepare(conn, p.name.constData(), p.text.constData(), 0, nullptr) &&
                     ++sent;
            ok = ok &&
                 (p.name.isEmpty() ? PQsendQueryParams(conn, p.text.constData(), n, nullptr,
                                                       values.data(), nullptr, nullptr, 0)
                                   : PQsendQueryPrepared(conn, p.name.constData(), n, values.data(),
                                                         nullptr, nullptr, 0)) &&
                 ++sent;
            if (savepoint)
                ok =
                    ok &&
                    PQsendQueryParams(conn, ReleaseSql, 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                    ++sent;
            ok = PQpipelineSync(conn) && ok;
            if (!ok && !out.failed) {
                out.failed = true;
                out.error = errorOf(nullptr, conn);
            }
            const int statement = (savepoint ? 1 : 0) + (prepare ? 1 : 0);
            for (int k = 0; k < sent; ++k) {
                Outcome step;
                drain(conn, k == statement ? row : SqlDialect::CellSink(), step);
                if (prepare && k == statement - 1)
                    p.ready = !step.failed;
                if (k == statement)
                    out.affected = step.affected;
                if (step.failed && !out.failed) {
                    out.failed = true;
                    out.error = step.error;
                }
            }
            // The sync's own result, then out of pipeline mode.
            while (PGresult* r = PQgetResult(conn)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync)
                    break;
            }
            PQexitPipelineMode(conn);
        }
    }
    if (out.failed) {
        if (savepoint && PQstatus(conn) == CONNECTION_OK)
            rollbackToSavepoint(conn);
        *error = out.error;
        return false;
    }
    *affected = out.affected;
    return true;
}

} // namespace rt
