/*
 * Reaches other windows by class name through the window registry, to switch them on or off.
 */
#include "controls/setup_windows.h"

#include "runtime/ui/window.h"

namespace SetupWindows {

void enableWindow(const QString& className, bool enabled) {
    if (rt::Window* w = rt::WindowRegistry::instance(className))
        w->setEnabled(enabled);
}

void returnTo(const QString& className) {
    if (rt::Window* w = rt::WindowRegistry::instance(className)) {
        w->setEnabled(true);
        // Comes after enabling, since a disabled widget cannot take the focus.
        w->setFocus();
    }
}

} // namespace SetupWindows
