/*
 * Lets a test run another test of the same program as a child process and talk with it by lines.
 * The parent writes to the child's input and picks the prefixed lines out of its merged output;
 * the child polls for lines to say while its own event loop runs, until it is told to quit. A
 * native event filter counts key presses as they arrive.
 */
#include "tests/support/childlines.h"

#include "globals/globals.h"
#include "tests/support/harness.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <csignal>
#include <iostream>
#include <unistd.h>
#include <xcb/xcb.h>

QProcessEnvironment childOnThisDatabase(const char* database, const char* dbparm) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (testdb::onPostgres())
        env.insert(QString::fromLatin1(dbparm), sqlca.DbParm);
    else
        env.insert(QString::fromLatin1(database), sqlca.Database);
    return env;
}

bool startChildTest(QProcess& child, const QString& test, const QProcessEnvironment& env,
                    const QStringList& runner) {
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = runner;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + test;
    // start() takes the list by reference, so it sees it without the program's name, which
    // takeFirst() has removed. With a runner, that name is the runner's and this program becomes
    // one of its arguments.
    child.start(command.takeFirst(), command);
    return child.waitForStarted(10000);
}

QString nextSaid(QProcess& child, const QString& prefix, QStringList& log, int ms) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Buffered lines are read before the state is looked at, so what a child said just before
        // it ended is still found. Lines without the prefix do not extend the time.
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            log << line;
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        if (child.state() == QProcess::NotRunning || t.elapsed() > ms)
            return QString();
        child.waitForReadyRead(100);
    }
}

bool ChildTest::start(const QString& filter, const QProcessEnvironment& env,
                      const QStringList& runner) {
    return startChildTest(p_, filter, env, runner);
}

bool ChildTest::says(const QString& line, int ms) {
    QElapsedTimer t;
    t.start();
    // One time limit covers all the lines: with 60000 ms and a wrong line after 20000, the next
    // wait gets 40000.
    for (qint64 left = ms; left > 0; left = ms - t.elapsed()) {
        const QString said = next(int(left));
        if (said.isEmpty() || said == line)
            return !said.isEmpty();
    }
    return false;
}

QString ChildTest::nextStarting(const QString& start, int ms) {
    // Unlike says(), each line gets the full `ms` afresh.
    QString said = next(ms);
    while (!said.isEmpty() && !said.startsWith(start))
        said = next(ms);
    return said;
}

void ChildTest::tell(const QByteArray& line) {
    p_.write(line + '\n');
    p_.waitForBytesWritten(5000);
}

void ChildTest::hold() {
    // Without a running process the id is 0, and kill() with 0 would stop this program's own
    // process group.
    if (p_.state() == QProcess::Running)
        ::kill(pid_t(p_.processId()), SIGSTOP);
}

void ChildTest::resume() {
    if (p_.state() == QProcess::Running)
        ::kill(pid_t(p_.processId()), SIGCONT);
}

void ChildTest::kill() {
    p_.kill();
    p_.waitForFinished(30000);
}

bool ChildTest::ended(int ms) {
    // waitForFinished() returns false for a process that has already ended, so the state is asked
    // first.
    return p_.state() == QProcess::NotRunning || p_.waitForFinished(ms);
}

ChildTest::~ChildTest() {
    // A stopped child could not end by itself and would use up the whole wait.
    resume();
    if (!p_.waitForFinished(30000))
        p_.kill();
    p_.waitForFinished(5000);
}

ChildSays::ChildSays(QString prefix, std::function<QStringList()> now)
    : prefix_(std::move(prefix)), now_(std::move(now)),
      commands_(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&commands_, &QSocketNotifier::activated, &loop_, [this] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input or a read error counts as "quit" too, so a child whose parent is gone does
        // not linger.
        if (n > 0 && !QByteArray(buffer, int(n)).contains("quit"))
            return;
        quit_ = true;
        // Input at its end stays readable and would fire the notifier again and again.
        commands_.setEnabled(false);
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        loop_.quit();
    });
    QObject::connect(&report_, &QTimer::timeout, &loop_, [this] {
        for (const QString& line : now_())
            if (!said_.contains(line)) {
                said_ << line;
                std::cout << prefix_.toStdString() << line.toStdString() << std::endl;
            }
    });
    report_.start(20);
}

void ChildSays::run() {
    // A quit() before exec() is lost, so the flag remembers it.
    if (!quit_)
        loop_.exec();
}

KeysRead::KeysRead() {
    qApp->installNativeEventFilter(this);
}

KeysRead::~KeysRead() {
    qApp->removeNativeEventFilter(this);
}

bool KeysRead::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    // The top bit marks an event sent by another client; masked off, 0x82 and 0x02 both count as a
    // key press.
    if (type == "xcb_generic_event_t" &&
        (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
        ++count_;
    return false;
}
