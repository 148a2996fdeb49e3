#pragma once

#include "runtime/ui/parm.h"

#include <QList>
#include <QString>
#include <functional>

namespace rt {

class Window;

using WindowFactory = std::function<Window*()>;

// Window classes by class name, and the open instance of each.
class WindowRegistry {
public:
    static bool add(const QString& className, WindowFactory factory);
    static bool has(const QString& className);
    // The factory registered for the class (empty when none), so that a test standing
    // in for a window can put the real one back.
    static WindowFactory factory(const QString& className);
    // The open instance of the class (the class's global variable), or nullptr.
    static Window* instance(const QString& className);
    static QList<Window*> openWindows();

    // Opens the class (or activates its open instance). A response window is waited
    // for: the call returns nullptr once it has closed, with its value in *result.
    // `asResponse` opens it as a response window whatever its class's own type. A class the
    // application refuses (Application::mayOpen) is not made: nullptr.
    static Window* open(const QString& className, const Parm& parm, Window* parent,
                        Parm* result = nullptr, bool asResponse = false);
    // Returns 1 when closed, -1 when the close handler refused or nothing was open.
    static int close(Window* w, const Parm* value);
    // Closes every window at once, without their handlers (the application ends).
    static void closeAll();

    // Tests drive response windows through this: it is called with each response window
    // once it shows, inside its wait. A window the hook leaves open is closed after it.
    using ResponseHook = std::function<void(Window*)>;
    static ResponseHook setResponseHook(ResponseHook hook);

    // A window object going away drops out of the open instances.
    static void forget(Window* w);

private:
    static Parm wait(Window* w);
};

Window* open(const QString& className, const Parm& parm = {}, Window* parent = nullptr);
// Opens the class; for a response window waits until it closes and returns the value
// it was closed with (a null Parm when closed without one or not opened).
Parm openWithParm(const QString& className, const Parm& parm = {}, Window* parent = nullptr);
// Opens the class as a response window, whatever its own type, and waits until it closes.
Parm openResponse(const QString& className, const Parm& parm = {}, Window* parent = nullptr);
int close(Window* w);
int closeWithReturn(Window* w, const Parm& value);
bool isOpen(const QString& className);
// The open instance of a class as its own type.
template <class T> T* find(const QString& className) {
    return dynamic_cast<T*>(WindowRegistry::instance(className));
}

} // namespace rt

// Registers a window class under its class name (in the class's .cpp).
#define RT_REGISTER_WINDOW(cls)                                                                    \
    static const bool rt_registered_window_##cls = ::rt::WindowRegistry::add(                      \
        QStringLiteral(#cls), []() -> ::rt::Window* { return new cls(); })
