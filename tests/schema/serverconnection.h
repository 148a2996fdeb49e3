#pragma once

#include <QString>

// A connection of the test's own to a database of the PostgreSQL server that
// $LODVANE_TEST_PGSERVER names, outside sqlca: as the role of $PGUSER, or as `user`.
class ServerConnection {
public:
    explicit ServerConnection(const QString& database, const QString& schema = QString(),
                              const QString& user = QString(), const QString& password = QString());
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;
    // Runs `sql`; the server's words when it fails.
    QString run(const QString& sql) const;
    // The first column of the first row, or the server's words.
    QString value(const QString& sql) const;
    bool isOpen() const;
    // The test server's role ($PGUSER, else the login name).
    static QString user();

private:
    QString name_;
};
