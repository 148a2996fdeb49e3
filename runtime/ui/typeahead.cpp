#include "runtime/ui/typeahead.h"
#include "runtime/ui/typeahead_internal.h"

#include "runtime/ui/dispatch.h"
#include "runtime/ui/onepress.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <xcb/xcb.h>

namespace rt {

namespace typeahead {
QPointer<TypeAhead>& filter() {
    static QPointer<TypeAhead> f;
    return f;
}

bool isShownWindow(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isVisible())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

xcb_connection_t* xcbConnection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The top-level widget that `receiver` is, is in, or is the window of; nullptr for a window
// of no widget.
QWidget* windowOf(QObject* receiver) {
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        const auto it = std::find_if(tops.begin(), tops.end(),
                                     [window](QWidget* w) { return w->windowHandle() == window; });
        return it == tops.end() ? nullptr : *it;
    }
    return nullptr;
}
} // namespace typeahead

using namespace typeahead;

namespace {
bool contains(const std::vector<QPointer<QWidget>>& windows, const QWidget* w) {
    return std::find(windows.begin(), windows.end(), w) != windows.end();
}

// A click given later is not the window system's own, which gives the keyboard to the
// control clicked: that is done here.
void focusClicked(QWidget* top, const QPointF& at) {
    for (QWidget* w = top->childAt(at.toPoint()); w && w != top; w = w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
}

// The program's window that the window system knows as `id`; nullptr for one it has
// destroyed since.
QWindow* programWindow(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::allWindows();
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [id](QWindow* w) { return w->handle() && w->winId() == id; });
    return it == windows.end() ? nullptr : *it;
}

// The pointer's input, which a modal window refuses to the windows it blocks.
bool refusedAhead(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The program's window that the mouse's input `e`, given to `watched`, was made in when that is
// not `watched`: while a menu is open it has the mouse to itself and the window system gives it
// every click, wherever made; one it is given once it has closed (its item chosen, the program
// busy meanwhile) and made outside it, on the next menu of the bar, was made in the window
// there. Null for input made in the closed menu (the rest of a double click on its item) and
// for any other.
QWindow* madeElsewhere(QObject* watched, const QMouseEvent& e) {
    const auto* menu = qobject_cast<QWindow*>(watched);
    if (!menu || menu->type() != Qt::Popup || menu->isVisible())
        return nullptr;
    const QPoint at = e.globalPosition().toPoint();
    if (menu->geometry().contains(at))
        return nullptr;
    QWidget* under = QApplication::topLevelAt(at);
    return isShownWindow(under) ? under->windowHandle() : nullptr;
}

// Whether a modal window shown since blocks `w` (a window neither the modal one nor inside it).
bool blockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* above = w; modal && above; above = above->parentWidget())
        if (above == modal)
            return false;
    return modal != nullptr;
}
} // namespace

TypeAhead* TypeAhead::install() {
    if (!qApp)
        return nullptr;
    if (!filter()) {
        // Behind this filter: a click held behind keys is told apart when it is given.
        OnePress::install();
        filter() = new TypeAhead(qApp);
        filter()->makeKeeper();
        installWindowGate();
    }
    // Installed again, it goes before the filters installed since.
    qApp->installEventFilter(filter());
    return filter();
}

TypeAhead::~TypeAhead() {
    if (keeper_ && qApp)
        qApp->removeNativeEventFilter(this);
    delete keeper_;
}

void TypeAhead::makeKeeper() {
    // Only X11 hands a key to no window at all; elsewhere the window system keeps it.
    if (!xcbConnection())
        return;
    keeper_ = new QWindow;
    // Left alone by the window manager, given the keyboard by the program at once, and,
    // being a popup, never blocked behind a modal window.
    keeper_->setFlags(Qt::Popup | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    keeper_->setGeometry(-100, -100, 1, 1);
    keeper_->show();
    qApp->installNativeEventFilter(this);
}

// A key the X server gave a window that the program has destroyed since, or one that a
// modal window shown after the key now blocks (a box that a click or key typed before it
// brought), would be dropped before any filter sees it: it is read as given to the keeper.
bool TypeAhead::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (!keeper_ || type != "xcb_generic_event_t")
        return false;
    auto* e = static_cast<xcb_generic_event_t*>(message);
    const uint8_t kind = e->response_type & 0x7f;
    if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(e);
        QWindow* window = programWindow(key->event);
        if (window == keeper_)
            return false;
        if (!window || astray(window))
            key->event = xcb_window_t(keeper_->winId());
    }
    return false;
}

// As a dialog is asked for, the keeper takes the keyboard now, whatever the window manager did
// last: a focus asked at the time of the last event the program read is refused by the X server
// when the window manager has given the keyboard since (to a window that the dialog about to
// show blocks, where the keys typed next would be dropped).
void TypeAhead::keeperTakesKeyboard() {
    if (xcb_connection_t* c = xcbConnection()) {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(keeper_->winId()),
                            XCB_CURRENT_TIME);
        xcb_flush(c);
    }
    keeper_->requestActivate();
}

void TypeAhead::opened(Window* w) {
    TypeAhead* t = install();
    if (!t || !(t->keyLast_ || t->clickLast_) || !w || !w->isVisible() || w->isActiveWindow())
        return;
    // The keys still held for the window that opened this one come to this one.
    t->target_ = w;
    t->below_ = QApplication::activeWindow();
    t->shownSince_.clear();
    ++t->changes_;
}

void TypeAhead::closed(QWidget* w) {
    TypeAhead* t = filter();
    if (t && t->holding())
        t->closed_.emplace_back(w);
    else
        w->deleteLater();
}

bool TypeAhead::hiding(QWidget* w, QWidget* next) {
    // Handed the keyboard but not yet told so (a window given it back as a box closed).
    const bool had = w && (w->isActiveWindow() || activeWindow() == w);
    TypeAhead* t = filter();
    // The chain's dialog goes: the keys typed from now on wait for the chain's next dialog.
    if (t)
        for (Chain& c : t->chains_)
            if (c.dialog == w)
                c.dialog = nullptr;
    if (!t || !t->keeper_ || !had)
        return had;
    t->keeper_->requestActivate();
    t->kept_ = true;
    ++t->changes_;
    // Keys kept for a window still on its way stay its own; those kept for the window that
    // hides go where the keyboard goes next.
    if (!t->target_ || t->target_ == w) {
        t->target_ = next;
        t->below_ = nullptr;
        t->shownSince_.clear();
    }
    return had;
}

void TypeAhead::handBack(QWidget* to) {
    TypeAhead* t = filter();
    // Between two dialogs of a chain the keeper keeps the keyboard: the chain's end hands it on.
    if (t && t->between())
        return;
    const bool keeping = t && t->kept_;
    if (!to || !to->isVisible())
        to = keeping ? t->shownWindow() : nullptr;
    if (keeping && (!t->target_ || !t->target_->isVisible()))
        t->target_ = to;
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
    if (t->target_ && t->target_->isVisible())
        return t->target_;
    return t->shownWindow();
}

bool TypeAhead::keysWait() {
    const TypeAhead* t = filter();
    return t && (t->holding() || !t->held_.empty());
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

bool TypeAhead::keeps() const {
    return keeper_ && QGuiApplication::focusWindow() == keeper_;
}

bool TypeAhead::reaches(QObject* receiver) const {
    return target_ && receiver != keeper_ && windowOf(receiver) == target_;
}

// Whether a key reached the keeper, a window the clerk no longer sees (one closed or hidden
// that the window system had not yet taken the keyboard from), or one behind a modal window
// shown after the key was typed (a box that a key typed before it brought).
bool TypeAhead::astray(QObject* receiver) const {
    // Elsewhere a key goes where it is sent.
    if (!keeper_)
        return false;
    if (receiver == keeper_)
        return true;
    const QWidget* w = windowOf(receiver);
    if (!w)
        return false;
    return !w->isVisible() || blockedByModal(w);
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
    const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
    if (readingAhead_ &&
        (refusedAhead(event->type()) || (event->type() == QEvent::Close && event->spontaneous())))
        return true;
    if (progressTakes(watched, event))
        return false;
    // Between two dialogs of a chain every key waits for the next one, or for the chain's end.
    const bool waits = between() || (holding() && (!held_.empty() || !reaches(watched)));
    switch (event->type()) {
    case QEvent::Shortcut:
        if (pressesAtOnce(watched, event))
            return true;
        break;
    case QEvent::ShortcutOverride:
        // A key that is to be kept, or that went astray, acts as a shortcut only where it is
        // given.
        if (!giving_ && (waits || astray(watched))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key given, and any a control sends on while it takes it (a cell that opens its
        // editor with it), goes where it is sent.
        if (giving_) {
            if (pressesLetter(watched, event))
                return true;
            break;
        }
        // While the windows change, and until what was kept is given, keys wait their turn.
        if (waits) {
            hold(nullptr, event);
            return true;
        }
        // Typed to a window the clerk no longer sees, after the change: the window the clerk
        // sees takes the keyboard, and the key, as the window system would have given it there.
        if (astray(watched)) {
            QWidget* to = shownWindow();
            if (!to) {
                // None yet: the key waits for the first window that takes the keyboard.
                kept_ = true;
                hold(nullptr, event);
                return true;
            }
            takeKeyboard(to);
            give(to, *static_cast<QKeyEvent*>(event));
            return true;
        }
        if (pressesLetter(watched, event))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (giving_) {
            keyLast_ = false;
            clickLast_ = event->type() == QEvent::MouseButtonRelease;
            break;
        }
        if (QWindow* made = madeElsewhere(watched, *static_cast<QMouseEvent*>(event))) {
            madeIn(made, *static_cast<QMouseEvent*>(event));
            return true;
        }
        // Behind keys that wait, the mouse waits too, so that a click acts after them.
        if (!held_.empty() && qobject_cast<QWindow*>(watched)) {
            hold(watched, event);
            if (event->type() == QEvent::MouseButtonPress)
                clicked(watched);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            clicked(watched);
        if (event->type() != QEvent::MouseMove) {
            keyLast_ = false;
            // A button acts as it is let go: a window it opens keeps the keys typed after the
            // click, as one a key opens does.
            clickLast_ = event->type() == QEvent::MouseButtonRelease;
        }
        break;
    case QEvent::Show:
        if (window)
            adopt(static_cast<QWidget*>(watched));
        if (window && between() && watched != progress_ &&
            isShownWindow(static_cast<QWidget*>(watched)))
            openedInGap_ = static_cast<QWidget*>(watched);
        if (window && holding() && watched != target_)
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
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        clickLast_ = false;
    return QObject::eventFilter(watched, event);
}

// The clerk's click ends the change: the keys typed before it go first, to the window they
// were typed for, once it has settled its focus, then the click; the window clicked takes the
// keyboard, as a window manager gives it.
void TypeAhead::clicked(QObject* receiver) {
    QWidget* at = windowOf(receiver);
    if (!held_.empty()) {
        QWidget* to = isShownWindow(target_) ? target_.data() : at;
        if (isShownWindow(to)) {
            target_ = to;
            takeKeyboard(to);
            giveLater(to);
        }
        return;
    }
    if (holding())
        stop();
    if (at && at->isVisible() && !at->isActiveWindow() && keeps())
        at->activateWindow();
}

// The mouse's input `e`, given to a window it was not made in, goes to `window`, where it was
// made, as its own: in turn behind the keys that wait, else now.
void TypeAhead::madeIn(QWindow* window, const QMouseEvent& e) {
    QMouseEvent there(e.type(), window->mapFromGlobal(e.globalPosition()),
                      window->mapFromGlobal(e.globalPosition()), e.globalPosition(), e.button(),
                      e.buttons(), e.modifiers(), e.pointingDevice());
    there.setTimestamp(e.timestamp());
    if (e.type() == QEvent::MouseButtonPress)
        clicked(window);
    if (!held_.empty())
        hold(window, &there);
    else
        giveMouse(window, there);
}

void TypeAhead::hold(QObject* window, QEvent* event) {
    held_.push_back({window, std::unique_ptr<QEvent>(event->clone())});
}

// The window takes the keyboard in the program at once, as the window system would give it
// there (its field takes the focus as on any return to the window), so that the keys given
// next act as typed there; the window system is asked for it too.
void TypeAhead::takeKeyboard(QWidget* to) {
    if (to->isActiveWindow())
        return;
    QApplication::setActiveWindow(to);
    to->activateWindow();
}

// The keys are the window's that took the keyboard when it is the one they wait for or was
// shown after it (a message over it); a window that was there before, handed the keyboard on
// the way, leaves them waiting, and the window they wait for asks for the keyboard again.
// Keys kept while no window was known to wait for them are the first window's that takes the
// keyboard.
void TypeAhead::activated(QWidget* window) {
    if (between())
        return;
    if (target_ && window != target_ && !contains(shownSince_, window)) {
        if (isShownWindow(target_))
            target_->activateWindow();
        return;
    }
    kept_ = false;
    if (held_.empty()) {
        stop();
        return;
    }
    target_ = window;
    giveLater(window);
}

// The window closed before it had the keyboard: what was typed for it goes to the window
// below, as it would have with no window on its way, once that one has the keyboard; with
// none below, to the window the clerk sees.
void TypeAhead::targetClosed() {
    QWidget* to = below_;
    if (!isShownWindow(to) || to == target_)
        to = shownWindow();
    if (to == target_)
        to = nullptr;
    target_ = to;
    below_ = nullptr;
    shownSince_.clear();
    // Until one takes the keyboard, the keys wait.
    kept_ = true;
    if (!to)
        return;
    // The keyboard asked for the closed window comes back to this one.
    to->activateWindow();
    if (to->isActiveWindow())
        activated(to);
}

// Given once the window has settled its focus and what the program had left to do at once
// is done (a list shows its new current cell on a timer of no wait), as it is before the
// window system hands the program the next key.
void TypeAhead::giveLater(QWidget* to) {
    QTimer::singleShot(0, this, [this, to = QPointer<QWidget>(to)] {
        if (to && to == target_ && !between())
            giveHeld(to);
    });
}

// The kept keys to the window, each as the window system would give it; a key that opens
// or closes a window leaves the rest to the change it starts.
void TypeAhead::giveHeld(QWidget* to) {
    const int changes = changes_;
    const QPointer<QWidget> alive(to);
    while (alive && alive->isVisible() && changes == changes_ && !between() && !held_.empty()) {
        const Held e = std::move(held_.front());
        held_.pop_front();
        if (e.event->type() == QEvent::KeyPress || e.event->type() == QEvent::KeyRelease) {
            give(alive, static_cast<const QKeyEvent&>(*e.event));
            continue;
        }
        if (e.window)
            giveMouse(e.window, static_cast<QMouseEvent&>(*e.event));
    }
    if (changes != changes_ || between())
        return;
    if (held_.empty()) {
        stop();
        return;
    }
    // The window went before it took them all: the rest wait for the window the clerk sees.
    target_ = shownWindow();
    kept_ = true;
    if (target_ && target_->isActiveWindow())
        giveLater(target_);
    else if (target_)
        target_->activateWindow();
}

// A click or a move of the mouse, to the window it was made in while that is there, unless a
// modal window shown since refuses it, as the window system's own click would be refused.
void TypeAhead::giveMouse(QObject* window, QMouseEvent& e) {
    QWidget* clicked = windowOf(window);
    if (!clicked || !clicked->isVisible() || blockedByModal(clicked))
        return;
    // A refused press (the second of a double click) changes nothing: not even the keyboard.
    if (e.type() == QEvent::MouseButtonPress && !OnePress::refuses(window, e)) {
        takeKeyboard(clicked);
        focusClicked(clicked, e.position());
    }
    const QEvent* outer = giving_;
    giving_ = &e;
    QCoreApplication::sendEvent(window, &e);
    giving_ = outer;
}

// One key to the window, as typed there: a shortcut of the window acts, and a key that no
// control takes goes up to the window.
void TypeAhead::give(QWidget* to, const QKeyEvent& key) {
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), key.text(), key.isAutoRepeat(),
                    key.count());
    QWidget* receiver = QWidget::keyboardGrabber();
    if (!receiver)
        if (QWidget* popup = QApplication::activePopupWidget())
            receiver = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!receiver)
        receiver = to->focusWidget() ? to->focusWidget() : to;
    const QEvent* outer = giving_;
    giving_ = &typed;
    QCoreApplication::sendEvent(receiver, &typed);
    giving_ = outer;
}

void TypeAhead::stop() {
    for (const QPointer<QWidget>& w : closed_)
        if (w)
            w->deleteLater();
    closed_.clear();
    target_ = nullptr;
    kept_ = false;
    below_ = nullptr;
    shownSince_.clear();
    held_.clear();
}

} // namespace rt
