#pragma once

#include "runtime/pgstatements.h"
#include "runtime/sqldialect.h"

namespace rt {

// A shared PostgreSQL server, which every terminal of the hotel reaches.
class PostgresDialect : public SqlDialect {
public:
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString qtDriver() const override { return QStringLiteral("QPSQL"); }
    QString configure(QSqlDatabase& db, const QString& database, const QString& server,
                      const QString& user, const QString& password, const QString& dbparm,
                      const QString& sslmode) const override;
    bool prepare(QSqlDatabase& db, QString* error) const override;
    QVariant read(const QSqlQuery& q, int column) const override;
    bool runsStatements() const override { return true; }
    bool run(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args, bool savepoint,
             const CellSink& row, long* affected, QSqlError* error) const override;
    // A concurrent change to what the transaction read makes its COMMIT fail.
    QString beginWriteSql() const override {
        return QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE");
    }
    QStringList beginSchemaChangeSql() const override;
    // A serializable transaction reads from the snapshot of its first query: a lock
    // taken before it makes the next transaction wait, then see the earlier one's rows.
    // The mode excludes itself and other writers of the table, not its readers.
    QString serializeSql(const QString& table) const override {
        return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
    }
    bool failedStatementKeepsTransaction() const override { return false; }
    // citext compares, sorts, groups and matches LIKE without regard to case, as the
    // embedded database's NOCASE columns do; the length limit is a CHECK.
    QString textType(int length, const QString& column) const override {
        return QStringLiteral("citext CHECK (char_length(%2) <= %1)").arg(length).arg(column);
    }
    QString exactText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
    }
    QString textParameter() const override { return QStringLiteral("CAST(? AS citext)"); }
    QString deferReferencesSql() const override {
        return QStringLiteral("SET CONSTRAINTS ALL DEFERRED");
    }
    QString errorText(const QSqlError& e) const override;
    Failure classify(const QSqlError& e) const override;
    QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                       const QTime& ifNoTime) const override;

    // What a start looks at and makes (postgresdialect_checks.cpp).
    ViewState viewState(const QSqlDatabase& db, const QString& view, const QString& select,
                        QString* why) const override;
    QString noteViewSql(const QString& view, const QString& select) const override;
    bool mayMakeTemporary(const QSqlDatabase& db, QString* role, QString* database) const override;
    QString replaceViewSql(const QString& view, const QString& select) const override {
        return QStringLiteral("CREATE OR REPLACE VIEW %1 AS\n%2").arg(view, select);
    }
    QStringList viewsBuiltOn(const QSqlDatabase& db, const QString& view) const override;
    QString addReferenceSql(const QString& table, const QString& name,
                            const QString& clause) const override;
    bool hasConstraint(const QSqlDatabase& db, const QString& table,
                       const QString& name) const override;
    QStringList withoutPrimaryKey(const QSqlDatabase& db, const QStringList& tables) const override;
    QStringList supportStatements() const override;
    // `word` as one word of a command pasted into a shell.
    static QString shellWord(const QString& word);

protected:
    QString columnsSql() const override {
        return QStringLiteral("SELECT column_name FROM information_schema.columns "
                              "WHERE table_schema = current_schema() AND table_name = ? "
                              "ORDER BY ordinal_position");
    }
    QString viewSourceSql() const override {
        return QStringLiteral("SELECT pg_get_viewdef(c.oid) FROM pg_class c "
                              "JOIN pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = current_schema() AND c.relkind = 'v' "
                              "AND c.relname = ?");
    }

private:
    // Whether the database folds the letters as the program does (postgresdialect_checks.cpp).
    bool foldsLetters(QSqlDatabase& db, QString* error) const;
    ViewState unknown(const QSqlQuery& q, QString* why) const;
    static QString viewNote(const QString& select);
    static QVariant shared(const QVariant& v, int fieldType);

    // The connection's prepared statements.
    mutable PgStatements statements_;
};

} // namespace rt
