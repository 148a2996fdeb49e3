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

// Whether a handler of `window` (or of a control in it) waits in a box or dialog asked for
// since it began: the window may not end until it returns.
bool waitsInAHandler(const QWidget* window);

} // namespace rt
