/*
 * Opens a named PostgreSQL connection for the object's lifetime and runs single statements on it.
 * Only the name is kept; the methods look the connection up by it, passing false so that a closed
 * one isn't reopened. The constructor doesn't report a failed open, so callers ask isOpen().
 */
#include "tests/schema/serverconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

ServerConnection::ServerConnection(const QString& database, const QString& schema,
                                   const QString& user, const QString& password)
    : name_(QStringLiteral("keys-%1-%2").arg(database).arg(quintptr(this))) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    const QString server = qEnvironmentVariable("LODVANE_TEST_PGSERVER");
    db.setHostName(server.section(QLatin1Char(':'), 0, 0));
    db.setPort(server.section(QLatin1Char(':'), 1).toInt());
    db.setDatabaseName(database);
    db.setUserName(user.isEmpty() ? ServerConnection::user() : user);
    // The password goes with the role: without a `user`, the argument `password` is ignored.
    db.setPassword(user.isEmpty() ? qEnvironmentVariable("PGPASSWORD") : password);
    if (db.open()) {
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
        if (!schema.isEmpty())
            QSqlQuery(db).exec(QStringLiteral("SET search_path = %1, public").arg(schema));
    }
}

ServerConnection::~ServerConnection() {
    // The handle is a temporary that is gone before the removal, as Qt requires that no copy is
    // still in use.
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QString ServerConnection::run(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    return q.exec(sql) ? QString() : q.lastError().text();
}

QString ServerConnection::value(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    return q.exec(sql) && q.next() ? q.value(0).toString() : q.lastError().text();
}

bool ServerConnection::isOpen() const {
    return QSqlDatabase::database(name_, false).isOpen();
}

QString ServerConnection::user() {
    const QString u = qEnvironmentVariable("PGUSER");
    return u.isEmpty() ? qEnvironmentVariable("USER") : u;
}
