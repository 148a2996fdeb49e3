#pragma once

#include "tests/support/xdisplay.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

// An X display of its own with a tray host (trayer) on it, for the tests that need a real
// notification area.
class TrayHost {
public:
    ~TrayHost() {
        if (trayer_.state() != QProcess::NotRunning) {
            trayer_.terminate();
            trayer_.waitForFinished(3000);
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
        const QString display = x_.start();
        if (display.isEmpty()) {
            why_ = QStringLiteral("no tray host: ") + x_.why();
            return {};
        }
        trayer_.setProcessEnvironment(x_.environment());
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
        return display;
    }
    QString why() const { return why_; }

private:
    XDisplay x_; // outlives the tray host
    QProcess trayer_;
    QString why_;
};
