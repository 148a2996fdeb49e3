#include "runtime/sqlitedialect.h"

#include "runtime/textfold.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace rt {

// The classes of the text keys narrow the comparison to an index, in binary order as the
// key's own. A class that is a text is the whole fold, which decides alone, in the sqlite3
// shell too; otherwise the column's NOCASE decides, Lodvane's own on its connections (the
// shell's folds A-Z only).
QStringList SqliteDialect::foldedKeySql(const QString& table, const QStringList& keys,
                                        const QStringList& textKeys,
                                        const QStringList& lists) const {
    if (!lists.isEmpty())
        return listedKeySql(table, textKeys, lists);
    QStringList same, named, indexed, exact;
    for (const QString& k : keys) {
        named << table + QLatin1Char('.') + k;
        if (!textKeys.contains(k)) {
            same << QStringLiteral("o.%1 = NEW.%1").arg(k);
            indexed << k;
            continue;
        }
        const QString added = foldClass(QStringLiteral("NEW.") + k);
        same << foldClass(QStringLiteral("o.") + k) + QStringLiteral(" = ") + added
             << QStringLiteral("(typeof(%1) = 'text' OR o.%2 = NEW.%2)").arg(added, k);
        indexed << foldClass(k);
        exact << textKeyColumn(k);
    }
    const QString raise =
        QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: %1'); END")
            .arg(named.join(QStringLiteral(", ")));
    const QString exists = QStringLiteral(" WHEN EXISTS (SELECT 1 FROM %1 o WHERE %2")
                               .arg(table, same.join(QStringLiteral(" AND ")));
    return {
        QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
            .arg(foldIndex(table), table, (indexed + exact).join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2").arg(insertTrigger(table), table) +
            exists + QStringLiteral(")") + raise,
        QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3")
                .arg(updateTrigger(table), keys.join(QStringLiteral(", ")), table) +
            exists + QStringLiteral(" AND o.rowid <> OLD.rowid)") + raise};
}

// Texts that are the same without regard to case have as many characters. Those whose
// small letters are ASCII alone are the same where those are, which the built-in lower()
// gives once each character beyond ASCII that folds into it is replaced by its small
// letter; lower() changes only A-Z. A text of ASCII alone, the usual name, is known so by
// its length in bytes and goes first.
QString SqliteDialect::foldClass(const QString& expr) const {
    QString ascii = expr;
    for (const char32_t c : foldedIntoAscii())
        ascii = QStringLiteral("replace(%1, '%2', '%3')")
                    .arg(ascii, QString::fromUcs4(&c, 1), QChar(char16_t(foldCase(c))));
    const QString whole =
        QStringLiteral("WHEN length(%1) = length(CAST(%1 AS BLOB)) THEN lower(%1) ");
    return QStringLiteral("CASE ") + whole.arg(expr) +
           (ascii == expr ? QString() : whole.arg(ascii)) +
           QStringLiteral("ELSE length(%1) END").arg(expr);
}

QHash<QString, QStringList> SqliteDialect::foldedKeysHeld(const QSqlDatabase& db) const {
    QHash<QString, QStringList> held;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT tbl_name, name, sql FROM sqlite_master WHERE type IN "
                               "('index', 'trigger') AND sql IS NOT NULL")))
        return held;
    while (q.next()) {
        const QString table = q.value(0).toString();
        if (checkNames(table).contains(q.value(1).toString()))
            held[table] << q.value(2).toString();
    }
    return held;
}

// A table whose key is in binary order keeps its rows where they are and gets its checks
// anew, as does one an earlier version made without its key. One in NOCASE order is
// copied aside, made anew with the key in binary order, copied back: the table keeps its
// name throughout, so that the views naming it need no change. The planner's statistics
// of a table that had them are made again.
QStringList SqliteDialect::refoldKeysSql(const QSqlDatabase& db, const QString& table,
                                         const QStringList& keys, const QStringList& textKeys,
                                         const QStringList& lists) const {
    const QStringList made = firstColumn(
        db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
        table);
    const QStringList columns = this->columns(db, table);
    if (made.size() != 1 || columns.isEmpty())
        return {};
    QStringList drop, others;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? AND "
                             "type IN ('index', 'trigger') AND sql IS NOT NULL"));
    q.addBindValue(table);
    if (!q.exec())
        return {};
    while (q.next()) {
        if (checkNames(table).contains(q.value(1).toString()))
            drop << QStringLiteral("DROP %1 %2")
                        .arg(q.value(0).toString().toUpper(), q.value(1).toString());
        else
            others << q.value(2).toString();
    }
    const QStringList checks =
        textKeys.isEmpty() ? QStringList() : foldedKeySql(table, keys, textKeys, lists);
    QStringList keyed;
    for (const QString& k : keys)
        keyed << (textKeys.contains(k) ? textKeyColumn(k) : k);
    const QString key = QStringLiteral("PRIMARY KEY (%1)").arg(keyed.join(QStringLiteral(", ")));
    static const QRegularExpression primaryKey(QStringLiteral("PRIMARY\\s+KEY\\s*\\([^)]*\\)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = primaryKey.match(made[0]);
    QStringList sql;
    if (checks.isEmpty() || !found.hasMatch() || found.captured() == key) {
        sql << drop << checks;
    } else {
        QString create = made[0];
        create.replace(found.capturedStart(), found.capturedLength(), key);
        const QString listed = columns.join(QStringLiteral(", "));
        sql << QStringLiteral("CREATE TEMPORARY TABLE lodvane_refold_tb (lodvane_rowid, %1)")
                   .arg(listed)
            << QStringLiteral("INSERT INTO temp.lodvane_refold_tb SELECT rowid, %1 FROM %2")
                   .arg(listed, table)
            << QStringLiteral("DROP TABLE main.%1").arg(table) << create
            << QStringLiteral(
                   "INSERT INTO main.%1 (rowid, %2) SELECT * FROM temp.lodvane_refold_tb")
                   .arg(table, listed)
            << QStringLiteral("DROP TABLE temp.lodvane_refold_tb") << others << checks;
    }
    if (!firstColumn(db, QStringLiteral("SELECT tbl FROM sqlite_stat1 WHERE tbl = ? LIMIT 1"),
                     table)
             .isEmpty())
        sql << QStringLiteral("ANALYZE main.%1").arg(table);
    return sql;
}

// A row whose names are spelled as their lists spell them: in binary order, so that
// the lists' own keys find them. The lists keep each name once without regard to case,
// so such rows differing only in case cannot be. A change checks only the names it
// changes: a row an earlier version left with a name its list no longer holds can
// still follow a renamed one.
QStringList SqliteDialect::listedKeySql(const QString& table, const QStringList& textKeys,
                                        const QStringList& lists) {
    QStringList unlisted, changed;
    for (qsizetype i = 0; i < textKeys.size() && i < lists.size(); ++i) {
        const QString spelled = QStringLiteral("CAST(NEW.%1 AS TEXT) COLLATE BINARY");
        const QString missing = QStringLiteral(" NOT IN (SELECT %1 FROM %2)")
                                    .arg(lists[i].section(QLatin1Char('.'), 1),
                                         lists[i].section(QLatin1Char('.'), 0, 0));
        unlisted << spelled.arg(textKeys[i]) + missing;
        changed << QStringLiteral("(%1 IS NOT CAST(OLD.%2 AS TEXT) AND %1%3)")
                       .arg(spelled.arg(textKeys[i]), textKeys[i], missing);
    }
    const QString refuse =
        QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1: %2 not spelled as in %3'); END")
            .arg(table, textKeys.join(QStringLiteral(", ")), lists.join(QStringLiteral(", ")));
    return {QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3")
                    .arg(listInsertTrigger(table), table, unlisted.join(QStringLiteral(" OR "))) +
                refuse,
            QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4")
                    .arg(listUpdateTrigger(table), textKeys.join(QStringLiteral(", ")), table,
                         changed.join(QStringLiteral(" OR "))) +
                refuse};
}

} // namespace rt
