#pragma once

#include "tests/support/xdisplay.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>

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
        if (!hosts(display)) {
            why_ = QStringLiteral("no tray host: trayer did not start: ") +
                   QString::fromLocal8Bit(trayer_.readAllStandardError());
            return {};
        }
        return display;
    }
    QString why() const { return why_; }

private:
    // Whether trayer comes to hold the display's notification area (the selection a program
    // looking for a tray asks for) before it ends.
    bool hosts(const QString& display) {
        int screen = 0;
        xcb_connection_t* c = xcb_connect(display.toLocal8Bit().constData(), &screen);
        bool held = false;
        if (!xcb_connection_has_error(c)) {
            const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
            const auto owned = [c, atom] {
                xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
                    c, xcb_get_selection_owner(c, atom->atom), nullptr);
                const bool is = owner && owner->owner != XCB_NONE;
                free(owner);
                return is;
            };
            if (atom)
                held = QTest::qWaitFor(
                           [this, &owned] {
                               return trayer_.state() == QProcess::NotRunning || owned();
                           },
                           60000) &&
                       owned();
            free(atom);
        }
        xcb_disconnect(c);
        return held;
    }

    XDisplay x_; // outlives the tray host
    QProcess trayer_;
    QString why_;
};
