#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A small SMTP server on 127.0.0.1 for the mail tests, run on a thread of its own (the
// mail session blocks the test's thread while it talks to it).
class SmtpServer {
public:
    struct Mail {
        QString from;
        QStringList recipients;
        QByteArray data;
    };

    SmtpServer();
    ~SmtpServer();
    int port() const { return port_; }
    // RCPT TO for this address answers 550.
    void refuse(const QString& address);
    // Advertises AUTH PLAIN and accepts only this user and password.
    void requireLogin(const QString& user, const QString& password);
    std::vector<Mail> mails() const;
    QStringList commands() const;

private:
    void run();
    void serve(int fd);

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    QStringList refused_;
    QString user_;
    QString password_;
    std::vector<Mail> mails_;
    QStringList commands_;
    std::thread thread_;
};
