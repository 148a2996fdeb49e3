#include "runtime/ui/windowregistry.h"
#include "runtime/ui/windowlist.h"

#include "runtime/ui/application.h"
#include "runtime/ui/dispatch.h"
#include "runtime/ui/message.h"
#include "runtime/ui/system.h"
#include "runtime/ui/typeahead.h"
#include "runtime/ui/userobject.h"
#include "runtime/ui/window.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace rt {

namespace {

QHash<QString, WindowFactory>& factories() {
    static QHash<QString, WindowFactory> f;
    return f;
}

// Open instances in the order they were opened.
QList<QPointer<Window>>& instances() {
    static QList<QPointer<Window>> l;
    return l;
}

WindowRegistry::ResponseHook& responseHook() {
    static WindowRegistry::ResponseHook h;
    return h;
}

bool ended() {
    Application* app = Application::current();
    return app && app->ended();
}

// Whether a handler of `w`, or of a window opened with `w` as its parent, waits.
bool waitsUnder(Window* w) {
    if (waitsInAHandler(w))
        return true;
    const QList<Window*> open = WindowRegistry::openWindows();
    return std::any_of(open.begin(), open.end(), [w](Window* child) {
        return child != w && child->parentWindow() == w && waitsUnder(child);
    });
}

void show(Window* w) {
    w->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
    w->activateWindow();
}

} // namespace

// Runs the wait of a response window; returns the value it was closed with.
Parm WindowRegistry::wait(Window* w) {
    Parm result;
    QEventLoop loop;
    QPointer<Window> guard(w);
    WindowRegistry::ResponseHook hook = responseHook();
    const bool unattended = !hook && !attended();
    if (hook || unattended) {
        // Nobody can answer a window without a screen: a test drives it through the
        // hook, and whatever the hook leaves open is closed as the control menu would.
        QMetaObject::invokeMethod(
            &loop,
            [guard, hook, unattended] {
                if (guard && hook)
                    hook(guard);
                if (guard && guard->isOpen()) {
                    if (unattended)
                        qWarning("response window %s closed: nobody to answer it",
                                 qPrintable(guard->className()));
                    WindowRegistry::close(guard, nullptr);
                }
            },
            Qt::QueuedConnection);
    }
    w->result_ = &result;
    w->loop_ = &loop;
    if (guard && guard->isOpen())
        loop.exec();
    if (guard) {
        guard->result_ = nullptr;
        guard->loop_ = nullptr;
    }
    return result;
}

bool WindowRegistry::add(const QString& className, WindowFactory factory) {
    factories().insert(className, std::move(factory));
    return true;
}

bool WindowRegistry::has(const QString& className) {
    return factories().contains(className);
}

WindowFactory WindowRegistry::factory(const QString& className) {
    return factories().value(className);
}

Window* WindowRegistry::instance(const QString& className) {
    for (const QPointer<Window>& w : instances())
        if (w && w->className() == className)
            return w;
    return nullptr;
}

QList<Window*> WindowRegistry::openWindows() {
    QList<Window*> l;
    for (const QPointer<Window>& w : instances())
        if (w)
            l << w;
    return l;
}

void WindowRegistry::forget(Window* w) {
    instances().removeIf([w](const QPointer<Window>& p) { return !p || p == w; });
}

Window* WindowRegistry::open(const QString& className, const Parm& parm, Window* parent,
                             Parm* result, bool asResponse) {
    if (ended() || !has(className))
        return nullptr;
    TypeAhead::install();
    if (Window* w = instance(className)) {
        show(w);
        TypeAhead::opened(w);
        return w;
    }
    if (Application* app = Application::current(); app && !app->mayOpen(className))
        return nullptr;
    Window* w = factories().value(className)();
    if (!w)
        return nullptr;
    w->className_ = className;
    w->setObjectName(className);
    if (asResponse && w->windowType() != WindowType::Response)
        w->setWindowType(WindowType::Response);
    if (parent) {
        w->parent_ = parent;
        // An opener disables itself while the window it opened works (Select A Room, the
        // agents from a reservation): every window only stays above its opener, never
        // becomes its child, so that it is not disabled along with it.
        w->winId();
        if (w->windowHandle() && parent->windowHandle())
            w->windowHandle()->setTransientParent(parent->windowHandle());
    }
    instances().append(w);
    w->returnTo_ = TypeAhead::activeWindow();
    w->state_ = Window::State::Opening;
    QPointer<Window> guard(w);
    dispatch(
        className + QStringLiteral(".create"), [w] { w->create(); }, w);
    if (!guard)
        return nullptr;
    message.set(parm);
    // A response window that its own open handler closes still hands back its value.
    if (w->windowType() == WindowType::Response)
        w->result_ = result;
    dispatch(
        className + QStringLiteral(".open"), [w] { w->open(); }, w);
    if (guard)
        w->result_ = nullptr;
    // The open handler may have closed the window again.
    if (!guard || w->state_ != Window::State::Opening)
        return nullptr;
    w->state_ = Window::State::Open;
    if (w->windowType() == WindowType::Response) {
        TypeAhead::asking(w, w->returnTo_);
        w->setWindowModality(Qt::ApplicationModal);
    }
    show(w);
    // The field given the keyboard as the window opens is entered as by Tab: its text is
    // selected, so what is typed replaces it.
    if (auto* field = qobject_cast<QLineEdit*>(w->focusWidget()))
        field->selectAll();
    TypeAhead::opened(w);
    if (w->windowType() == WindowType::Response) {
        const Parm value = wait(w);
        TypeAhead::answered();
        if (result)
            *result = value;
        return nullptr;
    }
    return w;
}

int WindowRegistry::close(Window* w, const Parm* value) {
    if (!w || (w->state_ != Window::State::Open && w->state_ != Window::State::Opening))
        return -1;
    // A window whose handler waits in a box or a dialog stays until that handler returns: its
    // code still runs. So does a window that one of its own waits in.
    if (waitsUnder(w))
        return -1;
    const QString name = w->className();
    QPointer<Window> guard(w);
    // Windows opened with this one as their parent close first.
    for (Window* child : openWindows())
        if (child != w && child->parentWindow() == w)
            close(child, nullptr);
    int refused = 0;
    dispatch(
        name + QStringLiteral(".close"), [w, &refused] { refused = w->close(); }, w);
    if (!guard)
        return 1;
    if (refused == 1)
        return -1;
    w->state_ = Window::State::Closing;
    if (!value && !w->closeValue_.isNull())
        value = &w->closeValue_;
    if (value) {
        message.set(*value);
        if (w->result_)
            *w->result_ = *value;
    }
    w->setTimerInterval(0);
    forget(w);
    dispatch(
        name + QStringLiteral(".destroy"), [w] { w->destroy(); }, w);
    for (QWidget* c : w->findChildren<QWidget*>())
        if (auto* uo = dynamic_cast<UserObject*>(c))
            dispatch(
                uo->hostName() + QStringLiteral(".destroy"), [uo] { uo->destroy(); }, c);
    w->state_ = Window::State::Closed;
    // The keyboard goes back to the window this one was opened from, as it does when a
    // dialog closes over its owner, whether or not a window manager is there to do it.
    QWidget* back = w->returnTo_;
    if (!back || !back->isVisible())
        back = w->parentWindow();
    if (back && !back->isVisible())
        back = nullptr;
    const bool active = TypeAhead::hiding(w, back);
    w->hide();
    if (active)
        TypeAhead::handBack(back);
    if (w->loop_)
        w->loop_->quit();
    TypeAhead::closed(w);
    if (Application* app = Application::current())
        app->checkLastWindow();
    return 1;
}

void WindowRegistry::closeAll() {
    const QList<Window*> open = openWindows();
    instances().clear();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        Window* w = *it;
        w->state_ = Window::State::Closed;
        w->setTimerInterval(0);
        w->hide();
        if (w->loop_)
            w->loop_->quit();
        w->deleteLater();
    }
}

QStringList registeredWindows() {
    QStringList names = factories().keys();
    names.sort();
    return names;
}

WindowRegistry::ResponseHook WindowRegistry::setResponseHook(ResponseHook hook) {
    ResponseHook old = std::move(responseHook());
    responseHook() = std::move(hook);
    return old;
}

Window* open(const QString& className, const Parm& parm, Window* parent) {
    return WindowRegistry::open(className, parm, parent);
}

Parm openWithParm(const QString& className, const Parm& parm, Window* parent) {
    Parm result;
    WindowRegistry::open(className, parm, parent, &result);
    return result;
}

Parm openResponse(const QString& className, const Parm& parm, Window* parent) {
    Parm result;
    WindowRegistry::open(className, parm, parent, &result, true);
    return result;
}

int close(Window* w) {
    return WindowRegistry::close(w, nullptr);
}

int closeWithReturn(Window* w, const Parm& value) {
    return WindowRegistry::close(w, &value);
}

bool isOpen(const QString& className) {
    return WindowRegistry::instance(className) != nullptr;
}

} // namespace rt
