/*
 * Collects the statements a piece of work sends to the database, with their values written in, so
 * that a shell can run them again. start() hooks into SQLite's own trace or, on another database,
 * into sqlca.onStatement; both ways end in record(), and stop() unhooks and hands over the list.
 * The hook holds a pointer to the recorder, which must stay alive and in place until stop().
 */
#include "bench/sql_recorder.h"

#include "globals/globals.h"

#include "runtime/dw/dataobjects.h"
#include "runtime/dw/datastore.h"

#include <QHash>
#include <QSqlDriver>
#include <sqlite3.h>

namespace {

// Each data object's SELECT, as a store runs it, whose rows the store sorts in memory:
// the sort's columns by their place in the SELECT (computed fields have none and are left
// to the columns before them).
QHash<QString, QString> inMemorySorts() {
    QHash<QString, QString> sorts;
    for (const QString& name : rt::DataObjects::names()) {
        const auto def = rt::DataObjects::find(name);
        if (!def || def->sql.isEmpty() ||
            def->sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            continue;
        QStringList terms;
        for (const rt::SortKey& key : rt::sortKeys(def->sort)) {
            // Places count from 1, and 0 means none was found. Keys on the second column and,
            // descending, on the fifth give " ORDER BY 2, 5 DESC".
            int place = 0;
            if (key.name.startsWith(u'#'))
                place = key.name.mid(1).toInt();
            else if (const rt::ColumnDef* column = def->findColumn(key.name))
                place = int(column - def->columns.data()) + 1;
            // Later keys only order rows that tie on this one, so the list ends here and does not
            // skip ahead.
            if (place <= 0)
                break;
            terms << QString::number(place) + (key.ascending ? QString() : QStringLiteral(" DESC"));
        }
        std::vector<int> order;
        if (!terms.isEmpty())
            sorts.insert(rt::positionalSql(def->sql, def->arguments, &order),
                         QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", ")));
    }
    return sorts;
}

} // namespace

// The table is built on the first call and kept. The lookup needs the exact text the store runs;
// any other statement gets an empty string.
QString SqlRecorder::sortOf(const QString& sql) {
    static const QHash<QString, QString> sorts = inMemorySorts();
    return sorts.value(sql);
}

// The sort is looked up by `run`, which still has its placeholders; the expanded text would not
// match.
void SqlRecorder::record(const QString& run, const QString& expanded) {
    statements_ << expanded + sortOf(run);
}

// Question marks inside quotes are left alone, and so are those beyond the last argument. A
// doubled quote closes and reopens the quoted part, so the state stays right. The text O'Brien is
// written as 'O''Brien'.
QString SqlRecorder::expanded(const QString& sql, const std::vector<rt::Value>& args) {
    QString out;
    size_t next = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?' && next < args.size()) {
            const rt::Value& v = args[next++];
            if (v.isNull())
                out += QStringLiteral("NULL");
            else if (v.type() == rt::Value::Type::Long || v.type() == rt::Value::Type::Decimal)
                out += v.toString();
            else
                out += QLatin1Char('\'') +
                       QString(v.toString()).replace(u'\'', QStringLiteral("''")) +
                       QLatin1Char('\'');
            continue;
        }
        out += c;
    }
    return out;
}

bool SqlRecorder::start() {
    statements_.clear();
    if (sqlca.dialect().name() != QLatin1String("SQLite")) {
        sqlca.onStatement = [this](const QString& sql, const std::vector<rt::Value>& args) {
            record(sql, expanded(sql, args));
        };
        return true;
    }
    const QVariant h = sqlca.database().driver()->handle();
    // The raw pointer is read out of the variant only once its type name shows that it holds an
    // sqlite3*.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    handle_ = *static_cast<sqlite3* const*>(h.data());
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &SqlRecorder::trace, this);
    return true;
}

// Call it while the connection that start() hooked is still open, as the trace is removed through
// its handle.
QStringList SqlRecorder::stop() {
    sqlca.onStatement = nullptr;
    if (handle_)
        sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    handle_ = nullptr;
    return std::exchange(statements_, {});
}

int SqlRecorder::trace(unsigned, void* context, void* statement, void* unused) {
    // Statements of triggers come as comments; only the outer statement counts.
    const char* text = static_cast<const char*>(unused);
    // For this trace event SQLite passes the statement's unexpanded text in the last argument.
    if (text && text[0] == '-' && text[1] == '-')
        return 0;
    auto* self = static_cast<SqlRecorder*>(context);
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    // SQLite returns null when memory runs out or the text would be too long. The string is ours
    // to release, with sqlite3_free.
    if (expanded) {
        self->record(QString::fromUtf8(text), QString::fromUtf8(expanded));
        sqlite3_free(expanded);
    }
    return 0;
}
