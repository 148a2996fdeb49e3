#include "runtime/ui/application.h"

#include "runtime/ui/dispatch.h"
#include "runtime/ui/windowregistry.h"

#include <QApplication>
#include <QMetaObject>

namespace rt {

namespace {
Application* currentApp = nullptr;
}

Application::Application() {
    currentApp = this;
    // Ending is the runtime's decision (the close handler), not Qt's.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    if (currentApp == this)
        currentApp = nullptr;
}

Application* Application::current() {
    return currentApp;
}

void Application::start(const QString& commandline) {
    dispatch(QStringLiteral("application.open"), [this, &commandline] { open(commandline); });
    checkLastWindow();
}

int Application::exec(const QString& commandline) {
    start(commandline);
    if (ended_)
        return 0;
    return QApplication::exec();
}

void Application::halt() {
    if (ended_)
        return;
    ended_ = true;
    WindowRegistry::closeAll();
    if (endHandler_)
        endHandler_();
    else
        QCoreApplication::exit(0);
}

void Application::haltClose() {
    // The program's end is a close of every window: not while a handler waits in one.
    if (ended_ || closing_ || aHandlerWaits())
        return;
    closing_ = true;
    dispatch(QStringLiteral("application.close"), [this] { close(); });
    closing_ = false;
    halt();
}

void Application::checkLastWindow() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (ended_ || !WindowRegistry::openWindows().isEmpty())
                return;
            // The last window closed by a handler that goes on to wait: the end waits for it.
            if (aHandlerWaits())
                whenNoHandlerRuns([this] { checkLastWindow(); });
            else
                haltClose();
        },
        Qt::QueuedConnection);
}

void halt() {
    if (Application* app = Application::current())
        app->halt();
    else
        WindowRegistry::closeAll();
}

void haltClose() {
    if (Application* app = Application::current())
        app->haltClose();
    else
        WindowRegistry::closeAll();
}

bool mayRead() {
    Application* app = Application::current();
    return !app || app->mayRead();
}

} // namespace rt
