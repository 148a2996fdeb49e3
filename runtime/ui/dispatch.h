#pragma once

#include <QString>
#include <functional>

namespace rt {

using Handler = std::function<void()>;

// Runs one event handler that the event loop delivers. An exception it throws ends the
// handler (and every handler it triggered) and is shown in a message box; the program
// goes on. `where` names the handler ("w_about.cb_close.clicked"). Returns false when
// the handler threw.
bool dispatch(const QString& where, const Handler& handler);

// Runs a handler triggered by name: inside another handler it runs directly, so an
// exception ends the calling handler too; outside any handler it is dispatched.
void runTriggered(const QString& where, const Handler& handler);

} // namespace rt
