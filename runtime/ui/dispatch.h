#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace rt {

using Handler = std::function<void()>;

// Runs one event handler that the event loop delivers. An exception it throws ends the
// handler (and every handler it triggered) and is shown in a message box; the program
// goes on. `where` names the handler ("w_about.cb_close.clicked"), `owner` the window or
// control whose handler it is. Returns false when the handler threw.
bool dispatch(const QString& where, const Handler& handler, QObject* owner = nullptr);

// Runs a handler triggered by name: inside another handler it runs directly, so an
// exception ends the calling handler too; outside any handler it is dispatched.
void runTriggered(const QString& where, const Handler& handler);

// The running handler that the event loop now running delivered, as its place among the
// running handlers (1 the outermost); 0 when none (the loop runs for a box that a handler
// delivered by an outer loop waits on, or for code that is no handler of ours).
int handlerHere();

// A window's life has one gate. A window, or a control, is deleted only once none of its
// handlers runs, at any event-loop level, however its deletion was asked for: the gate holds
// it until the last returns. A window may not close while one of its handlers waits (in a box
// or a dialog, or while the program reads what the window system sent before one); a close
// asked meanwhile is refused.

// Whether a handler of `o`, or of a control inside it, is running.
bool handlerRuns(const QObject* o);
// Whether a handler of `window` (or of a control in it) waits.
bool waitsInAHandler(const QWidget* window);
// Whether any handler waits.
bool aHandlerWaits();
// Runs `then` once no handler runs (at once when none does).
void whenNoHandlerRuns(const Handler& then);
// Puts the gate in front of every deletion the event loop makes.
void installWindowGate();

// While one lives, the handlers running wait: the program reads what the window system has
// given it, or shows a print's progress, and input may come meanwhile.
class Waiting {
public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    size_t outer_;
};

} // namespace rt
