#include "tests/stress/stressrun.h"

#include "tests/stress/stresstools.h"

#include "tests/stress/windows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTextStream>
#include <csignal>
#include <cstdio>

namespace {

const QString kLogonTitle = QStringLiteral("Lodvane Log On");

bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A local port that nothing listens on: taken, then given back.
quint16 closedPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

} // namespace

using namespace stress;

StressSeed::StressSeed(const StressOptions& options, quint64 seed, bool windowManager)
    : o_(options), seed_(seed), wm_(windowManager), choices_(seed ^ 0x5eed) {
    dir_.setAutoRemove(!options.keep);
}

void StressSeed::fault(const QString& what) {
    report_.faults << what;
    std::fprintf(stderr, "seed %llu: FAULT: %s\n", seed_, qPrintable(what.section('\n', 0, 0)));
}

bool StressSeed::setUp() {
    if (!dir_.isValid()) {
        fault(QStringLiteral("no temporary folder"));
        return false;
    }
    const QString root = dir_.path();
    home_ = root + QStringLiteral("/data");
    // This process's own environment, which the display, the window manager and the program
    // inherit: nothing of the user's home folder, desktop, printers or mail is reached.
    const QString bin = root + QStringLiteral("/bin");
    const QStringList folders = {home_,
                                 bin,
                                 root + QStringLiteral("/home"),
                                 root + QStringLiteral("/xdg/data"),
                                 root + QStringLiteral("/xdg/config"),
                                 root + QStringLiteral("/xdg/cache"),
                                 root + QStringLiteral("/xdg/state"),
                                 root + QStringLiteral("/xdg/runtime")};
    for (const QString& f : folders)
        QDir().mkpath(f);
    QFile::setPermissions(root + QStringLiteral("/xdg/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/xdg/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/xdg/config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/xdg/cache")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", (root + QStringLiteral("/xdg/state")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/xdg/runtime")).toLocal8Bit());
    for (const char* desktop :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
          "DBUS_SESSION_BUS_ADDRESS", "BROWSER", "DEFAULT_BROWSER", "LODVANE_PROGRAM_DIR"})
        qunsetenv(desktop);
    qputenv("LODVANE_HOME", home_.toLocal8Bit());
    qputenv("CUPS_SERVER", (root + QStringLiteral("/no-cups/socket")).toLocal8Bit());
    // The desktop's handlers are stubs that only say they were asked.
    const QByteArray stub = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" +
                            (root + QStringLiteral("/desktop-calls.log")).toLocal8Bit() + "'\n";
    for (const char* handler : {"xdg-open", "xdg-email", "gio", "kde-open", "kde-open5",
                                "gnome-open", "x-www-browser", "sensible-browser", "firefox"}) {
        const QString path = bin + QLatin1Char('/') + QLatin1String(handler);
        writeFile(path, stub);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", (bin + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());

    // Mail goes to a closed local port; the web addresses and the support mail are the
    // operator's files.
    writeFile(home_ + QStringLiteral("/Lodvane.ini"),
              QStringLiteral("[Mail]\nServer=127.0.0.1\nPort=%1\nTLS=none\n"
                             "Sender=desk@lodvane.invalid\n")
                  .arg(closedPort())
                  .toUtf8());
    writeFile(home_ + QStringLiteral("/Urls.txt"),
              "http://currency.invalid/\nhttp://translate.invalid/\nhttp://clock.invalid/\n"
              "http://news.invalid/\nhttp://search.invalid/\n");
    writeFile(home_ + QStringLiteral("/Support.txt"), "support@lodvane.invalid\n");
    writeFile(home_ + QStringLiteral("/Notes.txt"), "notes\n");
    writeFile(home_ + QStringLiteral("/MANUAL.RTF"), "{\\rtf1 manual}\n");

    const QString made =
        runTool(o_.generate, {QStringLiteral("--home"), home_, QStringLiteral("--reservations"),
                              QString::number(o_.reservations), QStringLiteral("--rooms"),
                              QStringLiteral("8"), QStringLiteral("--years"), QStringLiteral("2"),
                              QStringLiteral("--seed"), QString::number(seed_ % 1000000)});
    if (!QFileInfo::exists(home_ + QStringLiteral("/Lodvane.db"))) {
        fault(QStringLiteral("the hotel was not generated: ") + made);
        return false;
    }
    if (x_.start().isEmpty() || (wm_ && !x_.manageWindows())) {
        fault(QStringLiteral("no X display: ") + x_.why());
        return false;
    }
    if (!screen_.connect(x_.environment().value(QStringLiteral("DISPLAY")))) {
        fault(QStringLiteral("cannot read the X display"));
        return false;
    }
    errFile_ = root + QStringLiteral("/program-errors.txt");
    return true;
}

bool StressSeed::startProgram() {
    QProcessEnvironment env = x_.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}: %{message}"));
    // A sanitizer build: leaks at the end are the libraries' (D-Bus, fontconfig), not looked
    // for unless asked; the rest of its report ends the seed.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.contains(QLatin1String("detect_leaks")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(dir_.path());
    program_.setStandardOutputFile(errFile_, QIODevice::Append);
    program_.setStandardErrorFile(errFile_, QIODevice::Append);
    program_.start(o_.program, {});
    ++report_.starts;
    if (!program_.waitForStarted(60000)) {
        fault(QStringLiteral("the program did not start: ") + program_.errorString());
        return false;
    }
    return logOn();
}

bool StressSeed::logOn() {
    // FIRST LOGON comes before the log-on window, on a hotel without users of its own.
    bool logon = false;
    waitFor(
        [this, &logon] {
            const auto ws = shown();
            if (titled(ws, QStringLiteral("FIRST LOGON")) && !ws.empty() &&
                ws.back().title == QLatin1String("FIRST LOGON"))
                key(QStringLiteral("Return"));
            logon = !ws.empty() && ws.back().title.startsWith(kLogonTitle);
            return logon || program_.state() == QProcess::NotRunning;
        },
        60000);
    if (!logon) {
        programEnded(QStringLiteral("before its log-on window"));
        fault(QStringLiteral("no log-on window"));
        return false;
    }
    // The ID field, which holds the last ID once one logged on here, then the password.
    const auto ws = shown();
    if (ws.empty()) {
        fault(QStringLiteral("the log-on window went"));
        return false;
    }
    const ShownWindow w = ws.back();
    clickAt(QPoint(w.rect.x() + w.rect.width() * 898 / 1326,
                   w.rect.y() + w.rect.height() * 474 / 1056));
    for (const char* k : {"ctrl+a", "v", "x", "k", "Tab", "k", "f", "w", "Return"})
        key(QString::fromLatin1(k));
    const bool up = waitFor(
        [this] { return frame(shown()) != nullptr || program_.state() == QProcess::NotRunning; },
        60000);
    if (!up || !frame(shown())) {
        programEnded(QStringLiteral("at its log-on"));
        QStringList titles;
        for (const ShownWindow& s : shown())
            titles << s.title;
        fault(QStringLiteral("the frame did not open after the log-on; shown: ") +
              titles.join(QStringLiteral(" | ")));
        return false;
    }
    return true;
}

SeedReport StressSeed::run() {
    clock_.start();
    if (!setUp() || !startProgram())
        return report_;
    StepSource source(seed_);
    for (int i = 1; i <= o_.steps; ++i) {
        if (o_.seedMs > 0 && clock_.elapsed() > o_.seedMs) {
            report_.notes << QStringLiteral("the seed's time ran out after %1 steps").arg(i - 1);
            break;
        }
        const Step step = source.next();
        // Each step with the window on top as it was sent, which the replay does not need.
        report_.steplog << QStringLiteral("%1 %2").arg(i).arg(step.text());
        report_.steplog.back() += QStringLiteral("   @ ") + play(step);
        if (o_.verbose)
            std::fprintf(stderr, "%s\n", qPrintable(report_.steplog.back()));
        ++report_.steps;
        report_.events += step.events();
        QCoreApplication::processEvents();
        // A crash of the calendar leaves its core; one of the program is told below, once
        // the program's end is seen (it writes its core first).
        if (!QDir(dir_.path()).entryList({QStringLiteral("core")}, QDir::Files).isEmpty() &&
            !program_.waitForFinished(5000)) {
            fault(QStringLiteral("a program crashed at step %1:\n%2").arg(i).arg(coreStacks()));
            break;
        }
        if (program_.state() == QProcess::NotRunning) {
            // Exit, the frame's Escape or a close of the frame ends the program as it
            // should: it starts again and the steps go on. Killed in a save, it leaves the
            // books whole.
            if (killed_) {
                killed_ = false;
                checkBooks();
                if (!report_.faults.isEmpty())
                    break;
            } else if (!programEnded(QStringLiteral("after step %1").arg(i))) {
                return report_;
            }
            report_.notes << QStringLiteral("step %1 ended the program; started again").arg(i);
            if (!startProgram())
                return report_;
        }
    }
    closeEverything();
    if (report_.faults.isEmpty())
        exitFromTheMenu();
    checkAfter();
    return report_;
}

// Whether the program, if it has ended, ended as it should; a fault otherwise.
bool StressSeed::programEnded(const QString& when) {
    if (program_.state() != QProcess::NotRunning)
        return true;
    if (program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0)
        return true;
    QFile err(errFile_);
    const QString said = err.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(err.readAll().right(3000))
                             : QString();
    fault(QStringLiteral("the program ended %1: %2 %3\n%4\nits last output:\n%5")
              .arg(when, program_.exitStatus() == QProcess::CrashExit
                             ? QStringLiteral("crashed, signal")
                             : QStringLiteral("exit code"))
              .arg(program_.exitCode())
              .arg(coreStacks(), said));
    return false;
}

QString StressSeed::play(const Step& step) {
    if (step.pauseMs > 0)
        QTest::qWait(step.pauseMs);
    if (!step.burst)
        return send(step.inputs.front());
    // The program (and the calendar) stopped while the inputs queue up for it.
    const QList<qint64> pids = programPids();
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGSTOP);
    QString first;
    inBurst_ = true;
    for (const Input& in : step.inputs) {
        const QString to = send(in);
        if (first.isEmpty())
            first = to;
    }
    inBurst_ = false;
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGCONT);
    return first;
}

QString StressSeed::send(const Input& in) {
    const std::vector<ShownWindow> ws = shown();
    if (ws.empty())
        return QStringLiteral("nothing shown");
    const ShownWindow& top = ws.back();
    seen(top);
    const bool frameOnTop = top.title.startsWith(kFrameTitle);
    // At the frame alone a clerk mostly opens a window: most single steps there do.
    if (frameOnTop && !inBurst_ && in.kind != Input::Open && in.kind != Input::FrameClose &&
        choices_() % 10 < 6) {
        open(top, int(choices_() % 1000));
        return top.title;
    }
    // The frame is left only by its own steps: its Escape or close ends the program, and the
    // run would spend its steps starting it again.
    if (frameOnTop && (in.kind == Input::Close || in.kind == Input::ClickThenClose ||
                       (in.kind == Input::Key && in.key == QLatin1String("Escape"))))
        return QStringLiteral("not sent to the frame");
    auto at = [](const ShownWindow& w, double fx, double fy) {
        return QPoint(w.rect.x() + int(fx * (w.rect.width() - 1)),
                      w.rect.y() + int(fy * (w.rect.height() - 1)));
    };
    // The window manager closes the window it manages; a menu or a list has no close.
    auto managed = [&ws]() -> const ShownWindow* {
        for (auto w = ws.rbegin(); w != ws.rend(); ++w)
            if (!w->popup)
                return &*w;
        return nullptr;
    };
    switch (in.kind) {
    case Input::Click:
    case Input::DoubleClick:
        clickAt(at(top, in.x, in.y), in.kind == Input::DoubleClick);
        break;
    case Input::Key:
        key(in.key);
        break;
    case Input::Text:
        x_.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("4"),
                    QStringLiteral("--"), in.key});
        break;
    case Input::Tabs:
        for (int i = 0; i < qAbs(in.count); ++i)
            key(in.count < 0 ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
        break;
    case Input::DropDown:
        // Alt+Down opens the list of the drop-down that has the keyboard (elsewhere it is a
        // key like any other); the arrows pick, Return takes.
        key(QStringLiteral("alt+Down"));
        for (int i = 0; i < in.count; ++i)
            key(QStringLiteral("Down"));
        key(QStringLiteral("Return"));
        break;
    case Input::Close:
        if (const ShownWindow* w = managed())
            closeBox(*w);
        break;
    case Input::ClickThenClose:
        if (in.key.isEmpty())
            clickAt(at(top, in.x, in.y));
        else
            key(in.key);
        if (const ShownWindow* w = managed())
            closeBox(*w);
        break;
    case Input::Open:
        open(top, in.count);
        break;
    case Input::Move:
        if (!top.popup)
            x_.xdotool({QStringLiteral("windowmove"), QString::number(top.id),
                        QString::number(int(in.x * 400)), QString::number(int(in.y * 300))});
        break;
    case Input::FrameClose:
        // As the window manager asks, without raising the frame over the windows it opened.
        if (const ShownWindow* f = frame(ws); f && !frameOnTop)
            screen_.askToClose(f->id);
        break;
    case Input::KillInSave:
        if (frameOnTop)
            return QStringLiteral("not sent to the frame");
        if (in.key == QLatin1String("click"))
            clickAt(at(top, in.x, 0.80 + in.y * 0.19));
        else
            key(in.key);
        QTest::qWait(in.count);
        kill(QStringLiteral("in a save: ") + in.text());
        break;
    }
    return top.title.isEmpty() ? QStringLiteral("(a menu or a list)") : top.title;
}

// A window of the table opened from the one on top, as a clerk opens it: one that is, or
// leads to, a window not yet reached this seed first; when the window on top leads to none,
// it is mostly closed, as a clerk goes back.
void StressSeed::open(const ShownWindow& top, int choice) {
    if (top.popup) {
        key(QStringLiteral("Escape"));
        return;
    }
    std::vector<const StressWindow*> all, fresh;
    for (const StressWindow& w : stressWindows())
        if (top.title.startsWith(QString::fromUtf8(w.opener))) {
            all.push_back(&w);
            if (leadsToFresh(w))
                fresh.push_back(&w);
        }
    if (fresh.empty() && !top.title.startsWith(kFrameTitle) && (all.empty() || choice % 4)) {
        key(QStringLiteral("Escape"));
        if (waitFor(
                [this, &top] {
                    const auto now = shown();
                    return !now.empty() && now.back().id != top.id;
                },
                1500))
            return;
        closeBox(top);
        return;
    }
    const auto& from = fresh.empty() ? all : fresh;
    if (from.empty())
        return;
    perform(top, *from[std::size_t(choice) % from.size()]);
}

// Whether `w`, or a window opened from it, is one this seed has not reached.
bool StressSeed::leadsToFresh(const StressWindow& w) const {
    const QString title = QString::fromUtf8(w.title);
    if (!report_.reached.contains(title))
        return true;
    for (const StressWindow& below : stressWindows())
        if (title == QString::fromUtf8(below.opener) && leadsToFresh(below))
            return true;
    return false;
}

// What the clerk does on `top` to open `w`; true once `w` is on top (a box saying why not,
// or any other window, may come instead).
bool StressSeed::perform(const ShownWindow& top, const StressWindow& w) {
    const QString how = QString::fromUtf8(w.how);
    const QStringList words = how.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.value(0) == QLatin1String("menu")) {
        clickAt(QPoint(top.rect.x() + words.value(1).toInt(), top.rect.y() + 10));
        if (!waitFor(
                [this] {
                    const auto now = shown();
                    return !now.empty() && now.back().popup;
                },
                3000))
            return false;
        for (int i = 0; i <= words.value(2).toInt(); ++i)
            key(QStringLiteral("Down"));
        key(QStringLiteral("Return"));
    } else if (words.value(0) == QLatin1String("at")) {
        clickAt(QPoint(top.rect.x() + int(words.value(1).toDouble() * top.rect.width()),
                       top.rect.y() + int(words.value(2).toDouble() * top.rect.height())));
    } else {
        for (const QString& k : words)
            key(k);
    }
    // The window comes up (or a box says why not) before the next step.
    const QString title = QString::fromUtf8(w.title);
    waitFor(
        [this, &top, &title] {
            // A window on its way may hide the one below first.
            const auto now = shown();
            return !now.empty() &&
                   (now.back().title.trimmed().startsWith(title) || now.back().id != top.id);
        },
        8000);
    const auto now = shown();
    return !now.empty() && now.back().title.trimmed().startsWith(title);
}

// Every window of the table opened in turn from the frame, by the way it names, a picture of
// each taken (with --keep), then closed again: the table checked against the program.
SeedReport StressSeed::tour() {
    clock_.start();
    if (!setUp() || !startProgram())
        return report_;
    const auto& table = stressWindows();
    for (std::size_t i = 0; i < table.size() && report_.faults.isEmpty(); ++i) {
        // The way there: the window's openers, the frame's first.
        std::vector<const StressWindow*> path = {&table[i]};
        while (const StressWindow* up = stressWindow(QString::fromUtf8(path.back()->opener)))
            path.push_back(up);
        // A click the program had no time for yet is made again, from the frame, once.
        bool there = false;
        for (int attempt = 0; attempt < 2 && !there && report_.faults.isEmpty(); ++attempt) {
            if (attempt > 0)
                closeEverything();
            there = true;
            for (auto w = path.rbegin(); w != path.rend() && there; ++w) {
                const auto ws = shown();
                there = !ws.empty() && perform(ws.back(), **w);
                if (!there && attempt > 0)
                    report_.notes << QStringLiteral("%1: not opened from \"%2\" (on top: \"%3\")")
                                         .arg(QString::fromUtf8(table[i].title),
                                              QString::fromUtf8((*w)->opener),
                                              shown().empty() ? QString() : shown().back().title);
            }
        }
        if (const auto now = shown(); there && !now.empty()) {
            seen(now.back());
            // Painted before its picture is taken.
            QTest::qWait(800);
            if (o_.keep)
                screen_.grab(QStringLiteral("%1/tour-%2.png")
                                 .arg(dir_.path())
                                 .arg(i + 1, 2, 10, QLatin1Char('0')));
        }
        // Back to the frame alone, a calendar that shows late closed too.
        for (int i = 0; i < 3 && report_.faults.isEmpty(); ++i) {
            closeEverything();
            if (!waitFor([this] { return shown().size() != 1; }, 1500))
                break;
        }
        if (program_.state() == QProcess::NotRunning && report_.faults.isEmpty() && !startProgram())
            return report_;
    }
    if (report_.faults.isEmpty())
        exitFromTheMenu();
    checkAfter();
    return report_;
}

// The window on top as a step is sent: its share of the steps, and whether it is one of the
// table's.
void StressSeed::seen(const ShownWindow& top) {
    const QString title = top.popup ? QStringLiteral("(a menu or a list)") : top.title.trimmed();
    ++report_.onTop[title.isEmpty() ? QStringLiteral("(untitled)") : title];
    if (const StressWindow* w = stressWindow(top.title))
        report_.reached.insert(QString::fromUtf8(w->title));
}

// The program (and its calendar) killed as the power fails at the desk: the books must be
// whole at the next start.
void StressSeed::kill(const QString& why) {
    killed_ = true;
    for (qint64 pid : programPids())
        ::kill(pid_t(pid), SIGKILL);
    program_.waitForFinished(10000);
    report_.notes << QStringLiteral("killed %1").arg(why);
}

void StressSeed::key(const QString& name) {
    x_.xdotool({QStringLiteral("key"), name});
}

void StressSeed::clickAt(const QPoint& p, bool twice) {
    QStringList args = {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                        QStringLiteral("click")};
    if (twice)
        args << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
             << QStringLiteral("60");
    args << QStringLiteral("1");
    x_.xdotool(args);
}

void StressSeed::closeBox(const ShownWindow& w) {
    if (wm_) {
        // Openbox's close key acts on the window it has made active.
        x_.xdotool({QStringLiteral("windowactivate"), QString::number(w.id)});
        key(QStringLiteral("alt+F4"));
    } else {
        screen_.askToClose(w.id);
    }
}

// The window brought to the top and given the keyboard: by the window manager where there
// is one, otherwise as the program's own windows are (raised, then a click on its top
// edge, which holds no control).
void StressSeed::bringUp(const ShownWindow& w) {
    if (wm_) {
        x_.xdotool({QStringLiteral("windowactivate"), QString::number(w.id)});
        return;
    }
    x_.xdotool({QStringLiteral("windowraise"), QString::number(w.id)});
    x_.xdotool({QStringLiteral("windowfocus"), QString::number(w.id)});
}

// A click on the frame's first menu opens it; the arrows move from there.
void StressSeed::openFrameMenu(const ShownWindow& f) {
    clickAt(QPoint(f.rect.x() + 20, f.rect.y() + 10));
}

std::vector<ShownWindow> StressSeed::shown() {
    return screen_.windows();
}

const ShownWindow* StressSeed::frame(const std::vector<ShownWindow>& ws) const {
    return titled(ws, kFrameTitle);
}

const ShownWindow* StressSeed::titled(const std::vector<ShownWindow>& ws,
                                      const QString& title) const {
    for (auto w = ws.rbegin(); w != ws.rend(); ++w)
        if (w->title.startsWith(title))
            return &*w;
    return nullptr;
}

bool StressSeed::waitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

QString StressSeed::signature() {
    QStringList s;
    for (const ShownWindow& w : shown())
        s << QString::number(w.id) + QLatin1Char(':') + w.title;
    return s.join(QLatin1Char(','));
}

// The programs of this seed's data folder: lodvane and the calendar it started.
QList<qint64> StressSeed::programPids() {
    QList<qint64> pids;
    const QByteArray mine = "LODVANE_HOME=" + home_.toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == QCoreApplication::applicationPid())
            continue;
        // The display and the window manager share the environment; only the programs count.
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("lodvane"))
            continue;
        QFile env(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!env.open(QIODevice::ReadOnly))
            continue;
        if (env.readAll().split('\0').contains(mine))
            pids << pid;
    }
    return pids;
}

QString StressSeed::stackOf(qint64 pid) {
    return runTool(QStringLiteral("gdb"),
                   {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid),
                    QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
}

// The stacks of the cores that crashes left in the seed's folder (where the programs run).
QString StressSeed::coreStacks() {
    QString stacks;
    for (const QFileInfo& core :
         QDir(dir_.path()).entryInfoList({QStringLiteral("core")}, QDir::Files)) {
        const QString said =
            runTool(QStringLiteral("gdb"),
                    {QStringLiteral("-batch"), QStringLiteral("-c"), core.filePath()});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Core was generated by `([^ ']+)")).match(said);
        const QString exe = m.hasMatch() ? m.captured(1) : o_.program;
        stacks += QStringLiteral("stack from %1 (%2):\n").arg(core.fileName(), exe);
        stacks += runTool(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-ex"),
                                                  QStringLiteral("bt"), exe, core.filePath()});
        QFile::rename(core.filePath(),
                      QStringLiteral("%1/seen-%2.core").arg(dir_.path()).arg(++cores_));
    }
    return stacks;
}
