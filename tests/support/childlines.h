#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The next line that a child test program says after `prefix`, the prefix taken off; every
// line read on the way is kept in `log`. "" when the child ended or kept silent for `ms`.
QString nextSaid(QProcess& child, const QString& prefix, QStringList& log, int ms = 60000);

// This test program run again in a process of its own, as the test `filter` names, with
// `env`: it is told lines on its input and says what it reaches after `prefix`. It is
// waited for as it goes, and ended when it does not end by itself.
class ChildTest {
public:
    explicit ChildTest(QString prefix) : prefix_(std::move(prefix)) {}
    ~ChildTest();
    ChildTest(const ChildTest&) = delete;
    ChildTest& operator=(const ChildTest&) = delete;

    bool start(const QString& filter, const QProcessEnvironment& env);
    // The next line the child says; "" when it ended or kept silent for `ms`.
    QString next(int ms = 60000) { return nextSaid(p_, prefix_, log_, ms); }
    void tell(const QByteArray& line);
    // The end of what it said, for failure messages.
    QString log() const { return log_.join(QLatin1Char('\n')).right(3000); }

private:
    QString prefix_;
    QProcess p_;
    QStringList log_;
};
