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
            // A kept keyboard nothing took goes to the window it was on its way to.
            QWidget* to = t->kept_ ? activeWindow() : nullptr;
            if (t->target_ && t->target_->isVisible())
                t->giveHeld(t->target_);
            t->stop();
            if (to && t->keeps())
                to->activateWindow();
        });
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

void TypeAhead::hiding(QWidget* w, QWidget* next) {
    TypeAhead* t = filter();
    if (!t || !t->keeper_ || !w || !w->isActiveWindow())
        return;
    t->keeper_->requestActivate();
    t->kept_ = true;
    t->next_ = next;
    if (!t->expiry_->isActive())
        t->expiry_->start(kPatienceMs);
}

QWidget* TypeAhead::activeWindow() {
    if (QWidget* w = QApplication::activeWindow())
        return w;
    TypeAhead* t = filter();
    if (!t || !t->kept_)
        return nullptr;
    for (QWidget* w : {t->target_.data(), t->next_.data()})
        if (w && w->isVisible())
            return w;
    return nullptr;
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
        // Before the window has the keyboard, and until what was kept for it is given,
        // keys wait their turn; so do those that reach the keeper, for the window that
        // takes the keyboard next.
        if (keeper_ && watched == keeper_)
            kept_ = true;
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
}

} // namespace rt
