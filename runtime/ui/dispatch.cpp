#include "runtime/ui/dispatch.h"

#include "runtime/messagebox.h"
#include "runtime/ui/typeahead.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <vector>

namespace rt {

namespace {
// The handlers running, the outermost first: the event loop's level each was delivered at,
// and whose it is.
struct Frame {
    int level;
    QPointer<QObject> owner;
};
std::vector<Frame> frames;
// The handlers below this place wait (Waiting), whatever their level.
size_t waitingBelow = 0;
// Deletions the gate holds until the last handler of what they delete returns.
std::vector<QPointer<QObject>> heldDeletions;
std::vector<Handler> whenIdle;

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

// Whether the handler of `owner` is one of `o`'s: `o` itself, or a control inside it.
bool belongsTo(const QObject* owner, const QObject* o) {
    if (!owner || !o)
        return false;
    if (owner == o)
        return true;
    return owner->isWidgetType() && o->isWidgetType() &&
           static_cast<const QWidget*>(o)->isAncestorOf(static_cast<const QWidget*>(owner));
}

bool waits(size_t place) {
    return place < waitingBelow || frames[place].level < loopLevel();
}

void releaseHeld() {
    std::vector<QPointer<QObject>> held;
    held.swap(heldDeletions);
    for (const QPointer<QObject>& o : held)
        if (o) {
            if (handlerRuns(o))
                heldDeletions.push_back(o);
            else
                o->deleteLater();
        }
}

struct Running {
    Running(QObject* owner) { frames.push_back({loopLevel(), owner}); }
    ~Running() {
        frames.pop_back();
        waitingBelow = std::min(waitingBelow, frames.size());
        // A chain of boxes and dialogs that the handler asked for ends with it.
        TypeAhead::handlerReturned(int(frames.size()) + 1);
        if (!heldDeletions.empty())
            releaseHeld();
        if (frames.empty() && !whenIdle.empty()) {
            std::vector<Handler> todo;
            todo.swap(whenIdle);
            for (const Handler& h : todo)
                h();
        }
    }
};

// Every deletion the event loop makes passes here: one asked while a handler of the object
// still runs (its window closed under a box it waits in, a click then the window manager's
// close read ahead of the box) waits for that handler to return.
class Gate : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete || !handlerRuns(watched))
            return false;
        heldDeletions.emplace_back(watched);
        return true;
    }
};

void show(const QString& where, const QString& what) {
    MessageBox(QStringLiteral("Application Error"),
               QStringLiteral("Error in %1:\n%2").arg(where, what), StopSign);
}
} // namespace

bool dispatch(const QString& where, const Handler& handler, QObject* owner) {
    if (!handler)
        return true;
    Running running(owner);
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        show(where, QString::fromUtf8(e.what()));
    } catch (...) {
        show(where, QStringLiteral("unknown error"));
    }
    return false;
}

void runTriggered(const QString& where, const Handler& handler) {
    if (!handler)
        return;
    if (!frames.empty())
        handler();
    else
        dispatch(where, handler);
}

int handlerHere() {
    return !frames.empty() && frames.back().level == loopLevel() ? int(frames.size()) : 0;
}

bool handlerRuns(const QObject* o) {
    return std::any_of(frames.begin(), frames.end(),
                       [o](const Frame& f) { return belongsTo(f.owner, o); });
}

bool waitsInAHandler(const QWidget* window) {
    for (size_t i = 0; i < frames.size(); ++i) {
        const QObject* o = frames[i].owner;
        if (!o || !waits(i))
            continue;
        if (o == window ||
            (o->isWidgetType() && static_cast<const QWidget*>(o)->window() == window))
            return true;
    }
    return false;
}

bool aHandlerWaits() {
    for (size_t i = 0; i < frames.size(); ++i)
        if (waits(i))
            return true;
    return false;
}

void whenNoHandlerRuns(const Handler& then) {
    if (frames.empty())
        then();
    else
        whenIdle.push_back(then);
}

void installWindowGate() {
    static QPointer<Gate> gate;
    if (!gate && qApp) {
        gate = new Gate;
        gate->setParent(qApp);
        qApp->installEventFilter(gate);
    }
}

Waiting::Waiting() : outer_(waitingBelow) {
    waitingBelow = frames.size();
}

Waiting::~Waiting() {
    waitingBelow = std::min(outer_, frames.size());
}

} // namespace rt
