#pragma once

#include "runtime/sqldialect.h"

struct sqlite3;

namespace rt {

// The embedded database: one file in the data folder, which the standard sqlite3 shell
// still opens, reads and checks.
class SqliteDialect : public SqlDialect {
public:
    SqliteDialect() = default;
    ~SqliteDialect() override;
    SqliteDialect(const SqliteDialect&) = delete;
    SqliteDialect& operator=(const SqliteDialect&) = delete;
    QString name() const override { return QStringLiteral("SQLite"); }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    QString configure(QSqlDatabase& db, const QString& database, const QString& server,
                      const QString& user, const QString& password, const QString& dbparm,
                      const QString& sslmode) const override;
    bool prepare(QSqlDatabase& db, QString* error) const override;
    bool selectCells(QSqlDatabase& db, const QString& sql, const std::vector<Value>& args,
                     const CellSink& row, long* dbcode, QString* error) const override;
    QString beginWriteSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool failedStatementKeepsTransaction() const override { return true; }
    QString textType(int length, const QString&) const override {
        return QStringLiteral("varchar(%1) COLLATE NOCASE").arg(length);
    }
    // A cast keeps its column's collation: only an explicit one replaces it.
    QString exactText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS TEXT) COLLATE BINARY").arg(expr);
    }
    QString textKeyColumn(const QString& column) const override {
        return column + QStringLiteral(" COLLATE BINARY");
    }
    bool readOnly(const QSqlDatabase& db) const override;
    QString readOnlyText() const override;
    bool outOfStep(const QSqlDatabase& db) const override;
    QString failureText(const QSqlDatabase& db, const QSqlError& e) const override;
    QStringList missingStatisticsSql(const QSqlDatabase& db,
                                     const QStringList& tables) const override;
    void keepOwnerOnly(const QSqlDatabase& db) const override;
    Failure classify(const QSqlError& e) const override;
    QString dateTimeOf(const QString& dateExpr, const QString& timeExpr,
                       const QTime& ifNoTime) const override;
    QString holdsNumber(const QString& expr) const override {
        return QStringLiteral("typeof(%1) IN ('integer', 'real')").arg(expr);
    }

    // The checks that keep text keys unique without regard to case (sqlitedialect_keys.cpp).
    QStringList foldedKeySql(const QString& table, const QStringList& keys,
                             const QStringList& textKeys, const QStringList& lists) const override;
    QString foldClass(const QString& expr) const override;
    QHash<QString, QStringList> foldedKeysHeld(const QSqlDatabase& db) const override;
    QStringList refoldKeysSql(const QSqlDatabase& db, const QString& table, const QStringList& keys,
                              const QStringList& textKeys, const QStringList& lists) const override;

protected:
    QString columnsSql() const override {
        return QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    }
    QString viewSourceSql() const override {
        return QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?");
    }

private:
    // Opens the file being read again, without locks.
    bool readUnlocked(QSqlDatabase& db) const;
    // Notes how the file being read and its journal files stand now, read without locks or
    // not, and for one read without locks watches it for writes from now on.
    void lookAt(bool unlocked) const;

    // A file this user may only read (the file itself, its links followed), as configure
    // found it: whether it is read without locks, and how it and its journal files stood
    // then.
    mutable QString reading_;
    mutable bool unlocked_ = false;
    mutable QByteArrayList seen_;
    // Told of every write to a file read without locks, whatever the file's clock says; -1
    // for none.
    mutable int watch_ = -1;
    // How the journal files beside the file stood before it was opened: the ones an open
    // that fails made are this desk's, and go.
    mutable QByteArrayList before_;

    static QStringList listedKeySql(const QString& table, const QStringList& textKeys,
                                    const QStringList& lists);
    static QString listInsertTrigger(const QString& table) {
        return table + QStringLiteral("_list_insert");
    }
    static QString listUpdateTrigger(const QString& table) {
        return table + QStringLiteral("_list_update");
    }
    static QString insertTrigger(const QString& table) {
        return table + QStringLiteral("_key_insert");
    }
    static QString updateTrigger(const QString& table) {
        return table + QStringLiteral("_key_update");
    }
    static QString foldIndex(const QString& table) { return table + QStringLiteral("_fold_ix"); }
    // The names foldedKeySql gives the checks of `table`, whichever layout it has.
    static QStringList checkNames(const QString& table) {
        return {foldIndex(table), insertTrigger(table), updateTrigger(table),
                listInsertTrigger(table), listUpdateTrigger(table)};
    }
};

// The connection's SQLite handle; nullptr when it has none.
sqlite3* sqliteHandle(const QSqlDatabase& db);

} // namespace rt
