/*
 * Runs an Xvfb server, and openbox on request, as child processes and talks to them through
 * xdotool or a short xcb connection. start() has to succeed first, since the other calls use the
 * display name it stores. Waits for the servers watch for a sign of readiness or the end of the
 * process, so a failed start is noticed early. Failures leave their reason in why_, which later
 * ones overwrite.
 */
#include "tests/support/xdisplay.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <xcb/xcb.h>

XDisplay::~XDisplay() {
    // A stopped process does not act on the terminate signal until it is continued, so a held
    // window manager would use up the whole wait. It is also ended before Xvfb, whose display it
    // uses.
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
    bool pinned = false;
    // `pinned` becomes true only when the variable holds a whole number; otherwise the search
    // below is used.
    int first = qEnvironmentVariableIntValue("LODVANE_TEST_XDISPLAY", &pinned);
    // Test programs run side by side start their search at different numbers.
    if (!pinned)
        first = 120 + int(QCoreApplication::applicationPid() % 40);
    // Process id 1234 gives 1234 % 40 = 34, so the search starts at 154 and tries up to 193. A
    // pinned number gets a single try, so a test never moves silently to another display.
    for (int n = first; n < first + (pinned ? 1 : 40) && display_.isEmpty(); ++n) {
        // A server takes its display only when no other server has it (its lock and its
        // sockets decide, so that test programs started side by side never share one), says
        // the number on its output once it takes clients, and otherwise ends. It does not
        // start afresh when its last client leaves, which would refuse a program connecting
        // then.
        xvfb_.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                    {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"),
                     QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
        (void)QTest::qWaitFor(
            [this] { return xvfb_.canReadLine() || xvfb_.state() == QProcess::NotRunning; }, 60000);
        // The number read must be the one asked for and the server must still be running; anything
        // else moves on to the next number.
        if (xvfb_.canReadLine() && xvfb_.readLine().trimmed() == QByteArray::number(n) &&
            xvfb_.state() == QProcess::Running) {
            display_ = QStringLiteral(":%1").arg(n);
            break;
        }
        // Replaced on every try, so the final message tells of the last number tried.
        why_ = QString::fromLocal8Bit(xvfb_.readAllStandardError()).right(1000);
        // The same QProcess starts the next try, and it cannot start while its old process still
        // runs.
        if (xvfb_.state() != QProcess::NotRunning) {
            xvfb_.kill();
            xvfb_.waitForFinished(60000);
        }
    }
    if (display_.isEmpty())
        why_ = QStringLiteral("Xvfb could not start a display: ") + why_;
    return display_;
}

QProcessEnvironment XDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
}

// The platform is set to xcb because this process may itself run with "offscreen", which the child
// would inherit. The main() of the test programs keeps a platform that is already set.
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
    // The file lies in a fresh temporary directory, so its existence can only come from this
    // openbox.
    const QString ready = dir.filePath(QStringLiteral("ready"));
    wm_.setProcessEnvironment(environment());
    wm_.start(QStringLiteral("openbox"),
              {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
               QStringLiteral("touch ") + ready});
    (void)QTest::qWaitFor(
        [this, &ready] { return wm_.state() == QProcess::NotRunning || QFile::exists(ready); },
        60000);
    if (!QFile::exists(ready)) {
        why_ = QStringLiteral("openbox did not start: ") +
               QString::fromLocal8Bit(wm_.readAllStandardError());
        return false;
    }
    return true;
}

// SIGSTOP cannot be caught or ignored. QProcess still reports the stopped process as Running,
// which is what lets resumeWindowManager() find it again.
void XDisplay::holdWindowManager() {
    if (wm_.state() == QProcess::Running)
        ::kill(pid_t(wm_.processId()), SIGSTOP);
}

void XDisplay::resumeWindowManager() {
    if (wm_.state() == QProcess::Running)
        ::kill(pid_t(wm_.processId()), SIGCONT);
}

// An empty result covers several cases: no window manager running, xdotool not installed, no
// active window, or a window without a title.
QString XDisplay::managedActiveWindow() {
    if (wm_.state() != QProcess::Running || !tool(QStringLiteral("xdotool"), "xdotool"))
        return QString();
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start(QStringLiteral("xdotool"),
              {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QString();
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

bool XDisplay::xdotool(const QStringList& args) {
    if (!tool(QStringLiteral("xdotool"), "xdotool"))
        return false;
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start(QStringLiteral("xdotool"), args);
    if (run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit &&
        run.exitCode() == 0)
        return true;
    why_ =
        QStringLiteral("xdotool %1 failed: %2")
            .arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(run.readAllStandardError()));
    return false;
}

void askToClose(xcb_connection_t* c, unsigned window) {
    // The 0 asks the server to create the atom if it does not exist yet. A failed request gives
    // XCB_ATOM_NONE, and freeing the null reply is harmless.
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes the server read the data as 32-bit values: first the protocol atom, then the
    // time.
    e.format = 32;
    e.window = window;
    e.type = atom("WM_PROTOCOLS");
    e.data.data32[0] = atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window. The request is only buffered here, and the round trip below also flushes it.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    // A round trip: the server has dealt with the message before it answers.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool XDisplay::askToClose(unsigned window) {
    xcb_connection_t* c = xcb_connect(display_.toLocal8Bit().constData(), nullptr);
    const bool connected = !xcb_connection_has_error(c);
    // The leading :: is needed, since the member function of the same name hides the free one.
    if (connected)
        ::askToClose(c, window);
    else
        why_ = QStringLiteral("no client taken on ") + display_;
    // xcb_connect() returns an object even on failure, and that has to be released as well.
    xcb_disconnect(c);
    return connected;
}

QString closeBoxAt(const QWindow* window) {
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    const int title = inner.top() - frame.top();
    // A strip of 8 pixels or less above the contents is taken for a plain border, not a title bar.
    if (title <= 8)
        return {};
    // The box is taken to be about as wide as the title bar is high. With the frame's top at 100,
    // its right at 899 and the contents' top at 124, the title is 24 high and the point is "885
    // 112".
    return QStringLiteral("%1 %2").arg(frame.right() - title / 2 - 2).arg(frame.top() + title / 2);
}
