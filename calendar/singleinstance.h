#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One calendar per user and settings file: the first start listens on a user-only local
// socket; a later start asks it to show itself and ends. "show" is the only request.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& settingsFile, QObject* parent = nullptr);
    // The socket name for this user and settings file.
    static QString serverName(const QString& settingsFile);
    // true: this is the first start and now listens. false: a running start was asked to
    // show itself.
    bool claim();

signals:
    void showRequested();

private:
    bool askRunningToShow();
    QString name_;
    QLocalServer* server_;
};
