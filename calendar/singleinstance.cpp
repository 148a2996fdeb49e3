/*
 * Lets one start serve each user and settings file, over a local socket named after both. claim
 * first tries to reach a running start and listens only if none answers; the running one turns a
 * "show" line into showRequested.
 */
#include "calendar/singleinstance.h"

#include "runtime/ui/system.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& settingsFile, QObject* parent)
    : QObject(parent), name_(serverName(settingsFile)), server_(new QLocalServer(this)) {
    // Has to be set before claim calls listen, because it applies when the socket is created.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The request may arrive in pieces; readyRead comes again with the rest.
                if (!socket->canReadLine())
                    return;
                if (socket->readLine(64).trimmed() == "show")
                    emit showRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

QString SingleInstance::serverName(const QString& settingsFile) {
    // The path is hashed as spelled, so two spellings give two names.
    const QByteArray hash =
        QCryptographicHash::hash(settingsFile.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("lodvane-calendar-") + rt::userName() + QLatin1Char('-') +
           QString::fromLatin1(hash);
}

bool SingleInstance::askRunningToShow() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("show\n");
    socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(1000);
    return true;
}

bool SingleInstance::claim() {
    if (askRunningToShow())
        return false;
    if (server_->listen(name_))
        return true;
    // Left behind by a start that ended without closing it.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}
