#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace rt {

// The application object. The program's own class derives from it and supplies the
// open handler (start-up) and the close handler; one exists at a time.
//
// Ending: halt() ends at once, without the close handler; haltClose() runs the close
// handler first (which itself ends at once). When the last open window closes, or the
// open handler leaves no window open, the application ends through its close handler.
// Ending closes every window without its handlers and then calls the end handler
// (by default it leaves the event loop); tests install their own and read ended().
class Application : public QObject {
public:
    Application();
    ~Application() override;

    virtual void open(const QString& commandline) { (void)commandline; }
    virtual void close() {}
    // Asked before a window of `className` is made (not when its open instance is only
    // brought forward): false keeps it from opening, the application having told why.
    virtual bool mayOpen(const QString& className) {
        (void)className;
        return true;
    }
    // Asked before an open window reads or writes again at the clerk's asking (a report's
    // Display, a list's Delete, a refused Save): false when the database can no longer be
    // read, the application having told why.
    virtual bool mayRead() { return true; }

    static Application* current();

    // Runs the open handler.
    void start(const QString& commandline = {});
    // Runs the open handler, then the event loop unless the application already ended.
    int exec(const QString& commandline = {});

    bool ended() const { return ended_; }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    void halt();
    void haltClose();
    // Ends through the close handler once the current handler has finished, when no
    // window is open by then.
    void checkLastWindow();

private:
    bool ended_ = false;
    bool closing_ = false;
    std::function<void()> endHandler_;
};

// End the current application at once / through its close handler.
void halt();
void haltClose();
// The current application's mayRead; true without one.
bool mayRead();

} // namespace rt
