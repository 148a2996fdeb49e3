/*
 * Turns Qt's close, key, timer and activation events into calls of a window's virtual handlers.
 * state_, which WindowRegistry moves along, decides what gets through: keys and activation need
 * Open, while timeouts and close requests also count during Opening. Closing is handed to
 * WindowRegistry::close, which runs the handlers and hides the window. Keys arrive by two paths
 * that meet in runKey: an application-wide filter for the taken keys, and keyPressEvent for those
 * that reach the window itself.
 */
#include "runtime/ui/window.h"

#include "runtime/ui/dispatch.h"
#include "runtime/ui/menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace rt {

// Sees every key press of the application before its widget does, and hands the taken
// keys of its window's controls to the window's key handler.
class KeyRoute : public QObject {
public:
    explicit KeyRoute(Window* w) : QObject(w), window_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* e = static_cast<QKeyEvent*>(event);
        const int code = keyCode(e);
        if (!window_->takesKey(static_cast<QWidget*>(watched), code))
            return false;
        // Returning true stops the event before the widget and any filter installed earlier see
        // it, so the tracker is told of the press directly.
        KeyTracker::install()->press(code);
        window_->runKey(code, e->modifiers());
        return true;
    }

private:
    Window* window_;
};

Window::Window(WindowType type) : ControlHost(new QWidget), type_(type) {
    KeyTracker::install();
    setCentralWidget(canvas());
    setWindowType(type);
}

Window::~Window() {
    // The filter is a child object, deleted only in the QObject destructor, after this class's
    // members are gone. Removing it first keeps key events from reaching takesKey on a
    // half-destroyed window.
    if (keyRoute_)
        qApp->removeEventFilter(keyRoute_);
    WindowRegistry::forget(this);
    delete menu_;
}

void Window::setWindowType(WindowType type) {
    type_ = type;
    Qt::WindowFlags f =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (type == WindowType::Response)
        f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (type == WindowType::MdiHelp || type == WindowType::Main)
        f |= Qt::WindowMinMaxButtonsHint;
    // Qt hides a visible widget when its flags change, so the type is set before the window is
    // shown.
    setWindowFlags(f);
    if (type == WindowType::MdiHelp)
        statusBar()->showMessage(QStringLiteral("Ready"));
}

// Runs the handler whatever state_ is. Triggering "close" calls only the handler and drops its
// answer; it does not take the window through WindowRegistry::close.
int Window::triggerevent(const QString& event) {
    const QString e = event.toLower();
    const QString where = className_ + QLatin1Char('.') + e;
    if (e == QLatin1String("open"))
        runTriggered(where, [this] { open(); });
    else if (e == QLatin1String("close"))
        runTriggered(where, [this] { close(); });
    else if (e == QLatin1String("activate"))
        runTriggered(where, [this] { activate(); });
    else if (e == QLatin1String("timer"))
        runTriggered(where, [this] { timer(); });
    else if (e == QLatin1String("key"))
        runTriggered(where, [this] { key(KeyNone, 0); });
    else
        return ControlHost::triggerevent(event);
    return 1;
}

bool Window::hasEvent(const QString& event) const {
    static const QStringList builtIn{QStringLiteral("open"), QStringLiteral("close"),
                                     QStringLiteral("activate"), QStringLiteral("timer"),
                                     QStringLiteral("key")};
    return builtIn.contains(event.toLower()) || ControlHost::hasEvent(event);
}

void Window::setResizable(bool on) {
    // setUnitGeometry reads this property to choose setFixedSize over resize, so a script can
    // still change the size of a fixed window.
    setProperty("rt_fixed_size", !on);
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

bool Window::isResizable() const {
    return !property("rt_fixed_size").toBool();
}

void Window::setCloseValue(const Parm& value) {
    closeValue_ = value;
}

void Window::setredraw(bool on) {
    setUpdatesEnabled(on);
}

void Window::setMicroHelp(const QString& text) {
    statusBar()->showMessage(text);
}

QString Window::microHelp() const {
    // statusBar() would create a bar where there is none, so a plain read looks for an existing
    // one.
    auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return bar ? bar->currentMessage() : QString();
}

void Window::setMenu(Menu* menu) {
    // Setting the same menu again must stop here, or the code below would delete it and then use
    // it.
    if (menu_ == menu)
        return;
    if (menu_) {
        setMenuBar(nullptr);
        delete menu_;
    }
    menu_ = menu;
    if (menu) {
        menu->window_ = this;
        setMenuBar(menu->menuBar());
    }
}

double Window::timerInterval() const {
    return timer_ && timer_->isActive() ? timer_->interval() / 1000.0 : 0;
}

void Window::setTimerInterval(double seconds) {
    if (!timer_) {
        timer_ = new QTimer(this);
        connect(timer_, &QTimer::timeout, this, [this] {
            if (state_ == State::Open || state_ == State::Opening)
                dispatch(
                    className_ + QStringLiteral(".timer"), [this] { timer(); }, this);
        });
    }
    // Starting a running timer restarts its interval. Adding 0.5 rounds to whole milliseconds:
    // 0.0336 seconds gives 34.
    if (seconds <= 0)
        timer_->stop();
    else
        timer_->start(int(seconds * 1000 + 0.5));
}

void timer(double seconds, Window* w) {
    if (w)
        w->setTimerInterval(seconds);
}

void Window::closeEvent(QCloseEvent* event) {
    // The control menu's close runs the same steps as rt::close. The window system's close
    // (its close box, Alt+F4) comes only while the program reads its input: when that is
    // inside a handler of this window (before the box it asks for is up), the close is refused
    // as the box would refuse it; while the window is disabled (a window it opened works over
    // it), as every other input of the clerk's is refused there.
    if (state_ == State::Open || state_ == State::Opening) {
        // The event is ignored even when the close succeeds, because WindowRegistry::close hides
        // the window itself. A close requested by the program is not spontaneous and skips the
        // input checks.
        event->ignore();
        if (!event->spontaneous() || (isEnabled() && !handlerRuns(this)))
            WindowRegistry::close(this, nullptr);
        return;
    }
    event->accept();
}

void Window::keyPressEvent(QKeyEvent* event) {
    runKey(keyCode(event), event->modifiers());
    event->accept();
}

void Window::runKey(int code, Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= ShiftFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= ControlFlag;
    if (state_ == State::Open)
        dispatch(
            className_ + QStringLiteral(".key"), [this, code, flags] { key(code, flags); }, this);
}

void Window::takeKeys(ControlKind kind, std::initializer_list<int> keys) {
    for (int k : keys)
        takenKeys_.push_back({kind, QString(), k});
    routeKeys();
}

void Window::takeKeys(const QString& control, std::initializer_list<int> keys) {
    // The kind is only a filler here: takesKey compares kinds only when the control name is empty.
    for (int k : keys)
        takenKeys_.push_back({ControlKind::StaticText, control, k});
    routeKeys();
}

void Window::routeKeys() {
    if (!keyRoute_) {
        keyRoute_ = new KeyRoute(this);
        qApp->installEventFilter(keyRoute_);
    }
}

// Climbs from the receiver to the nearest control of this window, so a key typed in an editor
// inside "dw_1" counts as one for "dw_1". That first control decides alone; those around it are
// not tried.
bool Window::takesKey(QWidget* receiver, int code) const {
    if (code == KeyNone || receiver->window() != this)
        return false;
    for (QWidget* w = receiver; w && w != this; w = w->parentWidget()) {
        const QString name = w->property("rt_control").toString();
        if (name.isEmpty())
            continue;
        const ControlDef* def = definition(name);
        // A widget whose name this window does not define, or resolves to another widget, is
        // passed over and the climb goes on.
        if (!def || findControl(name) != w)
            continue;
        for (const TakenKey& t : takenKeys_)
            if (t.key == code && (t.control.isEmpty() ? t.kind == def->kind : t.control == name))
                return true;
        return false;
    }
    return false;
}

void Window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends ActivationChange on losing activation too, hence the isActiveWindow() test.
    // WindowRegistry::open sets Open before showing the window, so its first activation passes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && state_ == State::Open)
        dispatch(
            className_ + QStringLiteral(".activate"), [this] { activate(); }, this);
}

} // namespace rt
