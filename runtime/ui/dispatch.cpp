#include "runtime/ui/dispatch.h"

#include "runtime/messagebox.h"
#include "runtime/ui/typeahead.h"

#include <QPointer>
#include <QThread>
#include <QWidget>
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

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

struct Running {
    Running(QObject* owner) { frames.push_back({loopLevel(), owner}); }
    ~Running() {
        frames.pop_back();
        // A chain of boxes and dialogs that the handler asked for ends with it.
        TypeAhead::handlerReturned(int(frames.size()) + 1);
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

bool waitsInAHandler(const QWidget* window) {
    const int level = loopLevel();
    for (const Frame& f : frames) {
        if (f.level >= level || !f.owner)
            continue;
        const QObject* o = f.owner;
        if (o == window ||
            (o->isWidgetType() && static_cast<const QWidget*>(o)->window() == window))
            return true;
    }
    return false;
}

} // namespace rt
