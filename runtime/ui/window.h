#pragma once

// The window side of the runtime.
//
// A window class derives from rt::Window, registers itself under its class name in its
// .cpp with RT_REGISTER_WINDOW(w_about), and is opened by that name:
//
//     rt::open("w_about");                          // plain open, returns the window
//     rt::open("w_print", rt::Parm::of(dw), this);  // with a parameter and a parent
//     rt::Parm r = rt::openWithParm("w_search", 5); // response window: waits, returns
//                                                   // the value given at its close
//     rt::find<w_main>("w_main")                    // the open instance, or nullptr
//     rt::close(w); rt::closeWithReturn(this, "text");
//
// One instance per class: opening a class that is open activates it without running
// its open handler again. An unknown class opens nothing (nullptr, no message). The
// opening parameter and the closing value travel in rt::message (DoubleParm,
// StringParm, PowerObjectParm; message.object<gstr_x>() reads a structure).
//
// Handlers carry the original's names and are virtual: create, destroy, open, close
// (return 1 to refuse closing), activate, key(key, keyflags), timer. A descendant
// extends a handler by calling its ancestor's explicitly, first; create must call the
// ancestor's create first. Lifecycle: constructor -> create() -> message set ->
// open() -> shown -> activate(); close: children closed -> close() -> destroy().
//
// Controls: create() calls createControls(table) with a static table of rt::ControlDef
// rows (layout units); control<QPushButton>("cb_ok") finds one by name. Events:
// on("cb_ok", rt::Event::Clicked, [this] { cb_ok_clicked(); }) binds a handler (bind a
// virtual member to let descendants replace it); on("ue_welcome", ...) a user event.
// triggerevent(...) runs an event now, postevent(...) after the current handler.
// rt::timer(0.9, this) starts the timer handler (0 stops it); rt::keydown(rt::KeyEnter)
// tests a key held down. An exception leaving a handler is shown in a message box.
//
// Control events: clicked (buttons, check boxes, static texts, pictures; a tab_ when a
// page's tab is clicked, with that page current), doubleclicked, modified (sle_, mle_,
// em_: typed changes, when the field is left or Enter pressed), getfocus, losefocus,
// selectionchanged (tab_). rt::text()/rt::setText() read and write any control's text.
//
// Tests: WindowRegistry::setResponseHook drives response windows (without a hook, on
// the offscreen platform, a response window closes at once with nothing returned);
// setProgramLauncher / setDesktopOpener (system.h) stand in for starting programs and
// opening files and web addresses.
//
// The application object derives from rt::Application (application.h); rt::halt()
// ends at once, rt::haltClose() through its close handler; the runtime ends through
// the close handler when the last window closes. Menus: menu.h; user objects:
// userobject.h; built-ins (run, openUrl, files, screen, cursor, pointer): system.h;
// printing set-up: printersettings.h; layout units and colours: units.h, colors.h.

#include "runtime/ui/controlfactory.h"
#include "runtime/ui/controlhost.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/windowregistry.h"

#include <QMainWindow>
#include <QPointer>
#include <initializer_list>
#include <vector>

class QEventLoop;
class QTimer;

namespace rt {

class Menu;

enum class WindowType {
    Main,     // a window of its own
    Popup,    // a window of its own that stays above its parent
    Response, // modal: the opening call waits until it closes
    MdiHelp,  // the frame: menu bar and a status line (micro-help)
};

class Window : public QMainWindow, public ControlHost {
    Q_OBJECT
public:
    explicit Window(WindowType type = WindowType::Main);
    ~Window() override;

    QString className() const { return className_; }
    WindowType windowType() const { return type_; }
    // Set in the constructor of the class.
    void setWindowType(WindowType type);
    // The window given as parent when it was opened.
    Window* parentWindow() const { return parent_; }
    // Open from the end of its open handler until its close.
    bool isOpen() const { return state_ == State::Open; }

    // Event handlers.
    virtual void create() {}
    virtual void destroy() {}
    virtual void open() {}
    virtual int close() { return 0; }
    virtual void activate() {}
    virtual void key(int key, int keyflags) {
        (void)key;
        (void)keyflags;
    }
    virtual void timer() {}

    // User events by name, and "open", "close", "activate", "timer" and "key".
    using ControlHost::triggerevent;
    int triggerevent(const QString& event) override;
    bool hasEvent(const QString& event) const override;

    // Keys that the window's key handler takes before a focused control of `kind` (or a
    // widget inside it, such as a cell editor) handles them: Up and Down from a list
    // DataWindow, Left and Right from an edit mask. The control never sees those keys.
    void takeKeys(ControlKind kind, std::initializer_list<int> keys);
    // The same for one control by name ("dw_1"), whatever its kind.
    void takeKeys(const QString& control, std::initializer_list<int> keys);

    // A window that cannot be resized by dragging its border keeps the size its
    // layout or a script gives it. Minimise and maximise boxes are window flags
    // (setWindowFlag(Qt::WindowMinimizeButtonHint, false)).
    void setResizable(bool on);
    bool isResizable() const;

    // Called from the close handler: the value the window closes with, however it was
    // closed (a button, the control menu), unless closeWithReturn gave one.
    void setCloseValue(const Parm& value);

    // Stops (false) and resumes (true) drawing the window.
    void setredraw(bool on);
    // The status line of an MdiHelp window.
    void setMicroHelp(const QString& text);
    QString microHelp() const;
    // The window's menu (owned by the window).
    void setMenu(Menu* menu);
    Menu* menu() const { return menu_; }
    // The timer interval in seconds, 0 when stopped.
    double timerInterval() const;
    void setTimerInterval(double seconds);

    Window* hostWindow() override { return this; }
    QString hostName() const override { return className_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class WindowRegistry;
    enum class State { Created, Opening, Open, Closing, Closed };

    QString className_;
    WindowType type_;
    State state_ = State::Created;
    QPointer<Window> parent_;
    // The window that had the keyboard when this one opened: it gets it back at the close.
    QPointer<QWidget> returnTo_;
    QTimer* timer_ = nullptr;
    Menu* menu_ = nullptr;
    QEventLoop* loop_ = nullptr;
    Parm* result_ = nullptr;
    Parm closeValue_;
    friend class KeyRoute;
    QObject* keyRoute_ = nullptr;
    struct TakenKey {
        ControlKind kind;
        QString control; // empty: every control of the kind
        int key;
    };
    std::vector<TakenKey> takenKeys_;
    void routeKeys();
    // Whether a key pressed in `receiver` goes to the key handler first.
    bool takesKey(QWidget* receiver, int code) const;
    void runKey(int code, Qt::KeyboardModifiers modifiers);
};

// Starts the window's timer handler every `seconds`; 0 stops it.
void timer(double seconds, Window* w);

} // namespace rt
