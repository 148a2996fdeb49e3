#include "bench/sql_recorder.h"

#include "globals/globals.h"

#include <QSqlDriver>
#include <sqlite3.h>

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
            statements_ << expanded(sql, args);
        };
        return true;
    }
    const QVariant h = sqlca.database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    handle_ = *static_cast<sqlite3* const*>(h.data());
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &SqlRecorder::trace, this);
    return true;
}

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
    if (text && text[0] == '-' && text[1] == '-')
        return 0;
    auto* self = static_cast<SqlRecorder*>(context);
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded) {
        self->statements_ << QString::fromUtf8(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}
