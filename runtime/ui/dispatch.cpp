#include "runtime/ui/dispatch.h"

#include "runtime/messagebox.h"

#include <exception>

namespace rt {

namespace {
int depth = 0;

struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
};

void show(const QString& where, const QString& what) {
    MessageBox(QStringLiteral("Application Error"),
               QStringLiteral("Error in %1:\n%2").arg(where, what), StopSign);
}
} // namespace

bool dispatch(const QString& where, const Handler& handler) {
    if (!handler)
        return true;
    Depth d;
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
    if (depth > 0)
        handler();
    else
        dispatch(where, handler);
}

} // namespace rt
