#include "tests/support/xdisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>

XDisplay::~XDisplay() {
    resumeWindowManager();
    for (QProcess* p : {&wm_, &xvfb_})
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
}

bool XDisplay::tool(const QString& name, const char* package) {
    if (!QStandardPaths::findExecutable(name).isEmpty())
        return true;
    why_ = QStringLiteral("%1 is needed (Debian's %2 package)").arg(name, QLatin1String(package));
    return false;
}

QString XDisplay::start(int width, int height) {
    if (!tool(QStringLiteral("Xvfb"), "xvfb"))
        return {};
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    bool pinned = false;
    int first = qEnvironmentVariableIntValue("LODVANE_TEST_XDISPLAY", &pinned);
    // Test programs run side by side start their search at different numbers.
    if (!pinned)
        first = 120 + int(QCoreApplication::applicationPid() % 40);
    for (int n = first; n < first + (pinned ? 1 : 40); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        xvfb_.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(width).arg(height),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted(5000))
            continue;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        for (int waited = 0;
             waited < 5000 && xvfb_.state() == QProcess::Running && !QFile::exists(socket);
             waited += 50)
            QTest::qWait(50);
        if (xvfb_.state() != QProcess::Running)
            continue;
        display_ = QStringLiteral(":%1").arg(n);
        break;
    }
    if (display_.isEmpty())
        why_ = QStringLiteral("Xvfb could not start a display");
    return display_;
}

QProcessEnvironment XDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
}

QProcessEnvironment XDisplay::childEnvironment(const char* flag) const {
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(flag), QStringLiteral("1"));
    return env;
}

bool XDisplay::manageWindows() {
    if (!tool(QStringLiteral("openbox"), "openbox"))
        return false;
    // Openbox runs its start-up command once it manages the display.
    QTemporaryDir dir;
    const QString ready = dir.filePath(QStringLiteral("ready"));
    wm_.setProcessEnvironment(environment());
    wm_.start(QStringLiteral("openbox"),
              {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
               QStringLiteral("touch ") + ready});
    for (int waited = 0;
         waited < 10000 && wm_.state() != QProcess::NotRunning && !QFile::exists(ready);
         waited += 50)
        QTest::qWait(50);
    if (!QFile::exists(ready)) {
        why_ = QStringLiteral("openbox did not start: ") +
               QString::fromLocal8Bit(wm_.readAllStandardError());
        return false;
    }
    return true;
}

void XDisplay::holdWindowManager() {
    if (wm_.state() == QProcess::Running)
        ::kill(pid_t(wm_.processId()), SIGSTOP);
}

void XDisplay::resumeWindowManager() {
    if (wm_.state() == QProcess::Running)
        ::kill(pid_t(wm_.processId()), SIGCONT);
}

bool XDisplay::xdotool(const QStringList& args) {
    if (!tool(QStringLiteral("xdotool"), "xdotool"))
        return false;
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start(QStringLiteral("xdotool"), args);
    if (run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit &&
        run.exitCode() == 0)
        return true;
    why_ =
        QStringLiteral("xdotool %1 failed: %2")
            .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(run.readAllStandardError()));
    return false;
}
