#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// An X display of its own (Xvfb) with a tray host (trayer) on it, for the tests that
// need a real notification area. $LODVANE_TEST_XDISPLAY pins the display number;
// otherwise a free one from 120 on is taken.
class TrayHost {
public:
    ~TrayHost() {
        for (QProcess* p : {&trayer_, &xvfb_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                p->waitForFinished(3000);
            }
    }

    // The display (":N"), or empty with why() saying what could not be started.
    QString start() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
        if (xvfb.isEmpty() || trayer.isEmpty()) {
            why_ = QStringLiteral("no tray host: Xvfb and trayer (Debian's xvfb and trayer "
                                  "packages) are needed");
            return {};
        }
        bool pinned = false;
        int first = qEnvironmentVariableIntValue("LODVANE_TEST_XDISPLAY", &pinned);
        // Test programs run side by side start their search at different numbers.
        if (!pinned)
            first = 120 + int(QCoreApplication::applicationPid() % 40);
        for (int n = first; n < first + (pinned ? 1 : 40); ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            xvfb_.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"),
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
        if (display_.isEmpty()) {
            why_ = QStringLiteral("no tray host: Xvfb could not start a display");
            return {};
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        trayer_.setProcessEnvironment(env);
        trayer_.start(trayer,
                      {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                       QStringLiteral("left"), QStringLiteral("--widthtype"),
                       QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("120"),
                       QStringLiteral("--heighttype"), QStringLiteral("pixel"),
                       QStringLiteral("--height"), QStringLiteral("24")});
        QTest::qWait(500);
        if (trayer_.state() != QProcess::Running) {
            why_ = QStringLiteral("no tray host: trayer did not start: ") +
                   QString::fromLocal8Bit(trayer_.readAllStandardError());
            return {};
        }
        return display_;
    }
    QString why() const { return why_; }

private:
    QProcess xvfb_, trayer_;
    QString display_, why_;
};
