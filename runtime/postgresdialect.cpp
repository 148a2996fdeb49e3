#include "runtime/postgresdialect.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <libpq-fe.h>

namespace rt {

namespace {

// The first key of the lock that schema changes take on PostgreSQL (the second is the
// schema's): a number of Lodvane's own among the server's advisory locks.
constexpr int kSchemaLock = 581036;

} // namespace

QString PostgresDialect::configure(QSqlDatabase& db, const QString& database, const QString& server,
                                   const QString& user, const QString& password,
                                   const QString& dbparm, const QString& sslmode) const {
    // Only libpq's own modes: the value joins the connection string, where anything
    // else could add options of its own.
    static const QStringList modes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                      QStringLiteral("prefer"),    QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    const QString mode = sslmode.trimmed().toLower();
    if (!mode.isEmpty() && !modes.contains(mode))
        return QStringLiteral("SSLMode %1 is not one of %2.")
            .arg(sslmode.trimmed(), modes.join(QStringLiteral(", ")));
    db.setDatabaseName(database.trimmed());
    QString host = server.trimmed();
    const int colon = host.lastIndexOf(':');
    if (colon > 0 && !host.endsWith(QLatin1Char(']'))) {
        db.setPort(host.mid(colon + 1).toInt());
        host = host.left(colon);
    }
    db.setHostName(host);
    db.setUserName(user.trimmed());
    db.setPassword(password);
    // The SSL mode goes last, so that it is the one in force.
    QStringList options;
    if (!dbparm.trimmed().isEmpty())
        options << dbparm.trimmed();
    if (!mode.isEmpty())
        options << QStringLiteral("sslmode=") + mode;
    db.setConnectOptions(options.join(QLatin1Char(';')));
    // NUMERIC arrives as its exact text, never through a double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return {};
}

bool PostgresDialect::prepare(QSqlDatabase& db, QString* error) const {
    QSqlQuery q(db);
    // Dates travel as ISO text in both directions.
    if (!q.exec(QStringLiteral("SET DateStyle = 'ISO, YMD'"))) {
        *error = errorText(q.lastError());
        return false;
    }
    // The planner compiles statements it thinks large (every recalculation of the
    // totals) to machine code, which takes longer than running them: half a second
    // each on a hotel of 100,000 reservations.
    if (!q.exec(QStringLiteral("SET jit = off"))) {
        *error = errorText(q.lastError());
        return false;
    }
    return foldsLetters(db, error);
}

QVariant PostgresDialect::read(const QSqlQuery& q, int column) const {
    return shared(q.value(column), q.record().field(column).metaType().id());
}

bool PostgresDialect::run(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                          bool savepoint, const CellSink& row, long* affected,
                          QSqlError* error) const {
    const QVariant h = db.driver()->handle();
    if (!db.isOpen() || !h.isValid() || qstrcmp(h.typeName(), "pg_conn*") != 0) {
        *error = QSqlError(QStringLiteral("Not connected to a database."), QString(),
                           QSqlError::ConnectionError);
        return false;
    }
    std::vector<QVariant> bound;
    bound.reserve(args.size());
    for (const Value& v : args)
        bound.push_back(bind(v));
    return statements_.run(*static_cast<pg_conn* const*>(h.data()), sql, bound, savepoint, row,
                           affected, error);
}

// Each statement reads what was committed before it began, so that what is read
// after the wait for the lock includes the schema the connection waited for. The
// lock is the schema's own: terminals on other schemas of the server do not wait.
QStringList PostgresDialect::beginSchemaChangeSql() const {
    return {QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"),
            QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(current_schema()))")
                .arg(kSchemaLock)};
}

// The server's report holds its severity, the message, then DETAIL, HINT, CONTEXT and
// LINE lines and the error code: the user is shown the message and its detail.
QString PostgresDialect::errorText(const QSqlError& e) const {
    const QString full = SqlDialect::errorText(e);
    QStringList kept;
    for (QString line : full.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"})
            if (line.startsWith(QLatin1String(severity)))
                line = line.mid(int(qstrlen(severity))).trimmed();
        if (line.startsWith(QLatin1String("DETAIL:")))
            line = line.mid(7).trimmed();
        else if (!kept.isEmpty())
            continue;
        if (!line.isEmpty())
            kept << line;
    }
    return kept.isEmpty() ? full : kept.join(QLatin1Char('\n'));
}

SqlDialect::Failure PostgresDialect::classify(const QSqlError& e) const {
    const QString state = e.nativeErrorCode();
    if (state == QLatin1String("23505"))
        return Failure::KeyClash;
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
        state == QLatin1String("55P03"))
        return Failure::Conflict;
    // Connection exceptions, a server shut down, and the client library's own words
    // for a connection that broke without a state.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return Failure::Lost;
    const QString text = e.text();
    for (const char* words :
         {"server closed the connection", "no connection to the server", "terminating connection",
          "connection to server", "could not send data to server",
          "could not receive data from server"})
        if (text.contains(QLatin1String(words), Qt::CaseInsensitive))
            return Failure::Lost;
    return Failure::Other;
}

QString PostgresDialect::dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                                    const QTime& ifNoTime) const {
    const QString t = ifNoTime.isValid()
                          ? QStringLiteral("COALESCE(%1, TIME '%2')")
                                .arg(timeExpr, ifNoTime.toString(QStringLiteral("HH:mm:ss")))
                          : timeExpr;
    return QStringLiteral("(%1 + %2)").arg(dateExpr, t);
}

// The driver's typed values in the form the embedded database gives them.
QVariant PostgresDialect::shared(const QVariant& v, int fieldType) {
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return QVariant::fromValue<qlonglong>(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QVariant::fromValue<qlonglong>(v.toLongLong());
    default:
        break;
    }
    if (fieldType == QMetaType::Double) {
        // NUMERIC as text: a whole value is a long and a fraction an exact decimal of
        // at most 4 places, as the embedded database's numeric columns read back.
        const QString s = v.toString();
        const int point = s.indexOf(QLatin1Char('.'));
        bool whole = true;
        for (int i = point + 1; point >= 0 && i < s.size(); ++i)
            whole = whole && s[i] == QLatin1Char('0');
        bool ok = false;
        const qlonglong n = QStringView(s).left(point < 0 ? s.size() : point).toLongLong(&ok);
        if (whole && ok)
            return QVariant::fromValue<qlonglong>(n);
        return QVariant::fromValue(Decimal::fromString(s).withScale(4));
    }
    return v;
}

} // namespace rt
