#include "runtime/ui/typeahead.h"

#include "runtime/ui/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace rt {

namespace {
QPointer<TypeAhead>& filter() {
    static QPointer<TypeAhead> f;
    return f;
}
// A window that a window manager is slow to hand the keyboard still gets what was typed.
constexpr int kPatienceMs = 3000;
// The longest the keeper holds the keyboard for one change of windows: a window shown and
// handed the keyboard takes far less, even from a slow window manager.
constexpr int kKeepMs = 1500;

bool isShownWindow(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}
} // namespace

TypeAhead* TypeAhead::install() {
    if (!qApp)
        return nullptr;
    if (!filter()) {
        filter() = new TypeAhead(qApp);
        filter()->expiry_ = new QTimer(filter());
        filter()->expiry_->setSingleShot(true);
        connect(filter()->expiry_, &QTimer::timeout, filter(), [] {
            TypeAhead* t = filter();
            QWidget* target = t->target_;
            if (target && target->isVisible())
                t->giveHeld(target);
            t->stop();
            // A kept keyboard nothing took goes to the window it was on its way to.
            if (t->keeps())
                if (QWidget* to = t->shownWindow(target))
                    to->activateWindow();
        });
        filter()->keepEnd_ = new QTimer(filter());
        filter()->keepEnd_->setSingleShot(true);
        connect(filter()->keepEnd_, &QTimer::timeout, filter(), [] { filter()->endKeeping(); });
        filter()->makeKeeper();
    }
    // Installed again, it goes before the filters installed since.
    qApp->installEventFilter(filter());
    return filter();
}

TypeAhead::~TypeAhead() {
    delete keeper_;
}

void TypeAhead::makeKeeper() {
    // Only X11 hands a key to no window at all; elsewhere the window system keeps it.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    keeper_ = new QWindow;
    // Left alone by the window manager, given the keyboard by the program at once, and,
    // being a popup, never blocked behind a modal window.
    keeper_->setFlags(Qt::Popup | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    keeper_->setGeometry(-100, -100, 1, 1);
    keeper_->show();
}

void TypeAhead::opened(Window* w) {
    TypeAhead* t = install();
    if (!t || !t->keyLast_ || !w || !w->isVisible() || w->isActiveWindow())
        return;
    // The keys still held for the window that opened this one come to this one.
    t->target_ = w;
    t->below_ = QApplication::activeWindow();
    t->shownSince_.clear();
    ++t->hold_;
    t->expiry_->start(kPatienceMs);
}

void TypeAhead::closed(QWidget* w) {
    TypeAhead* t = filter();
    if (t && t->target_)
        t->closed_.emplace_back(w);
    else
        w->deleteLater();
}

bool TypeAhead::hiding(QWidget* w, QWidget* next) {
    // Handed the keyboard but not yet told so (a window given it back as a box closed).
    const bool had = w && (w->isActiveWindow() || activeWindow() == w);
    TypeAhead* t = filter();
    if (!t || !t->keeper_ || !had)
        return had;
    t->keeper_->requestActivate();
    t->kept_ = true;
    t->next_ = next;
    t->keepEnd_->start(kKeepMs);
    return had;
}

void TypeAhead::handBack(QWidget* to) {
    TypeAhead* t = filter();
    const bool keeping = t && t->kept_;
    if (!to || !to->isVisible())
        to = keeping ? t->shownWindow() : nullptr;
    if (keeping)
        t->next_ = to;
    if (to)
        to->activateWindow();
}

QWidget* TypeAhead::activeWindow() {
    // A window hidden a moment ago may still be named active until the window system says
    // otherwise.
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible())
        return w;
    TypeAhead* t = filter();
    if (!t || !t->kept_)
        return nullptr;
    for (QWidget* w : {t->target_.data(), t->next_.data()})
        if (w && w->isVisible())
            return w;
    return t->shownWindow();
}

QWidget* TypeAhead::shownWindow(QWidget* preferred) const {
    if (isShownWindow(preferred))
        return preferred;
    for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (isShownWindow(w))
            return w;
    for (auto it = activatedOrder_.rbegin(); it != activatedOrder_.rend(); ++it)
        if (isShownWindow(*it))
            return *it;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isShownWindow(w))
            return w;
    return nullptr;
}

// The change of windows is over, whether or not a window took the keyboard: the keys kept
// that no window took are dropped, and a keyboard still in the program goes to the window
// the clerk sees.
void TypeAhead::endKeeping() {
    if (!kept_)
        return;
    QWidget* to = shownWindow(next_ ? next_.data() : target_.data());
    kept_ = false;
    next_ = nullptr;
    if (!target_)
        held_.clear();
    if (to && (keeps() || !QApplication::activeWindow()))
        to->activateWindow();
}

bool TypeAhead::keeps() const {
    return keeper_ && QGuiApplication::focusWindow() == keeper_;
}

bool TypeAhead::holding() {
    if (!target_ && !kept_)
        stop();
    return target_ || kept_;
}

bool TypeAhead::reaches(QObject* receiver) const {
    if (!target_ || receiver == keeper_)
        return false;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return window == target_->windowHandle();
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window() == target_;
    return true;
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
    const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event == giving_)
            break;
        // The keeper kept the keyboard past its change (a window manager that did not hand
        // it on): the window the clerk sees takes it, and the key, as the window system would
        // have given it there.
        if (keeper_ && watched == keeper_ && !kept_ && !target_) {
            QWidget* to = shownWindow();
            if (to && to->windowHandle()) {
                to->activateWindow();
                const QEvent* outer = giving_;
                giving_ = event;
                QCoreApplication::sendEvent(to->windowHandle(), event);
                giving_ = outer;
            }
            return true;
        }
        // Before the window has the keyboard, and until what was kept for it is given,
        // keys wait their turn; so do those that reach the keeper, for the window that
        // takes the keyboard next.
        if (holding() && (!held_.empty() || !reaches(watched))) {
            held_.push_back(std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event->clone())));
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // A click on a window while the keeper has the keyboard gives that window the
        // keyboard, as a window manager would.
        if (watched->isWidgetType() && keeps())
            static_cast<QWidget*>(watched)->window()->activateWindow();
        keyLast_ = false;
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        keyLast_ = false;
        break;
    case QEvent::Show:
        if (window && target_ && watched != target_)
            shownSince_.emplace_back(static_cast<QWidget*>(watched));
        break;
    case QEvent::Hide:
        if (window && target_ && watched == target_)
            targetClosed();
        break;
    case QEvent::WindowActivate:
        if (window) {
            auto* w = static_cast<QWidget*>(watched);
            std::erase_if(activatedOrder_,
                          [w](const QPointer<QWidget>& p) { return !p || p == w; });
            activatedOrder_.emplace_back(w);
        }
        if (window && holding())
            activated(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress)
        keyLast_ = true;
    else if (event->type() == QEvent::KeyRelease)
        keyLast_ = false;
    return QObject::eventFilter(watched, event);
}

// The keys are the window's that took the keyboard when it is the one they wait for or was
// shown after it (a message over it); a window that was already there, handed the keyboard
// late by the window system, leaves them waiting. Keys kept while no window waited for them
// are the first window's that takes the keyboard.
void TypeAhead::activated(QWidget* window) {
    kept_ = false;
    next_ = nullptr;
    keepEnd_->stop();
    const bool since =
        std::find(shownSince_.begin(), shownSince_.end(), window) != shownSince_.end();
    if (target_ && window != target_ && !since)
        return;
    if (held_.empty()) {
        stop();
        return;
    }
    target_ = window;
    giveLater(window);
}

// The window closed before it had the keyboard: what was typed for it goes to the window
// below, as it would have with no window on its way, once that one has the keyboard.
void TypeAhead::targetClosed() {
    QWidget* below = below_;
    if (!below || !below->isVisible() || below == target_) {
        stop();
        return;
    }
    target_ = below;
    shownSince_.clear();
    // The keyboard asked for the closed window comes back to this one.
    below->activateWindow();
    if (below->isActiveWindow())
        giveLater(below);
}

// Given once the window has settled its focus.
void TypeAhead::giveLater(QWidget* to) {
    QMetaObject::invokeMethod(
        this,
        [this, to = QPointer<QWidget>(to)] {
            if (to && to == target_)
                giveHeld(to);
        },
        Qt::QueuedConnection);
}

// The kept keys to the window, each as the window system would give it; a key that opens
// another window passes the rest on to that one.
void TypeAhead::giveHeld(QWidget* to) {
    const int hold = hold_;
    const QPointer<QWidget> alive(to);
    while (alive && hold == hold_ && !held_.empty()) {
        const std::unique_ptr<QKeyEvent> e = std::move(held_.front());
        held_.pop_front();
        QObject* receiver = alive->windowHandle();
        if (!receiver)
            receiver = alive;
        const QEvent* outer = giving_;
        giving_ = e.get();
        QCoreApplication::sendEvent(receiver, e.get());
        giving_ = outer;
    }
    if (hold == hold_)
        stop();
}

void TypeAhead::stop() {
    for (const QPointer<QWidget>& w : closed_)
        if (w)
            w->deleteLater();
    closed_.clear();
    target_ = nullptr;
    kept_ = false;
    next_ = nullptr;
    below_ = nullptr;
    shownSince_.clear();
    held_.clear();
    expiry_->stop();
    keepEnd_->stop();
}

} // namespace rt
