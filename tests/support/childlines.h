#pragma once

#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// The environment of a child test program on this program's database (sqlca's): the
// SQLite file in $`database`, or on PostgreSQL the connection options in $`dbparm`.
QProcessEnvironment childOnThisDatabase(const char* database, const char* dbparm);
// Starts this test program as `child`, running the one test `test` ("Suite.Child") in
// `env`, its output and errors read as one; false when it did not start. `runner`, when
// given, is a program with its arguments that runs it (setpriv, as another user).
bool startChildTest(QProcess& child, const QString& test, const QProcessEnvironment& env,
                    const QStringList& runner = {});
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

    bool start(const QString& filter, const QProcessEnvironment& env,
               const QStringList& runner = {});
    // The next line the child says; "" when it ended or kept silent for `ms`.
    QString next(int ms = 60000) { return nextSaid(p_, prefix_, log_, ms); }
    // Whether the child says `line` within `ms`, whatever it says before it.
    bool says(const QString& line, int ms = 60000);
    // The next line the child says that begins with `start`, whatever it says before it; ""
    // when it ended or kept silent for `ms` between two lines.
    QString nextStarting(const QString& start, int ms = 60000);
    void tell(const QByteArray& line);
    // The child stops (its process is stopped) until resumed, and reads only then what was
    // typed meanwhile, as a program does on a machine too busy to give it a turn.
    void hold();
    void resume();
    // The child is killed at once, as a program the system ends: nothing it holds is closed.
    void kill();
    // Whether the child has ended, waited for up to `ms`: what it closes as it ends is closed.
    bool ended(int ms = 60000);
    // The end of what it said, for failure messages.
    QString log() const { return log_.join(QLatin1Char('\n')).right(3000); }

private:
    QString prefix_;
    QProcess p_;
    QStringList log_;
};

// The child's side: while it lives, every few milliseconds `now` gives the lines that hold,
// and each one not said before is said after `prefix`; "quit" on its input closes the modal
// window that is up and ends run().
class ChildSays {
public:
    ChildSays(QString prefix, std::function<QStringList()> now);
    ChildSays(const ChildSays&) = delete;
    ChildSays& operator=(const ChildSays&) = delete;
    // Runs the events until told to quit (not at all when told already).
    void run();

private:
    QString prefix_;
    std::function<QStringList()> now_;
    QStringList said_;
    bool quit_ = false;
    QEventLoop loop_;
    QSocketNotifier commands_;
    QTimer report_;
};

// The keys the X server has given this program so far, counted as the program reads them,
// before any window takes them: a desk says when every key typed has reached it.
class KeysRead : public QAbstractNativeEventFilter {
public:
    KeysRead();
    ~KeysRead() override;
    KeysRead(const KeysRead&) = delete;
    KeysRead& operator=(const KeysRead&) = delete;
    int count() const { return count_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    int count_ = 0;
};
