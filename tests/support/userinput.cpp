/*
 * Gives tests keyboard and mouse input through the window system's entry points, and schedules
 * answers for windows that block their caller. Keys look up the focus widget's window, and clicks
 * first check what the window shows at the point. Both then call settle(), so the caller sees the
 * result of its input. when(), whenOpen() and whenDialog() have to be called before the call that
 * opens the window, because their timer fires inside that call's own event loop. Failures are
 * recorded without throwing, and a wait that runs out closes the modal window so that the blocked
 * call can return.
 */
#include "tests/support/userinput.h"

#include "runtime/ui/system.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace input {

namespace {
// Closes a modal window nobody answers, so that a test fails instead of waiting forever.
QTimer* watchdog() {
    // The timer belongs to qApp and dies with it. The QPointer then reads null, and the next call
    // makes a new timer instead of using a dangling one.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(qApp);
        timer->setInterval(500);
        auto since = std::make_shared<QDeadlineTimer>();
        auto seen = std::make_shared<QPointer<QWidget>>();
        // Each tick compares the active modal window with the one seen last, and a change restarts
        // the countdown. A dialog first seen at 0.5 s is therefore closed at about 60.5 s, while a
        // chain of dialogs that are answered in turn never adds up to a timeout. `seen` is a
        // QPointer, so a new window at a destroyed one's address still counts as new.
        QObject::connect(timer, &QTimer::timeout, timer, [since, seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != *seen) {
                *seen = modal;
                *since = QDeadlineTimer(qint64(kPatience * 1000));
                return;
            }
            if (!modal || !since->hasExpired())
                return;
            ADD_FAILURE() << "nobody answered " << modal->objectName().toStdString() << " ("
                          << modal->windowTitle().toStdString() << ")";
            if (auto* w = qobject_cast<rt::Window*>(modal))
                rt::close(w);
            else
                modal->close();
        });
    }
    return timer;
}
} // namespace

// The attended flag and the watchdog are shared and not counted, so these objects must not
// overlap: the first one destroyed ends attendance for the others too.
Attended::Attended() {
    rt::setAttended(true);
    watchdog()->start();
}

Attended::~Attended() {
    watchdog()->stop();
    rt::setAttended(false);
}

QWidget* focused() {
    return QApplication::focusWidget();
}

namespace {
// Null both when no widget has the focus and when the focus widget's top-level window has no
// native window yet. Callers treat the two alike.
QWindow* keyboardWindow() {
    QWidget* w = focused();
    return w ? w->window()->windowHandle() : nullptr;
}
} // namespace

bool key(int k, Qt::KeyboardModifiers modifiers) {
    QWindow* window = keyboardWindow();
    if (!window) {
        ADD_FAILURE() << "no widget has the keyboard";
        return false;
    }
    QTest::keyClick(window, Qt::Key(k), modifiers);
    settle();
    return true;
}

bool type(const QString& text) {
    for (const QChar c : text) {
        // Looked up again for each character, since the one before may have moved the focus to
        // another window. A failure midway leaves the earlier characters typed.
        QWindow* window = keyboardWindow();
        if (!window) {
            ADD_FAILURE() << "no widget has the keyboard";
            return false;
        }
        if (c.unicode() < 0x80) {
            QTest::keyClick(window, c.toLatin1());
            continue;
        }
        // A letter beyond ASCII ("é"), as a keyboard that has it gives it: its text, under
        // the key of its capital.
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(window, t, Qt::Key(c.toUpper().unicode()), Qt::NoModifier,
                              QString(c));
    }
    settle();
    return true;
}

bool typeAhead(const QString& text, const std::function<QWidget*()>& to) {
    // Taken once, before the first key, unlike in type(): later keys keep going to this window
    // even if the focus moves. The QPointer turns null when the window is destroyed.
    const QPointer<QWindow> keyboard = keyboardWindow();
    if (!keyboard && !to) {
        ADD_FAILURE() << "no widget has the keyboard";
        return false;
    }
    for (const QChar c : text) {
        // Enter carries "\r" as its text, so "7\n" gives press and release of 7, then press and
        // release of Key_Return. toLatin1() gives 0 for a character outside Latin-1, so the text
        // has to stay within it.
        const char latin = c == QLatin1Char('\n') ? '\r' : c.toLatin1();
        const Qt::Key k = c == QLatin1Char('\n') ? Qt::Key_Return : QTest::asciiToKey(latin);
        for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // A window closed by a key is gone from the window system before the next key
            // is read: keys it still had are dropped.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QPointer<QWindow> window = keyboard;
            // When `to` returns null the key falls back to the window that had the keyboard at the
            // start. A widget whose window has no native handle makes the key drop.
            if (to)
                if (QWidget* w = to())
                    window = w->window()->windowHandle();
            if (window)
                qt_handleKeyEvent(window, t, k, Qt::NoModifier, QString(QLatin1Char(latin)));
        }
    }
    settle();
    return true;
}

void tab(int times) {
    for (int i = 0; i < times; ++i)
        key(Qt::Key_Tab);
}

bool click(QWidget* widget, QPoint at, bool twice) {
    if (!widget) {
        ADD_FAILURE() << "nothing to click";
        return false;
    }
    // Only x is tested, so any negative x selects the middle, whatever y is.
    if (at.x() < 0)
        at = widget->rect().center();
    QWidget* top = widget->window();
    const QPoint p = widget->mapTo(top, at);
    // childAt() gives the deepest visible child at the point, or null where only the window's own
    // background shows. A child of `widget` counts as a hit, since a composite control is covered
    // by its parts.
    QWidget* under = top->childAt(p);
    // A tab bar's own scroll arrows are not its tabs.
    const bool inside =
        under == widget || (widget->isAncestorOf(under) && !qobject_cast<QTabBar*>(widget));
    if (!widget->isVisible() || !inside) {
        ADD_FAILURE() << "the point clicked for " << widget->objectName().toStdString() << " shows "
                      << (under ? under->objectName().toStdString() : std::string("nothing"));
        return false;
    }
    QWindow* window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the window of " << widget->objectName().toStdString() << " is not shown";
        return false;
    }
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, p);
    settle();
    return true;
}

void clicksStamped(QWidget* widget, const std::vector<int>& at,
                   const std::function<void()>& between) {
    QWindow* window = widget->window()->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the window of " << widget->objectName().toStdString() << " is not shown";
        return;
    }
    const QPoint local = window->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    const QPointF global = window->mapToGlobal(local);
    // Far from the clicks of an earlier call.
    static ulong clock = 1000000;
    // Each call moves the base on by 100 s, so the offsets in `at` must stay well below that. The
    // first call with {0, 150} stamps its presses 1100000 and 1100150 and its releases 20 ms after
    // each; the next call starts at 1200000.
    clock += 100000;
    for (int ms : at) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, clock + ms);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, clock + ms + 20);
        if (between)
            between();
    }
}

void when(std::function<bool()> ready, std::function<void()> act, double seconds) {
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(qint64(seconds * 1000));
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, act, deadline] {
        // Asked before the deadline is looked at, so a condition that comes true just as time runs
        // out still counts.
        if (ready()) {
            // The timer stops before act() runs, because act() usually processes events, and a
            // running timer would then call it a second time.
            poll->stop();
            poll->deleteLater();
            act();
            return;
        }
        if (deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the window waited for never showed";
            // Closing the modal window ends the event loop that the opening call waits in. Without
            // this the test would hang after its failure.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* w = qobject_cast<rt::Window*>(modal))
                    rt::close(w);
                else
                    modal->close();
            }
        }
    });
    poll->start();
}

void whenOpen(const QString& className, std::function<void(rt::Window*)> act) {
    when(
        [className] {
            // Shown and given the keyboard, as a person waits for before typing.
            rt::Window* w = rt::WindowRegistry::instance(className);
            return w && w->isOpen() && w->isVisible() && w->isActiveWindow();
        },
        [className, act] { act(rt::WindowRegistry::instance(className)); });
}

void whenDialog(const QString& nameOrTitle, std::function<void(QWidget*)> act) {
    auto find = [nameOrTitle]() -> QWidget* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(top) && top->isVisible() && top->isActiveWindow() &&
                (top->objectName() == nameOrTitle || top->windowTitle() == nameOrTitle))
                return top;
        return nullptr;
    };
    // find() runs again for act() in the same tick with no events processed in between, so the
    // dialog that made the condition true is still there.
    when([find] { return find() != nullptr; }, [find, act] { act(find()); });
}

// Running out of time only returns false and records no failure, so the caller has to check the
// result. `ready` is asked at least once, even with zero seconds.
bool waitFor(const std::function<bool()>& ready, double seconds) {
    QDeadlineTimer deadline(qint64(seconds * 1000));
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// processEvents() can leave deleteLater() objects alive, so those deletions are sent explicitly.
// Handling an event may post another, hence three rounds; timers that are not yet due are not
// waited for.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace input
